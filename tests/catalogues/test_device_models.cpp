/*
 * Checks DeviceCapsFor, which maps a model code and a variant byte to a TDeviceCaps holding a
 * model name and a set of boolean flags. It also checks the by-name access TDeviceCaps offers
 * through Set, SetNames and Flag. The capability rows compare the full sorted set of flags that
 * come out true, so any extra or missing flag fails the row. The model-name rows check only the
 * name. Further tests show that each lookup starts from an empty value and that flag names must
 * match exactly, including case.
 */
#include <QTest>

#include "catalogues/device_caps.h"

using namespace tc;

namespace {

// Takes the list by value and returns it sorted, so the caller's list stays unchanged.
QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

// Splits a comma-and-space separated list from the test data into sorted names. An empty string
// gives an empty list, the same as QStringList().
QStringList Names(const char* list) {
    return Sorted(QString::fromLatin1(list).split(QStringLiteral(", "), Qt::SkipEmptyParts));
}

} // namespace

class TestDeviceModels : public QObject {
    Q_OBJECT
  private slots:
    // Rows where only some flags come out set also show which flags the code sets before it looks
    // at the variant. A variant with no row keeps just those flags and gets no model name.
    void capabilities_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("caps"); // flags and switches, exactly

        // Codes that set flags before the variant: unlisted variants keep only those, without a name.
        QTest::newRow("0801 unlisted")
            << 0x0801 << 3 << ""
            << Names("NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, "
                     "HasOscilloscope");
        QTest::newRow("0901 unlisted") << 0x0901 << 7 << ""
                                       << Names("HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, "
                                                "HasOscilloscope");
        QTest::newRow("0A01 unlisted")
            << 0x0A01 << 3 << "" << Names("NoVoice, NoSpeedSensorSource, HasTaximeter, HasOscilloscope");
        QTest::newRow("0B01 unlisted")
            << 0x0B01 << 255 << "" << Names("NoSpeedSensorSource, HasTaximeter, HasOscilloscope");
        QTest::newRow("0C01 unlisted") << 0x0C01 << 1 << "" << Names("NoVoice, NoSpeedSensorSource");
        QTest::newRow("0C01 listed") << 0x0C01 << 0 << "ZQ-12_WS"
                                     << Names(
                                            "NoVoice, NoSpeedSensorSource, NoParking, NoGas, HasAddSystems, "
                                            "NoServiceCounters, HasVariatorTemp, ProtBoschTiggo, ProtDelphi, "
                                            "ProtDelphi1");
        // The one variant that takes flags away again.
        QTest::newRow("0A01 variant 10")
            << 0x0A01 << 10 << "ZQ-12_W"
            << Names("NoVoice, NoSpeedSensorSource, HasUniversalInput, NoParking, NoGas, NoVagEcus, HasCan, "
                     "ProtM74Can, ProtM86, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, "
                     "ProtToyotaObd1, ProtMikas, ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, "
                     "ProtM74, "
                     "ProtBoschM797, ProtRenault, ProtVag, ProtObd2, ProtSsangYong, ProtUniversal");
        // Codes with only some variants and no fallback.
        QTest::newRow("0105 variant 6")
            << 0x0105 << 6 << "ZX-04_H"
            << Names("HasCan, HasAddSystems, HasTaximeter, HasOscilloscope, IsHybridModel, ProtCanToyota, "
                     "ProtToyotaHybridA, ProtEstima10, ProtPrius20, ProtPrius30, ProtPrius50, ProtLexRx400h, "
                     "ProtCanGeneric");
        // Variant 0 of 0x0105 has no row and no fallback, so nothing is set at all. The unlisted
        // variants above are different: they keep their code's early flags.
        QTest::newRow("0105 variant 0") << 0x0105 << 0 << "" << QStringList();
        QTest::newRow("0512 variant 6")
            << 0x0512 << 6 << "ZP-02_H"
            << Names("NoVoice, HasCan, HasAddSystems, HasTaximeter, IsHybridModel, ProtCanToyota, "
                     "ProtToyotaHybridA, ProtEstima10, ProtPrius20, ProtPrius30, ProtPrius50, ProtLexRx400h, "
                     "ProtCanGeneric, ProtObdPwm");
        QTest::newRow("0512 variant 5") << 0x0512 << 5 << "" << QStringList();
        // 0x0001 has rows for other variants, such as 2 below and 7 in modelNames, but none for 6,
        // so that variant yields an empty result.
        QTest::newRow("0001 variant 6") << 0x0001 << 6 << "" << QStringList();
        QTest::newRow("unknown code") << 0x1234 << 0 << "" << QStringList();
        // Code 0 behaves like any unknown code: no name and no flags.
        QTest::newRow("code 0") << 0x0000 << 0 << "" << QStringList();
        // Variant-independent rows.
        QTest::newRow("0201 any")
            << 0x0201 << 200 << "ZQ-01"
            << Names("NoParkType, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, "
                     "HasAddSystems, HasTaximeter, HasOscilloscope, ProtJanuary, ProtM74, "
                     "ProtBoschM797, ProtObd2");
        QTest::newRow("0001 variant 2")
            << 0x0001 << 2 << "ZX-01_E"
            << Names("HasCan, HasAddSystems, HasTaximeter, HasOscilloscope, "
                     "ProtCanFord, ProtNissanAveo, ProtRenault, ProtVag, ProtOpel");
        // Every variant of 0x8003 gives the same flags, shown here with 17, and the result has no
        // model name.
        QTest::newRow("8003 any")
            << 0x8003 << 17 << ""
            << Names("HasSecondTank, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope, "
                     "IsHybridModel, HasInfoPanel, ProtCanToyota, ProtToyotaHybridA, "
                     "ProtEstima10, ProtPrius20, ProtPrius30, ProtPrius50, ProtLexRx400h, "
                     "ProtCanGeneric");
    }
    void capabilities() {
        QFETCH(int, code);
        QFETCH(int, variant);
        QFETCH(QString, name);
        QFETCH(QStringList, caps);
        // The data columns are int, so they are narrowed to the uint16_t and uint8_t the lookup
        // takes. Every row stays within those ranges; the largest variant used is 255.
        const TDeviceCaps device = DeviceCapsFor(uint16_t(code), uint8_t(variant));
        QCOMPARE(device.ModelName, name);
        // Sorting both sides means only which flags are set is compared, not the order SetNames
        // lists them in.
        QCOMPARE(Sorted(device.SetNames()), caps);
    }

    void modelNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("name");
        // Variant 7 gives 0x0101 and 0x0103 names starting with ZY. For 0x0001, variant 7 keeps
        // the ZX prefix.
        QTest::newRow("0101/7 is ZY") << 0x0101 << 7 << "ZY-03_O";
        QTest::newRow("0103/7 is ZY") << 0x0103 << 7 << "ZY-04_O";
        QTest::newRow("0001/7 stays ZX") << 0x0001 << 7 << "ZX-01_O";
        // 0x0104 has one name for every variant, checked at the lowest, a middle and the highest
        // value.
        QTest::newRow("0104 any 0") << 0x0104 << 0 << "ZX-05";
        QTest::newRow("0104 any 6") << 0x0104 << 6 << "ZX-05";
        QTest::newRow("0104 any 255") << 0x0104 << 255 << "ZX-05";
        QTest::newRow("0E01") << 0x0E01 << 1 << "ZQ-15";
        QTest::newRow("8001 has no name") << 0x8001 << 0 << "";
    }
    void modelNames() {
        QFETCH(int, code);
        QFETCH(int, variant);
        QFETCH(QString, name);
        QCOMPARE(DeviceCapsFor(uint16_t(code), uint8_t(variant)).ModelName, name);
    }

    // Every lookup starts from nothing: a flag of the previous device never survives.
    void refillClearsPreviousDevice() {
        // 0x8001 sets HasInfoPanel and HasSecondTank. Assigning the result for 0x0001 must clear
        // both. An unknown code then clears the name and every flag.
        TDeviceCaps caps = DeviceCapsFor(0x8001, 0);
        QVERIFY(caps.HasInfoPanel);
        QVERIFY(caps.HasSecondTank);
        caps = DeviceCapsFor(0x0001, 0);
        QVERIFY(!caps.HasInfoPanel);
        QVERIFY(!caps.HasSecondTank);
        QCOMPARE(caps.ModelName, QStringLiteral("ZX-01"));
        caps = DeviceCapsFor(0x4242, 0);
        QVERIFY(caps.SetNames().isEmpty());
        QVERIFY(caps.ModelName.isEmpty());
    }

    // Set returns false when a name matches no flag exactly. SetNames lists HasCan before
    // ProtHidea even though ProtHidea was set first, so its order does not follow the order of the
    // Set calls.
    void namesResolve() {
        TDeviceCaps caps;
        QVERIFY(caps.Set(QStringLiteral("ProtHidea"), true));
        QVERIFY(caps.ProtHidea);
        QVERIFY(caps.Set(QStringLiteral("HasCan"), true));
        QCOMPARE(caps.SetNames(), QStringList({"HasCan", "ProtHidea"}));
        QVERIFY(!caps.Set(QStringLiteral("hascan"), true)); // names are case-sensitive
        QVERIFY(!caps.Set(QStringLiteral("ProtNothing"), true));
        // Flag maps a name to a pointer to the matching bool member, and returns null for the
        // empty name.
        QCOMPARE(TDeviceCaps::Flag(u"NoVoice"), &TDeviceCaps::NoVoice);
        QVERIFY(TDeviceCaps::Flag(u"") == nullptr);
    }
};

QTEST_APPLESS_MAIN(TestDeviceModels)
#include "test_device_models.moc"
