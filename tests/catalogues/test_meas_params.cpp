/*
 * Checks the measured-parameter registry. CreateMeasuredParameters builds a TMeasParList of owned
 * TMeasParBase objects for a given set of device caps. FindMeasuredParameter and
 * FindMeasuredParameterByClass look entries up in that list. PrepareData fills in the display
 * texts and, for one class, widens the range. Texts are taken in the language that SetEnglish has
 * set at the moment the list is built, so tests switch language first, and cleanup switches back
 * to Russian after each test. CapsWith builds caps from a space-separated list of flag names.
 * RowOf flattens one parameter into strings, so a whole set of fields can be compared at once.
 */
#include "support/caps_fixture.h"
#include <QTest>

#include "catalogues/meas_params.h"
#include "common/language.h"

using namespace tc;
using tc::test::CapsWith;

namespace {

// Collects the class names in list order, which is the registry order the tests compare against.
QStringList ClassNames(const TMeasParList& list) {
    QStringList names;
    for (const auto& p : list)
        names << p->ClassName;
    return names;
}

// Every field of one parameter after PrepareData, in a fixed order, for whole-row comparisons.
QStringList RowOf(TMeasParBase& p) {
    // PrepareData runs first, so the derived texts and any range it widens are already in the row.
    // The call changes the parameter object itself.
    p.PrepareData();
    // The flags are joined with one space. A parameter with none of them gives an empty string, as
    // in the TWorkTimeEngine row.
    QStringList flags;
    if (p.HasBar) flags << "bar";
    if (p.OnGraph) flags << "graph";
    if (p.HasScaleMark) flags << "mark";
    // SampleText is wrapped in brackets so its leading padding stays visible in a failed
    // comparison: a sample of 60 at width 3 shows as "[ 60]".
    return {p.ClassName,
            QString::number(p.Id),
            p.Name,
            p.Unit,
            p.Title,
            p.Caption1,
            p.Unit1,
            p.Caption2,
            p.Unit2,
            p.Caption3,
            p.ArrowCaption,
            p.ArrowUnit,
            p.LongCaption,
            QString::number(p.Sample),
            QString::number(p.Min),
            QString::number(p.Max),
            QString::number(p.Decimals),
            QString::number(p.Width),
            QString::number(p.ArrowMin),
            QString::number(p.ArrowMax),
            QString::number(p.ArrowKind),
            flags.join(' '),
            "[" + p.SampleText + "]",
            p.MinText,
            p.MaxText};
}

// The registry order on a device whose low-beam control sits beside the air temperature (all 65 classes
// but TLightsFlag).
const QStringList kOrderWithLightsFlag1 = {"TVelocity",
                                           "TRevolutions",
                                           "TInjectionTime",
                                           "TMomentaryExpenseK",
                                           "TMomentaryExpenseH",
                                           "TAccVoltage",
                                           "TOil",
                                           "TPrognoz",
                                           "TTime",
                                           "TTemperAir",
                                           "TTemperLiq",
                                           "TMAF",
                                           "TMAP",
                                           "TThrottle",
                                           "TThrottle2",
                                           "TStepMotor",
                                           "TUOZ",
                                           "TCorrUOZ",
                                           "TEngCalcLoad",
                                           "TVAF",
                                           "TEMV",
                                           "TTemperIntakeAir",
                                           "TCorrLeft",
                                           "TCorrRight",
                                           "TO2Probe1",
                                           "TO2Probe2",
                                           "TTripTime",
                                           "TTripMomentaryExpenseK",
                                           "TTripVelocity",
                                           "TTripPath",
                                           "TTripExpense",
                                           "TTripPrice",
                                           "TDDK",
                                           "TLightsFlag1",
                                           "TFuelPressFact",
                                           "TTemperOilAKPP",
                                           "TAKPPMode",
                                           "TTemperOilEng",
                                           "TTurboPress",
                                           "TPressOilEngine",
                                           "TWorkTimeEngine",
                                           "TRetarderOilTemper",
                                           "THVBChargeLevel",
                                           "THVBChargeLimit",
                                           "THVBDischargeLimit",
                                           "THVBTemper",
                                           "THVBFanSpeed",
                                           "THVBAirIntakeTemper",
                                           "THVBFrontBrakeTorq",
                                           "THVBRearBrakeTorq",
                                           "THVBBrakeTorq",
                                           "THVBCurrent",
                                           "TInvTemper",
                                           "TCourseAngle",
                                           "TSideAngle",
                                           "TTemperEngBoat",
                                           "TTemperWat",
                                           "TTemperCyl",
                                           "TTemperCylLeft",
                                           "TTemperCylRight",
                                           "TTrim",
                                           "TElEngTemper",
                                           "THVBVoltage",
                                           "TMomentaryExpenseL"};

} // namespace

