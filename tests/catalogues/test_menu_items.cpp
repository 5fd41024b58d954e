/*
 * Checks, with QtTest, how a catalogue context builds its menu-item list from a set of capability
 * flags: which items appear, the code each one gets, its caption in English or Russian, and lookup
 * by key and by code. Each test fills the shared m_catalogues through Build. After every test,
 * cleanup restores a default context and turns English off, so no test sees another's list or
 * language. Expected codes are written as an offset from 33, or from 31 under NoVoice, because
 * codes past the speech items move down by two when voice is absent.
 */
#include "support/caps_fixture.h"
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/language.h"

using namespace tc;
using tc::test::CapsWith;

namespace {
// A device that offers every item: speech, Mikas, taximeter, add-on systems over CAN, cargo density.
const char* kEverything = "ProtMikas HasTaximeter HasAddSystems HasCan HasCargoDensity";
} // namespace

// The test object owns one context that tests overwrite; Q_OBJECT together with the moc include at
// the end lets QtTest run the private slots as tests.
class TestMenuItems : public QObject {
    Q_OBJECT
    TCatalogueContext m_catalogues;

    // Builds a new list from flag names separated by spaces and assigns it over the previous one,
    // so a test may call Build more than once.
    void Build(const QString& flags) { m_catalogues = TCatalogueContext::ForCaps(CapsWith(flags)); }

  private slots:
    // Runs after each test function; without it, a test that sets English or builds a list would
    // pass that state on to the next test.
    void cleanup() {
        SetEnglish(false);
        m_catalogues = TCatalogueContext();
    }

