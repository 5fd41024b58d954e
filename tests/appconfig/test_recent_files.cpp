/*
 * Checks the recent-files list kept by TRecentFiles: how entries are ordered and capped, how
 * repeats are handled and removed, and how the list goes to and from a settings file through
 * TAppSettings. The settings tests first write raw bytes with test::WriteRaw. They then open
 * TAppSettings on that file, Load or Save the list, and Commit. Last, they read the raw bytes back
 * to see exactly what is stored. Every path lives in the one temporary directory owned by the test
 * object.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "appconfig/app_settings.h"
#include "appconfig/recent_files.h"
#include "support/bytes_compare.h"

using namespace tc;

class TestRecentFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Builds the path of a numbered file in the temporary directory, so File(3) ends in
    // "f3.ordvp". The tests only use these paths and never create the files.
    QString File(int n) const { return m_dir.filePath(QStringLiteral("f%1.ordvp").arg(n)); }

  private slots:
    void newestFirstWithoutRepeatsAndAtMostEight() {
        TRecentFiles recent;
        // Ten adds against the cap. The checks expect File(10) first and File(3) last, so the
        // oldest two, File(1) and File(2), have dropped off the end.
        for (int n = 1; n <= 10; ++n)
            recent.Add(File(n));
        QCOMPARE(recent.Files().size(), TRecentFiles::MaxCount);
        QCOMPARE(recent.Files().first(), File(10));
        QCOMPARE(recent.Files().last(), File(3));
        // The same file under another spelling moves to the top instead of coming twice.
        recent.Add(m_dir.path() + "/sub/../f5.ordvp");
        QCOMPARE(recent.Files().size(), TRecentFiles::MaxCount);
        QCOMPARE(recent.Files().first(), File(5));
        QCOMPARE(recent.Files().count(File(5)), 1);
        // Remove reports whether it removed something: true the first time, false once File(5) is
        // gone. The size then drops by exactly one.
        QVERIFY(recent.Remove(File(5)));
        QVERIFY(!recent.Remove(File(5)));
        QCOMPARE(recent.Files().size(), TRecentFiles::MaxCount - 1);
    }

    // Names with Cyrillic, commas and blanks come back as written; keys the list no longer fills go, and
    // so does the section once the list is empty.
    void keptInTheSettingsFile() {
        const QString ini = m_dir.filePath("recent.ini");
        const QString odd = m_dir.filePath(QString::fromUtf8("Настройки, копия/авто 1.ordvp"));
        // An unrelated [Common] section is written first, so the final byte comparison can show
        // that saving the list leaves other sections alone.
        QVERIFY(test::WriteRaw(ini, "[Common]\nAuto=1\n"));
        {
            TAppSettings settings(ini);
            TRecentFiles recent;
            for (int n = 1; n <= 3; ++n)
                recent.Add(File(n));
            recent.Add(odd);
            recent.Save(settings);
            settings.Commit();
        }
        {
            TAppSettings settings(ini);
            TRecentFiles recent;
            recent.Load(settings);
            // Load returns the list newest first: odd was added last, so it leads, followed by
            // File(3), File(2) and File(1).
            QCOMPARE(recent.Files(), QStringList({odd, File(3), File(2), File(1)}));
            recent.Remove(File(2));
            recent.Save(settings);
            settings.Commit();
        }
        // After one of four entries is removed, three keys remain. The stale fourth key must
        // disappear from the file rather than keep its old value.
        QVERIFY(!test::ReadRaw(ini).contains("File4"));
        {
            TAppSettings settings(ini);
            TRecentFiles recent;
            recent.Load(settings);
            QCOMPARE(recent.Files(), QStringList({odd, File(3), File(1)}));
            recent.Clear();
            recent.Save(settings);
            settings.Commit();
        }
        // Clearing and saving removes the whole section, so the file is byte for byte what was
        // written at the start.
        QCOMPARE(test::ReadRaw(ini), QByteArray("[Common]\nAuto=1\n"));
    }

    // A hand-edited section: empty values and repeats are skipped, keys beyond File8 are not read.
    void handEditedSection() {
        const QString ini = m_dir.filePath("edited.ini");
        // File1 and File3 hold the same path, File2 is empty, and File9 lies beyond the keys that
        // are read. Only File(1) and File(4) should load, in key order.
        QByteArray text = "[RecentFiles]\nFile1=" + File(1).toUtf8() + "\nFile2=\nFile3=" + File(1).toUtf8() +
                          "\nFile4=" + File(4).toUtf8() + "\nFile9=" + File(9).toUtf8() + "\n";
        QVERIFY(test::WriteRaw(ini, text));
        TAppSettings settings(ini);
        TRecentFiles recent;
        recent.Load(settings);
        QCOMPARE(recent.Files(), QStringList({File(1), File(4)}));
    }
};

QTEST_APPLESS_MAIN(TestRecentFiles)
#include "test_recent_files.moc"
