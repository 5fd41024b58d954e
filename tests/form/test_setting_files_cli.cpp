// tripconf-cli on the tank and maintenance pages: the tare grid in fields, grid rows and plain controls in
// edit, and tank / maint export and import moving exactly their bytes between settings files.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/cli_run.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::test;

namespace {

// An unreadable file gives an empty array, so a missing file compares as zero bytes.
QByteArray Read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Image bytes that differ, by position.
QList<qsizetype> Differences(const QByteArray& a, const QByteArray& b) {
    // Only the common prefix is compared, so extra bytes in the longer image are never reported.
    QList<qsizetype> at;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) at << i;
    return at;
}

} // namespace

class TestSettingFilesCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The model is built from the seed. Block 3 byte 2 takes the number of tare points, bytes 8..9
    // take the litres 10 and 20, and bytes 144..147 take the little-endian values 200 and 500,
    // which is what fieldsShowsTheTareGrid expects in the grid.
    QString SettingsFile(const QString& name, uint16_t code, uint8_t seed, int tarePoints) {
        TEditorModel m(code, 0, 0, seed);
        m.SetU16(2, 44, 200);
        m.SetU8(3, 2, uint8_t(tarePoints));
        m.Set(3, 8, QByteArray::fromHex("0a14"));
        m.Set(3, 144, QByteArray::fromHex("c800f401"));
        const QString file = path(name);
        WriteSettingsFile(file, code, m.model.Image);
        return file;
    }

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // fields prints JSON in which controls.sgTarir carries the column headings as items and one
    // row per tare point as value.
    void fieldsShowsTheTareGrid() {
        const QString file = SettingsFile("two.ordvp", kCar, 1, 2);
        const TCliRun r = RunCli({"fields", file, "--lang", "en"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject grid =
            QJsonDocument::fromJson(r.out).object()["controls"].toObject()["sgTarir"].toObject();
        QCOMPARE(grid["items"].toArray(), QJsonArray({"#", "litres", "CU"}));
        QCOMPARE(grid["value"].toArray(),
                 QJsonArray({QJsonArray({"1", "10", "200"}), QJsonArray({"2", "20", "500"})}));

        // With zero tare points the grid still shows one blank row. Without --lang the headings
        // come out in Russian.
        const QString none = SettingsFile("none.ordvp", kCar, 1, 0);
        const TCliRun r0 = RunCli({"fields", none});
        const QJsonObject grid0 =
            QJsonDocument::fromJson(r0.out).object()["controls"].toObject()["sgTarir"].toObject();
        QCOMPARE(grid0["value"].toArray(), QJsonArray({QJsonArray({"", "", ""})}));
        QCOMPARE(grid0["items"].toArray(), QJsonArray({"#", "литры", "уе"}));
    }

    // Several --set options are applied in one run: two grid rows addressed by their 1-based
    // numbers, a radio, a date and a text field. Each is checked at its byte afterwards.
    void editReachesGridRowsAndPlainControls() {
        const QString file = SettingsFile("edit.ordvp", kCar, 2, 2);
        const QString out = path("edited.ordvp");
        const TCliRun r =
            RunCli({"edit", file, "--set", "sgTarir.2=1a2,241", "--set", "sgTarir.1=7,300", "--set",
                    "rgapVel_N=3", "--set", "deTO=31.12.04", "--set", "eForsTOCntK=Oil", "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        TMK m;
        LoadModelFromFile(m, out);
        // The test expects the text "1a2" to be stored as 12 at row 2's litres byte.
        QCOMPARE(int(uint8_t(m.Blocks[3][9])), 12);
        QCOMPARE(int(le::i16(m.Blocks[3], 146)), 241);
        QCOMPARE(int(uint8_t(m.Blocks[3][8])), 7);
        QCOMPARE(int(m.Blocks[3][6]), 1); // the first reading 300 is above 240
        QCOMPARE(int(uint8_t(m.Blocks[8][2]) >> 3), 3);
        QCOMPARE(le::u32(m.Blocks[4], 8), 1827u);
        // The text field takes four bytes at block 4 byte 68, with a NUL after "Oil".
        QCOMPARE(m.Blocks[4].mid(68, 4), QByteArray("Oil\0", 4));

        // These cases are, in order: a value too large for the byte, a row beyond the two points,
        // a row that is not a number, and a row with only one value. Each must exit 1 and write no
        // output.
        for (const QStringList& sets : {QStringList{"sgTarir.2=256,100"}, QStringList{"sgTarir.3=1,1"},
                                        QStringList{"sgTarir.x=1,1"}, QStringList{"sgTarir.1=1"}}) {
            // The output is removed first so that the existence check covers only this run.
            QFile::remove(out);
            QStringList args{"edit", file};
            for (const QString& s : sets)
                args << "--set" << s;
            const TCliRun bad = RunCli(args << "-o" << out);
            QVERIFY2(bad.exitCode == 1, qPrintable(sets.join(' ') + bad.errText()));
            QVERIFY(!QFile::exists(out));
        }
        // The out-of-range case is run again so its message can be checked.
        const TCliRun range = RunCli({"edit", file, "--set", "sgTarir.2=256,100", "-o", out});
        QVERIFY2(range.errText().contains(QLatin1String("Range check error")), qPrintable(range.errText()));
    }

    // A tank exported from one settings file and imported into another moves exactly its 245 bytes.
    void tankExportImport() {
        const QString a = SettingsFile("a.ordvp", kCar, 3, 2);
        const QString b = SettingsFile("b.ordvp", kCar, 4, 0);
        const QString tank = path("a.ordvo");
        QCOMPARE(RunCli({"tank", "export", a, tank}).exitCode, 0);
        // The exported tank file must be exactly 245 bytes.
        QCOMPARE(Read(tank).size(), 245);
        const QString out = path("b-with-a.ordvp");
        const TCliRun r = RunCli({"tank", "import", b, tank, "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());

        const QString back = path("back.ordvo");
        QCOMPARE(RunCli({"tank", "export", out, back}).exitCode, 0);
        // Exporting again from the file that was imported into must give the same tank file, byte
        // for byte.
        QCOMPARE(Read(back), Read(tank));
        // Nothing else moved: the images differ from b's only inside the tank bytes, and in all of them
        // where a and b differ.
        const QByteArray before = ReadSettingsFile(b).Image, after = ReadSettingsFile(out).Image;
        // This model serves only to map a block and offset to a position in the image.
        TEditorModel layout(kCar, 0);
        QSet<qsizetype> tankPositions;
        // The five ranges hold 37 + 3 + 1 + 68 + 136 = 245 bytes. The size check below also proves
        // that no two ranges map to the same image position.
        for (auto [block, from, count] :
             {std::tuple{2, 0, 37}, {3, 0, 3}, {3, 6, 1}, {3, 8, 68}, {3, 144, 136}})
            for (int i = 0; i < count; ++i)
                tankPositions << layout.ImagePos(block, from + i);
        QCOMPARE(tankPositions.size(), 245);
        const QByteArray source = ReadSettingsFile(a).Image;
        // Every byte that changed lies inside the tank, and every tank byte now equals a's.
        for (qsizetype i : Differences(before, after))
            QVERIFY2(tankPositions.contains(i), qPrintable(QString::number(i)));
        for (qsizetype i : tankPositions)
            QCOMPARE(after[i], source[i]);
    }

    void maintenanceExportImportAndRefusals() {
        const QString a = SettingsFile("ma.ordvp", kTruck, 5, 1);
        const QString b = SettingsFile("mb.ordvp", kTruck, 6, 1);
        const QString file = path("a.ordvt");
        QCOMPARE(RunCli({"maint", "export", a, file}).exitCode, 0);
        // The maintenance export is the 125 bytes at block 4 offset 0.
        QCOMPARE(Read(file).size(), 125);
        const QString out = path("mb-with-a.ordvp");
        QCOMPARE(RunCli({"maint", "import", b, file, "-o", out}).exitCode, 0);
        TEditorModel layout(kTruck, 0);
        const QByteArray after = ReadSettingsFile(out).Image, source = ReadSettingsFile(a).Image;
        // The maintenance bytes of the result must equal a's, and no more than 125 bytes may
        // differ from b.
        QCOMPARE(after.mid(layout.ImagePos(4, 0), 125), source.mid(layout.ImagePos(4, 0), 125));
        QCOMPARE(Differences(ReadSettingsFile(b).Image, after).size() <= 125, true);

        // A file longer than its layout is not such a file; nothing is written.
        const QString tooLong = path("long.ordvt");
        // A 126-byte file is one byte over the layout. The error must name that length, and no
        // output file may appear.
        QFile f(tooLong);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(126, '\1'));
        f.close();
        const QString refused = path("refused.ordvp");
        const TCliRun r = RunCli({"maint", "import", b, tooLong, "-o", refused});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.errText().contains(QLatin1String("126")), qPrintable(r.errText()));
        QVERIFY(!QFile::exists(refused));
        // An unknown tank subcommand exits 2, which keeps it apart from exit 1 for refused data.
        QCOMPARE(RunCli({"tank", "rename", a, file}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestSettingFilesCli)
#include "test_setting_files_cli.moc"
