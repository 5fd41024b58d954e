// The additional-systems, universal-input and service-information pages of the settings editor: the system
// catalogue per device and protocol, selection bits, the mode byte, the page rebuilt when it becomes active,
// the calibration readings and the service table.
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "form/settings_form.h"
#include "form/system_catalogue.h"
#include "model/edit_session.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// Device code for the "no CAN" row of catalogueRows_data, where protocol code 41 puts identifier
// 25 where the CAN truck shows 93.
constexpr uint16_t kNoCan = 0x0201;    // no CAN
constexpr uint16_t kUniInput = 0x0A01; // variant 10

// A device on the protocol entry with this code, the systems page's bytes cleared.
struct Device : TEditorModel {
    // Resolves protCode to the index of the protocol entry with that code before the base model is
    // built, so tests name entries by code instead of by position.
    Device(uint16_t code, uint8_t variant, int protCode)
        : TEditorModel(code, variant, ProtocolIndexOfCode(code, variant, protCode)) {
        // Zeroes block 4 from byte 20 for 32 bytes, which is the mode byte at 20 and the selection
        // bytes 21 to 51. Only what a test sets afterwards is then selected.
        Set(4, 20, QByteArray(32, '\0'));
    }
};

// Gives the position of id among the grid's row keys, or -1 when the grid has no row for it. With
// duplicate keys, indexOf returns the first.
int Row(const TSettingsForm& f, const char* grid, int id) {
    return int(ControlOf(f, grid).state.keys.indexOf(id));
}

// The selection grid holds one key per selected identifier, so its key list is the selection in
// the order shown.
QList<int> Selected(const TSettingsForm& f) {
    return ControlOf(f, "sgUsedBlocks").state.keys;
}

// Every row's tick agrees with the selection grid.
void ExpectGridsAgree(const TSettingsForm& f) {
    // Checks that there is one tick cell per catalogue row and collects, in catalogue order, the
    // keys whose cell is true. The selection grid must list exactly those keys in that same order.
    const TControl& all = ControlOf(f, "sgAllBlocks");
    QCOMPARE(all.state.cells.size(), all.state.keys.size());
    QList<int> ticked;
    for (qsizetype i = 0; i < all.state.keys.size(); ++i)
        if (all.state.cells[i].toBool()) ticked << all.state.keys[i];
    QCOMPARE(Selected(f), ticked);
}

// The first entry of the device that lists no additional systems, and one that lists some.
int EntryIndex(uint16_t code, uint8_t variant, bool withSystems) {
    // Scans the device's protocol entries in order. With withSystems false it returns the first
    // entry whose SystemIds is empty, with true the first whose list is not empty, and -1 if no
    // entry matches.
    const TCatalogueContext c = TCatalogueContext::For(code, variant);
    for (int i = 0; i < c.Prots().Count(); ++i)
        if (c.Prots().Items(i)->SystemIds.isEmpty() != withSystems) return i;
    return -1;
}

} // namespace

// Each slot builds its own model, session and form, so the only state carried between slots is the
// language that init resets.
class TestSystemsPages : public QObject {
    Q_OBJECT

  private slots:
    // Every test starts in Russian. Tests that check English text switch after building their
    // model.
    void init() { SetEnglish(false); }

