// The sounds, averages and parking pages on real devices: alarm kinds packed both ways, single-group rows,
// the shared alarm bytes 17 and 18/23, row visibility and captions, the scaled codecs and reset periods.
#include <QTest>

#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// A device on the entry with this protocol code (-1: the first entry, -2: the first hybrid entry), with
// every alarm byte cleared.
struct Device : TEditorModel {
    // Clears block 8, the alarm bytes, and sets the temperature label before the protocol index,
    // so alarm rows start from zero on every device.
    Device(uint16_t code, uint8_t variant, int protCode) : TEditorModel(code, variant) {
        Fill(8, 0);
        SetU8(4, 67, 0); // temperature label "air"
        // Resolves -2 as the settings test does: the loop stops at the first hybrid entry, and
        // without one protCode stays negative and index 0 is stored.
        if (protCode == -2) {
            const TCatalogueContext ctx = TCatalogueContext::For(code, variant);
            for (int i = 0; i < ctx.Prots().Count() && protCode == -2; ++i)
                if (ctx.Prots().Items(i)->IsHybrid) protCode = ctx.Prots().Items(i)->Code;
        }
        SetU16(10, 4, uint16_t(protCode < 0 ? 0 : ProtocolIndexOfCode(code, variant, protCode)));
    }
};

// Gives the chosen item index as an int, one item per row.
int Shown(const TSettingsForm& f, const char* name) {
    return int(ControlOf(f, name).state.value.ToInt());
}

// Reads byte n of block 8 straight from the model, so checks see what a load or commit stored.
uint8_t Alarm(const TMK& m, int n) {
    return uint8_t(m.Blocks[8][n]);
}

} // namespace

class TestSoundPages : public QObject {
    Q_OBJECT

  private slots:
    // Each slot starts in the other language; the English tests switch on their own.
    void init() { SetEnglish(false); }

    void alarmKindsBothWays() {
        Device d(kCar, 0, -1);
        // 0x1A is 26 = 2 + 8 × 3: the first choice in bits 0-2, the next one from bit 3 on.
        d.SetU8(8, 2, 0x1A); // first 2, next 3
        d.SetU8(8, 6, 0x1A); // a single-group row keeps only its first choice
        d.SetU8(8, 3, 0xFF); // beyond the items: the last item, the spare bits dropped
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm form(session);
        QCOMPARE(Shown(form, "rgapVel_F"), 2);
        QCOMPARE(Shown(form, "rgapVel_N"), 3);
        // A row with both groups leaves 0x1A untouched on load.
        QCOMPARE(Alarm(d.model, 2), uint8_t(0x1A));
        QCOMPARE(Shown(form, "rgapTO_F"), 2);
        // The single-group row copies its first choice into the next field: 0x12 = 2 + 8 × 2.
        QCOMPARE(Alarm(d.model, 6), uint8_t(0x12));
        // Both fields of 0xFF read 7, past the last item 4, so each becomes 4 and the byte becomes
        // 36.
        QCOMPARE(Alarm(d.model, 3), uint8_t(4 + 8 * 4));

        form.Commit(u"rgapTO_F", TValue::Index(4));
        // Item 4 in a single-group row fills both fields: 4 + 8 × 4 = 36.
        QCOMPARE(Alarm(d.model, 6), uint8_t(36));
        form.Commit(u"rgapVel_N", TValue::Index(0));
        // Each field is written alone: the next field becomes 0 and the first keeps 2.
        QCOMPARE(Alarm(d.model, 2), uint8_t(2));
        form.Commit(u"rgapVel_F", TValue::Index(4));
        QCOMPARE(Alarm(d.model, 2), uint8_t(4));
        form.Commit(u"rgapVel_N", TValue::Index(1));
        // Next 1 with first 4 gives 4 + 8 = 12.
        QCOMPARE(Alarm(d.model, 2), uint8_t(4 + 8));
    }

