/*
 * Runs the command-line tool through RunCli on files in one temporary folder and checks its exit
 * code, stdout, stderr and the files it writes. Round trips show that import-image wraps a raw
 * image and a model code into exactly the bytes EncodeSettingsFile gives, and that export-image
 * takes the image back out. info must print a JSON object with fixed keys in a fixed order, even
 * for truncated, inconsistent or random files. Bad arguments must fail with a message on stderr,
 * nothing on stdout and no output file. Every test shares m_dir, so a file left by one row is
 * still there for the next.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "catalogues/device_caps.h"
#include "common/bytes.h"
#include "model/settings_file.h"
#include "support/bytes_compare.h"
#include "support/cli_run.h"
#include "support/env.h"
#include "support/settings_image.h"

using namespace tc;
using namespace tc::test;

class TestCliImage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void importThenExportReproducesTheImage_data() {
        QTest::addColumn<int>("size");
        // Sizes run from an empty image up to 32704 bytes, so the round trip is also checked on
        // images too short to hold a 68-byte header.
        for (int n : {0, 1, 8128, 32704})
            QTest::addRow("%d bytes", n) << n;
    }
    void importThenExportReproducesTheImage() {
        QFETCH(int, size);
        // 13 and 2 are the block count and hardware variant, as infoReportsTheHeader confirms
        // through info's output.
        const QByteArray image = MakeImage(size, StandardLayout(), 13, 2, uint8_t(size));
        QVERIFY(tc::test::WriteRaw(path("in.bin"), image));
        tc::test::TCliRun imp =
            tc::test::RunCli({"import-image", path("in.bin"), "--model", "0x0B01", path("x.ordvp")});
        QVERIFY2(imp.exitCode == 0, imp.err.constData());
        // The settings file must match byte for byte, not just decode back to the same image.
        QCOMPARE(tc::test::ReadRaw(path("x.ordvp")), EncodeSettingsFile(0x0B01, image));
        tc::test::TCliRun exp = tc::test::RunCli({"export-image", path("x.ordvp"), path("out.bin")});
        QVERIFY2(exp.exitCode == 0, exp.err.constData());
        QCOMPARE(tc::test::ReadRaw(path("out.bin")), image);
    }

    void infoReportsTheHeader() {
        TLayout layout = StandardLayout();
        QByteArray image = MakeImage(8128, layout, 13, 2);
        // Subtracting 32 from a block's address gives its position in the image. The 16-bit
        // little-endian word 4 bytes into block 10 is what info must report as protocolIndex, here
        // 17.
        le::setU16(image, layout[10].Address - 32 + 4, 17);
        QVERIFY(tc::test::WriteRaw(path("info.ordvp"), EncodeSettingsFile(0x0B01, image)));
        tc::test::TCliRun r = tc::test::RunCli({"info", path("info.ordvp")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QJsonParseError perr;
        const QJsonObject o = QJsonDocument::fromJson(r.out, &perr).object();
        QVERIFY2(perr.error == QJsonParseError::NoError, qPrintable(perr.errorString()));

        // The keys in their documented order.
        const QStringList order = {"modelCode",     "modelName", "imageSize", "blockCount", "hardwareVariant",
                                   "protocolIndex", "blocks",    "plausible", "reasons"};
        // QJsonObject keeps its keys sorted, so the order can only be checked in the raw text.
        // Each key must be found at or after the position where the previous key matched.
        qsizetype at = 0;
        for (const QString& key : order) {
            const qsizetype next = r.out.indexOf(('"' + key + '"').toUtf8(), at);
            QVERIFY2(next >= 0, qPrintable(key));
            at = next;
        }
        // Together with the loop, this rules out any key beyond the nine listed.
        QCOMPARE(o.keys().size(), order.size());

        QCOMPARE(o["modelCode"].toInt(), 0x0B01);
        QCOMPARE(o["modelName"].toString(), DeviceCapsFor(0x0B01, 2).ModelName);
        QCOMPARE(o["imageSize"].toInt(), 8128);
        QCOMPARE(o["blockCount"].toInt(), 13);
        QCOMPARE(o["hardwareVariant"].toInt(), 2);
        QCOMPARE(o["protocolIndex"].toInt(), 17);
        QCOMPARE(o["plausible"].toBool(), true);
        QCOMPARE(o["reasons"].toArray().size(), 0);
        const QJsonArray blocks = o["blocks"].toArray();
        // There are fourteen entries although blockCount is 13, because blocks lists every
        // descriptor slot. The incomplete-file rows expect the same.
        QCOMPARE(blocks.size(), 14);
        for (int k = 0; k < 14; ++k) {
            const QJsonObject b = blocks[k].toObject();
            QCOMPARE(b["index"].toInt(), k);
            QCOMPARE(b["address"].toInt(), int(layout[k].Address));
            QCOMPARE(b["length"].toInt(), int(layout[k].Length));
        }
    }

    // Each row names the JSON type expected for protocolIndex and for modelName. Shortening block
    // 10, or moving it to address 9000 past the 8128-byte image, leaves no word to read, so
    // protocolIndex is null. Only hardware variant 256 makes modelName null.
    void infoOnIncompleteFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("protocolIndex");
        QTest::addColumn<QString>("modelName");
        TLayout shortBlock10 = StandardLayout();
        shortBlock10[10].Length = 9; // 5 data bytes: byte 5 is missing
        TLayout block10Outside = StandardLayout();
        block10Outside[10].Address = 9000;
        QTest::newRow("2-byte file") << QByteArray("\x01\x00", 2) << "null"
                                     << "string";
        QTest::newRow("image shorter than the header")
            << EncodeSettingsFile(1, QByteArray(30, '\x07')) << "null"
            << "string";
        QTest::newRow("block 10 too short") << EncodeSettingsFile(1, MakeImage(8128, shortBlock10)) << "null"
                                            << "string";
        QTest::newRow("block 10 outside") << EncodeSettingsFile(1, MakeImage(8128, block10Outside)) << "null"
                                          << "string";
        QTest::newRow("variant 256") << EncodeSettingsFile(1, MakeImage(8128, StandardLayout(), 14, 256))
                                     << "number"
                                     << "null";
    }
    void infoOnIncompleteFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, protocolIndex);
        QFETCH(QString, modelName);
        QVERIFY(tc::test::WriteRaw(path("partial.ordvp"), file));
        tc::test::TCliRun r = tc::test::RunCli({"info", path("partial.ordvp")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o["protocolIndex"].isNull() ? "null" : "number", protocolIndex);
        QCOMPARE(o["modelName"].isNull() ? "null" : "string", modelName);
        QCOMPARE(o["blocks"].toArray().size(), 14);
        // The image size is expected to be the file size less 2, never below 0. The 2-byte file
        // gives 0, and the 30-byte image gives 30.
        QCOMPARE(o["imageSize"].toInt(), int(qMax<qsizetype>(0, file.size() - 2)));
    }

    void badInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("info: missing file") << QStringList{"info", "@/missing.ordvp"};
        QTest::newRow("info: no file") << QStringList{"info"};
        QTest::newRow("info: two files") << QStringList{"info", "@/a", "@/b"};
        QTest::newRow("info: a folder") << QStringList{"info", "@"};
        QTest::newRow("export: missing output") << QStringList{"export-image", "@/good.ordvp"};
        QTest::newRow("export: missing input") << QStringList{"export-image", "@/missing.ordvp", "@/o.bin"};
        QTest::newRow("export: unwritable output")
            << QStringList{"export-image", "@/good.ordvp", "@/no/o.bin"};
        QTest::newRow("import: no model") << QStringList{"import-image", "@/good.ordvp", "@/o.ordvp"};
        QTest::newRow("import: model not a number")
            << QStringList{"import-image", "@/good.ordvp", "--model", "abc", "@/o.ordvp"};
        QTest::newRow("import: model too large")
            << QStringList{"import-image", "@/good.ordvp", "--model", "65536", "@/o.ordvp"};
        QTest::newRow("import: negative model")
            << QStringList{"import-image", "@/good.ordvp", "--model", "-1", "@/o.ordvp"};
        QTest::newRow("import: missing input")
            << QStringList{"import-image", "@/missing.bin", "--model", "1", "@/o.ordvp"};
        QTest::newRow("import: no output") << QStringList{"import-image", "@/good.ordvp", "--model", "1"};
    }
    // good.ordvp is rewritten for each row. '@' stands for the folder, so "@" alone names the
    // folder itself and "@/no/o.bin" names a file in a folder that does not exist.
    void badInput() {
        QFETCH(QStringList, args);
        QVERIFY(tc::test::WriteRaw(path("good.ordvp"), EncodeSettingsFile(1, QByteArray(100, 'g'))));
        for (QString& a : args)
            a.replace('@', m_dir.path());
        tc::test::TCliRun r = tc::test::RunCli(args);
        QVERIFY2(r.exitCode > 0, qPrintable(QStringLiteral("exit %1").arg(r.exitCode)));
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(r.out.isEmpty());
        // After a failure neither output may exist. Because m_dir is shared, a file created by an
        // earlier row would also fail every later row.
        QVERIFY(!QFile::exists(path("o.ordvp")) && !QFile::exists(path("o.bin")));
    }

    // Whatever the file holds, info answers with JSON or a clear error, never a crash.
    void infoSurvivesAnyFile() {
        // The fixed seed makes every run feed the same 40 files.
        QRandomGenerator rng(4711);
        for (int i = 0; i < 40; ++i) {
            // Rows 0 to 9 give sizes 0 to 9. After that, odd rows stay below 70 bytes and even
            // rows go up to 40000.
            const int size = i < 10 ? i : int(rng.bounded(i % 2 ? 70 : 40000));
            // Only rows 12, 18, 24, 30 and 36 can reach the header step below, being even
            // multiples of 3 above 9. The image starts 2 bytes into the file, so offset 2 + 6 + 4k
            // is block k's length field. Each length becomes 0 to 7 while the addresses stay
            // random.
            QByteArray junk(size, '\0');
            for (auto& c : junk)
                c = char(rng.bounded(256));
            // Some with plausible-looking headers pointing anywhere.
            if (size > 70 && i % 3 == 0)
                for (int k = 0; k < 14; ++k)
                    le::setU16(junk, 2 + 6 + 4 * k, uint16_t(rng.bounded(8)));
            QVERIFY(tc::test::WriteRaw(path("junk.ordvp"), junk));
            tc::test::TCliRun r = tc::test::RunCli({"info", path("junk.ordvp")});
            // Any non-zero exit fails the test, and the message carries the size and stderr so the
            // failing input can be found.
            QVERIFY2(r.exitCode == 0, qPrintable(QStringLiteral("size %1: exit %2 %3")
                                                     .arg(size)
                                                     .arg(r.exitCode)
                                                     .arg(QString::fromUtf8(r.err))));
            // For every input, stdout must parse as a JSON object.
            QVERIFY(QJsonDocument::fromJson(r.out).isObject());
        }
    }
};

QTEST_GUILESS_MAIN(TestCliImage)
#include "test_cli_image.moc"