class TestMeasParams : public QObject {
    Q_OBJECT
  private slots:
    // Resets Russian after every test, so a test that switched to English cannot change what the
    // next test's lists contain.
    void cleanup() { SetEnglish(false); }

    // Id 11 and the optional id 34 depend on two flags; everything else keeps its place.
    void registryOrder_data() {
        // Only both flags together put TLightsFlag at id 11 in place of TTemperAir.
        // HasLowBeamControl alone keeps TTemperAir and adds TLightsFlag1 with id 34.
        // NoAirTemperature alone changes nothing.
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("id11");
        QTest::addColumn<bool>("lightsFlag1");
        QTest::newRow("no flags") << ""
                                  << "TTemperAir" << false;
        QTest::newRow("no air temperature only") << "NoAirTemperature"
                                                 << "TTemperAir" << false;
        QTest::newRow("low beam beside air") << "HasLowBeamControl"
                                             << "TTemperAir" << true;
        QTest::newRow("low beam instead of air") << "NoAirTemperature HasLowBeamControl"
                                                 << "TLightsFlag" << false;
    }
    // Derives the expected order from kOrderWithLightsFlag1. For "low beam instead of air",
    // TLightsFlag takes TTemperAir's place and TLightsFlag1 is dropped, so that list has one entry
    // fewer than the constant.
    void registryOrder() {
        QFETCH(QString, flags);
        QFETCH(QString, id11);
        QFETCH(bool, lightsFlag1);
        QStringList expected = kOrderWithLightsFlag1;
        // The replacement keeps the same position in the list, so id 11 stays exactly where
        // TTemperAir stood.
        expected[expected.indexOf("TTemperAir")] = id11;
        if (!lightsFlag1) expected.removeOne("TLightsFlag1");

        // An empty flags string gives caps with no flags set, the same as the "no flags" row
        // expects.
        TMeasParList list = CreateMeasuredParameters(CapsWith(flags));
        QCOMPARE(ClassNames(list), expected);
        QCOMPARE(FindMeasuredParameter(list, 11)->ClassName, id11);
        // Checks that id 34 is present only when TLightsFlag1 is expected.
        QCOMPARE(FindMeasuredParameter(list, 34) != nullptr, lightsFlag1);
        // No class carries id 40, even where protocols list it.
        QVERIFY(FindMeasuredParameter(list, 40) == nullptr);
    }

    // In both languages, the parameter at id 11 with both flags set has its localized name, no
    // unit and no bar.
    void lightsFlagNames() {
        for (bool english : {false, true}) {
            SetEnglish(english);
            TMeasParList list = CreateMeasuredParameters(CapsWith("NoAirTemperature HasLowBeamControl"));
            const TMeasParBase* p = FindMeasuredParameter(list, 11);
            QCOMPARE(p->Name, english ? QString("LowBmCntr") : QString("Упр.БСвет"));
            QCOMPARE(p->Unit1, QString());
            QCOMPARE(p->HasBar, false);
        }
    }