    // Byte 17 has two rows; which one stores depends on the entry.
    void particulateFilterAndWaterRows_data() {
        // Columns: device, variant, protocol code, which of the two byte-17 rows shows, and the
        // water row's caption.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("protCode");
        QTest::addColumn<bool>("filterShown");
        QTest::addColumn<bool>("waterShown");
        QTest::addColumn<QString>("waterCaption");
        QTest::newRow("VAG car") << int(kCar) << 2 << -1 << true << false << "Вода в топливе";
        QTest::newRow("boat, code 225") << int(kBoat) << 0 << 225 << false << true << "Вода в топливе";
        QTest::newRow("hybrid") << int(kHybrid) << 6 << -2 << false << true << "Помпа ДВС";
    }
    void particulateFilterAndWaterRows() {
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(int, protCode);
        QFETCH(bool, filterShown);
        QFETCH(bool, waterShown);
        QFETCH(QString, waterCaption);
        Device d(uint16_t(model), uint8_t(variant), protCode);
        // 0x0A = 2 + 8 × 1: first 2, next 1.
        d.SetU8(8, 17, 0x0A); // first 2, next 1
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm form(session);
        QCOMPARE(form.Visible(ControlOf(form, "rgapSFilter_F")), filterShown);
        QCOMPARE(form.Visible(ControlOf(form, "rgapWaterInFuel_F")), waterShown);
        QCOMPARE(ControlOf(form, "rgapWaterInFuel_N").state.caption, waterCaption);
        if (filterShown) {
            // Loading the single-group row stores its choice in both fields.
            QCOMPARE(Alarm(d.model, 17), uint8_t(0x12));
            form.Commit(u"rgapSFilter_F", TValue::Index(3));
            // Item 3 fills both fields: 3 + 8 × 3 = 27.
            QCOMPARE(Alarm(d.model, 17), uint8_t(27));
        } else {
            // With the water row in charge, opening rewrites nothing.
            QCOMPARE(Alarm(d.model, 17), uint8_t(0x0A));
            QCOMPARE(Shown(form, "rgapWaterInFuel_N"), 1);
            form.Commit(u"rgapWaterInFuel_N", TValue::Index(2));
            // Only the next field changes: 2 + 8 × 2 = 18.
            QCOMPARE(Alarm(d.model, 17), uint8_t(2 + 16));
        }
    }

    // With code 225 the hidden particulate-filter row, committed by the program, leaves byte 17 alone.
    void code225FilterRowDoesNotStore() {
        Device d(kBoat, 0, 225);
        d.SetU8(8, 17, 0x0A);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Store is called directly, as the program would, past the refusal Commit gives a hidden
        // row.
        form.Store(form.Control("rgapSFilter_F"), TValue::Index(4));
        QCOMPARE(Alarm(d.model, 17), uint8_t(0x0A));
    }

    void boatTrimAlarmAlsoSetsAlarm18() {
        SetEnglish(true);
        Device d(kBoat, 0, -1);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm form(session);
        QCOMPARE(ControlOf(form, "rgapInvTemperHigh_F").state.caption, QStringLiteral("Trim"));
        QVERIFY(!form.Visible(ControlOf(form, "rgapHVBTemperHigh_F")));
        // One commit writes the same item to byte 23 and byte 18.
        form.Commit(u"rgapInvTemperHigh_F", TValue::Index(2));
        QCOMPARE(Alarm(d.model, 23), uint8_t(2));
        QCOMPARE(Alarm(d.model, 18), uint8_t(2));
        // Without a voice "M" and "V" cannot be chosen, and the voice settings are hidden.
        QCOMPARE(ControlOf(form, "rgapVel_N").state.disabledItems, QList<int>({3, 4}));
        QVERIFY_THROWS_EXCEPTION(TRefused, form.Commit(u"rgapVel_N", TValue::Index(4)));
        QCOMPARE(ControlOf(form, "rgFlagSound").state.items, QStringList({"Yes", "No", "Lock"}));
        QVERIFY(!form.Visible(ControlOf(form, "seSoundVolume")));
        QVERIFY(!form.Visible(ControlOf(form, "rgSayHelloMode")));
        QVERIFY(!form.Visible(ControlOf(form, "seSayParamPeriod")));
        // The parking page is hidden for this boat as well.
        QVERIFY(!form.FindPage(u"tsPark")->visible);
    }

    void alarmRowVisibility_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("protCode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("car, M74CAN")
            << int(kCar) << 0 << 11
            << "rgapHolo_F=1 rgap100_N=1 rgapError_F=1 rgapLiqTempHigh_F=1 rgapGabar_F=1 rgapLights_F=1 "
               "rgapLiqTempReady_F=1 rgapSFilter_F=1 rgapWaterInFuel_F=0 rgapHVBTemperHigh_F=0 "
               "rgapCVTFDeterior_F=0 rgapRetarderOilTemperHigh_N=0 rgapInvTemperHigh_F=0 seSoundVolume=1 "
               "sePriceGas=1 cbResetPeriodOnly=1 rgParkType=1";
        QTest::newRow("truck, J1939")
            << int(kTruck) << 0 << 14
            << "rgapCVTFDeterior_F=1 rgapRetarderOilTemperHigh_F=1 rgapRetarderOilTemperHigh_N=1 "
               "rgapHVBTemperHigh_F=0 rgapInvTemperHigh_F=0";
        QTest::newRow("hybrid")
            << int(kHybrid) << 6 << -2
            << "rgapHVBTemperHigh_F=1 rgapHVBTemperHigh_N=1 rgapInvTemperHigh_N=1 rgapWaterInFuel_N=1 "
               "rgapRetarderOilTemperHigh_F=1 rgapSFilter_F=0";
        QTest::newRow("boat, carburettor")
            << int(kBoat) << 0 << 254
            << "rgapHolo_F=0 rgapGabar_F=0 rgapLights_F=0 rgapLiqTempHigh_F=0 rgap100_F=0 "
               "rgap100Down_N=0 rgapInvTemperHigh_F=1 rgapInvTemperHigh_N=1 sePriceGas=0 "
               "cbResetPeriodOnly=0";
    }
    void alarmRowVisibility() {
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(int, protCode);
        QFETCH(QString, expected);
        Device d(uint16_t(model), uint8_t(variant), protCode);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Same "name=0|1" parsing as the settings visibility test; only the named rows are
        // checked.
        for (const QString& item : expected.split(' ', Qt::SkipEmptyParts)) {
            const bool want = item.section('=', 1) == QLatin1String("1");
            QVERIFY2(form.Visible(ControlOf(form, qPrintable(item.section('=', 0, 0)))) == want,
                     qPrintable(item));
        }
    }

