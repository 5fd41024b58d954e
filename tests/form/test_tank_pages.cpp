// The fuel tank and maintenance pages and their files: the tare table's read-back and direction flag, the
// tare-count reset, calibration rows, the day count through the date fields, the reduced maintenance set,
// the use word and counter names, and the two files round trip with failed loads changing nothing.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "form/setting_files.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// The control's value as text, for comparing numbers and names alike.
QString Shown(const TSettingsForm& f, const char* name) {
    return ControlOf(f, name).state.value.Describe();
}

// A car with three tare points and a 60-litre tank.
struct Tank : TEditorModel {
    // Block 2 byte 44 holds the 60-litre volume that caps litre fields. Block 3 holds the point
    // count at byte 2, the direction flag at byte 6, one litre byte per point from byte 8 (10, 20,
    // 30), and little-endian readings from byte 144.
    Tank(uint16_t code = kCar, uint8_t seed = 0) : TEditorModel(code, 0, 0, seed) {
        SetU16(2, 44, 60);
        SetU8(3, 2, 3);
        SetU8(3, 6, 0);
        Set(3, 8, QByteArray::fromHex("0a141e"));
        Set(3, 144, QByteArray::fromHex("c800f4012c01")); // 200, 500, 300
    }
};

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray Read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// QVERIFY here returns from this helper only, not from the calling test.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// One temporary directory serves the whole object, so every slot uses its own file names.
class TestTankPages : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

  private slots:
    void init() { SetEnglish(false); }

    void tareTableShowsThePoints() {
        Tank t;
        TEditSession session(t.model, TEditKind::Settings);
        TSettingsForm form(session);
        const TControl& grid = ControlOf(form, "sgTarir");
        QCOMPARE(grid.state.items, QStringList({"#", "литры", "уе"}));
        QCOMPARE(grid.state.rows,
                 (QList<QStringList>{{"1", "10", "200"}, {"2", "20", "500"}, {"3", "30", "300"}}));
        // With zero points the grid keeps a single empty row.
        form.Commit(u"seTarirLeng", TValue::Number(0));
        QCOMPARE(ControlOf(form, "sgTarir").state.rows, (QList<QStringList>{{"", "", ""}}));
        // Nothing to read back from the one empty row.
        const auto blocks = t.model.Blocks;
        // Edits are written as "row=litres,reading" with a one-based row.
        form.Commit(u"sgTarir", TValue::Text("1=5,300"));
        QCOMPARE(t.model.Blocks, blocks);
    }

    // The same row-2 edit checked in the block, at litres byte 9 and reading bytes 146 to 147, and
    // in the grid.
    void tareReadBack_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("litres");  // of the edited row 2
        QTest::addColumn<int>("reading"); // of the edited row 2
        // Non-digits are dropped, so "1a2" reads as 12 and "4 0 1" as 401.
        QTest::newRow("digits only") << "2=1a2,4 0 1" << 12 << 401;
        // Empty cells read as zero.
        QTest::newRow("empty cells") << "2=," << 0 << 0;
        // 255 is the largest litre byte and 32767 the largest signed 16-bit reading.
        QTest::newRow("largest") << "2=255,32767" << 255 << 32767;
    }
    void tareReadBack() {
        QFETCH(QString, edit);
        QFETCH(int, litres);
        QFETCH(int, reading);
        Tank t;
        TEditSession session(t.model, TEditKind::Settings);
        TSettingsForm form(session);
        form.Commit(u"sgTarir", TValue::Text(edit));
        const QByteArray& b3 = t.model.Blocks[3];
        // Row n's litres are at byte 8 + (n - 1) and its reading at 144 + 2 × (n - 1): row 2 gives
        // 9 and 146.
        QCOMPARE(int(uint8_t(b3[9])), litres);
        QCOMPARE(int(le::i16(b3, 146)), reading);
        QCOMPARE(int(uint8_t(b3[8])), 10); // the other rows are read back as they stand
        // Row 3's reading at byte 148 keeps its 300.
        QCOMPARE(int(le::i16(b3, 148)), 300);
        QCOMPARE(ControlOf(form, "sgTarir").state.rows[1],
                 QStringList({"2", QString::number(litres), QString::number(reading)}));
    }

    void tareValuesThatDoNotFitChangeNothing_data() {
        QTest::addColumn<QString>("edit");
        // 256 does not fit the litre byte.
        QTest::newRow("256 litres") << "2=256,100";
        // 32768 exceeds the signed 16-bit reading.
        QTest::newRow("reading 32768") << "3=1,32768";
        QTest::newRow("huge reading") << "1=1,99999999999999999999999";
    }
    void tareValuesThatDoNotFitChangeNothing() {
        QFETCH(QString, edit);
        Tank t;
        TEditSession session(t.model, TEditKind::Settings);
        TSettingsForm form(session);
        const auto blocks = t.model.Blocks;
        const auto cells = ControlOf(form, "sgTarir").state.rows;
        try {
            // A valid first line comes before the bad one. The unchanged blocks show that the
            // whole commit is dropped, not applied line by line.
            form.Commit(u"sgTarir", TValue::Text(QStringLiteral("1=99,999\n") + edit));
            QFAIL("stored");
        } catch (const RangeError& e) {
            QCOMPARE(e.message(), QStringLiteral("Range check error"));
        }
        QCOMPARE(t.model.Blocks, blocks);
        QCOMPARE(ControlOf(form, "sgTarir").state.rows, cells);
        // Row 4 lies beyond the three points and a reading is missing; both are refused before
        // anything is stored.
        QVERIFY_THROWS_EXCEPTION(TRefused, form.Commit(u"sgTarir", TValue::Text("4=1,1")));
        QVERIFY_THROWS_EXCEPTION(TRefused, form.Commit(u"sgTarir", TValue::Text("2=1")));
        QCOMPARE(t.model.Blocks, blocks);
    }

    // The direction flag follows the first point's reading on every read-back.
    void directionFlag_data() {
        // Readings above 240 set the flag, while 240 and an empty cell clear it.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("flag");
        QTest::newRow("240") << "240" << 0;
        QTest::newRow("241") << "241" << 1;
        QTest::newRow("empty") << "" << 0;
    }
    void directionFlag() {
        QFETCH(QString, reading);
        QFETCH(int, flag);
        Tank t;
        // The flag is preset to the opposite value, so the commit must write it.
        t.SetU8(3, 6, 1 - flag);
        TEditSession session(t.model, TEditKind::Settings);
        TSettingsForm form(session);
        form.Commit(u"sgTarir", TValue::Text(QStringLiteral("1=5,") + reading));
        QCOMPARE(int(t.model.Blocks[3][6]), flag);
    }

    void tareCountAbove68IsReset() {
        Tank t;
        // 69 is one above the grid's limit of 68.
        t.SetU8(3, 2, 69);
        TEditSession session(t.model, TEditKind::Settings);
        TSettingsForm form(session);
        // Opening resets the out-of-range count to 0, leaving one empty row.
        QCOMPARE(int(t.model.Blocks[3][2]), 0);
        QCOMPARE(ControlOf(form, "sgTarir").state.rows.size(), 1);
        QCOMPARE(ControlOf(form, "seTarirLeng").state.limits.max, 68.0);
        // 68 points give 68 rows numbered 1 to 68.
        form.Commit(u"seTarirLeng", TValue::Number(68));
        QCOMPARE(ControlOf(form, "sgTarir").state.rows.size(), 68);
        QCOMPARE(ControlOf(form, "sgTarir").state.rows[67][0], QStringLiteral("68"));
    }

    void calibrationRowsAndLitresLimit() {
        Tank t;
        // Three calibration rows at indices 0 to 2 are shown, so ResArr2 is visible and ResArr3 is
        // not.
        t.SetU8(2, 36, 3);
        // Litres are 16-bit from block 2 byte 22, so index 4 sits at 22 + 2 × 4 = 30.
        t.SetU16(2, 22 + 2 * 4, 45); // row 5's litres, kept while hidden
        TEditSession session(t.model, TEditKind::Settings);
        TSettingsForm form(session);
        QVERIFY(form.Visible(ControlOf(form, "seOilCalibrResArr2")));
        QVERIFY(form.Visible(ControlOf(form, "seOilCalibrLitArr2")));
        QVERIFY(!form.Visible(ControlOf(form, "seOilCalibrResArr3")));
        QVERIFY(!form.Visible(ControlOf(form, "seOilCalibrLitArr6")));
        // Both litre fields are capped by the 60-litre volume from block 2 byte 44.
        QCOMPARE(ControlOf(form, "seLit6L").state.limits.max, 60.0);
        QCOMPARE(ControlOf(form, "seOilCalibrLitArr4").state.limits.max, 60.0);
        QVERIFY_THROWS_EXCEPTION(TRefused, form.Commit(u"seLit43L", TValue::Number(61)));
        // Raising the count from 3 to 5 returns the controls of indices 3 and 4 that became
        // visible.
        QCOMPARE(form.Commit(u"seOilCalibrQuant", TValue::Number(5)),
                 QStringList({"seOilCalibrResArr3", "seOilCalibrResArr4", "seOilCalibrLitArr3",
                              "seOilCalibrLitArr4"}));
        // The value stored while its row was hidden now shows.
        QCOMPARE(Shown(form, "seOilCalibrLitArr4"), QStringLiteral("45"));
        // The slope is shown, never stored, even when it is beyond the items.
        QVERIFY(!ControlOf(form, "rgTarirIncline").state.enabled);
    }

    void slopeIsNeverWritten() {
        Tank t;
        // Byte 7 holds 9 and byte 1 holds 5 before the form opens.
        t.SetU8(3, 7, 9);
        t.SetU8(3, 1, 5);
        {
            TEditSession session(t.model, TEditKind::Settings);
            TSettingsForm form(session);
            QCOMPARE(Shown(form, "rgTarirIncline"), QStringLiteral("2"));
            // Ok writes the form back. Byte 7 must still hold 9 afterwards while byte 1 is
            // rewritten.
            form.Ok();
        }
        QCOMPARE(int(t.model.Blocks[3][7]), 9);
        QCOMPARE(int(t.model.Blocks[3][1]), 1); // the finished box is a click box
    }

    // The date fields store the day count; 31.12.00 shares 367 with 01.01.01.
    void datesThroughTheForm_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("01.01.00") << "01.01.00" << 2 << "01.01.00";
        QTest::newRow("01.01.01") << "01.01.01" << 367 << "01.01.01";
        QTest::newRow("31.12.00") << "31.12.00" << 367 << "01.01.01";
        // 31.12.04 and 01.01.05 are one count apart across the year boundary.
        QTest::newRow("31.12.04") << "31.12.04" << 1827 << "31.12.04";
        QTest::newRow("01.01.05") << "01.01.05" << 1828 << "01.01.05";
    }
    void datesThroughTheForm() {
        QFETCH(QString, date);
        QFETCH(int, count);
        QFETCH(QString, shown);
        TEditorModel m(kCar, 0);
        {
            TEditSession session(m.model, TEditKind::Settings);
            TSettingsForm form(session);
            // The date is stored as a 32-bit day count at block 4 byte 12.
            form.Commit(u"deOSAGO", TValue::Text(date));
            QCOMPARE(le::u32(m.model.Blocks[4], 12), uint32_t(count));
            form.Ok();
        }
        // After storing the blocks, a fresh session shows the text derived from the count. So
        // 31.12.00 comes back as 01.01.01.
        m.model.StoreSettingsBlocks();
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        QCOMPARE(ControlOf(form, "deOSAGO").state.value.ToText(), shown);
    }

    void reducedMaintenanceSet() {
        SetEnglish(true);
        TEditorModel m(kBoat, 0);
        // Byte 0 = 45 is shown on the boat in tenths as 4.5, with step 0.1 and a maximum of 9.9.
        m.SetU8(4, 0, 45);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        const TControl& first = ControlOf(form, "seAirFiltCntK");
        QCOMPARE(first.state.caption, QStringLiteral("TS th.km"));
        QCOMPARE(first.state.value.ToNumber(), 4.5);
        QCOMPARE(first.state.limits, Limits(0.0, 9.9, 0.1, 1));
        // 9.9 is stored back as 99.
        form.Commit(u"seAirFiltCntK", TValue::Number(9.9));
        QCOMPARE(int(m.model.Blocks[4][0]), 99);
        for (const char* name : {"seAirFiltCntK", "deTO", "cbTO", "seMotoHourLim", "cbMotoHour"})
            QVERIFY2(form.Visible(ControlOf(form, name)), name);
        for (const char* name : {"cbAirFiltCntK", "seKPPOilCntK", "cbKPPOilCntK", "eForsTOCntK",
                                 "seForsTOCntK", "seGRMStrapCntK", "cbGRMStrapCntK", "seCoolLiqCntK",
                                 "seEngOilCntK", "eCandleCntK", "cbCandleCntK", "deOSAGO", "cbOSAGO"})
            QVERIFY2(!form.Visible(ControlOf(form, name)), name);
    }

    void fullMaintenanceSet() {
        TEditorModel m(kTruck, 0);
        // The same byte 45 on the truck is shown unscaled as 45.
        m.SetU8(4, 0, 45);
        // 0xF001 has bits 12 to 15 set plus bit 0, the air filter's use bit.
        m.SetU16(4, 116, 0xF001);
        // The name at byte 68 ends at its zero byte. The trailing "zz" must not show.
        m.Set(4, 68, QByteArray("\xd1\xe2\xe5\xf7\xe8\0zz", 8)); // "Свечи" in Windows-1251
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        QCOMPARE(ControlOf(form, "seAirFiltCntK").state.value.ToNumber(), 45.0);
        QCOMPARE(ControlOf(form, "seAirFiltCntK").state.caption, QStringLiteral("Замена.возд.ф."));
        QCOMPARE(Shown(form, "eForsTOCntK"), QStringLiteral("Свечи"));
        QCOMPARE(ControlOf(form, "seForsTOCntK").state.caption, QStringLiteral("Свечи"));
        // A use box clears bits 12 to 15 with its own.
        form.Commit(u"cbKPPOilCntK", TValue::Flag(true));
        QCOMPARE(le::u16(m.model.Blocks[4], 116), uint16_t(0x0003));
        // Clearing the air filter box drops bit 0, leaving 0x0002.
        form.Commit(u"cbAirFiltCntK", TValue::Flag(false));
        QCOMPARE(le::u16(m.model.Blocks[4], 116), uint16_t(0x0002));

        const QByteArray b4 = m.model.Blocks[4];
        // The counter's caption follows the name, so its control is among those reported as
        // changed.
        const QStringList changed = form.Commit(u"eForsTOCntK", TValue::Text("Ремень ГРМ"));
        QVERIFY(changed.contains(QLatin1String("seForsTOCntK")));
        // The new name fills bytes 68 to 77 with its zero at 78.
        QCOMPARE(m.model.Blocks[4].mid(68, 11), QByteArray("\xd0\xe5\xec\xe5\xed\xfc\x20\xc3\xd0\xcc\0", 11));
        QCOMPARE(m.model.Blocks[4].mid(79), b4.mid(79)); // past the zero byte nothing moves
        const auto blocks = m.model.Blocks;
        // Sixteen characters leave no room for the zero byte, and these characters cannot be
        // written in the one-byte encoding; both are refused with the block unchanged.
        QVERIFY_THROWS_EXCEPTION(TRefused, form.Commit(u"eForsTOCntK", TValue::Text("1234567890123456")));
        QVERIFY_THROWS_EXCEPTION(TRefused, form.Commit(u"eForsTOCntK", TValue::Text("日本")));
        QCOMPARE(m.model.Blocks, blocks);
        // Fifteen characters fill bytes 68 to 82, with the zero at 83.
        form.Commit(u"eForsTOCntK", TValue::Text("123456789012345"));
        QCOMPARE(m.model.Blocks[4][83], '\0');
    }

    void tankFileRoundTripAndLoad() {
        Tank from(kCar, 3);
        // The direction flag is set to 1 so it shows up in the file.
        from.SetU8(3, 6, 1);
        from.SetU8(3, 1, 1); // the finished box would show any other non-zero byte as 1
        from.model.LoadSettingsBlocks();
        const QByteArray bytes = SettingFileBytes(TankFile(), from.model.Blocks);
        // 245 = 37 bytes of block 2 + 4 bytes of block 3's head + 68 litre bytes + 136 reading
        // bytes.
        QCOMPARE(bytes.size(), 245);
        QCOMPARE(bytes.left(37), from.model.Blocks[2].left(37));
        // After block 3's first two bytes come the point count 3 and the direction flag 1 set
        // above.
        QCOMPARE(bytes.mid(37, 4), from.model.Blocks[3].left(2) + QByteArray::fromHex("0301"));
        // All 68 litre bytes from byte 8 follow, not only the three points in use.
        QCOMPARE(bytes.mid(41, 68), from.model.Blocks[3].mid(8, 68));
        // The 68 readings take 136 bytes from byte 144.
        QCOMPARE(bytes.mid(109), from.model.Blocks[3].mid(144, 136));
        const QString path = m_dir.filePath("tank.ordvo");
        SaveSettingFile(TankFile(), from.model.Blocks, path);
        QCOMPARE(Read(path), bytes);

        // Into another image through the open editor: exactly those bytes move, and the page shows them.
        TEditorModel to(kCar, 0, 0, 9);
        TEditSession session(to.model, TEditKind::Settings);
        TSettingsForm form(session);
        const auto before = to.model.Blocks;
        // Loading through the open form also refreshes the page.
        LoadSettingFile(TankFile(), form, path);
        // Extracting the file's layout from the target yields the saved bytes again.
        QCOMPARE(SettingFileBytes(TankFile(), to.model.Blocks), bytes);
        // Counts the differing bytes across blocks 0 to 13. The total must not exceed the 245
        // bytes of the file.
        int moved = 0;
        for (int k = 0; k < 14; ++k)
            for (qsizetype i = 0; i < before[size_t(k)].size(); ++i)
                if (before[size_t(k)][i] != to.model.Blocks[size_t(k)][i]) ++moved;
        QVERIFY(moved <= 245);
        // These blocks lie outside the tank file and must stay byte for byte as they were.
        for (int k : {0, 1, 4, 5, 6, 7, 8, 9, 10, 13})
            QVERIFY2(to.model.Blocks[size_t(k)] == before[size_t(k)], qPrintable(QString::number(k)));
        QCOMPARE(ControlOf(form, "sgTarir").state.rows.first(), QStringList({"1", "10", "200"}));
        QCOMPARE(int(to.model.Blocks[3][6]), 1);
    }

    void failedLoadsChangeNothing() {
        TEditorModel m(kCar, 0, 0, 5);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        const auto blocks = m.model.Blocks;
        const QString tooLong = m_dir.filePath("long.ordvt");
        // 126 bytes is one more than the 125-byte maintenance file.
        Write(tooLong, QByteArray(126, 'x'));
        try {
            LoadSettingFile(MaintenanceFile(), form, tooLong);
            QFAIL("loaded");
        } catch (const Error& e) {
            // The error message must name the file's size of 126.
            QVERIFY2(e.message().contains(QLatin1String("126")), qPrintable(e.message()));
        }
        // A missing file also throws, and neither failure changes the blocks.
        QVERIFY_THROWS_EXCEPTION(Error, LoadSettingFile(TankFile(), form, m_dir.filePath("missing.ordvo")));
        QCOMPARE(m.model.Blocks, blocks);

        // A shorter file fills only what its bytes reach.
        const QString shortFile = m_dir.filePath("short.ordvt");
        Write(shortFile, QByteArray::fromHex("0102"));
        LoadSettingFile(MaintenanceFile(), form, shortFile);
        // Only bytes 0 and 1 of block 4 take the file's bytes; the rest keep their values.
        QCOMPARE(m.model.Blocks[4].left(2), QByteArray::fromHex("0102"));
        QCOMPARE(m.model.Blocks[4].mid(2), blocks[4].mid(2));
        // The second byte's 2 shows in the gearbox counter.
        QCOMPARE(Shown(form, "seKPPOilCntK"), QStringLiteral("2"));
    }

    void maintenanceFileIsBlock4() {
        TEditorModel m(kTruck, 0, 0, 4);
        const QByteArray bytes = SettingFileBytes(MaintenanceFile(), m.model.Blocks);
        // The maintenance file is exactly the first 125 bytes of block 4.
        QCOMPARE(bytes, m.model.Blocks[4].left(125));
        TBlocks other = TEditorModel(kCar, 0, 0, 8).model.Blocks;
        // Applying the bytes to another car's blocks writes them back into block 4's first 125
        // bytes.
        ApplySettingFile(MaintenanceFile(), other, bytes);
        QCOMPARE(other[4].left(125), bytes);
    }
};

QTEST_GUILESS_MAIN(TestTankPages)
#include "test_tank_pages.moc"
