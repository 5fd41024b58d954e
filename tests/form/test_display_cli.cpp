// tripconf-cli fields and edit on the display pages: the "display" object, the hot-menu grids, and the
// display names of edit --set changing exactly their bytes or refusing with nothing written.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "model/settings_file.h"
#include "support/cli_run.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::test;

namespace {

// Invalid or non-object output gives an empty object, so the lookups below then fail as
// comparisons instead of crashing.
QJsonObject Parse(const QByteArray& out) {
    return QJsonDocument::fromJson(out).object();
}

// Converts a JSON array to ints; any entry that is not a number becomes 0.
QList<int> Ints(const QJsonArray& a) {
    QList<int> v;
    for (const QJsonValue& x : a)
        v << x.toInt();
    return v;
}

} // namespace

class TestDisplayCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    TEditorModel m{kCar, 1, 0, 3};

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A car whose display bytes the tests name.
    QString CarFile() {
        m.Fill(9, 0);
        // 12 + 4 * 2 + 3 = 23: the x4 fields start at byte 12 with four per screen, so this is the
        // byte 23 that the edit test sees change.
        m.SetU8(9, 12 + 4 * 2 + 3, 13);   // x4 screen 2 field 3: engine speed
        // 0xF800 sets only the top five bits, so fields reports day colour 5 as 31, 0, 0.
        m.SetU16(9, 248 + 2 * 5, 0xF800); // day colour 5: red
        // Night roles start 32 bytes into the night scheme at 304, and role 4 reads back as Frame
        // = 11.
        m.SetU8(9, 304 + 32 + 4, 11);     // night frame: colour 11
        // Bytes 144 and 148 hold 5 and 7 with a zero word between them. Loading compacts the list,
        // so fields reports 5, 7 and then zeros.
        for (int i : {0, 2})              // Average: 5, 0, 7 -> 5, 7
            m.SetU16(9, 144 + 2 * i, uint16_t(i == 0 ? 5 : 7));
        const QString file = path("car.ordvp");
        // The file is written again on every call, so each test starts from the same bytes.
        WriteSettingsFile(file, kCar, m.model.Image);
        return file;
    }

    QByteArray Block9(const QString& file) {
        const QByteArray image = ReadSettingsFile(file).Image;
        // 424 bytes from the start of block 9, so offsets in the edit test are counted from the
        // block start.
        return image.mid(m.ImagePos(9, 0), 424);
    }

  private slots:
    // Every file goes into this directory, so an invalid temporary directory stops the run here.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fieldsPrintsTheDisplayObject() {
        // --lang en makes the captions English, which is why the Average caption and items are
        // compared with English strings.
        const TCliRun r = RunCli({"fields", CarFile(), "--lang", "en"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject o = Parse(r.out);
        const QJsonObject d = o["display"].toObject();
        const QJsonArray x4 = d["x4"].toArray();
        QCOMPARE(x4.size(), 6);
        // Screen 2 of the six x4 screens shows the engine speed that CarFile set at field 3.
        QCOMPARE(Ints(x4[2].toArray()), QList<int>({0, 0, 0, 13}));
        QCOMPARE(d["x9"].toArray().size(), 3);
        QCOMPARE(d["x9"].toArray()[0].toArray().size(), 9);
        QCOMPARE(d["graph"].toArray().size(), 8);
        QCOMPARE(d["x1"].toArray().size(), 1);
        QCOMPARE(d["infoPanel"].toArray().size(), 4);
        const QJsonObject day = d["day"].toObject();
        QCOMPARE(day["palette"].toArray().size(), 16);
        // 0xF800 splits into red 31, green 0 and blue 0 on the five-bit scale.
        QCOMPARE(Ints(day["palette"].toArray()[5].toArray()), QList<int>({31, 0, 0}));
        QCOMPARE(day["roles"].toObject().size(), 24);
        QCOMPARE(d["night"].toObject()["roles"].toObject()["Frame"].toInt(), 11);

        const QJsonObject aver = o["controls"].toObject()["sghmAver"].toObject();
        // Compaction moves the 5 and 7 stored at rows 0 and 2 to rows 0 and 1.
        QCOMPARE(Ints(aver["value"].toArray()), QList<int>({5, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(aver["items"].toArray().size(), 10);
        QCOMPARE(aver["items"].toArray()[1].toString(), QStringLiteral("% for inject."));
        // A zero row has an empty item caption.
        QCOMPARE(aver["items"].toArray()[2].toString(), QString());
        QCOMPARE(aver["caption"].toString(), QStringLiteral("Average"));
    }

    void editByDisplayNames() {
        const QString in = CarFile();
        const QString out = path("edited.ordvp");
        // Five sets in one run: an x4 field, night colour 5, the day BottomPanel role, Average row
        // 4, and the whole Params list.
        const TCliRun r = RunCli({"edit", in, "--set", "x4.2.3=12", "--set", "night.palette.5=0,1,0", "--set",
                                  "day.role.BottomPanel=9", "--set", "sghmAver.4=VirtLockMenu", "--set",
                                  "sghmParams=0,3,0,4", "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QByteArray before = Block9(in), after = Block9(out);
        QStringList changed;
        // Collects every byte that differs across the 424-byte block.
        for (int i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) changed << QString::number(i);
        // Average loads compacted as 5, 7 and takes 1 in row 4, which compacts to row 2.
        QCOMPARE(changed, QStringList({"23", "124", "126", "146", "148", "303", "314"}));
        QCOMPARE(uint8_t(after[23]), uint8_t(12));
        // Night colour 5 sits at 304 + 2 * 5 = 314. Its packed value 0x0060 has high byte 0, which
        // matches the zero already at 315, so only byte 314 changes.
        QCOMPARE(le::u16(after, 304 + 10), uint16_t(0x0060));
        // The day BottomPanel role is role byte 55 of the day scheme at 248, so block byte 303.
        QCOMPARE(uint8_t(after[248 + 55]), uint8_t(9));
        // Average goes from 5, 0, 7 to 5, 7, 1: byte 146 changes from 0 to 7 and byte 148 from 7
        // to 1.
        QCOMPARE(le::u16(after, 144 + 2), uint16_t(7));
        QCOMPARE(le::u16(after, 144 + 4), uint16_t(1));
        // sghmParams=0,3,0,4 compacts to 3, 4, so only rows 0 and 1, at bytes 124 and 126, change.
        QCOMPARE(le::u16(after, 124), uint16_t(3));
        QCOMPARE(le::u16(after, 126), uint16_t(4));
    }

    void refusedNamesWriteNothing_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("message");
        // Each row pairs one --set value with a fragment of the expected error. With exit code 1,
        // no output file may appear.
        QTest::newRow("code not offered") << "x4.0.0=250"
                                          << "does not offer 250";
        QTest::newRow("no such field") << "x7.0.7=12"
                                       << "x7 fields are 0 to 6";
        QTest::newRow("hidden page") << "x3.0.0=12"
                                     << "tsParams3 is hidden";
        QTest::newRow("red 32") << "day.palette.1=32,0,0"
                                << "seR";
        QTest::newRow("role index 16") << "night.role.Frame=16"
                                       << "seDigit";
        QTest::newRow("unknown role") << "day.role.Nothing=1"
                                      << "no colour role";
        QTest::newRow("unknown menu key") << "sghmAver.0=NoSuchMenu"
                                          << "menu-item code or key";
        QTest::newRow("hot-menu row 10") << "sghmAver.10=1"
                                         << "rows are 0 to 9";
    }
    void refusedNamesWriteNothing() {
        QFETCH(QString, set);
        QFETCH(QString, message);
        const QString out = path("refused.ordvp");
        // Removes any file left by an earlier row, so the last check tests only this run.
        QFile::remove(out);
        const TCliRun r = RunCli({"edit", CarFile(), "--set", set, "-o", out});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
        QVERIFY(!QFile::exists(out));
    }

    void helpNamesTheDisplayNames() {
        const TCliRun r = RunCli({"help"});
        // The usage text is accepted on either output stream.
        QVERIFY(r.outText().contains(QLatin1String("day|night.palette.N=R,G,B")) ||
                r.errText().contains(QLatin1String("day|night.palette.N=R,G,B")));
    }
};

QTEST_GUILESS_MAIN(TestDisplayCli)
#include "test_display_cli.moc"
