// The display pages of the settings editor: click geometry, parameter popups and picks, colour editing
// through the page, the hot-menu operations, the show masks and Cancel after display edits.
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "form/colour_page.h"
#include "form/display_layouts.h"
#include "form/hot_menus.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "support/bytes_compare.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// Model codes passed to Open. The three panel codes are the models whose tests pick or list
// info-panel fields.
constexpr uint16_t kX3 = 0x0D01;
constexpr uint16_t kPanelCar = 0x8001;
constexpr uint16_t kPanelHybrid = 0x8003;
constexpr uint16_t kPanelBoat = 0x8005;

// A form over a pattern image with a quiet block 9, so a test states every display byte it relies on.
struct Open {
    TEditorModel m;
    std::unique_ptr<TEditSession> session;
    std::unique_ptr<TSettingsForm> form;

    // prepare runs after the block-9 fill and before the session and form are built, so the form
    // loads the prepared bytes.
    Open(uint16_t code, uint8_t variant, int protIndex, void (*prepare)(TEditorModel&) = nullptr)
        : m(code, variant, protIndex) {
        m.Fill(9, 0);
        if (prepare) prepare(m);
        // The session is declared before the form, and the form takes it by reference, so members
        // are destroyed form first, then session.
        session = std::make_unique<TEditSession>(m.model, TEditKind::Settings);
        form = std::make_unique<TSettingsForm>(*session);
    }
    TBlocks& blocks() { return m.model.Blocks; }
    // Calls qFatal instead of returning null for an unknown name, so callers can go straight to
    // .state.
    const TControl& c(const char* name) const {
        const TControl* c = form->Find(QLatin1String(name));
        if (!c) qFatal("no control %s", name);
        return *c;
    }
    // Reads a grid's codes from its control state, not from the blocks.
    QList<int> codes(const char* grid) const { return c(grid).state.value.ToCodes(); }
};

QList<int> Codes(const QList<TPopupEntry>& popup) {
    QList<int> codes;
    for (const TPopupEntry& e : popup)
        codes << e.code;
    return codes;
}

QStringList Captions(const QList<TPopupEntry>& popup) {
    QStringList captions;
    for (const TPopupEntry& e : popup)
        captions << e.caption;
    return captions;
}

// Bytes of all blocks that differ, as "block.byte" texts.
QStringList Changed(const TBlocks& before, const TBlocks& after) {
    QStringList changed;
    // Only before's sizes are walked, so after must have at least as many blocks, each at least as
    // long.
    for (size_t k = 0; k < before.size(); ++k)
        for (qsizetype i = 0; i < before[k].size(); ++i)
            if (before[k][i] != after[k][i]) changed << QStringLiteral("%1.%2").arg(k).arg(i);
    return changed;
}

} // namespace

class TestDisplayPages : public QObject {
    Q_OBJECT

  private slots:
    // Each test starts with Russian captions, because several compare Russian texts and the flag
    // is global.
    void init() { SetEnglish(false); }

