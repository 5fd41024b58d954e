/*
 * Tests TAppSettings against real ini files in one temporary folder: creating a file on first use,
 * how values are written and read back, skipping a write when nothing changed, tolerating hand
 * edits and malformed lines, placement rules for windows, and keeping a failed write from damaging
 * the file. Also covers AppSettingsPathFor, which decides whether the settings sit beside the
 * program or in the per-user config folder. Each test uses its own file name, since the settings
 * layer caches files by name.
 */
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "appconfig/app_settings.h"
#include "common/errors.h"
#include "support/bytes_compare.h"

using namespace tc;
using tc::test::WriteRaw;

namespace {
// Unlike ReadRaw, tells a missing file from an empty one.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

// m_dir lives as long as the test object, so all test functions share one temporary folder and
// Path builds distinct names inside it.
class TestAppSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString Path(const char* name) { return m_dir.filePath(QString::fromLatin1(name)); }

  private slots:
    void firstRunCreatesFileAndYieldsDefaults() {
        QString path = Path("first/tripconf.ini");
        {
            TAppSettings ini(path);
            // Constructing the object alone creates the file, along with its missing "first"
            // folder, holding just a space and a newline; every read then returns its fallback.
            QCOMPARE(ReadAll(path), QByteArray(" \n"));
            QCOMPARE(ini.ReadBool("Common", "Auto", true), true);
            QCOMPARE(ini.ReadBool("Common", "EnglishVersion", false), false);
            QCOMPARE(ini.ReadInteger("RS232", "Port", 7), 7);
            QCOMPARE(ini.ReadString("RS232", "Device", "none"), QString("none"));
        }
        // Reading alone leaves the new file as it was created.
        QCOMPARE(ReadAll(path), QByteArray(" \n"));
    }

    void writtenFileKeepsTheValueForms() {
        QString path = Path("forms.ini");
        {
            TAppSettings ini(path);
            ini.WriteInteger("RS232", "Port", 3);
            ini.WriteBool("Common", "Auto", false);
            ini.WriteBool("Common", "EnglishVersion", true);
            // There is no Commit call here, so the checks below show that destroying the object
            // writes the pending values.
            ini.WriteWindowPlacement("MainWindow", {0, 120, -40, 826, 456});
        }
        QByteArray text = ReadAll(path);
        // Placement keys come out in alphabetical order (Height, Left, State, Top, Width), not in
        // the order of the struct's fields.
        for (const char* line : {"[RS232]\nPort=3\n", "[Common]\nAuto=0\nEnglishVersion=1\n",
                                 "[MainWindow]\nHeight=456\nLeft=120\nState=0\nTop=-40\nWidth=826\n"})
            QVERIFY2(text.contains(line), text.constData());
        // Booleans must be stored as 0 and 1 rather than true and false, and no General section
        // may appear.
        QVERIFY2(!text.contains("true") && !text.contains("false") && !text.contains("General"),
                 text.constData());

        TAppSettings again(path);
        QCOMPARE(again.ReadInteger("RS232", "Port", 0), 3);
        QCOMPARE(again.ReadBool("Common", "Auto", true), false);
        QCOMPARE(again.ReadBool("Common", "EnglishVersion", false), true);
    }

    // Writing the values the file already holds leaves the file alone: each write waits for the disk,
    // and the program writes its settings as it closes.
    void unchangedFileIsNotWrittenAgain() {
        QString path = Path("unchanged.ini");
        {
            TAppSettings ini(path);
            ini.WriteInteger("RS232", "Port", 3);
            ini.WriteBool("Common", "Auto", false);
        }
        // The file is backdated to a fixed old time so that any rewrite would show up as a changed
        // modification time.
        const QDateTime old = QDateTime::fromString("2001-02-03T04:05:06", Qt::ISODate);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const QByteArray before = ReadAll(path);
        {
            TAppSettings ini(path);
            ini.WriteInteger("RS232", "Port", 3);
            ini.WriteBool("Common", "Auto", false);
            ini.Commit();
        }
        // The same values plus Commit must leave the modification time untouched.
        QCOMPARE(QFileInfo(path).lastModified(), old);
        {
            TAppSettings ini(path);
            ini.WriteInteger("RS232", "Port", 4);
            ini.Commit();
        }
        QVERIFY(QFileInfo(path).lastModified() != old);
        // A real change rewrites the file, but only the changed line differs from the earlier
        // text.
        QCOMPARE(ReadAll(path), QByteArray(before).replace("Port=3", "Port=4"));
    }

