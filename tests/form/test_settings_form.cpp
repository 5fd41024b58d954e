// The settings editor's form on real devices: load normalisations, OK and Cancel, visibility, the protocol
// change, the coupled trim limits, the speed-source lock rule and the checks on a user's value.
#include <QTest>
#include <cmath>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "support/bytes_compare.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// Device code passed to Quiet like kCar and kBoat; the tests expect its lock-level list to end in
// "Strt", its speed source to offer one item and its seventh display page to be hidden.
constexpr uint16_t kStartLevel = 0x0D01;

// A model with its block 5 and block 10 values cleared, so a test says every byte it relies on; protocol
// entry by its code (-1: the first entry).
struct Quiet : TEditorModel {
    // Blocks 5, 9 and 10 are filled before single fields are set, so the fields set next are the
    // only non-zero bytes there; other blocks keep what TEditorModel gives them.
    Quiet(uint16_t code, uint8_t variant, int protCode) : TEditorModel(code, variant) {
        Fill(5, 0);
        Fill(9, 0); // the display pages' own normalisations are tested with them
        Fill(10, 0);
        // Factors of 1.0, a correction of 0 %: byte 36 backs seVelocityCorr, byte 32 seExpenseCorr
        // and byte 48 seGazExpenseCorr, as percentAndScaledValues shows with 1.05 read as 5.
        SetF32(5, 32, 1.0f);
        SetF32(5, 36, 1.0f);
        SetF32(5, 48, 1.0f);
        SetU8(5, 21, 1); // tachometer 1: no load-time rewrite
        // Bytes 4-5 of block 10 hold the entry's index among the device's protocols, not its code;
        // any negative protCode, an unresolved -2 included, stores index 0.
        SetU16(10, 4, uint16_t(protCode < 0 ? 0 : ProtocolIndexOfCode(code, variant, protCode)));
    }
};

// Gives the control's current value as text, such as "2" for an item, "true" for a flag or "-1"
// for a list with nothing chosen, so one helper compares every kind of control.
QString Shown(const TSettingsForm& f, const char* name) {
    return ControlOf(f, name).state.value.Describe();
}

// Commits and expects a refusal of the given kind with the control's name in it; nothing may change.
template <typename E> void ExpectRefusal(TSettingsForm& f, TMK& model, const char* name, const TValue& v) {
    const auto blocks = model.Blocks;
    std::vector<TControlState> states;
    for (const TControl& c : f.Controls())
        states.push_back(c.state);
    try {
        f.Commit(QLatin1String(name), v);
        // QFAIL returns from the function, so this line runs only when Commit took the value.
        QFAIL(qPrintable(QStringLiteral("%1 took %2").arg(QLatin1String(name), v.Describe())));
    } catch (const E& e) {
        // if constexpr picks the message check for E at compile time: a refusal must name the
        // control, a range error must carry its fixed text.
        if constexpr (std::is_same_v<E, TRefused>)
            QVERIFY2(e.message().contains(QLatin1String(name)), qPrintable(e.message()));
        if constexpr (std::is_same_v<E, RangeError>)
            QCOMPARE(e.message(), QStringLiteral("Range check error"));
    }
    // The state loop pairs states by index, so it relies on Controls() keeping its count and order
    // across a commit.
    QCOMPARE(model.Blocks, blocks);
    for (size_t i = 0; i < states.size(); ++i)
        QVERIFY2(f.Controls()[i].state == states[i], f.Controls()[i].Name());
}

} // namespace

