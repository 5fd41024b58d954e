/*
 * Tests the settings file, which is a 2-byte little-endian model code followed by the image XORed
 * with a table that restarts every 4096 bytes. It covers round trips through WriteSettingsFile,
 * ReadSettingsFile and a TMK load and save, and files shorter than the code. It also covers files
 * that are too large, missing or not files, whose failed load leaves the model as it was. Saves
 * that fail part-way or go into a missing folder must throw Error naming the path, and an
 * interrupted save must leave the old file untouched.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "common/bytes.h"
#include "common/errors.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/fake_model_dialogs.h"
#include "support/settings_image.h"

using namespace tc;
using namespace tc::test;

namespace {

// The same seed always gives the same bytes, so a failing row can be rerun exactly.
QByteArray RandomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray b(n, '\0');
    for (auto& c : b)
        c = char(rng.bounded(256));
    return b;
}

// Lowers the file size limit so a write fails part-way, as on a full disk.
class FileSizeLimit {
  public:
    // Saves the old limit and SIGXFSZ handler, then ignores the signal so that a write past the
    // limit fails with an error instead of ending the process. Only the soft limit is lowered. The
    // destructor puts both back, so the limit holds only within the object's scope.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_old;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void roundTrip_data() {
        QTest::addColumn<int>("size");
        // Sizes at and around the 4096-byte scrambling period, one byte below the 68-byte header,
        // and the two device image sizes.
        for (int n : {0, 1, 67, 4095, 4096, 4097, 8128, 32704})
            QTest::addRow("%d bytes", n) << n;
    }
    void roundTrip() {
        QFETCH(int, size);
        // Seeded with size + 1, so each row gets its own bytes.
        const QByteArray image = RandomBytes(size, quint32(size) + 1);
        const QString file = path("round.ordvp");
        WriteSettingsFile(file, 0xBEEF, image);
        const QByteArray bytes = tc::test::ReadRaw(file);
        // The file is the image plus 2 bytes of model code.
        QCOMPARE(bytes.size(), size + 2);
        QCOMPARE(le::u16(bytes, 0), uint16_t(0xBEEF)); // plain, little-endian
        const TSettingsFileContents back = ReadSettingsFile(file);
        QCOMPARE(back.ModelCode, uint16_t(0xBEEF));
        QCOMPARE(back.Image, image);

        // Through the model: load, save again, same file.
        TMK m;
        // Loading and saving through the model must reproduce the file byte for byte.
        LoadModelFromFile(m, file);
        QCOMPARE(m.Image, image);
        SaveModelToFile(m, path("again.ordvp"));
        QCOMPARE(tc::test::ReadRaw(path("again.ordvp")), bytes);
    }

    void scramblingRestartsEvery4096Bytes() {
        const QByteArray zeros(3 * 4096 + 10, '\0');
        const QByteArray file = EncodeSettingsFile(7, zeros);
        // The first image byte is zero, so it comes out as the table's byte 0.
        QCOMPARE(uint8_t(file[2]), ScrambleByte(0));
        // Byte 4096 uses the same table byte as byte 0.
        QCOMPARE(ScrambleByte(4096), ScrambleByte(0));
        for (int i = 0; i < zeros.size(); ++i)
            QCOMPARE(uint8_t(file[2 + i]), ScrambleByte(i % 4096));
        // The table really scrambles: a zero image does not come out as zeros, nor as one repeated byte.
        QVERIFY(file.mid(2, 4096).count(file[2]) < 100);
        // XOR, so any byte comes back.
        const QByteArray ones(5000, char(0xFF));
        const QByteArray f2 = EncodeSettingsFile(7, ones);
        // Positions on both sides of 4096, plus the last byte of a 5000-byte image.
        for (int i : {0, 1, 4095, 4096, 4999})
            QCOMPARE(uint8_t(f2[2 + i]), uint8_t(0xFF ^ ScrambleByte(i)));
    }

    void shortFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("modelCode");
        // Two bytes read as a little-endian code, so 01 0B gives 0x0B01 with an empty image. One
        // byte gives its value as the code, and no bytes give code 0.
        QTest::newRow("2 bytes") << QByteArray("\x01\x0B", 2) << 0x0B01;
        QTest::newRow("1 byte") << QByteArray("\x05", 1) << 5;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void shortFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, modelCode);
        const QString file = path("short.ordvp");
        QVERIFY(tc::test::WriteRaw(file, bytes));
        TFakeModelDialogs dialogs;
        // The fakes write into blocks, so any copy into the image would show.
        dialogs.editor = [](TMK& model) {
            model.Blocks[1].fill('e');
            return true;
        };
        dialogs.journals = [](TMK& model) {
            model.Blocks[12].fill('j');
            return true;
        };
        TMK m;
        m.SetDialogs(&dialogs);
        // The model holds a full image with loaded blocks beforehand, so the test can see that the
        // short file leaves the blocks alone.
        m.Image = MakeImage(8128, StandardLayout());
        m.LoadSettingsBlocks();
        const auto blocks = m.Blocks;
        LoadModelFromFile(m, file);
        QCOMPARE(m.ModelCode, uint16_t(modelCode));
        QVERIFY(m.Image.isEmpty());
        // The load empties the image but does not reload the blocks.
        QCOMPARE(m.Blocks, blocks);
        // Everything the program can do next copies nothing and keeps the image empty.
        m.ModelCode = 1;
        QVERIFY(m.EditSettings());
        m.ViewJournals();
        m.ViewOscilloscope();
        m.StoreSettingsBlocks();
        m.LoadOscilloscopeRecords();
        QVERIFY(m.Image.isEmpty());
        SaveModelToFile(m, path("short-again.ordvp"));
        QCOMPARE(tc::test::ReadRaw(path("short-again.ordvp")), QByteArray("\x01\x00", 2));
    }

    // A loaded image replaces the old one wholly, even when the old one is longer.
    void shorterImageLeavesNothingBehind() {
        const QString file = path("small.ordvp");
        WriteSettingsFile(file, 1, QByteArray(100, 'a'));
        TMK m;
        m.Image = MakeImage(32704, StandardLayout());
        LoadModelFromFile(m, file);
        QCOMPARE(m.Image, QByteArray(100, 'a'));
    }

    void failedLoadKeepsTheModel_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("no-such-file.ordvp");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("too large") << QStringLiteral("huge.ordvp");
    }
    void failedLoadKeepsTheModel() {
        QFETCH(QString, name);
        QDir(m_dir.path()).mkpath(QStringLiteral("folder"));
        // One byte over the limit: 2 code bytes plus MaxImageSize + 1 image bytes.
        QVERIFY(tc::test::WriteRaw(path("huge.ordvp"), QByteArray(MaxImageSize + 3, 'h')));
        TMK m;
        m.ModelCode = 0x0A01;
        m.Image = MakeImage(8128, StandardLayout());
        m.LoadSettingsBlocks();
        const QByteArray image = m.Image;
        const auto blocks = m.Blocks;
        try {
            LoadModelFromFile(m, m_dir.filePath(name));
            QFAIL("the load should fail");
        } catch (const Error& e) {
            // The error message must name the file.
            QVERIFY2(e.message().contains(m_dir.filePath(name)), qPrintable(e.message()));
        }
        QCOMPARE(m.ModelCode, uint16_t(0x0A01));
        QCOMPARE(m.Image, image);
        QCOMPARE(m.Blocks, blocks);
    }

    void largestAcceptedImage() {
        const QString file = path("largest.ordvp");
        // MaxImageSize + 2 bytes is the largest file accepted; everything after the code becomes
        // the image.
        QVERIFY(tc::test::WriteRaw(file, QByteArray(MaxImageSize + 2, 'x')));
        QCOMPARE(ReadSettingsFile(file).Image.size(), MaxImageSize);
    }

    void interruptedSaveKeepsTheOldFile() {
        const QString file = path("keep.ordvp");
        WriteSettingsFile(file, 3, QByteArray(500, 'o'));
        const QByteArray old = tc::test::ReadRaw(file);
        {
            // A 4096-byte limit against a 32706-byte file makes the write fail. The inner scope
            // lifts the limit before the old file is read back.
            FileSizeLimit limit(4096);
            QVERIFY_THROWS_EXCEPTION(Error, WriteSettingsFile(file, 4, RandomBytes(32704, 9)));
        }
        QCOMPARE(tc::test::ReadRaw(file), old);
        // No temporary file is left behind.
        const QStringList left =
            QDir(m_dir.path()).entryList({QStringLiteral("keep*")}, QDir::Files | QDir::Hidden);
        // The listing includes hidden files, so a dotted temporary name left behind would be
        // caught.
        QCOMPARE(left, QStringList{QStringLiteral("keep.ordvp")});
    }

    void saveIntoMissingFolderFails() {
        try {
            // The folder "nowhere" is never created, so the write cannot open its file.
            WriteSettingsFile(path("nowhere/x.ordvp"), 1, QByteArray(10, 'z'));
            QFAIL("the save should fail");
        } catch (const Error& e) {
            QVERIFY(e.message().contains(QStringLiteral("nowhere/x.ordvp")));
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