    void valuesWrittenByHand_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        // Any integer other than zero reads as true, surrounding spaces are trimmed, and an empty
        // value returns the fallback.
        QTest::newRow("one") << QByteArray("1") << false << true;
        QTest::newRow("zero") << QByteArray("0") << true << false;
        QTest::newRow("any non-zero") << QByteArray("5") << false << true;
        QTest::newRow("negative") << QByteArray("-1") << false << true;
        QTest::newRow("spaces") << QByteArray(" 0 ") << true << false;
        QTest::newRow("not a number") << QByteArray("yes") << false << false;
        QTest::newRow("empty") << QByteArray("") << true << true;
    }
    void valuesWrittenByHand() {
        QFETCH(QByteArray, value);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        // A fresh file per row: the settings layer caches files by name.
        QString path = m_dir.filePath(QStringLiteral("hand-%1.ini").arg(QTest::currentDataTag()));
        // CRLF line endings, as an editor might leave them, must be read like plain newlines.
        QVERIFY(WriteRaw(path, "[Common]\r\nAuto=" + value + "\r\n"));
        TAppSettings ini(path);
        QCOMPARE(ini.ReadBool("Common", "Auto", fallback), expected);
    }

    void windowPlacementRules_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<QList<int>>("expected"); // state, left, top, width, height
        // Each row starts from the placement {0, 50, 60, 810, 417}. Keys missing from the section
        // keep those values, State=2 ignores the position and size, negative positions clamp to 0
        // and negative sizes to 100, a window that is not resizable keeps its size, and large
        // values are not limited.
        QTest::newRow("absent keys keep the current placement")
            << QByteArray("") << true << QList<int>{0, 50, 60, 810, 417};
        QTest::newRow("maximised ignores the rest")
            << QByteArray("State=2\nLeft=5\nTop=6\nWidth=7\nHeight=8\n") << true
            << QList<int>{2, 50, 60, 810, 417};
        QTest::newRow("negatives clamp") << QByteArray("State=0\nLeft=-3\nTop=-1\nWidth=-5\nHeight=-9\n")
                                         << true << QList<int>{0, 0, 0, 100, 100};
        QTest::newRow("fixed size is never read")
            << QByteArray("State=1\nLeft=300\nTop=200\nWidth=5\nHeight=6\n") << false
            << QList<int>{1, 300, 200, 810, 417};
        QTest::newRow("huge values are used as they are")
            << QByteArray("Left=99999\nTop=88888\nWidth=4000\nHeight=3000\n") << true
            << QList<int>{0, 99999, 88888, 4000, 3000};
    }
    void windowPlacementRules() {
        QFETCH(QByteArray, section);
        QFETCH(bool, resizable);
        QFETCH(QList<int>, expected);
        QString path = m_dir.filePath(QStringLiteral("placement-%1.ini").arg(QTest::currentDataTag()));
        QVERIFY(WriteRaw(path, "[MainWindow]\n" + section));
        TAppSettings ini(path);
        TWindowPlacement p = ini.ReadWindowPlacement("MainWindow", {0, 50, 60, 810, 417}, resizable);
        QCOMPARE((QList<int>{p.State, p.Left, p.Top, p.Width, p.Height}), expected);
    }

    void otherSectionsSurviveWrites() {
        QString path = Path("keep.ini");
        QVERIFY(WriteRaw(path, "[RS232]\nPort=4\nDevice=/dev/pts/7\n\n[Common]\nAuto=1\n"));
        {
            TAppSettings ini(path);
            // Writing one key in Common must keep the whole RS232 section, including the device
            // path.
            ini.WriteBool("Common", "Auto", false);
        }
        TAppSettings ini(path);
        QCOMPARE(ini.ReadInteger("RS232", "Port", 0), 4);
        QCOMPARE(ini.ReadString("RS232", "Device", ""), QString("/dev/pts/7"));
        QCOMPARE(ini.ReadBool("Common", "Auto", true), false);
    }

    // Malformed lines are left out and named; the valid keys around them are read and kept.
    void malformedLinesCostOnlyThemselves() {
        QString path = Path("malformed.ini");
        QVERIFY(WriteRaw(path, "[Common]\nAuto=0\nnonsense\n[RS232]\nPort=6\n[Main\n"));
        {
            TAppSettings ini(path);
            // "(3, 6)" refers to the third and sixth lines of the written text: "nonsense" and the
            // unclosed "[Main".
            QVERIFY2(ini.ReadProblem().contains("(3, 6)"), qPrintable(ini.ReadProblem()));
            QCOMPARE(ini.ReadBool("Common", "Auto", true), false);
            QCOMPARE(ini.ReadInteger("RS232", "Port", 0), 6);
            ini.WriteBool("Common", "EnglishVersion", true);
            ini.Commit();
        }
        TAppSettings again(path);
        // After Commit the malformed lines are gone from the file, so reading it again reports no
        // problem while the earlier keys remain.
        QVERIFY(again.ReadProblem().isEmpty());
        QCOMPARE(again.ReadInteger("RS232", "Port", 0), 6);
        QCOMPARE(again.ReadBool("Common", "EnglishVersion", false), true);
    }

    // A file that cannot be replaced is reported and left exactly as it was.
    void unwritableFileStaysWhole() {
        const QString folder = Path("readonly");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/tripconf.ini";
        QVERIFY(WriteRaw(path, "[Common]\nAuto=1\n"));
        // With the folder read-only, the file cannot be replaced; a user who may write anyway
        // cannot show this, so the test is skipped for them.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(folder).isWritable()) QSKIP("running as a user who may write anywhere");
        TAppSettings ini(path);
        ini.WriteBool("Common", "Auto", false);
        QVERIFY_THROWS_EXCEPTION(Error, ini.Commit());
        // Write permission is restored before the check so the temporary folder can still be
        // removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadAll(path), QByteArray("[Common]\nAuto=1\n"));
    }

    void locationBesideTheProgramOrInTheConfigFolder() {
        QString config = Path("config");
        // A missing program folder means nothing can sit beside the program, so the config folder
        // is used; once "bin" exists, the ini goes beside the program, and an ".exe" suffix is
        // dropped from the name.
        QCOMPARE(AppSettingsPathFor(Path("bin/tripconf"), config),
                 config + "/tripconf.ini"); // folder missing
        QVERIFY(QDir().mkpath(Path("bin")));
        QCOMPARE(AppSettingsPathFor(Path("bin/tripconf"), config), Path("bin/tripconf.ini"));
        QCOMPARE(AppSettingsPathFor(Path("bin/tripconf.exe"), config), Path("bin/tripconf.ini"));
    }

    // An installed program keeps its settings per user even where it could write beside itself (root
    // in /usr/bin, or a stale writable file there); a program run from its own folder stays portable.
    void installedProgramUsesTheConfigFolder_data() {
        // The data function sets up the disk: an install folder with a stale writable ini, a
        // portable folder, and a link named "linked" that points to the install folder.
        QVERIFY(QDir().mkpath(Path("inst")) && QDir().mkpath(Path("portable")));
        QVERIFY(WriteRaw(Path("inst/tripconf.ini"), "[Common]\nAuto=1\n"));
        QVERIFY(QFile::link(Path("inst"), Path("linked")));
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("inConfig");
        const QStringList inst{Path("inst")};
        QTest::newRow("portable folder") << Path("portable/tripconf") << inst << false;
        QTest::newRow("install folder") << Path("inst/tripconf") << inst << true;
        // A trailing slash and a path reached through the link must both match the install folder;
        // an empty list of install folders keeps the settings beside the program.
        QTest::newRow("install folder spelt with a slash")
            << Path("inst/tripconf") << QStringList{Path("inst/")} << true;
        QTest::newRow("reached through a link") << Path("linked/tripconf") << inst << true;
        QTest::newRow("same folder, not installed") << Path("inst/tripconf") << QStringList{} << false;
        // These rows depend on InstalledProgramFolders() containing /usr/bin and /usr/local/bin.
        QTest::newRow("/usr/bin") << "/usr/bin/tripconf" << InstalledProgramFolders() << true;
        QTest::newRow("/usr/local/bin") << "/usr/local/bin/tripconf" << InstalledProgramFolders() << true;
    }
    void installedProgramUsesTheConfigFolder() {
        QFETCH(QString, program);
        QFETCH(QStringList, installed);
        QFETCH(bool, inConfig);
        const QString config = Path("config");
        const QString beside = QFileInfo(program).absolutePath() + "/tripconf.ini";
        QCOMPARE(AppSettingsPathFor(program, config, installed),
                 inConfig ? config + "/tripconf.ini" : beside);
    }

    void fileThatCannotBeCreatedIsAnError() {
        QVERIFY(WriteRaw(Path("plainfile"), "x"));
        // "plainfile" is a file, so no folder can be made under it and the constructor throws
        // Error.
        QVERIFY_THROWS_EXCEPTION(Error, TAppSettings(Path("plainfile/sub/tripconf.ini")));
    }
};

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "test_app_settings.moc"