    void clickGeometry_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("field");
        // The layout is stored as int because the data column is int; clickGeometry casts it back.
        auto row = [](const char* name, TLayout l, int x, int y, int f) {
            QTest::newRow(name) << int(l) << x << y << f;
        };
        // x4 splits the 320 by 240 preview into four 160 by 120 quarters: (159,119) is field 0,
        // one pixel right is field 1, and one pixel down is field 2.
        row("x4 200,130", TLayout::X4, 200, 130, 3);
        row("x4 10,10", TLayout::X4, 10, 10, 0);
        row("x4 159,119", TLayout::X4, 159, 119, 0);
        row("x4 160,119", TLayout::X4, 160, 119, 1);
        row("x4 159,120", TLayout::X4, 159, 120, 2);
        row("x4 319,239", TLayout::X4, 319, 239, 3);
        row("x4 off the preview", TLayout::X4, 320, 10, -1);
        // Row names use the cell numbers of the preview, while field is the stored index. Several
        // cells share a field; for example cells 1 and 4 both give 0.
        row("x6 250,10 cell 2", TLayout::X6, 250, 10, 1);
        row("x6 200,10 cell 1", TLayout::X6, 200, 10, 0);
        row("x6 10,200 cell 6", TLayout::X6, 10, 200, 3);
        row("x6 cell 4", TLayout::X6, 150, 100, 0);
        row("x6 cell 5", TLayout::X6, 212, 80, 2);
        row("x6 cell 7", TLayout::X6, 106, 160, 4);
        row("x6 cell 8", TLayout::X6, 300, 230, 5);
        row("x6 right edge is cell 2", TLayout::X6, 318, 10, 1);
        // x9 is a three-by-three grid of 320/3 by 80 pixel cells: (105,79) is still field 0, and
        // (106,80) is the centre field 4.
        row("x9 0,0", TLayout::X9, 0, 0, 0);
        row("x9 105,79", TLayout::X9, 105, 79, 0);
        row("x9 106,80", TLayout::X9, 106, 80, 4);
        row("x9 right edge stays in its row", TLayout::X9, 318, 10, 2);
        row("x9 bottom right", TLayout::X9, 319, 239, 8);
        // x7 stacks seven rows of 34 pixels: y 33 is row 0, y 34 is row 1, y 237 is row 6, and y
        // 238 is past the last row (7 * 34 = 238).
        row("x7 top", TLayout::X7, 100, 0, 0);
        row("x7 33", TLayout::X7, 100, 33, 0);
        row("x7 34", TLayout::X7, 100, 34, 1);
        row("x7 237", TLayout::X7, 100, 237, 6);
        row("x7 below the rows", TLayout::X7, 100, 238, -1);
        // x3 uses only the last three 34-pixel bands, starting at y 136: y 169 is field 0, y 170
        // is field 1 and y 204 is field 2.
        row("x3 band 4", TLayout::X3, 10, 169, 0);
        row("x3 band 5", TLayout::X3, 10, 170, 1);
        row("x3 band 6", TLayout::X3, 10, 204, 2);
        row("x3 below the rows", TLayout::X3, 10, 238, -1);
        // x1 responds only in the bottom panel from y 138, which is split into four 80-pixel
        // columns.
        row("x1 above the panel", TLayout::X1, 10, 137, -1);
        row("x1 panel left", TLayout::X1, 0, 138, 0);
        row("x1 panel 80", TLayout::X1, 80, 239, 1);
        row("x1 panel right", TLayout::X1, 319, 200, 3);
        // Graph fields change at y 90; y 180 is still field 1, and y 181 is outside.
        row("graph 89", TLayout::Graph, 10, 89, 0);
        row("graph 90", TLayout::Graph, 10, 90, 1);
        row("graph 180", TLayout::Graph, 10, 180, 1);
        row("graph 181", TLayout::Graph, 10, 181, -1);
        // Arrows split into left and right at x 120, whatever y is.
        row("arrows 119", TLayout::Arrows, 119, 200, 0);
        row("arrows 120", TLayout::Arrows, 120, 0, 1);
        // The info panel is an 80 by 240 strip cut into four 60-pixel rows.
        row("info panel 59", TLayout::InfoPanel, 40, 59, 0);
        row("info panel 60", TLayout::InfoPanel, 40, 60, 1);
        row("info panel 239", TLayout::InfoPanel, 79, 239, 3);
        row("info panel is 80 wide", TLayout::InfoPanel, 80, 10, -1);
    }
    void clickGeometry() {
        QFETCH(int, layout);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, field);
        QCOMPARE(FieldAt(TLayout(layout), x, y), field);
    }

    // Colour words through the spin edits of the palette, in the edited scheme only.
    void colourThroughThePage() {
        Open o(kCar, 0, 0, [](TEditorModel& m) {
            // 0xF800 puts red at its maximum of 31 in the top five bits.
            m.SetU16(9, 248 + 2 * 3, 0xF800);
            m.SetU16(9, 248 + 2 * 4, 0x0020); // bit 5 without green's low bit
        });
        TSettingsForm& f = *o.form;
        QCOMPARE(o.c("rgCurrColorSchemeNum").state.value.ToInt(), 0);
        // Selecting a palette entry loads its colour into the three spins of the current scheme,
        // which is day here.
        f.Commit(u"sgPalette", TValue::Index(3));
        QCOMPARE(o.c("seR").state.value.ToNumber(), 31.0);
        QCOMPARE(o.c("seG").state.value.ToNumber(), 0.0);
        QCOMPARE(o.c("seB").state.value.ToNumber(), 0.0);

        // Snapshot of the 56 day-scheme bytes (16 colour words, then 24 role bytes), used to prove
        // that night edits leave them alone.
        const QByteArray day = o.blocks()[9].mid(248, 56);
        f.Commit(u"rgCurrColorSchemeNum", TValue::Index(1));
        f.Commit(u"sgPalette", TValue::Index(5));
        for (const char* spin : {"seR", "seG", "seB"})
            f.Commit(QLatin1String(spin), TValue::Number(31));
        QCOMPARE(le::u16(o.blocks()[9], 304 + 10), uint16_t(0xFFFF));
        f.Commit(u"seR", TValue::Number(0));
        f.Commit(u"seG", TValue::Number(1));
        f.Commit(u"seB", TValue::Number(0));
        // Green 1 on the five-bit scale is stored as 0x0060, with red and blue 0.
        QCOMPARE(le::u16(o.blocks()[9], 304 + 10), uint16_t(0x0060));
        QCOMPARE(o.blocks()[9].mid(248, 56), day);

        // A stray bit 5 is dropped when the colour is re-encoded.
        f.Commit(u"rgCurrColorSchemeNum", TValue::Index(0));
        f.Commit(u"sgPalette", TValue::Index(4));
        // 0x0020 shows green 0, because bit 5 alone does not make one step of five-bit green.
        QCOMPARE(o.c("seG").state.value.ToNumber(), 0.0);
        // Encoding again from the spins (R 0, G 0, B 1) writes 0x0001, so bit 5 is gone.
        f.Commit(u"seB", TValue::Number(1));
        QCOMPARE(le::u16(o.blocks()[9], 248 + 8), uint16_t(0x0001));

        // The spins take 0 to 31, so 32 must raise TRefused.
        try {
            f.Commit(u"seR", TValue::Number(32));
            QFAIL("red 32 taken");
        } catch (const TRefused&) {
        }
    }

    void rolesThroughThePage() {
        Open o(kCar, 0, 0);
        TSettingsForm& f = *o.form;
        // Night scheme: role bytes count from the start of the scheme, so night role byte 55 is
        // block byte 304 + 55.
        f.Commit(u"rgCurrColorSchemeNum", TValue::Index(1));
        f.Commit(u"sgDigit", TValue::Index(5)); // "Нижн.панель": role byte 55
        QCOMPARE(o.c("sgDigit").state.items.value(5), QStringLiteral("Нижн.панель"));
        f.Commit(u"seDigit", TValue::Number(12));
        f.Commit(u"sgArrow", TValue::Index(9)); // "Шкала при большом расходе": role byte 54
        f.Commit(u"seArrow", TValue::Number(15));
        // RoleIndex reads the stored palette index of a role in scheme 1.
        QCOMPARE(RoleIndex(o.blocks(), 1, colour_role::BottomPanel), 12);
        QCOMPARE(uint8_t(o.blocks()[9][304 + 55]), uint8_t(12));
        QCOMPARE(uint8_t(o.blocks()[9][304 + 54]), uint8_t(15));
        // The day copy of the same role stays 0.
        QCOMPARE(uint8_t(o.blocks()[9][248 + 55]), uint8_t(0));
        try {
            // Role spins take palette indexes 0 to 15, so 16 is refused.
            f.Commit(u"seMenu", TValue::Number(16));
            QFAIL("palette index 16 taken");
        } catch (const TRefused&) {
        }
    }

    void initializeAllRestoresDefaults() {
        // Block 9 is filled with 0x55, so the defaults must overwrite every colour and role byte.
        Open o(kHybrid, 6, 0, [](TEditorModel& m) { m.Fill(9, 0x55); });
        TSettingsForm& f = *o.form;
        f.Commit(u"rgCurrColorSchemeNum", TValue::Index(1));
        // Byte 360 comes just after the night scheme's 56 bytes; it is captured to show that the
        // initializer leaves it alone.
        const char manual = o.blocks()[9][360];
        InitializeColourSchemes(f);
        // Both schemes must equal this device's defaults, and the scheme selector must return to
        // day.
        QCOMPARE(o.blocks()[9].mid(248, 56), DefaultColourScheme(0, true));
        QCOMPARE(o.blocks()[9].mid(304, 56), DefaultColourScheme(1, true));
        QCOMPARE(o.c("rgCurrColorSchemeNum").state.value.ToInt(), 0);
        QCOMPARE(o.c("seR").state.value.ToNumber(), 0.0); // day colour 0 is black
        QCOMPARE(o.blocks()[9][360], manual);             // the manual-mode choice is not a colour
    }

    void hotMenuLoadCompactsAndStores() {
        TEditorModel m(kCar, 0, 0);
        m.Fill(9, 0);
        // The Average list sits at 124 + 20 = 144, the second ten-word list after Params.
        const int list[10] = {5, 0, 7, 0, 9, 0, 0, 0, 0, 0};
        for (int i = 0; i < 10; ++i)
            m.SetU16(9, 124 + 20 + 2 * i, uint16_t(list[i]));
        {
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm f(session);
            const TControl& grid = *f.Find(u"sghmAver");
            QCOMPARE(grid.state.value.ToCodes(), QList<int>({5, 7, 9, 0, 0, 0, 0, 0, 0, 0}));
            QCOMPARE(grid.state.items.value(0), QStringLiteral("Вентилятор Вкл/Откл"));
            QCOMPARE(grid.state.items.value(3), QString());
            // Ok commits the edits to the image, which ImageBlock reads below.
            f.Ok();
        }
        QByteArray want;
        // Expected bytes: each code as a little-endian 16-bit word. All codes are below 256, so
        // every high byte is 0.
        for (int code : {5, 7, 9, 0, 0, 0, 0, 0, 0, 0})
            want += char(code) + QByteArray(1, '\0');
        QCOMPARE(m.ImageBlock(9).mid(144, 20).toHex(), want.toHex());
    }

    void hotMenuOperations() {
        Open o(kCar, 0, 0, [](TEditorModel& m) {
            // Params starts full with ten nonzero codes, so every insert has to push the last
            // entry out.
            const int full[10] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
            for (int i = 0; i < 10; ++i)
                m.SetU16(9, 124 + 2 * i, uint16_t(full[i]));
        });
        TSettingsForm& f = *o.form;
        // Inserting at row 9 of a full list replaces the last entry: 11 drops out and 12 takes its
        // place.
        HotMenuInsert(f, 0, 9, 12);
        QCOMPARE(o.codes("sghmParams"), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 10, 12}));
        // Inserting at row 2 shifts rows 2..8 down by one and drops the last entry, 12.
        HotMenuInsert(f, 0, 2, 13);
        QCOMPARE(o.codes("sghmParams"), QList<int>({1, 2, 13, 3, 4, 5, 6, 7, 8, 10}));
        // Delete removes row 1 and pads the end with 0.
        HotMenuDelete(f, 0, 1);
        QCOMPARE(o.codes("sghmParams"), QList<int>({1, 13, 3, 4, 5, 6, 7, 8, 10, 0}));
        // Drag moves the entry at row 0 to row 3, and the rows in between move up.
        HotMenuDrag(f, 0, 0, 3);
        QCOMPARE(o.codes("sghmParams"), QList<int>({13, 3, 4, 1, 5, 6, 7, 8, 10, 0}));
        // Dragging up from row 8 to row 1 shifts rows 1..7 down by one.
        HotMenuDrag(f, 0, 8, 1);
        QCOMPARE(o.codes("sghmParams"), QList<int>({13, 10, 3, 4, 1, 5, 6, 7, 8, 0}));
        // An insert below the last entry lands after it once the list is compacted.
        HotMenuInsert(f, 0, 9, 2);
        QCOMPARE(o.codes("sghmParams"), QList<int>({13, 10, 3, 4, 1, 5, 6, 7, 8, 2}));
        // StoredHotMenu reads list 0 from the blocks, and it must match what the grid shows.
        QCOMPARE(StoredHotMenu(o.blocks(), 0), o.codes("sghmParams"));
        QCOMPARE(o.c("sghmParams").state.items.value(1), QStringLiteral("Сброс ЭБУ"));
        HotMenuClear(f, 0);
        // Clear empties list 0 both in the blocks and in the item captions.
        QCOMPARE(StoredHotMenu(o.blocks(), 0), QList<int>(10, 0));
        QCOMPARE(o.c("sghmParams").state.items, QStringList(10, QString()));
        // The other lists never moved.
        QCOMPARE(StoredHotMenu(o.blocks(), 1), QList<int>(10, 0));
        try {
            // 60000 is not a menu-item code, so HotMenuSet must refuse it.
            HotMenuSet(f, 1, 0, 60000);
            QFAIL("unknown menu item taken");
        } catch (const TRefused&) {
        }
    }

    void hotMenuGridsFollowCapabilities() {
        Open car(kCar, 1, 0);
        QCOMPARE(car.form->Visible(car.c("sghmTax")), true);
        QCOMPARE(car.form->Visible(car.c("sghmPark")), true);
        Open boat(kBoat, 0, 0); // no taximeter, no parking
        QCOMPARE(boat.form->Visible(boat.c("sghmTax")), false);
        QCOMPARE(boat.form->Visible(boat.c("sghmPark")), false);
        // The insert groups for list 2 form a single group whose first item is the
        // TaxStartFinishMenu entry.
        const QList<THotMenuGroup> tax = HotMenuInsertGroups(car.form->Context(), 2);
        QCOMPARE(tax.size(), 1);
        QCOMPARE(tax[0].items.first()->Code,
                 car.session->Context().FindMenuItemByKey("TaxStartFinishMenu")->Code);
        // None of the boat's list-0 insert items may have a key starting with Park.
        for (const THotMenuGroup& g : HotMenuInsertGroups(boat.form->Context(), 0))
            for (const TMKMenuItem* item : g.items)
                QVERIFY2(!item->Key.startsWith(QLatin1String("Park")), qPrintable(item->Key));
    }

    // Unticking one box of the 64-bit mask clears its bit and nothing else.
    void oneValueMaskTouchesOnlyItsBit() {
        Open o(kHybrid, 6, 7,
               [](TEditorModel& m) { m.Set(9, 392, QByteArray::fromHex("ffffffffffffffff")); });
        QVERIFY(o.c("cbShowDisp_1_35").state.shown);
        QCOMPARE(o.c("cbShowDisp_1_35").state.value.ToFlag(), true);
        QVERIFY(!o.c("cbShowDisp_1_39").state.shown); // 38 parameters: the rest hidden and unticked
        QCOMPARE(o.c("cbShowDisp_1_39").state.value.ToFlag(), false);
        const TBlocks before = o.blocks();
        // Parameter 35 is bit 35 - 32 = 3 of the second word at 396, so 0xFFFFFFFF becomes
        // 0xFFFFFFF7 and no other byte changes.
        o.form->Commit(u"cbShowDisp_1_35", TValue::Flag(false));
        QCOMPARE(Changed(before, o.blocks()), QStringList({"9.396"}));
        QCOMPARE(le::u32(o.blocks()[9], 396), 0xFFFFFFF7u);
        QCOMPARE(le::u32(o.blocks()[9], 392), 0xFFFFFFFFu);
    }

    void oneValueBoxesFollowTheEntry() {
        Open o(kBoat, 0, 0);
        const TProtBase* entry = o.session->Context().CurrentProt();
        // Of the 40 boxes, only the first count are shown and captioned, where count is the length
        // of the entry's parameter list.
        const int count = int(entry->ParamIds.size());
        for (int i = 0; i < 40; ++i) {
            const TControl& box = o.c(qPrintable(QStringLiteral("cbShowDisp_1_%1").arg(i)));
            QCOMPARE(box.state.shown, i < count);
            if (i < count) QVERIFY(!box.state.caption.isEmpty());
        }
    }

    void showMaskGroups() {
        Open x3(kX3, 0, 0);
        // On the x3 model the x7 group is captioned x3, and its box 3 is hidden.
        QCOMPARE(x3.form->GroupCaption("gbShowDisp7"), QStringLiteral("x3"));
        QVERIFY(!x3.c("cbShowDisp_7_3").state.shown);
        Open car(kCar, 1, 0);
        QCOMPARE(car.form->GroupCaption("gbShowDisp7"), QStringLiteral("x7"));
        QVERIFY(car.form->Visible(car.c("cbShowDisp_7_3")));
        QVERIFY(car.form->Visible(car.c("cbShowDisp_S_6")));
        QVERIFY(car.form->Visible(car.c("cbShowDisp_S_8")));
        Open boat(kBoat, 0, 0);
        // The boat shows no x7 group. Of the S boxes, box 3 is shown and boxes 4 to 7 are hidden.
        QVERIFY(!boat.form->GroupVisible("gbShowDisp7"));
        for (const char* hidden : {"cbShowDisp_S_4", "cbShowDisp_S_5", "cbShowDisp_S_6", "cbShowDisp_S_7"})
            QVERIFY2(!boat.form->Visible(boat.c(hidden)), hidden);
        QVERIFY(boat.form->Visible(boat.c("cbShowDisp_S_3")));

        const TBlocks before = car.blocks();
        // Box A_7 is the top bit of byte 388, so setting it on a zero byte gives 0x80.
        car.form->Commit(u"cbShowDisp_A_7", TValue::Flag(true));
        QCOMPARE(Changed(before, car.blocks()), QStringList({"9.388"}));
        QCOMPARE(uint8_t(car.blocks()[9][388]), uint8_t(0x80));
    }

    // Loading the plain display values commits the radio groups and ticked boxes, as on every page.
    void plainValuesNormaliseOnLoad() {
        Open o(kCar, 0, 0, [](TEditorModel& m) {
            m.SetU8(9, 9, 4);      // x4 type beyond "1", "2"
            m.SetU8(9, 370, 9);    // title flag
            m.SetU8(9, 371, 0xF2); // progress bar "Границы", dynamics "Данные"; high bits kept
            m.SetU8(9, 372, 0x17); // colour control 1, brightness 7 of three items
            m.SetU16(9, 376, 7 * 60 + 30);
        });
        // Type 4 is out of range for the x4 type choice; it loads as 1, and the 1 is written back
        // to byte 9.
        QCOMPARE(o.c("sgDispVar4").state.value.ToInt(), 1);
        QCOMPARE(o.c("rgDispShowArrowMeth_0").state.value.ToInt(), 0);
        QCOMPARE(o.c("rgDispShowArrowMeth_1").state.value.ToInt(), 1);
        // 0x17: the low nibble 7 is out of range for three brightness items and becomes item 2,
        // giving byte 0x12.
        QCOMPARE(o.c("rgIntenseMeth").state.value.ToInt(), 2);
        QCOMPARE(o.c("rgColorMeth").state.value.ToInt(), 1);
        // Byte 376 holds minutes since midnight: 7 * 60 + 30 = 450 shows as 07:30.
        QCOMPARE(o.c("meIntenseDayTime").state.value.ToText(), QStringLiteral("07:30"));
        const QByteArray& b = o.blocks()[9];
        QCOMPARE(uint8_t(b[9]), uint8_t(1));
        // Title flag 9 is stored as 1, a ticked box.
        QCOMPARE(uint8_t(b[370]), uint8_t(1));
        // 0xF2 is kept as it is: bit 0 clear gives progress-bar item 0, bit 1 set gives dynamics
        // item 1, and the high bits stay untouched.
        QCOMPARE(uint8_t(b[371]), uint8_t(0xF2));
        QCOMPARE(uint8_t(b[372]), uint8_t(0x12));
        // Changing the colour method replaces only the high nibble, so 0x12 becomes 0x22.
        o.form->Commit(u"rgColorMeth", TValue::Index(2));
        QCOMPARE(uint8_t(o.blocks()[9][372]), uint8_t(0x22));
    }

    void brightnessByLightsNeedsEngineInputs() {
        Open o(0x0F01, 0, 0); // a device without engine inputs
        // On this model brightness item 2 is listed as disabled and a commit of it is refused; the
        // colour method has no such limit.
        QCOMPARE(o.c("rgIntenseMeth").state.disabledItems, QList<int>({2}));
        try {
            o.form->Commit(u"rgIntenseMeth", TValue::Index(2));
            QFAIL("disabled item taken");
        } catch (const TRefused&) {
        }
        QVERIFY(o.c("rgColorMeth").state.disabledItems.isEmpty());
    }

    void popups_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QList<int>>("panel");
        // Expected x1 popup codes in order; only the boat adds 91, ahead of 55.
        QTest::newRow("car") << int(kCar) << 1 << QList<int>({7, 10, 8, 17, 55, 56, 86, 87, 88, 38});
        QTest::newRow("hybrid") << int(kHybrid) << 6 << QList<int>({7, 10, 8, 17, 55, 56, 86, 87, 88, 38});
        QTest::newRow("boat") << int(kBoat) << 0 << QList<int>({7, 10, 8, 17, 91, 55, 56, 86, 87, 88, 38});
    }
    void popups() {
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(QList<int>, panel);
        Open o(uint16_t(model), uint8_t(variant), 0, [](TEditorModel& m) {
            // 12 + 4 * 1 + 1 = 17 is x4 screen 1, field 1.
            m.SetU8(9, 12 + 4 + 1, 13); // x4 screen 1 field 1: engine speed
        });
        const TFormContext& ctx = o.form->Context();
        const TProtBase* entry = ctx.Prot();
        const TMK& tmk = o.m.model;

        // The x4 and x9 popups list the entry's parameter ids in order, dropping ids this device
        // does not measure; only the stored code is checked.
        const QList<TPopupEntry> x4 = FieldPopup(ctx, TLayout::X4, 1, 1);
        QList<int> listed;
        for (uint8_t id : entry->ParamIds)
            if (tmk.FindMeasuredParameter(id)) listed << id;
        QCOMPARE(Codes(x4), listed);
        for (const TPopupEntry& e : x4)
            QCOMPARE(e.checked, e.code == 13);
        QCOMPARE(Codes(FieldPopup(ctx, TLayout::X9, 0, 8)), listed);

        QCOMPARE(Codes(FieldPopup(ctx, TLayout::X1, 0, 0)), panel);

        const QList<TPopupEntry> graph0 = FieldPopup(ctx, TLayout::Graph, 0, 0);
        const QList<TPopupEntry> graph1 = FieldPopup(ctx, TLayout::Graph, 0, 1);
        // Graph field 1 may be left empty: its popup starts with code 0 and then repeats field 0's
        // list.
        QCOMPARE(graph1.first().code, 0);
        QCOMPARE(graph1.first().caption, QStringLiteral("Отсутствует"));
        QCOMPARE(Codes(graph1).mid(1), Codes(graph0));
        QVERIFY(!graph0.isEmpty());
        // Graph popups offer only parameters marked OnGraph.
        for (const TPopupEntry& e : graph0)
            QVERIFY(tmk.FindMeasuredParameter(uint8_t(e.code))->OnGraph);
        for (int field : {0, 1}) {
            const QList<TPopupEntry> arrows = FieldPopup(ctx, TLayout::Arrows, 0, field);
            QVERIFY(!arrows.isEmpty());
            // Arrow field f offers only parameters whose ArrowKind is f + 1.
            for (const TPopupEntry& e : arrows)
                QCOMPARE(tmk.FindMeasuredParameter(uint8_t(e.code))->ArrowKind, uint32_t(field + 1));
        }
    }

    void infoPanelPopups_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("protCode");
        QTest::addColumn<QStringList>("tail"); // the items after "Бак"
        QTest::newRow("car") << int(kPanelCar) << -1 << QStringList({"ГазБенз"});
        QTest::newRow("hybrid, hybrid entry")
            << int(kPanelHybrid) << 237
            << QStringList({"ГазБенз", "Обор/Эл", "Т ВВБ", "ТВВ ВВБ", "ВентВВБ", "Т ЭлДв"});
        QTest::newRow("hybrid, plain entry")
            << int(kPanelHybrid) << -1
            << QStringList({"ГазБенз", "Обороты", "Т ВВБ", "ТВВ ВВБ", "ВентВВБ", "Т ЭлДв"});
        QTest::newRow("boat") << int(kPanelBoat) << -1
                              << QStringList({"Т двиг.", "Т воды", "Т цил.", "Трим", "Крен", "Дифф."});
    }
    void infoPanelPopups() {
        QFETCH(int, model);
        QFETCH(int, protCode);
        QFETCH(QStringList, tail);
        // protCode -1 means protocol index 0; otherwise the index is looked up for the model,
        // variant 0 and the code.
        const int index = protCode < 0 ? 0 : ProtocolIndexOfCode(uint16_t(model), 0, protCode);
        QVERIFY(index >= 0);
        // Byte 6 of block 13 holds info-panel field 2's code, so item 3 must be the only checked
        // item.
        Open o(uint16_t(model), 0, index, [](TEditorModel& m) { m.SetU8(13, 6, 3); });
        const QList<TPopupEntry> popup = FieldPopup(o.form->Context(), TLayout::InfoPanel, 0, 2);
        const QStringList head = {"CheckEn", "Предупр", "Обороты", "Скор.",   "СкорПКм", "ТОЖ",
                                  "Т возд.", "Т КПП",   "Перед.",  "НапрАКБ", "Бак"};
        // Item codes are their positions from 0. Every popup shares the eleven head items, and the
        // tail depends on the model and the protocol entry.
        QCOMPARE(Captions(popup), head + tail);
        for (int i = 0; i < popup.size(); ++i) {
            QCOMPARE(popup[i].code, i);
            QCOMPARE(popup[i].checked, i == 3);
        }
    }

    void parameterNamesFollowTheDevice() {
        Open car(kCar, 1, 0);
        // The names of parameters 9, 55 and 11 differ between the car and the boat.
        QCOMPARE(car.m.model.FindMeasuredParameter(9)->Name, QStringLiteral("Прогноз проб"));
        QCOMPARE(car.m.model.FindMeasuredParameter(9)->Title, QStringLiteral("Прогноз пробега,км"));
        QCOMPARE(car.m.model.FindMeasuredParameter(55)->Name, QStringLiteral("Дифферент"));
        QCOMPARE(car.m.model.FindMeasuredParameter(11)->Name, QStringLiteral("Tвоздуха"));
        // The boat is opened with byte 67 of block 4 set to 1, and the names checked below are the
        // ones it then gives.
        Open boat(kBoat, 0, 0, [](TEditorModel& m) { m.SetU8(4, 67, 1); });
        QCOMPARE(boat.m.model.FindMeasuredParameter(9)->Name, QStringLiteral("Запас хода"));
        QCOMPARE(boat.m.model.FindMeasuredParameter(55)->Name, QStringLiteral("Тангаж"));
        QCOMPARE(boat.m.model.FindMeasuredParameter(11)->Name, QStringLiteral("Твоз/вод/дв"));
        QCOMPARE(boat.m.model.FindMeasuredParameter(11)->Caption1, QStringLiteral("Tводы"));
    }

    void pickChangesExactlyOneByte() {
        Open o(kCar, 1, 0);
        // x4 screen 2, field 3 is byte 12 + 4 * 2 + 3 = 23, the only byte a pick there may change.
        const QList<TPopupEntry> popup = FieldPopup(o.form->Context(), TLayout::X4, 2, 3);
        const int code = popup.last().code;
        const TBlocks before = o.blocks();
        PickParameter(*o.form, TLayout::X4, 2, 3, code);
        QCOMPARE(Changed(before, o.blocks()), QStringList({"9.23"}));
        // FieldCode reads the stored code back, and the popup then marks the picked entry as
        // checked.
        QCOMPARE(FieldCode(o.blocks(), TLayout::X4, 2, 3), code);
        QVERIFY(FieldPopup(o.form->Context(), TLayout::X4, 2, 3).last().checked);

        const TBlocks after = o.blocks();
        // x6 screen 1, field 5 is stored at block-9 byte 411.
        PickParameter(*o.form, TLayout::X6, 1, 5, popup.first().code);
        QCOMPARE(Changed(after, o.blocks()), QStringList({"9.411"}));

        // Refusals change nothing: a code the popup lacks, a field past the screen, a hidden page.
        const TBlocks now = o.blocks();
        auto refused = [&](TLayout l, int s, int fld, int c) {
            try {
                PickParameter(*o.form, l, s, fld, c);
                return false;
            } catch (const TRefused&) {
                return true;
            }
        };
        QVERIFY(refused(TLayout::X4, 2, 3, 250));
        QVERIFY(refused(TLayout::X7, 0, 7, code));
        QVERIFY(refused(TLayout::X3, 0, 0, code));
        QVERIFY(refused(TLayout::InfoPanel, 0, 0, 1));
        QCOMPARE(Changed(now, o.blocks()), QStringList());
        try {
            // A code above 255 does not fit the byte and raises RangeError with this message, not
            // TRefused.
            PickParameter(*o.form, TLayout::X4, 0, 0, 256);
            QFAIL("256 stored in a byte");
        } catch (const RangeError& e) {
            QCOMPARE(e.message(), QStringLiteral("Range check error"));
        }
    }

    void infoPanelPickIsSignedBlock13() {
        Open o(kPanelCar, 0, 0);
        const TBlocks before = o.blocks();
        // Info-panel field 2 is stored in byte 6 of block 13, not in block 9.
        PickParameter(*o.form, TLayout::InfoPanel, 0, 2, 5);
        QCOMPARE(Changed(before, o.blocks()), QStringList({"13.6"}));
        QCOMPARE(FieldCode(o.blocks(), TLayout::InfoPanel, 0, 2), 5);
    }

    // The previews draw in the scheme being edited: day red, night blue behind x4 cell 0's value.
    void previewsUseTheEditedScheme() {
        Open o(kCar, 1, 0, [](TEditorModel& m) {
            // Roles sit 32 bytes after each scheme's start: Background1 points day at colour 9 and
            // night at colour 12.
            m.SetU8(9, 12, 12); // speed in x4 screen 0 field 0
            m.SetU16(9, 248 + 2 * 9, PackColour(31, 0, 0));
            m.SetU8(9, 248 + 32 + colour_role::Background1, 9);
            m.SetU16(9, 304 + 2 * 12, PackColour(0, 0, 31));
            m.SetU8(9, 304 + 32 + colour_role::Background1, 12);
        });
        QCOMPARE(LayoutPreview(*o.form, TLayout::X4, 0).pixel(1, 1), qRgb(255, 0, 0));
        o.form->Commit(u"rgCurrColorSchemeNum", TValue::Index(1));
        QCOMPARE(LayoutPreview(*o.form, TLayout::X4, 0).pixel(1, 1), qRgb(0, 0, 255));
        // Night colour 12 is already blue 31; adding green 31 makes the colour preview cyan.
        o.form->Commit(u"sgPalette", TValue::Index(12));
        o.form->Commit(u"seG", TValue::Number(31));
        QCOMPARE(ColourPreview(*o.form, 2).pixel(1, 1), qRgb(0, 255, 255));
        // The info-panel preview has the same 80 by 240 size as its click geometry.
        QCOMPARE(LayoutPreview(*o.form, TLayout::InfoPanel, 0).size(), QSize(80, 240));
    }

    void refreshGuardIgnoresEvents() {
        Open o(kCar, 1, 0);
        const TBlocks before = o.blocks();
        {
            // While the guard exists, Commit returns an empty list and writes nothing.
            TSettingsForm::TRefreshGuard guard(*o.form);
            QCOMPARE(o.form->Commit(u"seIntense0", TValue::Number(3)), QStringList());
        }
        QCOMPARE(Changed(before, o.blocks()), QStringList());
        o.form->Commit(u"seIntense0", TValue::Number(3));
        // The same commit without the guard writes byte 364.
        QCOMPARE(Changed(before, o.blocks()), QStringList({"9.364"}));
    }

    void cancelAfterManyDisplayEdits() {
        TEditorModel m(kPanelBoat, 0, 0, 5);
        // Copy of the image taken before the session, to compare with after Cancel.
        const QByteArray before = m.model.Image;
        {
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm f(session);
            const TFormContext& ctx = f.Context();
            // The edits cover every kind: picks on four layouts, colour and role spins, hot-menu
            // insert and clear, show boxes, plain values and the scheme initializer.
            PickParameter(f, TLayout::X4, 5, 3, FieldPopup(ctx, TLayout::X4, 5, 3).first().code);
            PickParameter(f, TLayout::X1, 0, 2, 91);
            PickParameter(f, TLayout::Graph, 7, 1, 0);
            PickParameter(f, TLayout::InfoPanel, 0, 3, 4);
            f.Commit(u"rgCurrColorSchemeNum", TValue::Index(1));
            f.Commit(u"sgPalette", TValue::Index(7));
            f.Commit(u"seB", TValue::Number(3));
            f.Commit(u"sgGraph", TValue::Index(2));
            f.Commit(u"seGraph", TValue::Number(4));
            HotMenuInsert(f, 0, 0, 1);
            HotMenuClear(f, 1);
            // Each box is flipped from its loaded state, so the commit is a real change whatever
            // the fixture holds.
            f.Commit(u"cbShowDisp_1_2", TValue::Flag(!f.Find(u"cbShowDisp_1_2")->state.value.ToFlag()));
            f.Commit(u"cbShowDisp_4_5", TValue::Flag(!f.Find(u"cbShowDisp_4_5")->state.value.ToFlag()));
            f.Commit(u"rgDispSpeed", TValue::Index(3));
            f.Commit(u"meIntenseNightTime", TValue::Text(QStringLiteral("21:15")));
            f.Commit(u"seExpPBLim", TValue::Number(42));
            InitializeColourSchemes(f);
            // Cancel must undo all of these edits.
            f.Cancel();
        }
        // An empty result means no byte of the image differs.
        QCOMPARE(FirstDifference(m.model.Image, before), QString());
        // Blocks 0 to 10 must also equal their image bytes, compared over the length of each image
        // block.
        for (int k = 0; k <= 10; ++k)
            QCOMPARE(m.model.Blocks[size_t(k)].left(m.ImageBlock(k).size()).toHex(), m.ImageBlock(k).toHex());
    }
};

QTEST_GUILESS_MAIN(TestDisplayPages)
#include "test_display_pages.moc"
