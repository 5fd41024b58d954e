/*
 * Tests the device procedures directly, without the CLI: ReadDeviceSettings, WriteDeviceSettings
 * and ConnectToDevice are called on a link to a simulated device, while a TRecordingProgress
 * records the texts and positions shown and can request cancellation. Each test opens the port
 * inside a TPortSession scope and then checks that the link is closed again. The simulator's final
 * memory and its verbose request log are compared with values computed from TBlockPlan memories:
 * the pages read, the order of block-write requests and the bytes left in memory. The tests also
 * cover refusal before any write, damaged headers, an unwritable backup folder, timeouts,
 * cancellation, late replies and backup file naming.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <numeric>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "link/port_discovery.h"
#include "model/image_layout.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/error_of.h"
#include "support/link_support.h"
#include "support/sim_process.h"
#include "support/transfer_support.h"
#include "transfer/transfer.h"

using namespace tc;
using namespace tc::test;

namespace {

// The page numbers a full read must request for a memory of memorySize bytes in 64-byte pages:
// page 0 of each half is skipped. For 8192 bytes that gives pages 1 to 127 and 129 to 255, 254 in
// all.
QList<int> ExpectedPages(int memorySize) {
    QList<int> pages;
    for (int half = 0; half < 2; ++half)
        for (int p = 1; p < memorySize / 64; ++p)
            pages.append(half * memorySize / 64 + p);
    return pages;
}

// A retry (a reply late on a busy machine) sends the same request again; count it once.
QList<int> PagesRead(const QList<TSimRequest>& requests) {
    QList<int> pages;
    for (const TSimRequest& r : OfCommand(requests, CmdReadPage))
        if (pages.isEmpty() || pages.last() != r.word(0)) pages.append(r.word(0));
    return pages;
}

// The blocks the write lays over the device's image: 0 ... 10 and 12, as far as the device block
// and the model block both reach.
QByteArray OverlaidMemory(QByteArray memory, const TBlockPlan& plan, const TMK& model) {
    // Each block's data is replaced by the model block, but only up to the shorter of the two
    // lengths. The 4 bytes after each block and blocks 11 and 13 keep the device's bytes.
    const QList<int> addresses = BlockAddresses(plan);
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        const int n = std::min<int>(plan.dataLengths[k], int(model.Blocks[k].size()));
        memory.replace(addresses[k], n, model.Blocks[k].left(n));
    }
    return memory;
}

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

  private slots:
    void init() { SetEnglish(false); }

    void readsEachAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("memorySize");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("0xFC") << "0xFC" << 8192 << QStringList{};
        QTest::newRow("0xFD") << "0xFD" << 8192 << QStringList{};
        QTest::newRow("0xFE") << "0xFE" << 32768 << QStringList{};
        QTest::newRow("busy twice") << "0xFC" << 8192 << QStringList{"--busy-first", "2"};
        QTest::newRow("busy three times, found next round")
            << "0xFD" << 8192 << QStringList{"--busy-first", "3"};
        QTest::newRow("bad checksums") << "0xFC" << 8192 << QStringList{"--bad-checksum-every", "9"};
        QTest::newRow("dropped requests") << "0xFC" << 8192 << QStringList{"--drop-every", "25"};
        QTest::newRow("cut replies") << "0xFC" << 8192 << QStringList{"--cut-every", "17"};
    }
    void readsEachAddress() {
        QFETCH(QString, address);
        QFETCH(int, memorySize);
        QFETCH(QStringList, faults);
        TSimProcess sim;
        // The fault options are appended after the fixed ones; on a failed start the simulator's
        // error output becomes the failure message.
        QVERIFY2(sim.Start(QStringList{"--address", address, "--model", "0x1234", "--generate", "--seed", "7",
                                       "--verbose"} +
                           faults),
                 qPrintable(sim.Errors()));
        auto link = LinkTo(sim.Path());
        TMK model;
        TRecordingProgress progress;
        bool read = false;
        {
            TPortSession session(*link);
            read = ReadDeviceSettings(*link, model, progress);
        }
        QVERIFY(!link->IsOpen());
        QVERIFY(read);
        const QByteArray memory = sim.Stop();
        QCOMPARE(memory.size(), memorySize);
        QCOMPARE(model.ModelCode, uint16_t(0x1234));
        // The image leaves out the first 64 bytes of the memory.
        QCOMPARE(model.Image.size(), qsizetype(memorySize - 64));
        QCOMPARE(model.Image, ImageFromMemory(memory));
        // The hardware variant in the parsed header matches the 32-bit little-endian value at
        // offset 60 of the image.
        QCOMPARE(model.Header.HardwareVariant, le::u32(model.Image, 60));

        // The request log is checked only without faults, because retries under faults add
        // requests in an unpredictable order.
        if (faults.isEmpty()) {
            const QList<TSimRequest> requests = SimRequests(sim.Errors());
            QCOMPARE(PagesRead(requests), ExpectedPages(memorySize));
            // 0xFC first, then 0xFD, then 0xFE, until the device's own address answers.
            QByteArray tried;
            // Consecutive identify requests to the same address are retries and are recorded once.
            for (const TSimRequest& r : OfCommand(requests, CmdIdentify))
                if (tried.isEmpty() || uint8_t(tried.back()) != r.address) tried.append(char(r.address));
            const uint8_t own = uint8_t(address.toUInt(nullptr, 16));
            // The addresses tried must be a prefix of FC, FD, FE that ends at the device's own
            // address; for 0xFD that is 0xFD - 0xFC + 1 = 2 bytes, FC FD.
            QCOMPARE(tried, QByteArray::fromHex("fcfdfe").left(own - 0xFC + 1));
        }
        QCOMPARE(progress.texts,
                 (QStringList{transfer_text::Connecting.text(), transfer_text::Reading.text()}));
        // Reading can be stopped to its end.
        QVERIFY(progress.cancelVisible);
        // One position per page plus the initial 0: for 8192 bytes, 8192/32 - 2 = 254 pages and
        // 255 positions.
        QCOMPARE(progress.positions.size(), memorySize / 32 - 2 + 1);
        QCOMPARE(progress.positions.first(), 0);
        QCOMPARE(progress.positions.last(), 100);
        QVERIFY(std::is_sorted(progress.positions.begin(), progress.positions.end()));
        // Page S/64 - 1 is exactly half way.
        QCOMPARE(progress.positions[memorySize / 64 - 1], 50);
    }

    void writesBlocksOverTheFreshImage() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        plan.dataLengths[1] = 70; // longer than the model block: chunks 32, 32, 6
        plan.dataLengths[2] = 20; // shorter than the model block
        plan.dataLengths[8] = 0;  // only begin and finish
        plan.hardwareVariant = 2;
        // The settings come from one state of the device, the device has moved on since.
        const QByteArray before = MakeMemory(8192, plan, 1);
        const QByteArray device = MakeMemory(8192, plan, 2);

        TMK model;
        model.ModelCode = 77;
        model.Image = ImageFromMemory(before);
        model.LoadSettingsBlocks();
        // Blocks 0 and 12 are changed and block 13 is filled, which lets the checks below tell
        // written blocks from kept ones.
        model.Blocks[0][3] = char(0xA5);   // an edit
        model.Blocks[12].fill(char(0x5C)); // journals changed
        model.Blocks[13].fill(char(0xEE)); // never written by this path

        TSimProcess sim;
        QVERIFY(sim.Start({"--address", "0xFC", "--model", "77", "--memory",
                           WriteRawIn(m_dir.path(), "device.bin", device), "--verbose"}));
        auto link = LinkTo(sim.Path());
        TRecordingProgress progress;
        const QString backups = m_dir.filePath("backups");
        TWriteResult result;
        {
            TPortSession session(*link);
            // The last argument here is false; the other calls to WriteDeviceSettings omit it.
            result = WriteDeviceSettings(*link, model, progress, backups, false);
        }
        QVERIFY(!link->IsOpen());
        QCOMPARE(result.kind, TWriteResult::Written);
        // Block writes wait long for the device's flash; the link keeps that until set again.
        QCOMPARE(link->FirstByteTimeout, uint16_t(2000));
        const QByteArray after = sim.Stop();
        const QByteArray expected = OverlaidMemory(device, plan, model);
        QCOMPARE(after, expected);
        // Blocks 11 and 13 and every descriptor's 4 device bytes are as the device had them.
        const QList<int> addresses = BlockAddresses(plan);
        for (int k = 0; k < 14; ++k)
            QCOMPARE(after.mid(addresses[k] + plan.dataLengths[k], 4),
                     device.mid(addresses[k] + plan.dataLengths[k], 4));
        // Block 13 keeps the device's bytes even though the model block was filled with 0xEE.
        QCOMPARE(after.mid(addresses[13], 16), device.mid(addresses[13], 16));
        QCOMPARE(after.mid(addresses[11], 100), device.mid(addresses[11], 100));
        QVERIFY(before.mid(addresses[11], 100) != device.mid(addresses[11], 100));
        // The model now holds what was written.
        QCOMPARE(model.Image, ImageFromMemory(expected));

        // Every listed block in turn: begin, chunks, finish; lengths without the 4 device bytes.
        const QList<TSimRequest> requests = SimRequests(sim.Errors());
        // The write first reads the whole device, just as a plain read does.
        QCOMPARE(PagesRead(requests), ExpectedPages(8192));
        QList<TSimRequest> writes;
        for (const TSimRequest& r : requests)
            if (r.command == CmdBeginBlockWrite || r.command == CmdWriteChunk ||
                r.command == CmdFinishBlockWrite)
                writes.append(r);
        int i = 0;
        for (int k = 0; k < 14; ++k) {
            const int length = plan.dataLengths[k];
            // The writes must come strictly per block in index order 0 to 13: a begin request with
            // address and length, chunk requests, then a finish request with the same address and
            // length.
            QVERIFY(i < writes.size());
            QCOMPARE(writes[i].command, uint8_t(CmdBeginBlockWrite));
            QCOMPARE(writes[i].word(0), uint16_t(addresses[k]));
            QCOMPARE(writes[i].word(1), uint16_t(length));
            ++i;
            QList<int> chunks;
            for (; i < writes.size() && writes[i].command == CmdWriteChunk; ++i) {
                // Chunk indices count from 0; the parameters hold two 16-bit words (index and
                // length) followed by the chunk data, hence 4 plus the chunk length.
                QCOMPARE(writes[i].word(0), uint16_t(chunks.size()));
                chunks.append(writes[i].word(1));
                QCOMPARE(writes[i].params.size(), 4 + chunks.last());
            }
            // The chunk lengths add up to the device block's data length, so a block of length 0
            // has only begin and finish.
            QCOMPARE(std::accumulate(chunks.begin(), chunks.end(), 0), length);
            if (k == 1) QCOMPARE(chunks, (QList<int>{32, 32, 6}));
            if (k == 8) QVERIFY(chunks.isEmpty());
            QCOMPARE(writes[i].command, uint8_t(CmdFinishBlockWrite));
            QCOMPARE(writes[i].word(0), uint16_t(addresses[k]));
            QCOMPARE(writes[i].word(1), uint16_t(length));
            ++i;
        }
        // No block-write request follows the 14 blocks.
        QCOMPARE(i, writes.size());

        // The device's previous image is kept as a settings file, named in the final message.
        const QStringList files = QDir(backups).entryList({"*.ordvp"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const TSettingsFileContents backup = ReadSettingsFile(QDir(backups).filePath(files[0]));
        QCOMPARE(backup.ModelCode, uint16_t(77));
        // The backup holds the image the device had before the write, not the settings that were
        // sent.
        QCOMPARE(backup.Image, ImageFromMemory(device));
        QCOMPARE(result.backupFile, QDir(backups).filePath(files[0]));
        QCOMPARE(result.Message().section('\n', 0, 0), QString("Настройки записаны в МК"));
        // The second and later lines of the message name the backup file in native separators.
        QVERIFY(result.Message().section('\n', 1).contains(QDir::toNativeSeparators(result.backupFile)));
        QCOMPARE(progress.texts.last(), transfer_text::Writing.text());
        QCOMPARE(progress.positions.last(), 100);
    }

    void refusesWithNothingSent_data() {
        QTest::addColumn<int>("modelCode");
        QTest::addColumn<uint>("deviceVariant");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("pagesRead");
        // A different model code is refused before any page is read; a different hardware variant
        // is found only after reading the device, so pages are read but still nothing is written.
        QTest::newRow("another model code") << 5 << 0u << int(TWriteResult::ModelMismatch) << false;
        QTest::newRow("another hardware variant") << 77 << 3u << int(TWriteResult::VariantMismatch) << true;
    }
    void refusesWithNothingSent() {
        QFETCH(int, modelCode);
        QFETCH(uint, deviceVariant);
        QFETCH(int, expected);
        QFETCH(bool, pagesRead);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        TMK model;
        model.ModelCode = uint16_t(modelCode);
        model.Image = ImageFromMemory(MakeMemory(8192, plan, 1));
        model.LoadSettingsBlocks();
        const QByteArray imageBefore = model.Image;
        // Only the device memory carries the other variant; the settings were built with variant
        // 0.
        plan.hardwareVariant = deviceVariant;
        const QByteArray device = MakeMemory(8192, plan, 2);

        TSimProcess sim;
        QVERIFY(sim.Start({"--address", "0xFD", "--model", "77", "--memory",
                           WriteRawIn(m_dir.path(), "refuse.bin", device), "--verbose"}));
        auto link = LinkTo(sim.Path());
        TRecordingProgress progress;
        const QString backups = m_dir.filePath("refused-backups");
        TWriteResult result;
        {
            TPortSession session(*link);
            result = WriteDeviceSettings(*link, model, progress, backups);
        }
        QCOMPARE(int(result.kind), expected);
        QCOMPARE(sim.Stop(), device);
        const QList<TSimRequest> requests = SimRequests(sim.Errors());
        QCOMPARE(OfCommand(requests, CmdBeginBlockWrite).size(), 0);
        QCOMPARE(OfCommand(requests, CmdWriteChunk).size(), 0);
        QCOMPARE(OfCommand(requests, CmdFinishBlockWrite).size(), 0);
        QCOMPARE(OfCommand(requests, CmdReadPage).isEmpty(), !pagesRead);
        // The settings stay as they were, ready for the right device.
        QCOMPARE(model.Image, imageBefore);
        // A refused write creates no backup folder.
        QVERIFY(!QDir(backups).exists());
        QCOMPARE(result.Message(), expected == TWriteResult::ModelMismatch
                                       ? QString("Версия настроек не совпадает с версией устройства!")
                                       : QString("Версия настроек не совпадает с версией прошивки!"));
    }

    void damagedHeaderOrBackupStopsTheWrite_data() {
        // Rows with block -1 leave every length field as the plan built it.
        QTest::addColumn<int>("block");     // -1: none
        QTest::addColumn<int>("rawLength"); // Length field of that block
        QTest::addColumn<uint>("blockCount");
        QTest::addColumn<bool>("backupFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("length below 4") << 5 << 2 << 14u << false << "блок 5: адрес";
        QTest::newRow("data past the image") << 12 << 9000 << 14u << false << "блок 12: адрес";
        QTest::newRow("too many blocks") << -1 << 0 << 15u << false << "число блоков 15";
        QTest::newRow("backup cannot be written") << -1 << 0 << 14u << true << "резервную копию";
    }
    void damagedHeaderOrBackupStopsTheWrite() {
        QFETCH(int, block);
        QFETCH(int, rawLength);
        QFETCH(uint, blockCount);
        QFETCH(bool, backupFails);
        QFETCH(QString, message);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        plan.blockCount = blockCount;
        QByteArray device = MakeMemory(8192, plan, 3);
        // Overwrites the raw 16-bit length field of the chosen block in the memory; for block 5 it
        // sits at 32 + 6 + 4*5 = 58.
        if (block >= 0) le::setU16(device, 32 + 6 + 4 * block, uint16_t(rawLength));
        TMK model;
        model.Image = ImageFromMemory(device);
        model.LoadSettingsBlocks();

        TSimProcess sim;
        QVERIFY(sim.Start({"--memory", WriteRawIn(m_dir.path(), "damaged.bin", device), "--verbose"}));
        auto link = LinkTo(sim.Path());
        TRecordingProgress progress;
        // A plain file where the backup folder should be.
        const QString backups = backupFails ? WriteRawIn(m_dir.path(), "not-a-folder", "x") + "/backups"
                                            : m_dir.filePath("damaged-backups");
        const QString error = ErrorOf([&] {
            TPortSession session(*link);
            WriteDeviceSettings(*link, model, progress, backups);
        });
        QVERIFY2(error.contains(message), qPrintable(error));
        // Each of these failures must also say that nothing was written.
        QVERIFY(error.contains("ничего не записано"));
        QVERIFY(!link->IsOpen());
        // The device memory is unchanged and no block write was begun.
        QCOMPARE(sim.Stop(), device);
        QCOMPARE(OfCommand(SimRequests(sim.Errors()), CmdBeginBlockWrite).size(), 0);
        // In the header cases the failure comes before any backup folder is made.
        if (!backupFails) QVERIFY(!QDir(backups).exists());
    }

    void cancelWhileConnecting() {
        TSimProcess sim;
        // Every request is dropped, so the connect never succeeds and only the cancellation after
        // 600 ms ends it.
        QVERIFY(sim.Start({"--drop-every", "1"}));
        auto link = LinkTo(sim.Path());
        TMK model;
        TRecordingProgress progress;
        progress.CancelAfter(600);
        QElapsedTimer t;
        t.start();
        bool read = true;
        {
            TPortSession session(*link);
            read = ReadDeviceSettings(*link, model, progress);
        }
        QVERIFY(!read);
        // The 2000 ms bound shows the cancellation is acted on soon after it is requested.
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!link->IsOpen());
        QCOMPARE(progress.texts, QStringList{transfer_text::Connecting.text()});
        QVERIFY(progress.cancelVisible);
        QVERIFY(model.Image.isEmpty());
        // The model keeps the code a fresh TMK has here, 1, and an empty image.
        QCOMPARE(model.ModelCode, uint16_t(1));
    }

    void connectingGivesUpAtTheDeadline() {
        TSimProcess sim;
        QVERIFY(sim.Start({"--drop-every", "1"}));
        auto link = LinkTo(sim.Path());
        TRecordingProgress progress;
        TPortSession session(*link);
        // With a 500 ms deadline and no replies, ConnectToDevice throws Error rather than
        // returning.
        QVERIFY_THROWS_EXCEPTION(Error, ConnectToDevice(*link, progress, QDeadlineTimer(500)));
    }

    // Cancelling half-way through the pages ends the read at once and leaves the settings in hand.
    void cancelWhileReadingPages() {
        TSimProcess sim;
        QVERIFY(sim.Start({"--reply-delay", "3", "--verbose"}));
        auto link = LinkTo(sim.Path());
        TMK model;
        // Settings already in hand, which a cancelled read must not touch.
        model.Image = QByteArray(100, 'k');
        TRecordingProgress progress;
        // Cancellation is requested once more than 20 positions have been shown, part-way through
        // the pages.
        progress.cancelWhen = [&] { return progress.positions.size() > 20; };
        bool read = true;
        {
            TPortSession session(*link);
            read = ReadDeviceSettings(*link, model, progress);
        }
        QVERIFY(!read);
        QCOMPARE(model.Image, QByteArray(100, 'k'));
        sim.Stop();
        const int pages = int(OfCommand(SimRequests(sim.Errors()), CmdReadPage).size());
        // The page count shows the read stopped soon after the request: above 15 and below 40,
        // well short of a full read.
        QVERIFY2(pages > 15 && pages < 40, qPrintable(QString::number(pages)));
    }

    void deviceStopsAnsweringMidRead() {
        TSimProcess sim;
        // The simulator hangs up after 60 requests, in the middle of the page reads.
        QVERIFY(sim.Start({"--hangup-after", "60"}));
        auto link = LinkTo(sim.Path());
        TMK model;
        model.Image = QByteArray(100, 'k'); // settings the user had before
        model.ModelCode = 9;
        TRecordingProgress progress;
        const QString error = ErrorOf([&] {
            TPortSession session(*link);
            ReadDeviceSettings(*link, model, progress);
        });
        // The error is exactly the no-link text, and the model keeps both its image and its code.
        QCOMPARE(error, link_text::NoLink.text());
        QVERIFY(!link->IsOpen());
        QCOMPARE(model.Image, QByteArray(100, 'k'));
        QCOMPARE(model.ModelCode, uint16_t(9));
    }

    // A device that answers 150 ms late, past the 100 ms of a probe: its late replies must never make
    // another address look like the device, so no page is ever asked of an address it does not have.
    void lateDeviceNeverReadAtAnotherAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("0xFC") << "0xFC";
        QTest::newRow("0xFD") << "0xFD";
    }
    void lateDeviceNeverReadAtAnotherAddress() {
        QFETCH(QString, address);
        TSimProcess sim;
        QVERIFY(sim.Start({"--address", address, "--reply-delay", "150", "--verbose"}));
        auto link = LinkTo(sim.Path());
        TMK model;
        TRecordingProgress progress;
        QString error;
        bool read = false;
        // Either outcome is allowed within the 2500 ms deadline; an Error is captured so that its
        // message can be checked.
        try {
            TPortSession session(*link);
            read = ReadDeviceSettings(*link, model, progress, QDeadlineTimer(2500));
        } catch (const Error& e) {
            error = e.message();
        }
        sim.Stop();
        const QList<TSimRequest> requests = SimRequests(sim.Errors());
        QVERIFY(!requests.isEmpty());
        const uint8_t own = uint8_t(address.toUInt(nullptr, 16));
        // Every page request goes to the device's own address, never to one a late reply made look
        // like the device.
        for (const TSimRequest& r : OfCommand(requests, CmdReadPage))
            QCOMPARE(r.address, own);
        // Either it connected at the right address, or it kept saying it cannot.
        if (!read) QCOMPARE(error, link_text::NoLink.text());
        // A successful read must have read pages.
        QVERIFY(!read || !OfCommand(requests, CmdReadPage).isEmpty());
    }

    void backupNames() {
        const QDateTime when(QDate(2024, 10, 4), QTime(13, 5, 22));
        QCOMPARE(BackupFileName(when, "Ordavel ШМ-01"), QString("2024-10-04 13-05-22 Ordavel ШМ-01.ordvp"));
        // The characters '/', ':' and '*' are each replaced by '_'.
        QCOMPARE(BackupFileName(when, "a/b:c*"), QString("2024-10-04 13-05-22 a_b_c_.ordvp"));
        // An empty device name becomes "device".
        QCOMPARE(BackupFileName(when, ""), QString("2024-10-04 13-05-22 device.ordvp"));
    }
};

QTEST_GUILESS_MAIN(TestTransfer)
#include "test_transfer.moc"