    // Columns are the device code, its variant, the protocol code of the entry, the expected
    // catalogue row count, identifiers that must form one consecutive run, and identifiers that
    // must have no row.
    void catalogueRows_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("protCode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("present"); // in this order, each right after the one before
        QTest::addColumn<QList<int>>("absent");
        // 93 sits between the first always-group (ending with 118) and the second (starting with 27).
        QTest::newRow("CAN, J1939 extended")
            << int(kTruck) << 0 << 1 << 128 << QList<int>{118, 93, 27} << QList<int>{25, 78, 143};
        // Without CAN, 25 takes the place between 118 and 27 that 93 holds in the CAN row.
        QTest::newRow("no CAN") << int(kNoCan) << 0 << 41 << 128 << QList<int>{118, 25, 27}
                                << QList<int>{93, 78};
        // The hybrid entry adds rows, giving 152 instead of 128, with the hybrid identifiers 77 to
        // 80 and 140 in one run.
        QTest::newRow("hybrid entry")
            << int(kHybrid) << 6 << 234 << 152 << QList<int>{77, 78, 79, 80, 140} << QList<int>{93, 25};
        // The same hybrid device on a plain entry shows 127 rows and none of the hybrid or
        // CAN-only identifiers.
        QTest::newRow("hybrid device, plain entry")
            << int(kHybrid) << 6 << 12 << 127 << QList<int>{118, 27} << QList<int>{93, 25, 78, 151};
    }
    void catalogueRows() {
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(int, protCode);
        QFETCH(int, rows);
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, absent);
        Device d(uint16_t(model), uint8_t(variant), protCode);
        QVERIFY(d.model.Blocks[10].size() > 0);
        TEditSession session(d.model, TEditKind::Settings);
        const TSettingsForm f(session);
        const TControl& all = ControlOf(f, "sgAllBlocks");
        // Keys and captions have one entry per row, so both sizes must equal the expected count.
        QCOMPARE(all.state.keys.size(), rows);
        QCOMPARE(all.state.items.size(), rows);
        // In every data row the catalogue starts at identifier 8 and ends at 164.
        QCOMPARE(all.state.keys.first(), 8);
        QCOMPARE(all.state.keys.last(), 164);
        // For {118, 93, 27}: if 118 sits at row r, then 93 must sit at r + 1 and 27 at r + 2.
        const int first = Row(f, "sgAllBlocks", present.first());
        QVERIFY(first >= 0);
        for (int i = 1; i < present.size(); ++i)
            QCOMPARE(Row(f, "sgAllBlocks", present[i]), first + i);
        for (int id : absent)
            QCOMPARE(Row(f, "sgAllBlocks", id), -1);
        if (rows == 152) { // the hybrid rows keep 143 twice, and 109 and 132 share a name
            QCOMPARE(all.state.keys.count(143), 2);
            QCOMPARE(all.state.items[Row(f, "sgAllBlocks", 109)],
                     all.state.items[Row(f, "sgAllBlocks", 132)]);
        }
    }

    // Identifier n lives in bit n mod 8 of byte 20 + n div 8; the mode byte and the bytes around stay.
    void selectionBits_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("mask");
        // Worked through the rule: 8 goes to byte 20 + 1 = 21, bit 0; 93 goes to 20 + 11 = 31, bit
        // 5 (0x20); 164 goes to 20 + 20 = 40, bit 4; 255 goes to 20 + 31 = 51, bit 7.
        QTest::newRow("8") << 8 << 21 << 0x01;
        QTest::newRow("93") << 93 << 31 << 0x20;
        QTest::newRow("164") << 164 << 40 << 0x10;
        QTest::newRow("255") << 255 << 51 << 0x80;
    }
    void selectionBits() {
        QFETCH(int, id);
        QFETCH(int, byte);
        QFETCH(int, mask);
        QCOMPARE(SelectionBit(id).byte, byte);
        QCOMPARE(SelectionBit(id).mask, mask);
        // Identifiers below 8 or above 255 have no bit in bytes 21 to 51 and throw RangeError.
        QVERIFY_THROWS_EXCEPTION(RangeError, SelectionBit(7));
        QVERIFY_THROWS_EXCEPTION(RangeError, SelectionBit(256));

        // The CAN truck entry ends its catalogue at 164, so 255 is the one data row that takes the
        // not-offered branch.
        Device d(kTruck, 0, 1);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm f(session);
        // Activating the page builds both grids from the stored bits.
        f.ActivatePage(u"tsBlocks");
        const int row = Row(f, "sgAllBlocks", id);
        if (row < 0) { // not offered: a stored bit is kept but shown nowhere
            // Writes the bit into the model directly, bypassing the form. Re-activating the page
            // then reloads the grids from the model.
            d.model.Blocks[4][byte] = char(mask);
            f.ActivatePage(u"tsBlocks");
            QVERIFY(Selected(f).isEmpty());
            return;
        }
        // Device cleared bytes 20 to 51, so the mask alone is the whole expected byte and every
        // other byte must stay as it was.
        QByteArray expected = d.model.Blocks[4];
        expected[byte] = char(mask);
        // Committing a catalogue row index toggles that row's identifier, both its bit and its
        // tick.
        f.Commit(u"sgAllBlocks", TValue::Index(row));
        QCOMPARE(d.model.Blocks[4], expected);
        QCOMPARE(Selected(f), QList<int>{id});
        ExpectGridsAgree(f);
        // The selection grid's double-click drops it; the catalogue's toggles it back and forth.
        f.Commit(u"sgUsedBlocks", TValue::Index(0));
        QCOMPARE(int(uint8_t(d.model.Blocks[4][byte])), 0);
        QVERIFY(Selected(f).isEmpty());
        // Two toggles of the same catalogue row must leave the selection empty again.
        f.Commit(u"sgAllBlocks", TValue::Index(row));
        f.Commit(u"sgAllBlocks", TValue::Index(row));
        QVERIFY(Selected(f).isEmpty());
        ExpectGridsAgree(f);
    }

    // Byte 20 as stored -> the two groups as shown -> the byte after opening (the list group commits while
    // loading, the show group does not: the page is not active) -> after committing show and list modes.
    void modeByteRoundTrip_data() {
        // Columns: the stored byte 20, the show and list groups as loaded, byte 20 right after
        // opening, the modes then committed, and the resulting byte.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("newShow");
        QTest::addColumn<int>("newList");
        QTest::addColumn<int>("after");
        // In these rows the show mode reads from the low two bits and the list mode from bit 7. So
        // 0x81 shows 1 and 1, and show 2 with list 0 writes 0x02.
        QTest::newRow("protocol, by types") << 0x81 << 1 << 1 << 0x81 << 2 << 0 << 0x02;
        // The list group's commit during loading clears bits 2 to 6 and keeps bit 1, so 0x7E is
        // stored back as 0x02.
        QTest::newRow("middle bits cleared") << 0x7E << 2 << 0 << 0x02 << 0 << 1 << 0x80;
        // Low bits 3 are shown as the last show item (2) but survive the load-time commit
        // unchanged. Committing show 1 then writes 0x81.
        QTest::newRow("mode 3 shows the last item") << 0x83 << 2 << 1 << 0x83 << 1 << 1 << 0x81;
    }
    void modeByteRoundTrip() {
        QFETCH(int, stored);
        QFETCH(int, show);
        QFETCH(int, list);
        QFETCH(int, opened);
        QFETCH(int, newShow);
        QFETCH(int, newList);
        QFETCH(int, after);
        Device d(kTruck, 0, 1);
        d.SetU8(4, 20, uint8_t(stored));
        // Byte 30 holds the bits of identifiers 80 to 87. A non-zero value there lets the block
        // comparison at the end catch any mode commit that touches the selection.
        d.SetU8(4, 30, 0x5A);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm f(session);
        QCOMPARE(ControlOf(f, "rgBlocksShow").state.value, TValue::Index(show));
        QCOMPARE(ControlOf(f, "rgBlocksShowList").state.value, TValue::Index(list));
        // Opening the form has already applied the list group's commit to byte 20.
        QCOMPARE(int(uint8_t(d.model.Blocks[4][20])), opened);
        f.ActivatePage(u"tsBlocks");
        QCOMPARE(ControlOf(f, "rgBlocksShow").state.value, TValue::Index(show));
        QCOMPARE(ControlOf(f, "rgBlocksShowList").state.value, TValue::Index(list));
        f.Commit(u"rgBlocksShow", TValue::Index(newShow));
        f.Commit(u"rgBlocksShowList", TValue::Index(newList));
        QCOMPARE(int(uint8_t(d.model.Blocks[4][20])), after);
        // Building the page again shows what was stored, without applying it.
        const QByteArray selection = d.model.Blocks[4];
        // Leaving for another page and coming back rebuilds the systems page from the model.
        f.ActivatePage(u"tsCorr");
        f.ActivatePage(u"tsBlocks");
        QCOMPARE(ControlOf(f, "rgBlocksShow").state.value, TValue::Index(newShow));
        QCOMPARE(ControlOf(f, "rgBlocksShowList").state.value, TValue::Index(newList));
        QCOMPARE(d.model.Blocks[4], selection);
    }

    // "All" while another page is active (as while loading) changes nothing; on the page it selects every
    // row and keeps bits of identifiers the catalogue does not offer; "Protocol" selects exactly the entry's.
    void showModes() {
        Device d(kTruck, 0, 1);
        d.SetU8(4, 20, 0x00); // "All" is loaded, and clicked, while the dialog opens
        d.SetU8(4, 51, 0x80); // 255: not in the catalogue
        d.SetU8(4, 23, 0x02); // 25: offered only without CAN
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm f(session);
        // Snapshot taken after loading, so it includes whatever the load-time commits wrote.
        const QByteArray before = d.model.Blocks[4];
        // Bytes 20 to 51 still equal the fixture's image, so the "All" mode loaded while the page
        // was inactive selected nothing.
        QCOMPARE(before.mid(20, 32), d.ImageBlock(4).mid(20, 32));
        QVERIFY(Selected(f).isEmpty());
        // Switching show modes before the page is active must leave the whole block as it was.
        f.Commit(u"rgBlocksShow", TValue::Index(1));
        f.Commit(u"rgBlocksShow", TValue::Index(0));
        QCOMPARE(d.model.Blocks[4], before);

        f.ActivatePage(u"tsBlocks");
        f.Commit(u"rgBlocksShow", TValue::Index(2)); // click on "Connected": only the mode changes
        QVERIFY(Selected(f).isEmpty());
        QCOMPARE(int(d.model.Blocks[4][20]), 2);
        f.Commit(u"rgBlocksShow", TValue::Index(0));
        // "All" ticks every catalogue row, and the selection grid lists them in catalogue order.
        QCOMPARE(Selected(f), ControlOf(f, "sgAllBlocks").state.keys);
        // Selecting all adds the offered bits without clearing others. The bit of 255, which has
        // no row, and the bit of 25, which this CAN entry does not offer, both stay set.
        QCOMPARE(int(uint8_t(d.model.Blocks[4][51])), 0x80);
        QCOMPARE(int(uint8_t(d.model.Blocks[4][23])) & 0x02, 0x02);
        QCOMPARE(int(d.model.Blocks[4][20]), 0);
        ExpectGridsAgree(f);

        // The current entry's SystemIds decides what "Protocol" selects.
        const TProtBase* prot = session.Context().CurrentProt();
        QVERIFY(prot && !prot->SystemIds.isEmpty());
        // "Protocol" selects the catalogue keys contained in the entry's SystemIds, in catalogue
        // order. The bit of 255 outside the catalogue is still kept.
        f.Commit(u"rgBlocksShow", TValue::Index(1));
        QList<int> expected;
        for (int id : ControlOf(f, "sgAllBlocks").state.keys)
            if (prot->SystemIds.contains(uint8_t(id))) expected << id;
        QCOMPARE(Selected(f), expected);
        QCOMPARE(int(uint8_t(d.model.Blocks[4][51])), 0x80);
        ExpectGridsAgree(f);
    }

    void protocolWithoutSystemsEmptiesSelection() {
        // The first truck entry whose system list is empty.
        const int empty = EntryIndex(kTruck, 0, false);
        QVERIFY(empty >= 0);
        // Built on TEditorModel directly, so Device's clearing of block 4 is skipped. The next
        // line sets the bits instead.
        TEditorModel d(kTruck, 0, empty);
        // Bytes 21 to 51 all 0xFF select every identifier from 8 to 255, so every row this entry
        // offers starts ticked.
        d.Set(4, 21, QByteArray(31, char(0xFF)));
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm f(session);
        QVERIFY(!Selected(f).isEmpty());
        f.ActivatePage(u"tsBlocks");
        // "Protocol" with an empty system list clears the selection grid and every tick in the
        // catalogue.
        f.Commit(u"rgBlocksShow", TValue::Index(1));
        QVERIFY(Selected(f).isEmpty());
        QVERIFY(!ControlOf(f, "sgAllBlocks").state.cells.contains(QVariant(true)));
    }

    // A protocol change while another page is active leaves the grids as they were until the page is
    // entered again; leaving it clears its active mark.
    void rebuiltOnActivationAfterProtocolChange() {
        Device d(kHybrid, 6, 12); // CAN Toyota: no hybrid rows
        d.SetU8(4, 29, 0x40);     // 78 Estima20 selected
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm f(session);
        // 78 is not offered on this entry, so its stored bit selects nothing that is shown.
        QCOMPARE(Row(f, "sgAllBlocks", 78), -1);
        QVERIFY(Selected(f).isEmpty());

        // Another page is made active first, so the protocol change does not reach the systems
        // grids at once.
        f.ActivatePage(u"tsMeth");
        // Protocol code 230 is an entry whose catalogue offers 78, as the check after re-entry
        // shows.
        f.ChangeProtocol(ProtocolIndexOfCode(kHybrid, 6, 230));
        // Reloading the protocol page still leaves the inactive systems page with the old
        // catalogue.
        f.LoadProtocolPage();
        QCOMPARE(Row(f, "sgAllBlocks", 78), -1);
        // Entering the page rebuilds it with the new entry's catalogue and picks up the stored bit
        // of 78.
        f.ActivatePage(u"tsBlocks");
        QVERIFY(Row(f, "sgAllBlocks", 78) >= 0);
        QCOMPARE(Selected(f), QList<int>{78});

        // Leaving the page clears its active mark. "All" then behaves as during loading and must
        // not change block 4.
        f.ActivatePage(u"tsCorr");
        const QByteArray before = d.model.Blocks[4];
        f.Commit(u"rgBlocksShow", TValue::Index(0));
        QCOMPARE(d.model.Blocks[4], before);
    }

    void calibrationReadingsDiffer() {
        // A universal-input device, on which the switch and name controls are shown, unlike the
        // boat below.
        TEditorModel d(kUniInput, 10);
        // Readings at byte 52 (ADC0 = 100) and byte 54 (ADC1 = 900), little-endian.
        d.SetU16(4, 52, 100);
        d.SetU16(4, 54, 900);
        SetEnglish(true);
        TEditSession session(d.model, TEditKind::Settings);
        TSettingsForm f(session);
        QVERIFY(f.Visible(ControlOf(f, "cbUseUniMeas")));
        QVERIFY(f.Visible(ControlOf(f, "eUniMeasStr")));
        const QByteArray before = d.model.Blocks[4];
        // Committing ADC0 = 900 equals ADC1 and must fail with this English Error. A TRefused, or
        // no exception at all, fails the test.
        try {
            f.Commit(u"seUniMeasADC0", TValue::Number(900));
            QFAIL("equal readings taken");
        } catch (const TRefused&) {
            QFAIL("refused as a value the control does not take");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Min and Max ADC Values should differ."));
        }
        // The refused value leaves both the block and the control at 100.
        QCOMPARE(d.model.Blocks[4], before);
        QCOMPARE(ControlOf(f, "seUniMeasADC0").state.value, TValue::Number(100));
        // 101 differs from ADC0's 100, so it is stored at byte 54.
        f.Commit(u"seUniMeasADC1", TValue::Number(101));
        QCOMPARE(le::i16(d.model.Blocks[4], 54), int16_t(101));
        // Dat0 lives at byte 56 and takes a signed value.
        f.Commit(u"seUniMeasDat0", TValue::Number(-180));
        QCOMPARE(le::i16(d.model.Blocks[4], 56), int16_t(-180));
        // The name is written from byte 60 in a one-byte encoding. A four-letter text fills bytes
        // 60 to 63 and a zero follows at 64.
        f.Commit(u"eUniMeasStr", TValue::Text(QStringLiteral("Давл")));
        QCOMPARE(d.model.Blocks[4].mid(60, 5), QByteArray("\xC4\xE0\xE2\xEB\0", 5));
    }

    // The boat shows the page for its trim sensor but not the universal input's switch and name.
    void boatShowsCalibrationOnly() {
        TEditorModel d(kBoat, 0);
        TEditSession session(d.model, TEditKind::Settings);
        const TSettingsForm f(session);
        // The boat shows the universal-input page while hiding the systems page.
        QVERIFY(f.FindPage(u"tsUniMeas")->visible);
        QVERIFY(!f.FindPage(u"tsBlocks")->visible);
        QVERIFY(!f.Visible(ControlOf(f, "cbUseUniMeas")));
        QVERIFY(!f.Visible(ControlOf(f, "eUniMeasStr")));
        // All four calibration controls stay visible on the boat.
        for (const char* name : {"seUniMeasDat0", "seUniMeasADC0", "seUniMeasDat1", "seUniMeasADC1"})
            QVERIFY2(f.Visible(ControlOf(f, name)), name);
    }

    void serviceInfo_data() {
        // The language, the device code, and the expected text of cells 11 to 22.
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("expected"); // rows 11 to 22
        QTest::newRow("ru, accelerometer") << false << int(kBoat)
                                           << QStringList{"0A",
                                                          "-2",
                                                          "1234 0000 0000 0000 0000 0000 0000 0000 "
                                                          "0000 0000 0000 0000 0000 0000 0000 00FF ",
                                                          "BEEF",
                                                          "513",
                                                          "Да",
                                                          "Нет",
                                                          "Нет",
                                                          "Да",
                                                          "Да",
                                                          "77",
                                                          "-3"};
        // On the truck the last two cells are empty. The boat fills them from block 13 byte 8 and
        // block 4 byte 124.
        QTest::newRow("en, none") << true << int(kTruck)
                                  << QStringList{"0A",
                                                 "-2",
                                                 "1234 0000 0000 0000 0000 0000 0000 0000 "
                                                 "0000 0000 0000 0000 0000 0000 0000 00FF ",
                                                 "BEEF",
                                                 "513",
                                                 "Yas",
                                                 "No",
                                                 "No",
                                                 "Yes",
                                                 "Yes",
                                                 "",
                                                 ""};
    }
    void serviceInfo() {
        QFETCH(bool, english);
        QFETCH(int, model);
        QFETCH(QStringList, expected);
        TEditorModel d(uint16_t(model), 0);
        // Block 10 is zeroed first, so every cell not set below shows zero-based values.
        d.Fill(10, 0);
        // Cell 11 shows byte 9 as two hex digits: 0x0A gives "0A".
        d.SetU8(10, 9, 0x0A);
        // Cell 12 shows the word at byte 18 as signed, so 0xFFFE gives "-2".
        d.SetU16(10, 18, uint16_t(-2));
        // Bytes 20 to 51 appear in cell 13 as sixteen hex words, each followed by a space. Bytes
        // 20 and 21 form "1234" and byte 51 ends the list as "00FF".
        d.SetU8(10, 20, 0x12);
        d.SetU8(10, 21, 0x34);
        d.SetU8(10, 51, 0xFF);
        d.SetU16(10, 16, 0xBEEF);
        // The distinct values let each cell be traced: 7 at byte 13 appears in cell 3 and in row
        // 9's caption, and 9 at byte 55 appears in cell 9.
        d.SetU8(10, 13, 7);
        d.SetU8(10, 55, 9);
        // Sets bits 1, 4 and 9 of the word at byte 0. The yes/no cells 16 to 20 are drawn from
        // this word.
        d.SetU32(10, 0, (1u << 1) | (1u << 4) | (1u << 9));
        // Cell 15 comes from block 2, not block 10: 513 at byte 46.
        d.SetU16(2, 46, 513);
        d.SetU8(13, 8, 77);
        // 0xFD read as signed gives the boat's "-3" in cell 22.
        d.SetU8(4, 124, 0xFD);
        SetEnglish(english);
        TEditSession session(d.model, TEditKind::Settings);
        const TSettingsForm f(session);
        const TControl& grid = ControlOf(f, "sgServiceInfo");
        // The table has 23 rows, with a caption and a cell for each.
        QCOMPARE(grid.state.items.size(), 23);
        QCOMPARE(grid.state.cells.size(), 23);
        QCOMPARE(grid.state.cells[0].toString(), session.Context().Caps().ModelName);
        QCOMPARE(grid.state.cells[1].toString(), session.Context().CurrentProt()->Name);
        QCOMPARE(grid.state.cells[3].toString(), QStringLiteral("7"));
        QCOMPARE(grid.state.cells[9].toString(), QStringLiteral("9"));
        QCOMPARE(grid.state.items[9], english ? QStringLiteral("Subtype 7") : QStringLiteral("Подтип 7"));
        QStringList tail;
        for (int i = 11; i < 23; ++i)
            tail << grid.state.cells[i].toString();
        QCOMPARE(tail, expected);
        // The service table is filled even though its page stays hidden in a settings edit.
        QVERIFY(!f.FindPage(u"tsServiceInfo")->visible);
    }
};

QTEST_GUILESS_MAIN(TestSystemsPages)
#include "test_systems_pages.moc"