    // Each row follows RowOf's order: class, id, name, unit, title, three captions with two units,
    // arrow caption and unit, long caption, then sample, min, max, decimals, width, arrow min,
    // arrow max, arrow kind, the flag words, and the three texts PrepareData derives. The numbers
    // are stored scaled by the decimals, and the texts show them unscaled.
    void wholeRows_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("row");
        // Speed has 0 decimals, so the sample 60 is padded to width 3 as " 60", and the range 0 to
        // 160 prints as 0 and 160.
        QTest::newRow("TVelocity en")
            << true << QStringList{"TVelocity", "12",    "Speed", "km/h",  "Speed", "Speed",      "km/h",
                                   "Speed",     "km/h",  "Speed", "Speed", "km/h",  "Speed,km/h", "60",
                                   "0",         "160",   "0",     "3",     "0",     "160",        "2",
                                   "bar graph", "[ 60]", "0",     "160"};
        // With 2 decimals, the stored 500 becomes 5.00 at width 5, and Max 2400 becomes 24.00.
        // ArrowMax 24 is that same Max in whole units.
        QTest::newRow("TInjectionTime ru") << false
                                           << QStringList{"TInjectionTime",
                                                          "16",
                                                          "Время впрыска",
                                                          "мс",
                                                          "Время впрыска,мс",
                                                          "Впрыск",
                                                          "мс",
                                                          "Время впрыска",
                                                          "мс",
                                                          "Впрыск,мс",
                                                          "Время впрыска",
                                                          "мс",
                                                          "Впрыск,мс",
                                                          "500",
                                                          "0",
                                                          "2400",
                                                          "2",
                                                          "5",
                                                          "0",
                                                          "24",
                                                          "2",
                                                          "bar graph",
                                                          "[5.00]",
                                                          "0.00",
                                                          "24.00"};
        // A range lying wholly below zero: sample -20 at width 3 fills the field exactly as "-20".
        // The flags show a bar but no graph.
        QTest::newRow("THVBChargeLimit en") << true
                                            << QStringList{"THVBChargeLimit",
                                                           "45",
                                                           "HVB ch.lim.",
                                                           "kW",
                                                           "HVB ch.lim.,kW",
                                                           "HVB ChLim",
                                                           "kW",
                                                           "HVB ChLim",
                                                           "kW",
                                                           "HVB ch.lim.",
                                                           "HVB ch.lim.",
                                                           "kW",
                                                           "HVB ch.lim.",
                                                           "-20",
                                                           "-50",
                                                           "0",
                                                           "0",
                                                           "3",
                                                           "-50",
                                                           "0",
                                                           "0",
                                                           "bar",
                                                           "[-20]",
                                                           "-50",
                                                           "0"};
        // One decimal: the sample 40 becomes "  4.0" at width 5, and the range -2000 to 2000
        // prints as -200.0 to 200.0. Arrow min and max are given as the same numbers as Min and
        // Max.
        QTest::newRow("THVBCurrent ru")
            << false
            << QStringList{"THVBCurrent", "53",      "Ток ВВБ", "A",       "Ток ВВБ,A", "Ток ВВБ",   "A",
                           "Ток ВВБ",     "A",       "Ток ВВБ", "Ток ВВБ", "A",         "Ток ВВБ,A", "40",
                           "-2000",       "2000",    "1",       "5",       "-2000",     "2000",      "0",
                           "bar graph",   "[  4.0]", "-200.0",  "200.0"};
        // The stored range -840 to 840 with one decimal gives the texts -84.0 and 84.0 and the
        // arrow range -84 to 84. The sample 100 shows as " 10.0".
        QTest::newRow("TUOZ en") << true << QStringList{"TUOZ",        "25",          "IgnAngl", "degrees",
                                                        "IgnAngl,deg", "IgnAngl",     "degrees", "IgnAngl",
                                                        "degrees",     "IgnAngl,deg", "IgnAngl", "degrees",
                                                        "IgnAngl,deg", "100",         "-840",    "840",
                                                        "1",           "5",           "-84",     "84",
                                                        "2",           "bar graph",   "[ 10.0]", "-84.0",
                                                        "84.0"};
        // The arrow unit is empty although the parameter has a unit.
        QTest::newRow("TTemperCylRight en") << true
                                            << QStringList{"TTemperCylRight",
                                                           "90",
                                                           "Right Cyl.T",
                                                           "degrees",
                                                           "RCylT,deg",
                                                           "RCyl.T",
                                                           "degrees",
                                                           "RgtCylT",
                                                           "degrees",
                                                           "RgtCylT",
                                                           "RgtCylT",
                                                           "",
                                                           "RCylT,deg",
                                                           "0",
                                                           "0",
                                                           "160",
                                                           "0",
                                                           "3",
                                                           "0",
                                                           "80",
                                                           "2",
                                                           "bar graph",
                                                           "[  0]",
                                                           "0",
                                                           "160"};
        // The Russian name is written with a Latin "c".
        QTest::newRow("TWorkTimeEngine ru") << false
                                            << QStringList{"TWorkTimeEngine",
                                                           "42",
                                                           "Моточаcы",
                                                           "",
                                                           "Моточаcы",
                                                           "Моточаcы",
                                                           "",
                                                           "Моточаcы",
                                                           "",
                                                           "Моточаcы",
                                                           "Моточаcы",
                                                           "",
                                                           "Моточаcы",
                                                           "10000",
                                                           "0",
                                                           "800",
                                                           "0",
                                                           "5",
                                                           "0",
                                                           "800",
                                                           "0",
                                                           "",
                                                           "[10000]",
                                                           "0",
                                                           "800"};
        // Latin "T" in the short Russian captions, no long caption.
        QTest::newRow("TTemperAir ru")
            << false
            << QStringList{"TTemperAir", "11",      "Твоз/вод/дв", "градусы", "Твоздуха", "Tвозд", "градусы",
                           "Твоздуха",   "градусы", "Твоздуха",    "Tвозд",   "градусы",  "",      "20",
                           "-20",        "60",      "0",           "3",       "-20",      "60",    "0",
                           "bar",        "[ 20]",   "-20",         "60"};
        // The English long caption ends in a Cyrillic "В".
        QTest::newRow("TCorrLeft en") << true
                                      << QStringList{"TCorrLeft",
                                                     "31",
                                                     "Left corr.",
                                                     "Volts",
                                                     "Left corr,V",
                                                     "Left corr",
                                                     "Volts",
                                                     "Left corr.",
                                                     "Volts",
                                                     "Left corr.,V",
                                                     "Left corr.",
                                                     "Volts",
                                                     "Left corr.,В",
                                                     "100",
                                                     "0",
                                                     "400",
                                                     "2",
                                                     "4",
                                                     "0",
                                                     "4",
                                                     "1",
                                                     "bar graph",
                                                     "[1.00]",
                                                     "0.00",
                                                     "4.00"};
        // Consumption in km per litre shows "bar mark" instead of "bar graph". Max 100 with one
        // decimal prints 10.0, while ArrowMax stays 100.
        QTest::newRow("TMomentaryExpenseL en") << true
                                               << QStringList{"TMomentaryExpenseL",
                                                              "94",
                                                              "FuelCon,km/l",
                                                              "km/l",
                                                              "FuelCon,km/l",
                                                              "FuelCn",
                                                              "km/l",
                                                              "FuelCn",
                                                              "km/l",
                                                              "FuelCon,km/l",
                                                              "FuelCn",
                                                              "km/l",
                                                              "FuelCon,km/l",
                                                              "100",
                                                              "0",
                                                              "100",
                                                              "1",
                                                              "5",
                                                              "0",
                                                              "100",
                                                              "0",
                                                              "bar mark",
                                                              "[ 10.0]",
                                                              "0.0",
                                                              "10.0"};
        // The sample 100 with two decimals is " 1.00" at width 5, and Max 800 gives 8.00 and
        // ArrowMax 8.
        QTest::newRow("TMomentaryExpenseH ru") << false
                                               << QStringList{"TMomentaryExpenseH",
                                                              "15",
                                                              "Расход/час",
                                                              "л/час",
                                                              "Расход,л/час",
                                                              "Расход",
                                                              "л/час",
                                                              "Расход",
                                                              "л/час",
                                                              "Расход,л/час",
                                                              "Расход",
                                                              "л/час",
                                                              "Расход,л/час",
                                                              "100",
                                                              "0",
                                                              "800",
                                                              "2",
                                                              "5",
                                                              "0",
                                                              "8",
                                                              "2",
                                                              "bar graph",
                                                              "[ 1.00]",
                                                              "0.00",
                                                              "8.00"};
    }
    // Every list is built with HasLowBeamControl. That flag alone keeps TTemperAir at id 11, so
    // the TTemperAir row is still found. Each parameter is looked up by the class name in the
    // row's first field.
    void wholeRows() {
        QFETCH(bool, english);
        QFETCH(QStringList, row);
        SetEnglish(english);
        TMeasParList list = CreateMeasuredParameters(CapsWith("HasLowBeamControl"));
        // QVERIFY stops the test here if the class is missing, before RowOf would dereference a
        // null pointer.
        TMeasParBase* p = FindMeasuredParameterByClass(list, row[0]);
        QVERIFY(p);
        QCOMPARE(RowOf(*p), row);
    }

    // The consumption per 100 km widens its range for the previews; the others keep theirs.
    void expensePer100AfterPrepareData() {
        // TMomentaryExpenseK starts at Max 240 and ArrowMax 24 with WideScale false. PrepareData
        // widens it to 800 and 80 and gives the texts 0.0 and 80.0. It runs twice to show that a
        // second call leaves 800 rather than widening again.
        TMeasParList list = CreateMeasuredParameters(TDeviceCaps());
        TMeasParBase* k = FindMeasuredParameter(list, 14);
        QCOMPARE(k->ClassName, QString("TMomentaryExpenseK"));
        QCOMPARE(k->Max, 240);
        QCOMPARE(k->ArrowMax, 24);
        QCOMPARE(k->WideScale, false);
        for (int pass = 0; pass < 2; ++pass) {
            k->PrepareData();
            QCOMPARE(k->WideScale, true);
            QCOMPARE(k->Max, 800);
            QCOMPARE(k->ArrowMin, 0);
            QCOMPARE(k->ArrowMax, 80);
            QCOMPARE(k->MinText, QString("0.0"));
            QCOMPARE(k->MaxText, QString("80.0"));
        }
        // Every other parameter keeps its Max, and WideScale stays false after PrepareData, so
        // TMomentaryExpenseK is the only one widened.
        for (const auto& p : list) {
            if (p.get() == k) continue;
            const int32_t max = p->Max;
            p->PrepareData();
            QVERIFY2(!p->WideScale && p->Max == max, qPrintable(p->ClassName));
        }
        // Every list is its own: the next one inherits nothing a holder adjusted, and is of the same kinds.
        TMeasParList fresh = CreateMeasuredParameters(TDeviceCaps());
        TMeasParBase* again = FindMeasuredParameter(fresh, 14);
        // The new list holds new objects. This one starts at Max 240 with an empty MaxText until
        // its own PrepareData widens it to 800.
        QVERIFY(again != k);
        QCOMPARE(again->Max, 240);
        QCOMPARE(again->WideScale, false);
        QCOMPARE(again->MaxText, QString());
        again->PrepareData();
        QCOMPARE(again->Max, 800);
    }

    // Only the two consumption classes carry a scale mark. For every parameter, Unit1 and Unit2
    // equal Unit, even where the arrow unit differs, as in TTemperCylRight.
    void scaleMarkOnlyOnConsumption() {
        TMeasParList list = CreateMeasuredParameters(CapsWith("HasLowBeamControl"));
        QStringList marked;
        for (const auto& p : list) {
            if (p->HasScaleMark) marked << p->ClassName;
            QCOMPARE(p->Unit1, p->Unit);
            QCOMPARE(p->Unit2, p->Unit);
        }
        QCOMPARE(marked, (QStringList{"TMomentaryExpenseK", "TMomentaryExpenseL"}));
    }

    // The stored integer is shown divided by ten to the power of decimals and right-aligned to
    // width. For example, 100 with 2 decimals is 1.00, padded to " 1.00". Values below one keep a
    // leading zero and their sign, as 7 gives 0.07 and -5 gives -0.5. A text longer than the width
    // is never cut, and the smallest int32 prints in full.
    void formatStoredValue_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded integer") << 60 << 0 << 3 << " 60";
        QTest::newRow("two decimals, width 5") << 100 << 2 << 5 << " 1.00";
        QTest::newRow("leading zero") << 7 << 2 << 0 << "0.07";
        QTest::newRow("zero with decimals") << 0 << 2 << 0 << "0.00";
        QTest::newRow("negative below one") << -5 << 1 << 0 << "-0.5";
        QTest::newRow("negative padded") << -20 << 0 << 4 << " -20";
        QTest::newRow("wider than width is kept whole") << 10000 << 0 << 3 << "10000";
        QTest::newRow("most negative") << int(INT32_MIN) << 0 << 0 << "-2147483648";
    }
    void formatStoredValue() {
        QFETCH(int, stored);
        QFETCH(int, decimals);
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(FormatStoredValue(stored, decimals, width), text);
    }

    // Texts are taken when the registry is built; a later language switch does not touch built objects.
    void languageAtBuild() {
        // The list is built while English is set. Switching back to Russian afterwards leaves its
        // names English, while a list built after the switch comes out in Russian.
        SetEnglish(true);
        TMeasParList list = CreateMeasuredParameters(TDeviceCaps());
        SetEnglish(false);
        QCOMPARE(FindMeasuredParameter(list, 12)->Name, QString("Speed"));
        QCOMPARE(FindMeasuredParameter(CreateMeasuredParameters(TDeviceCaps()), 12)->Name,
                 QString("Скорость"));
    }

    // Builds plain TMeasParBase objects by hand with duplicate ids. The lookup by id returns the
    // first one in list order. An id that is absent, or any search of an empty list, gives null.
    void lookupReturnsFirstMatch() {
        TMeasParList list;
        for (const char* name : {"first", "second"}) {
            // The list owns each parameter through unique_ptr, so each object is moved in and
            // destroyed together with the list.
            auto p = std::make_unique<TMeasParBase>();
            p->Id = 7;
            p->ClassName = name;
            list.push_back(std::move(p));
        }
        QCOMPARE(FindMeasuredParameter(list, 7)->ClassName, QString("first"));
        QCOMPARE(FindMeasuredParameterByClass(list, "second")->ClassName, QString("second"));
        QVERIFY(FindMeasuredParameter(list, 8) == nullptr);
        QVERIFY(FindMeasuredParameter(TMeasParList(), 7) == nullptr);
    }
};

QTEST_GUILESS_MAIN(TestMeasParams)
#include "test_meas_params.moc"