    void captionsFollowTheEntry() {
        SetEnglish(true);
        // -2 picks the device's first hybrid entry.
        Device hybrid(kHybrid, 6, -2);
        TEditSession s1(hybrid.model, TEditKind::Settings);
        TSettingsForm f1(s1);
        // Compared exactly, both spaces included.
        QCOMPARE(ControlOf(f1, "rgapRetarderOilTemperHigh_F").state.caption,
                 QStringLiteral("El.motor  overheat"));
        QCOMPARE(ControlOf(f1, "rgapInvTemperHigh_F").state.caption, QStringLiteral("Inv.overheat"));
        // A second model with its own session and form, on code 222, built while the hybrid's
        // still exist.
        Device boat(kBoat, 0, 222);
        TEditSession s2(boat.model, TEditKind::Settings);
        TSettingsForm f2(s2);
        QCOMPARE(ControlOf(f2, "rgapLiqTempHigh_N").state.caption, QStringLiteral("Water overheat"));
        QCOMPARE(ControlOf(f2, "rgapRetarderOilTemperHigh_N").state.caption,
                 QStringLiteral("Engine overheat"));
    }

    void averagesAndParking() {
        Device d(kCar, 0, -1);
        // Block 0 bytes 104 and 105 hold the two reset periods, block 1 byte 6 a parking length.
        d.SetU8(0, 104, 0);
        d.SetU8(0, 105, 0xFF);
        d.SetU8(1, 6, 5);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Byte 0 shows item 0 for the first period, whose first item is the manual one.
        QCOMPARE(Shown(form, "cbResetPeriod0"), 0);
        QCOMPARE(ControlOf(form, "cbResetPeriod0").state.items.first(), QStringLiteral("Ручн."));
        // For the second period 0xFF, read as -1, is item 0: the item is the signed byte plus 1.
        QCOMPARE(Shown(form, "cbResetPeriod1"), 0);
        QCOMPARE(ControlOf(form, "cbResetPeriod1").state.items.size(), 101);
        // Item 1 stores 0 and item 0 stores 0xFF, the inverse of the load.
        form.Commit(u"cbResetPeriod1", TValue::Index(1));
        QCOMPARE(int(int8_t(d.model.Blocks[0][105])), 0);
        form.Commit(u"cbResetPeriod1", TValue::Index(0));
        QCOMPARE(uint8_t(d.model.Blocks[0][105]), uint8_t(0xFF));
        // The first period stores its item as it is.
        form.Commit(u"cbResetPeriod0", TValue::Index(7));
        QCOMPARE(int(d.model.Blocks[0][104]), 7);

        // Byte 5 shows 50: the parking lengths are held in tens.
        QCOMPARE(ControlOf(form, "seParkMinLeng0").state.value.ToNumber(), 50.0);
        form.Commit(u"seParkStopLeng1", TValue::Number(170));
        // 170 / 10 = 17.
        QCOMPARE(int(d.model.Blocks[1][11]), 17);
        form.Commit(u"seTripMinStop", TValue::Number(17));
        // The minimum stop is held in steps of five: 17 / 5 = 3.4 is stored as 3.
        QCOMPARE(int(d.model.Blocks[6][10]), 3);
    }

    void minimumStopShowsInStepsOfFive() {
        Device d(kCar, 0, -1);
        d.SetU16(6, 10, 3);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm form(session);
        // 3 steps of five show as 15.
        QCOMPARE(ControlOf(form, "seTripMinStop").state.value.ToNumber(), 15.0);
    }
};

// Runs the slots under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestSoundPages)
#include "test_sound_pages.moc"