    // -1: the item is absent.
    void codes_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        // With default flags the speech items hold 30 to 32 and apVelMenu holds the base 33; under
        // NoVoice the volume and auto-repeat rows vanish, sound off slides from 31 to 30 and the
        // base falls to 31.
        QTest::newRow("speech: volume") << ""
                                        << "SoundVolumeMenu" << 30;
        QTest::newRow("speech: sound off") << ""
                                           << "FlagSoundMenu" << 31;
        QTest::newRow("speech: auto-repeat") << ""
                                             << "SayParamPeriodMenu" << 32;
        QTest::newRow("speech: base") << ""
                                      << "apVelMenu" << 33;
        QTest::newRow("speech: base+1") << ""
                                        << "AlarmVelSecNoSayMaxMenu" << 34;
        QTest::newRow("no voice: volume") << "NoVoice"
                                          << "SoundVolumeMenu" << -1;
        QTest::newRow("no voice: sound off") << "NoVoice"
                                             << "FlagSoundMenu" << 30;
        QTest::newRow("no voice: auto-repeat") << "NoVoice"
                                               << "SayParamPeriodMenu" << -1;
        QTest::newRow("no voice: base") << "NoVoice"
                                        << "apVelMenu" << 31;
        QTest::newRow("no voice: base+1") << "NoVoice"
                                          << "AlarmVelSecNoSayMaxMenu" << 32;
        // 172 is 31 + 141, the highest code in a NoVoice list that includes cargo density.
        QTest::newRow("no voice: last item") << "NoVoice HasCargoDensity"
                                             << "CargoDensMenu" << 172;
        // Codes below the speech items, such as 29 here, are the same with or without voice.
        QTest::newRow("fixed codes ignore voice") << "NoVoice"
                                                  << "AlarmPermJournMenu" << 29;
        QTest::newRow("ice warning") << ""
                                     << "apHoloMenu" << 37;
        QTest::newRow("no ice warning without air") << "NoAirTemperature"
                                                    << "apHoloMenu" << -1;
        // The ice warning and the low-beam item share code 37: with air temperature the ice
        // warning takes it and low beam is absent even with its control; without air temperature,
        // low beam takes it only if its control is present.
        QTest::newRow("no low beam without its control") << "NoAirTemperature"
                                                         << "LightsOnMenu" << -1;
        QTest::newRow("low beam takes its code") << "NoAirTemperature HasLowBeamControl"
                                                 << "LightsOnMenu" << 37;
        QTest::newRow("low beam beside air") << "HasLowBeamControl"
                                             << "LightsOnMenu" << -1;
        // Write slots 1 to 20 run from 55 to 74, so slot n is 54 + n; view-trip slot n is 76 + n,
        // with slot 0 (the last trip) at 76, and view-tank slot n is 98 + n.
        QTest::newRow("write slot 1") << ""
                                      << "WriteTrip1Menu" << 55;
        QTest::newRow("write slot 20") << ""
                                       << "WriteTrip20Menu" << 74;
        QTest::newRow("view trip last") << ""
                                        << "ViewTrip0Menu" << 76;
        QTest::newRow("view trip slot 20") << ""
                                           << "ViewTrip20Menu" << 96;
        QTest::newRow("view tank last") << ""
                                        << "ViewTank0Menu" << 98;
        QTest::newRow("view tank slot 10") << ""
                                           << "ViewTank10Menu" << 108;
        // Under NoVoice the same slot sits two lower: 108 becomes 106.
        QTest::newRow("view tank slot 10, no voice") << "NoVoice"
                                                     << "ViewTank10Menu" << 106;
        // Tank slots stop at 20, so this key matches nothing.
        QTest::newRow("slot 21 does not exist") << ""
                                                << "ViewTank21Menu" << -1;
        // The taximeter block runs from 119 to 145, that is 33 + 86 to 33 + 112, the 27 codes that
        // freeCodes and rebuildReplaces count on.
        QTest::newRow("taximeter first") << "HasTaximeter"
                                         << "TaxStartFinishMenu" << 119;
        QTest::newRow("last tariff") << "HasTaximeter"
                                     << "TaxPathTarif4NightMenu" << 145;
        QTest::newRow("no taximeter") << ""
                                      << "TaxTarifNumMenu" << -1;
        // 146 is 33 + 113, the code just after the taximeter block, and parking holds it whether
        // or not the taximeter is on.
        QTest::newRow("parking keeps its code") << ""
                                                << "ParkOffMenu" << 146;
        QTest::newRow("no parking") << "NoParking"
                                    << "ParkSpeedMenu_1" << -1;
        QTest::newRow("correction with Mikas") << "ProtMikas"
                                               << "CorrUOZMenu" << 9;
        QTest::newRow("correction without Mikas") << ""
                                                  << "CorrUOZMenu" << -1;
        QTest::newRow("accel timing") << ""
                                      << "Vel100DownMenu" << 21;
        QTest::newRow("no accel timing") << "NoAccelTiming"
                                         << "Vel100Menu" << -1;
        QTest::newRow("side lights") << "NoSideLightsAlarm"
                                     << "apLightsMenu" << -1;
        QTest::newRow("free-flow stats") << "NoFreeFlowStats"
                                         << "TripMinStopMenu" << -1;
        QTest::newRow("no gas: petrol reset") << "NoGas"
                                              << "InitResetOnlyOilParamsMenu" << -1;
        QTest::newRow("gas reset") << ""
                                   << "InitResetOnlyGasParamsMenu" << 156;
        QTest::newRow("add systems") << "HasAddSystems"
                                     << "BlocksABS9UMenu" << 165;
        QTest::newRow("add systems on a hybrid") << "HasAddSystems IsHybridModel"
                                                 << "BlocksABS9Menu" << -1;
        // The Bosch items need both HasAddSystems and HasCan, and they drop out again on a hybrid
        // model, like the plain ABS item.
        QTest::newRow("Bosch needs CAN") << "HasAddSystems"
                                         << "BlocksBoschESP9Menu" << -1;
        QTest::newRow("Bosch with CAN") << "HasAddSystems HasCan"
                                        << "BlocksBoschABSESP9Menu" << 169;
        QTest::newRow("Bosch on a hybrid") << "HasAddSystems HasCan IsHybridModel"
                                           << "BlocksBoschESP91Menu" << -1;
        QTest::newRow("cargo") << "HasCargoDensity"
                               << "TareWeightMenu" << 173;
        // Key lookup is exact and case sensitive: only the spelling with both capitals finds code
        // 1.
        QTest::newRow("key in lower case") << ""
                                           << "virtlockmenu" << -1;
        QTest::newRow("key with one letter changed") << ""
                                                     << "VirtLockmenu" << -1;
        QTest::newRow("exact key") << ""
                                   << "VirtLockMenu" << 1;
    }
    void codes() {
        QFETCH(QString, flags);
        QFETCH(QString, key);
        QFETCH(int, code);
        Build(flags);
        const TMKMenuItem* item = m_catalogues.FindMenuItemByKey(key);
        // Maps a missing item to -1 so that absent and present rows are compared the same way.
        QCOMPARE(item ? int(item->Code) : -1, code);
        // For each item found, the code lookup must return the very same entry, so both lookups
        // read one list.
        if (item) QCOMPARE(m_catalogues.FindMenuItemByCode(item->Code), item);
    }

    // Absent items leave their codes free; later codes never move, and codes rise in catalogue order.
    void freeCodes_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("firstFree");
        QTest::addColumn<int>("lastFree");
        // Each row names a closed range of codes that must be empty and whose next code must be
        // taken; with default flags the taximeter range is 119 to 145.
        QTest::newRow("no taximeter") << "" << 33 + 86 << 33 + 112;
        QTest::newRow("no Mikas") << "" << 9 << 9;
        QTest::newRow("no accel timing") << "NoAccelTiming" << 20 << 21;
        // HasTaximeter keeps 119 to 145 filled, so the empty run is just the parking codes 146 to
        // 155, and 156 is the gas reset item.
        QTest::newRow("no parking") << "NoParking HasTaximeter" << 33 + 113 << 33 + 122;
        // Under NoVoice without add systems, codes 158 to 161 are empty and 162, which is 31 +
        // 131, is taken.
        QTest::newRow("no voice, no add systems") << "NoVoice" << 31 + 127 << 31 + 130;
    }
    void freeCodes() {
        QFETCH(QString, flags);
        QFETCH(int, firstFree);
        QFETCH(int, lastFree);
        Build(flags);
        // Every code in the range must miss; the failing code is put in the message so it shows
        // which one was found.
        for (int code = firstFree; code <= lastFree; ++code)
            QVERIFY2(m_catalogues.FindMenuItemByCode(uint16_t(code)) == nullptr,
                     qPrintable(QString::number(code)));
        // The code right after the range must be filled, which pins the end of the gap as well as
        // its start.
        QVERIFY(m_catalogues.FindMenuItemByCode(uint16_t(lastFree + 1)) != nullptr);
        // Codes must rise strictly in list order, which also rules out duplicates.
        for (size_t i = 1; i < m_catalogues.MenuItems().size(); ++i)
            QVERIFY(m_catalogues.MenuItems()[i - 1].Code < m_catalogues.MenuItems()[i].Code);
    }

    // With every optional item present no code is free: codes run 1, 2, 3 up to the list size,
    // which is 174 with voice and 172 without, and the last item is cargo density.
    void everythingIsContiguous() {
        // The trailing space in "NoVoice " keeps it apart from the first name in kEverything when
        // the two strings are joined.
        for (const QString& voice : {QString(), QString("NoVoice ")}) {
            Build(voice + kEverything);
            const int last = voice.isEmpty() ? 33 + 141 : 31 + 141;
            QCOMPARE(int(m_catalogues.MenuItems().size()), last);
            for (size_t i = 0; i < m_catalogues.MenuItems().size(); ++i)
                QCOMPARE(int(m_catalogues.MenuItems()[i].Code), int(i) + 1);
            QCOMPARE(m_catalogues.MenuItems().back().Key, QString("CargoDensMenu"));
        }
    }

    void captions_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first") << true << "VirtLockMenu"
                               << "Virtual Lock On/Off";
        // Slot captions keep a fixed layout: the number right-aligned in four characters, then
        // five spaces, then the date template, which is translated in Russian.
        QTest::newRow("slot 1") << true << "WriteTrip1Menu"
                                << "   1     MM:HH DD.MM";
        QTest::newRow("slot 10 ru") << false << "ViewTrip10Menu"
                                    << "  10     ММ:ЧЧ ДД.ММ";
        QTest::newRow("slot 20") << true << "ViewTank20Menu"
                                 << "  20     MM:HH DD.MM";
        // Slot 0 shows the word for last in the same four-character field.
        QTest::newRow("last trip") << true << "ViewTrip0Menu"
                                   << "Last     MM:HH DD.MM";
        // Latin "o" in the Russian abbreviation.
        QTest::newRow("last tank ru") << false << "ViewTank0Menu"
                                      << "Пoс.     ММ:ЧЧ ДД.ММ";
        // Tariff keys count from 0 but captions count from 1, so Tarif2 reads Rate3 and Tarif4
        // reads 5; Night shows as N, or its Cyrillic letter in Russian.
        QTest::newRow("tariff 3 night km") << true << "TaxPathTarif2NightMenu"
                                           << "Rate3 N 1km";
        QTest::newRow("tariff 1 day min ru") << false << "TaxTimeTarif0DayMenu"
                                             << "Тар.1 Д 1мин";
        QTest::newRow("tariff 5 night min ru") << false << "TaxTimeTarif4NightMenu"
                                               << "Тар.5 Н 1мин";
        // The expected text keeps its leading space, so captions are compared untrimmed.
        QTest::newRow("leading blank") << true << "BlocksClimatUAZMenu"
                                       << " Climat cntr.UAZ";
        // This caption is the same in both languages.
        QTest::newRow("one text for both") << false << "BlocksABS9Menu"
                                           << "ABS 8/9";
        // Latin "C" in the second word.
        QTest::newRow("reset 2 ru") << false << "InitReset1ParamsMenu"
                                    << "Сброс Cброс2";
        QTest::newRow("typo kept") << true << "TaxTarifSumMinMenu"
                                   << "Min.paiment";
        QTest::newRow("speech ru") << false << "SayParamPeriodMenu"
                                   << "Автоповтор";
    }
    void captions() {
        QFETCH(bool, english);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        // The language is set before Build so that the build uses it; kEverything makes every
        // keyed item present.
        SetEnglish(english);
        Build(kEverything);
        const TMKMenuItem* item = m_catalogues.FindMenuItemByKey(key);
        QVERIFY(item);
        QCOMPARE(item->Caption, caption);
    }

    // A rebuild replaces the list and takes the capability set and language in force.
    void rebuildReplaces() {
        SetEnglish(true);
        Build("HasTaximeter");
        const size_t withTaximeter = m_catalogues.MenuItems().size();
        QVERIFY(m_catalogues.FindMenuItemByKey("TaxStartFinishMenu"));
        SetEnglish(false);
        Build("");
        // Dropping HasTaximeter removes exactly the 27 taximeter items.
        QCOMPARE(m_catalogues.MenuItems().size(), withTaximeter - 27);
        QVERIFY(!m_catalogues.FindMenuItemByKey("TaxStartFinishMenu"));
        // Code 1 now carries its Russian caption because the second build ran with English off.
        QCOMPARE(m_catalogues.FindMenuItemByCode(1)->Caption, QString("Вирт. замок Вкл/Откл"));
        // Codes start at 1, so 0 finds nothing, and 0xFFFF lies past the highest code.
        QVERIFY(!m_catalogues.FindMenuItemByCode(0));
        QVERIFY(!m_catalogues.FindMenuItemByCode(0xFFFF));
    }

    // A default-built context holds no items; this is also the state cleanup restores.
    void emptyCatalogueFindsNothing() {
        const TCatalogueContext none;
        QVERIFY(!none.FindMenuItemByKey("VirtLockMenu"));
        QVERIFY(!none.FindMenuItemByCode(1));
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestMenuItems)
#include "test_menu_items.moc"