class TestSettingsForm : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls init before each slot, so SetEnglish(true) in one test does not carry into the
    // next; captions compared without it are in the other language.
    void init() { SetEnglish(false); }

    // Open and OK without touching anything: only the radio groups, the click check boxes and the protocol
    // number copy rewrite bytes; spin edits and lists show values they never store.
    void okWithoutTouchingStoresOnlyNormalisations() {
        Quiet m(kCar, 0, -1);
        m.SetU16(10, 4, 3);   // protocol 3, its copy in bytes 6-7 is 0
        m.SetU8(5, 21, 3);    // tachometer byte 3: item "4"
        m.SetU8(5, 16, 7);    // forecast method 7 of three items
        m.SetU8(5, 19, 9);    // engine-speed source 9 of two
        m.SetU8(5, 15, 5);    // any non-zero air algorithm is item 1
        m.SetU8(10, 11, 9);   // lock level 9 - 1 of three items
        m.SetU8(4, 67, 200);  // temperature label
        m.SetU8(5, 45, 5);    // shared byte: check box (flag) and trim source (radio)
        m.SetU8(5, 68, 0x80); // six-speed fan flag
        m.SetU8(5, 0, 127);   // speed limit 254 km/h, shown as 200
        m.SetU8(2, 37, 9);    // tank mode beyond its list
        m.SetU32(10, 0, 0xFFFF7FFEu);
        // The sound, average, parking and tank pages' radio groups and click boxes at values they keep.
        m.Fill(1, 0);
        m.Fill(6, 0);
        m.Fill(8, 0);
        m.Set(3, 1, QByteArray(2, '\0'));
        m.Set(9, 361, QByteArray(3, '\0'));
        m.Set(9, 373, QByteArray(2, '\0'));
        // Taken after all setup, so expected differs from it only by the bytes put below.
        const QByteArray before = m.model.Image;
        {
            // The session and form live only inside these braces, so both are gone before the
            // image is compared.
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm form(session);
            QCOMPARE(Shown(form, "rgForsCoef"), QStringLiteral("2"));
            QCOMPARE(Shown(form, "rgPrognozMeth"), QStringLiteral("2"));
            // Block 5 byte 0 holds half the speed (committing 200 stores 100 in
            // percentAndScaledValues), so 127 is 254 km/h; the spin edit shows 200 and, with no
            // put for that byte below, OK leaves 127.
            QCOMPARE(Shown(form, "seVelocityLimit"), QStringLiteral("200"));
            // Byte 37 of block 2 holds 9, past the list, so nothing is chosen (-1) and the byte is
            // not rewritten.
            QCOMPARE(Shown(form, "cbTankMode"), QStringLiteral("-1"));
            // Byte 9 minus 1 is 8, past the last item 2, so item 2 is shown; OK stores the item
            // plus 1, the 3 put below.
            QCOMPARE(Shown(form, "rgLockTypeLevel"), QStringLiteral("2"));
            // The value 5 in the shared byte 45 reads as a set flag; OK stores it as 1.
            QCOMPARE(Shown(form, "cbCorrTankByAcc"), QStringLiteral("true"));
            form.Ok();
        }
        QByteArray expected = before;
        auto put = [&](int block, int byte, uint8_t v) { expected[m.ImagePos(block, byte)] = char(v); };
        // OK copies the protocol index 3 from bytes 4-5 into its zero copy at bytes 6-7.
        put(10, 6, 3);
        put(5, 21, 4);
        // Forecast method 7 falls to the last of its three items, 2, matching rgPrognozMeth above.
        put(5, 16, 2);
        // Engine-speed source 9 falls to item 1, the last of two.
        put(5, 19, 1);
        put(5, 15, 1);
        put(10, 11, 3);
        // Temperature label 200 is stored back as 2.
        put(4, 67, 2);
        put(5, 45, 1);
        put(5, 68, 1);
        // The universal input's click check box, and the list mode's commit clearing bits 2-6 of its byte.
        const auto was = [&](int block, int byte) { return uint8_t(before[m.ImagePos(block, byte)]); };
        // Byte 7 of block 4 becomes 1 when the device model left it non-zero and 0 otherwise.
        put(4, 7, was(4, 7) ? 1 : 0);
        // Mask 0x83 keeps bits 0, 1 and 7 and clears bits 2-6; a stored 0xFF, for example, becomes
        // 0x83.
        put(4, 20, was(4, 20) & 0x83);
        // Compared with an empty string, so a failure message shows what FirstDifference reports
        // instead of both images.
        QCOMPARE(FirstDifference(m.model.Image, expected), QString());
    }

    void cancelLeavesImageAfterManyEdits() {
        TEditorModel m(kBoat, 0, 0, 7);
        // Trim limits low 10 and high 20 (block 5 bytes 59 and 62), so the edits below move both.
        m.SetU8(5, 59, 10);
        m.SetU8(5, 62, 20);
        const int manual = 1; // the boat offers "Авт." and "Руч."
        const QByteArray before = m.model.Image;
        {
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm form(session);
            QCOMPARE(ControlOf(form, "cbProtocolSelectMeth").state.items.size(), 2);
            // Manual selection comes first: cbProtocol stays hidden until it, and a hidden
            // control's commit is refused.
            form.Commit(u"cbProtocolSelectMeth", TValue::Index(manual));
            form.Commit(u"cbProtocol", TValue::Index(ProtocolIndexOfCode(kBoat, 0, 223)));
            form.Commit(u"seExpenseCorr", TValue::Number(-5.0));
            // High first: committing it sets the low limit's maximum to 59, which the 50 on the
            // next line meets.
            form.Commit(u"seTrimHighLimit", TValue::Number(60));
            form.Commit(u"seTrimLowLimit", TValue::Number(50));
            form.Commit(u"rgVelocityMeth", TValue::Index(1));
            form.Commit(u"cbCorrTankByAcc", TValue::Flag(false));
            form.Commit(u"seVel100", TValue::Number(7));
            form.Commit(u"seAllPathStart", TValue::Number(123456));
            form.Commit(u"cbTankMode", TValue::Index(2));
            // Every commit above changed the model; Cancel has to undo all of them.
            form.Cancel();
        }
        QCOMPARE(FirstDifference(m.model.Image, before), QString());
        // The model blocks are back as well, so a later OK elsewhere writes nothing of this.
        TMK& model = m.model;
        // Blocks 0 to 10 are compared through their hex text, each model block only over the
        // length of the image's copy.
        for (int k = 0; k <= 10; ++k) {
            const QByteArray img = m.ImageBlock(k);
            QCOMPARE(model.Blocks[size_t(k)].left(img.size()).toHex(), img.toHex());
        }
    }

    void percentAndScaledValues() {
        Quiet m(kCar, 0, -1);
        // The stored factor minus 1, in percent: 1.05 shows 5 and 1.1 below shows 10.
        m.SetF32(5, 36, 1.05f);
        m.SetF32(5, 32, 1.1f);
        // A NaN factor shows no value at all rather than a number.
        m.SetF32(5, 48, std::nanf(""));
        // The byte is read signed, in tenths: -7 shows -0.7.
        m.SetU8(5, 40, uint8_t(-7));
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        QCOMPARE(ControlOf(form, "seVelocityCorr").state.value.ToNumber(), 5.0);
        QCOMPARE(ControlOf(form, "seExpenseCorr").state.value.ToNumber(), 10.0);
        QVERIFY(ControlOf(form, "seGazExpenseCorr").state.value.IsNone());
        QCOMPARE(ControlOf(form, "seAccCorr").state.value.ToNumber(), -0.7);
        form.Commit(u"seVelocityCorr", TValue::Number(-5.0));
        // Committing -5 % stores the factor 1 - 0.05 = 0.95.
        QCOMPARE(le::f32(m.model.Blocks[5], 36), 0.95f);
        form.Commit(u"seVelocityLimit", TValue::Number(200));
        // The speed limit byte holds half the km/h: 200 stores 100.
        QCOMPARE(uint8_t(m.model.Blocks[5][0]), uint8_t(100));
    }

    // The same rows on different devices and protocol entries.
    void visibility_data() {
        // Each row gives a device, its variant, a protocol code and the temperature label byte,
        // plus the controls to check.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("protCode");
        QTest::addColumn<int>("tempLabel");    // block 4 byte 67
        QTest::addColumn<QString>("expected"); // name=0|1 visible

        // A row checks only the controls it names; a name absent from a row says nothing about
        // that control.
        QTest::newRow("car, M74CAN")
            << int(kCar) << 0 << 11 << 0
            << "seVelocityCorr=1 seGazExpenseCorr=1 seAirTemperCorr=1 rgGasMeth=1 "
               "rgAirTemperMeth=1 rgLockType=1 rgLockTypeLevel=0 seLiqTemperLimit=1 "
               "seLiqTemperReady=1 seStopVelocityLimit=1 seVel100Down=1 seTrimLowLimit=0 "
               "seTrimHighLimit=0 rg24VMode=0 seInvTemperLimit=0 seForsCoefCarb=0 "
               "rgAirWaterShow=0 cbUseTank2=0 cbLightsOn=0 cbProtocol=0 seTareWeight=0 "
               "cbProtTypeMain=0 cbProtTypeAdd1=1";
        QTest::newRow("boat, carburettor")
            << int(kBoat) << 0 << 254 << 0
            << "seVelocityCorr=0 seGazExpenseCorr=0 rgGasMeth=0 rgRevolutionsMeth=1 "
               "rgAirTemperMeth=0 seForsCoefCarb=1 seLiqTemperLimit=0 "
               "seLiqTemperReady=0 seStopVelocityLimit=0 seVel100Down=0 "
               "seTrimLowLimit=1 seTrimHighLimit=1 sgTrimMeth=0 rgAirWaterShow=1 "
               "rgGabarInvPol=0 rgGabarType=0 seRetarderOilTemperLimit=0";
        QTest::newRow("boat, Suzuki") << int(kBoat) << 0 << 223 << 2
                                      << "sgTrimMeth=1 seRetarderOilTemperLimit=1 seLiqTemperReady=1 "
                                         "seLiqTemperLimit=0 seForsCoefCarb=0 rgUaccMeth=1";
        // -2 is not a code: visibility() replaces it with the code of the device's first hybrid
        // entry.
        QTest::newRow("hybrid")
            << int(kHybrid) << 6 << -2 << 0
            << "seInvTemperLimit=1 seHVBTemperLimit=1 cbHybridCoolHVB=1 seHybrVentSpeedStep=1 "
               "seVentTempLimit=1 seRetarderOilTemperLimit=1 seTrimLowLimit=0 "
               "seTrimHighLimit=0 sgTrimMeth=0";
        QTest::newRow("truck, J1939")
            << int(kTruck) << 0 << 14 << 0
            << "seTareWeight=1 seCargoDens=1 seRetarderOilTemperLimit=1 rg24VMode=1 "
               "cbUseTank2=1 seInvTemperLimit=0";
        // -1 leaves protocol index 0, the device's first entry.
        QTest::newRow("start-level device") << int(kStartLevel) << 0 << -1 << 0
                                            << "rgLockType=0 rgRevolutionsMeth=0 rgExpenseMeth=0 rgGasMeth=0 "
                                               "seAirTemperCorr=0 rgGabarInvPol=0 seStopVelocityLimit=0";
        // The two universal rows differ only in the label byte, 2 here and 0 below, which alone
        // decides seLiqTemperLimit.
        QTest::newRow("boat, universal, engine label")
            << int(kBoat) << 0 << 255 << 2 << "seLiqTemperLimit=1 seLiqTemperReady=0 seForsCoefCarb=0";
        QTest::newRow("boat, universal, air label") << int(kBoat) << 0 << 255 << 0 << "seLiqTemperLimit=0";
    }
    void visibility() {
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(int, protCode);
        QFETCH(int, tempLabel);
        QFETCH(QString, expected);
        // -1 and any real code pass through unchanged; only -2 is resolved.
        int code = protCode;
        if (protCode == -2) {
            // The first hybrid entry of the device.
            const TCatalogueContext ctx = TCatalogueContext::For(uint16_t(model), uint8_t(variant));
            // The loop stops once code changes, so the first hybrid entry wins; with none, code
            // stays -2 and Quiet stores index 0.
            for (int i = 0; i < ctx.Prots().Count() && code == -2; ++i)
                if (ctx.Prots().Items(i)->IsHybrid) code = ctx.Prots().Items(i)->Code;
        }
        Quiet m(uint16_t(model), uint8_t(variant), code);
        // Set after Quiet, which leaves block 4 as TEditorModel made it.
        m.SetU8(4, 67, uint8_t(tempLabel));
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Only a real code can be checked against the session's current entry; -1 and an
        // unresolved -2 skip the check.
        if (code >= 0) QCOMPARE(session.Context().CurrentProt()->Code, uint8_t(code));
        for (const QString& item : expected.split(' ', Qt::SkipEmptyParts)) {
            // Each token is "name=0" or "name=1"; the part after '=' counts as visible only when
            // it is exactly "1".
            const QString name = item.section('=', 0, 0);
            const bool want = item.section('=', 1) == QLatin1String("1");
            QVERIFY2(form.Visible(ControlOf(form, qPrintable(name))) == want, qPrintable(item));
        }
    }

    void captionsAndRangesFollowDeviceAndEntry() {
        // English for this whole test; init switches back before the next one.
        SetEnglish(true);
        {
            // Each block has its own scope, so every model, session and form is gone before the
            // next device's are built.
            Quiet m(kBoat, 0, 222);
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm form(session);
            QCOMPARE(ControlOf(form, "seLiqTemperLimit").state.caption, QStringLiteral("Twater, C"));
            QCOMPARE(ControlOf(form, "seRetarderOilTemperLimit").state.caption, QStringLiteral("T eng., C"));
            // The same control carries a different caption and range on each device, as the truck
            // block below shows.
            QCOMPARE(ControlOf(form, "seVel100").state.caption, QStringLiteral("Expense 100/h"));
            QCOMPARE(ControlOf(form, "seVel100").state.limits, Limits(5, 15));
            QCOMPARE(ControlOf(form, "rgVelocityMeth").state.items, QStringList({"ECU", "GPS", "Sens."}));
        }
        {
            Quiet m(kTruck, 0, 14);
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm form(session);
            QCOMPARE(ControlOf(form, "seLiqTemperLimit").state.caption, QStringLiteral("Tcoolant, C"));
            QCOMPARE(ControlOf(form, "seRetarderOilTemperLimit").state.caption,
                     QStringLiteral("T ret.oil, C"));
            QCOMPARE(ControlOf(form, "seUaccLowLimit").state.limits, Limits(18.0, 27.8, 0.1, 1));
            QCOMPARE(ControlOf(form, "seVel100").state.caption, QStringLiteral("Zero to km/h"));
        }
        {
            Quiet m(kStartLevel, 0, -1);
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm form(session);
            // Four levels here, one more than the three items the car has in
            // okWithoutTouchingStoresOnlyNormalisations.
            QCOMPARE(ControlOf(form, "rgLockTypeLevel").state.items, QStringList({"1", "2", "3", "Strt"}));
            QCOMPARE(ControlOf(form, "rgVelocityMeth").state.items, QStringList({"ECU"}));
            // The page keeps its caption while hidden, so Caption still answers for it.
            QCOMPARE(form.Caption(*form.FindPage(u"tsParams7")), QStringLiteral("Displays x 7"));
            QVERIFY(!form.FindPage(u"tsParams7")->visible);
            QVERIFY(form.FindPage(u"tsParams3")->visible);
        }
    }

    // A stored byte out of the injector rule's reach: the opening decides, a source click re-decides, a
    // protocol change lets the tachometer follow the protocol code alone.
    void injectorControls() {
        Quiet m(kBoat, 0, 14);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // At opening both injector rows are hidden.
        QVERIFY(!form.Visible(ControlOf(form, "rgForsPosFlag")));
        QVERIFY(!form.Visible(ControlOf(form, "rgForsCoef")));
        // Commit returns the names of the other controls whose state it changed; the comparison is
        // order-sensitive.
        const QStringList changed = form.Commit(u"rgRevolutionsMeth", TValue::Index(1));
        QCOMPARE(changed, QStringList({"rgForsPosFlag", "rgForsCoef"}));
        QVERIFY(form.Visible(ControlOf(form, "rgForsCoef")));
        // Manual selection first makes cbProtocol visible and committable.
        form.Commit(u"cbProtocolSelectMeth", TValue::Index(1));
        form.Commit(u"cbProtocol", TValue::Index(ProtocolIndexOfCode(kBoat, 0, 254)));
        // After the change to code 254 the rows follow the protocol alone: the position flag and
        // the carburettor coefficient show, the injector coefficient hides.
        QVERIFY(form.Visible(ControlOf(form, "rgForsPosFlag")));
        QVERIFY(!form.Visible(ControlOf(form, "rgForsCoef")));
        QVERIFY(form.Visible(ControlOf(form, "seForsCoefCarb")));
    }

    void protocolChangeClearsSubTypesOnlyWhenChanged() {
        // Indices, not codes, are what cbProtocol commits and block 10 stores.
        const int j1939 = ProtocolIndexOfCode(kBoat, 0, 14);
        const int suzuki = ProtocolIndexOfCode(kBoat, 0, 223);
        Quiet m(kBoat, 0, 14);
        // Block 10 bytes 12-15 and 52-55, each set to 1 so that a clearing shows.
        const int subTypeBytes[] = {12, 13, 14, 15, 52, 53, 54, 55};
        for (int b : subTypeBytes)
            m.SetU8(10, b, 1);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // A reference, so later reads see what each commit writes into block 10.
        const QByteArray& b10 = m.model.Blocks[10];
        QVERIFY(!form.Visible(ControlOf(form, "cbProtocol")));
        // Switching to manual changes only cbProtocol.
        QCOMPARE(form.Commit(u"cbProtocolSelectMeth", TValue::Index(1)), QStringList({"cbProtocol"}));
        QVERIFY(form.Visible(ControlOf(form, "cbProtocol")));

        // Committing the index already stored counts as no change, so the sub-types stay.
        form.Commit(u"cbProtocol", TValue::Index(j1939)); // left without a change
        for (int b : subTypeBytes)
            QCOMPARE(int(b10[b]), 1);
        QCOMPARE(Shown(form, "cbProtTypeAdd2"), QStringLiteral("1"));

        // A different entry clears all eight sub-type bytes, writes its index to both bytes 4-5
        // and 6-7, and moves the session's current entry.
        const QStringList changed = form.Commit(u"cbProtocol", TValue::Index(suzuki));
        for (int b : subTypeBytes)
            QCOMPARE(int(b10[b]), 0);
        QCOMPARE(int(le::u16(b10, 4)), suzuki);
        QCOMPARE(int(le::u16(b10, 6)), suzuki);
        QCOMPARE(session.Context().CurrentProtIndex(), suzuki);
        QVERIFY(changed.contains(QLatin1String("sgTrimMeth")));
        QVERIFY(changed.contains(QLatin1String("cbProtTypeAdd2")));
        QVERIFY(form.Visible(ControlOf(form, "sgTrimMeth")));
        // The new entry has no second additional sub-type: the list is hidden and empty.
        QVERIFY(!form.Visible(ControlOf(form, "cbProtTypeAdd2")));
        QCOMPARE(ControlOf(form, "cbProtTypeAdd2").state.items, QStringList());
    }

    void trimLimitsAreCoupled() {
        Quiet m(kBoat, 0, 14);
        // Low limit at byte 59, high limit at byte 62 of block 5.
        m.SetU8(5, 59, 40);
        m.SetU8(5, 62, 45);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // The high limit's minimum is the low limit plus 1, here 41; the low limit's maximum at
        // opening is 90, not tied to the high one.
        QCOMPARE(ControlOf(form, "seTrimHighLimit").state.limits.min, 41.0);
        QCOMPARE(ControlOf(form, "seTrimLowLimit").state.limits.max, 90.0);
        // Low 40 and high 45, then low 50: the high limit shows 51 and keeps 45 until it is committed itself.
        QCOMPARE(form.Commit(u"seTrimLowLimit", TValue::Number(50)), QStringList({"seTrimHighLimit"}));
        QCOMPARE(Shown(form, "seTrimHighLimit"), QStringLiteral("51"));
        QCOMPARE(ControlOf(form, "seTrimHighLimit").state.limits.min, 51.0);
        QCOMPARE(int(m.model.Blocks[5][59]), 50);
        QCOMPARE(int(m.model.Blocks[5][62]), 45);
        // 50 is under the new minimum 51, so it is refused.
        ExpectRefusal<TRefused>(form, m.model, "seTrimHighLimit", TValue::Number(50));
        // Committing the high limit caps the low one below it.
        QCOMPARE(form.Commit(u"seTrimHighLimit", TValue::Number(51)), QStringList({"seTrimLowLimit"}));
        QCOMPARE(int(m.model.Blocks[5][62]), 51);
        // Committing high 51 sets the low maximum to 51 - 1.
        QCOMPARE(ControlOf(form, "seTrimLowLimit").state.limits.max, 50.0);
        ExpectRefusal<TRefused>(form, m.model, "seTrimLowLimit", TValue::Number(51));
    }

    void trimCouplingOnLoad() {
        Quiet m(kBoat, 0, 14);
        m.SetU8(5, 59, 60);
        m.SetU8(5, 62, 30);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Low 60 above high 30: the high limit shows low plus 1, 61, but opening does not write
        // it, so byte 62 keeps 30.
        QCOMPARE(Shown(form, "seTrimLowLimit"), QStringLiteral("60"));
        QCOMPARE(Shown(form, "seTrimHighLimit"), QStringLiteral("61"));
        QCOMPARE(int(m.model.Blocks[5][62]), 30);
    }

    // A physical lock may not go with the last speed source on devices that say so.
    void speedSourceLockRule_data() {
        // Columns: device, the lock kind stored in block 10, the speed source stored in byte 17 of
        // block 5, and the item expected after opening.
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("virtualLock");
        QTest::addColumn<int>("storedSpeed");
        QTest::addColumn<int>("loaded");
        // Only the physical lock with the last item, 2, is rewritten, to 0; the other rows keep
        // what they store.
        QTest::newRow("boat, physical lock, last item") << int(kBoat) << false << 2 << 0;
        QTest::newRow("boat, virtual lock, last item") << int(kBoat) << true << 2 << 2;
        QTest::newRow("boat, physical lock, GPS") << int(kBoat) << false << 1 << 1;
        QTest::newRow("car without the rule") << int(kCar) << false << 1 << 1;
    }
    void speedSourceLockRule() {
        QFETCH(int, model);
        QFETCH(bool, virtualLock);
        QFETCH(int, storedSpeed);
        QFETCH(int, loaded);
        Quiet m(uint16_t(model), 0, -1);
        // Block 10 bytes 0-3 hold 1 for a virtual lock and 0 for a physical one.
        m.SetU32(10, 0, virtualLock ? 1 : 0);
        m.SetU8(5, 17, uint8_t(storedSpeed));
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        QCOMPARE(Shown(form, "rgVelocityMeth"), QString::number(loaded));
        // The load rewrite is in the model at once, before any OK.
        QCOMPARE(int(m.model.Blocks[5][17]), loaded);
        // The car has no rule, so only its loading is checked.
        if (model != kBoat) return;
        const int last = int(ControlOf(form, "rgVelocityMeth").state.items.size()) - 1;
        // Lock item 1 lets the last source be chosen, as the next check shows.
        form.Commit(u"rgLockType", TValue::Index(1));
        form.Commit(u"rgVelocityMeth", TValue::Index(last));
        QCOMPARE(Shown(form, "rgVelocityMeth"), QString::number(last));
        // Clicking the physical lock moves the speed source back, and so does choosing the last source again.
        QCOMPARE(form.Commit(u"rgLockType", TValue::Index(0)),
                 QStringList({"rgVelocityMeth", "rgLockTypeLevel"}));
        QCOMPARE(int(m.model.Blocks[5][17]), 0);
        // Choosing the last source under a physical lock is not refused: the commit succeeds and
        // the form stores 0 instead.
        form.Commit(u"rgVelocityMeth", TValue::Index(last));
        QCOMPARE(Shown(form, "rgVelocityMeth"), QStringLiteral("0"));
        QCOMPARE(int(m.model.Blocks[5][17]), 0);
    }

    void refusalsChangeNothing() {
        // Boat on code 254; item 0 of its speed source list is disabled.
        Quiet m(kBoat, 0, 254);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // An unknown name is refused with that name in the message, like any other refusal.
        ExpectRefusal<TRefused>(form, m.model, "seNoSuchControl", TValue::Number(1));
        ExpectRefusal<TRefused>(form, m.model, "seVelocityCorr", TValue::Number(1)); // hidden
        // A number over the maximum, then under the minimum, then a value of the wrong kind for a
        // spin edit.
        ExpectRefusal<TRefused>(form, m.model, "seExpenseCorr", TValue::Number(1000));
        ExpectRefusal<TRefused>(form, m.model, "seExpenseCorr", TValue::Number(-99.1));
        ExpectRefusal<TRefused>(form, m.model, "seExpenseCorr", TValue::Index(1));
        // rgPrognozMeth has items 0 to 2, so 3 and -1 are both out.
        ExpectRefusal<TRefused>(form, m.model, "rgPrognozMeth", TValue::Index(3));
        ExpectRefusal<TRefused>(form, m.model, "rgPrognozMeth", TValue::Index(-1));
        ExpectRefusal<TRefused>(form, m.model, "rgVelocityMeth", TValue::Index(0)); // no ECU with code 254
        // The disabled item stays listed; only committing it is refused.
        QCOMPARE(ControlOf(form, "rgVelocityMeth").state.disabledItems, QList<int>({0}));
        // A check box takes a flag, not an item index.
        ExpectRefusal<TRefused>(form, m.model, "cbCorrTankByAcc", TValue::Index(1));
        // The refusals leave the form working: a valid commit still stores.
        form.Commit(u"rgVelocityMeth", TValue::Index(1));
        QCOMPARE(int(m.model.Blocks[5][17]), 1);
    }

    void disabledControlsAreRefused() {
        Quiet m(kTruck, 0, 14);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Visible but disabled still refuses a commit.
        QVERIFY(form.Visible(ControlOf(form, "rgGasMeth")));
        ExpectRefusal<TRefused>(form, m.model, "rgGasMeth", TValue::Index(1));
        ExpectRefusal<TRefused>(form, m.model, "rg24VMode", TValue::Index(0));
    }

    // A value past its field, reaching the codec, is "Range check error" and leaves field and form as they
    // were.
    void rangeCheckErrorLeavesField() {
        Quiet m(kCar, 0, -1);
        // Byte 60 is 120 km/h, since the byte holds half the speed.
        m.SetU8(5, 0, 60);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Store is called instead of Commit, so 300 meets the codec and the error caught is
        // RangeError, not TRefused.
        TControl& limit = form.Control("seVelocityLimit");
        try {
            form.Store(limit, TValue::Number(300));
            QFAIL("stored 300 km/h");
        } catch (const RangeError& e) {
            QCOMPARE(e.message(), QStringLiteral("Range check error"));
        }
        // Neither the byte nor the shown value changes after the codec throws.
        QCOMPARE(int(m.model.Blocks[5][0]), 60);
        QCOMPARE(Shown(form, "seVelocityLimit"), QStringLiteral("120"));
    }
};

// Creates a QCoreApplication, not a GUI one, and runs every private slot as a test.
QTEST_GUILESS_MAIN(TestSettingsForm)
#include "test_settings_form.moc"
