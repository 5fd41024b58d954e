// tripconf-sim as a program: generated memory, memory files, exit and dump, an independent client.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "common/bytes.h"
#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "model/image_layout.h"
#include "support/bytes_compare.h"
#include "support/cli_run.h"
#include "support/env.h"
#include "support/link_support.h"
#include "support/settings_image.h"
#include "support/sim_process.h"

using namespace tc;
using namespace tc::test;

namespace {

// Offsets into the image of the two oscilloscope records; generatedMemory reserves 520 bytes from
// each, so no block may overlap either record.
const int OscPositions[2] = {3542, 7606};

// The client script lives under the tests folder that TRIPCONF_TESTS_DIR names. It speaks the
// protocol on its own, apart from the link classes.
QString RawClient() {
    return QStringLiteral(TRIPCONF_TESTS_DIR "/sim/raw_client.py");
}

// Empty when python3 is not on PATH; independentClient then fails with its own message and does
// not skip.
QString Python() {
    return QStandardPaths::findExecutable("python3");
}

} // namespace

// Each test starts its own emulator process through TSimProcess, or a bare QProcess where exit
// code and stderr are checked directly. The memory the emulator holds at the end comes back from
// Stop as a byte array, so each test can compare the device's memory after the requests it sent.
class TestSim : public QObject {
    Q_OBJECT
  private slots:
    // The 0xFE row expects 32768 bytes of memory, and the others 8192. A variant of 300 does not
    // fit in a byte, so it checks that the header keeps it whole.
    void generatedMemory_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("protocol");
        QTest::newRow("0xFC") << 0xFC << 8192 << 0 << 0;
        QTest::newRow("0xFD, variant 3, protocol 17") << 0xFD << 8192 << 3 << 17;
        QTest::newRow("0xFE, variant 300") << 0xFE << 32768 << 300 << 255;
    }
    void generatedMemory() {
        QFETCH(int, address);
        QFETCH(int, size);
        QFETCH(int, variant);
        QFETCH(int, protocol);
        // Each call runs a fresh emulator with the given seed. A failed start gives an empty
        // array, so the size check below fails instead of crashing.
        auto generate = [&](int seed) {
            TSimProcess sim;
            if (!sim.Start({"--generate", "--address", QString::number(address), "--variant",
                            QString::number(variant), "--protocol-index", QString::number(protocol), "--seed",
                            QString::number(seed)}))
                return QByteArray();
            return sim.Stop();
        };
        const QByteArray memory = generate(5);
        QCOMPARE(memory.size(), size);
        // The image is the memory without its first 64 bytes, as memoryFromAFile shows: an
        // 8192-byte memory gives an 8128-byte image.
        const QByteArray image = ImageFromMemory(memory);
        // The first little-endian 32-bit word must be 14, the same count of block entries that the
        // loop below walks. The word at offset 60 must equal the requested variant.
        QCOMPARE(le::u32(image, 0), 14u);
        QCOMPARE(le::u32(image, 60), uint32_t(variant));

        // Every block lies inside the first half after the header, clear of the others and of the
        // oscilloscope records, with the model's size.
        QList<QPair<int, int>> taken = {
            {0, 68}, {OscPositions[0], OscPositions[0] + 520}, {OscPositions[1], OscPositions[1] + 520}};
        // Entry k is four bytes from offset 4: a 16-bit position, then a 16-bit length. The
        // position counts from the start of memory, so 32 is taken off. For example, k = 0 reads
        // bytes 4–7, and a stored position of 100 puts the block at image offset 68, right after
        // the reserved header.
        for (int k = 0; k < 14; ++k) {
            const int from = le::u16(image, 4 + 4 * k) - 32, length = le::u16(image, 6 + 4 * k);
            // Block 11 is exempt from the model's size, but it must still hold at least its 4
            // extra bytes. Every other length is the expected size plus 4.
            if (k != 11) QCOMPARE(length - 4, ExpectedBlockSizes[k]);
            QVERIFY(length >= 4);
            // Blocks must end within the first half of memory, counted in image terms. For an
            // 8192-byte memory, from + length may not pass 4064.
            QVERIFY2(from >= 0 && from + length <= size / 2 - 32, qPrintable(QString("block %1").arg(k)));
            // The ranges are half-open. Each block is added to the taken list after its check, so
            // every later block is also tested against all earlier ones.
            for (const auto& [a, b] : taken)
                QVERIFY2(from + length <= a || from >= b,
                         qPrintable(QString("block %1 overlaps %2").arg(k).arg(a)));
            taken.append({from, from + length});
        }
        // Entry 10 sits at 4 + 4 × 10. Four bytes into that block, the 16-bit word must carry the
        // protocol index passed on the command line.
        const int block10 = le::u16(image, 4 + 40) - 32;
        QCOMPARE(int(le::u16(image, block10 + 4)), protocol);
        // Neither record header may be all 0xFF, and bytes 0, 6 and 7 must stay within the bounds
        // the emulator generates.
        for (int r = 0; r < 2; ++r) {
            const QByteArray header = image.mid(OscPositions[r], 8);
            QVERIFY(header != QByteArray(8, char(0xFF)));
            QVERIFY(uint8_t(header[0]) <= 9 && uint8_t(header[6]) <= 2 && uint8_t(header[7]) <= 2);
        }
        // The same seed must rebuild identical memory, and another seed different memory. This
        // shows the content comes from the seed alone.
        QCOMPARE(generate(5), memory);
        QVERIFY(generate(6) != memory);
    }

    // The sizes come in two kinds: a whole memory (8192 or 32768) and an image 64 bytes shorter
    // (8128 or 32704). An 8192-byte file at 0xFE fits neither 32 KB size, and 100 bytes fits
    // nothing.
    void memoryFromAFile_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole 8 KB memory") << 0xFC << 8192 << true;
        QTest::newRow("8 KB image") << 0xFD << 8128 << true;
        QTest::newRow("32 KB image") << 0xFE << 32704 << true;
        QTest::newRow("8 KB memory at a 32 KB address") << 0xFE << 8192 << false;
        QTest::newRow("odd size") << 0xFC << 100 << false;
    }
    void memoryFromAFile() {
        QFETCH(int, address);
        QFETCH(int, fileSize);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        // The pattern does not repeat every 256 bytes because of the i / 251 term. A file loaded
        // at a shifted offset would therefore not compare equal.
        QByteArray content(fileSize, 0);
        for (int i = 0; i < fileSize; ++i)
            content[i] = char((i * 7 + i / 251) & 0xFF);
        const QString file = dir.filePath("m.bin");
        QVERIFY(WriteRaw(file, content));
        TSimProcess sim;
        const bool started = sim.Start({"--address", QString::number(address), "--memory", file});
        QCOMPARE(started, accepted);
        if (!accepted) {
            // The emulator may already have exited by the time Start returns; otherwise this waits
            // up to 3 s for it. A rejected file must end with exit code 1 and a message that names
            // the file.
            QVERIFY(sim.Process().state() == QProcess::NotRunning || sim.Process().waitForFinished(3000));
            QCOMPARE(sim.Process().exitCode(), 1);
            sim.Stop();
            QVERIFY2(sim.Errors().contains("m.bin holds"), qPrintable(sim.Errors()));
            return;
        }
        const QByteArray memory = sim.Stop();
        const int size = int(MemorySizeAt(uint8_t(address)));
        QCOMPARE(memory.size(), size);
        // A whole-memory file must come back byte for byte. An image file is compared with the
        // image part of the dumped memory.
        QCOMPARE(fileSize == size ? memory : ImageFromMemory(memory), content);
    }

    void dumpsOnEitherSignalAndRemovesItsLink_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void dumpsOnEitherSignalAndRemovesItsLink() {
        QFETCH(int, signal);
        QTemporaryDir dir;
        // The emulator is asked to make a link at this path that points to its own endpoint. The
        // test checks that the link exists while it runs and is gone after the signal.
        const QString linkPath = dir.filePath("mk");
        TSimProcess sim;
        QVERIFY2(sim.Start({"--link", linkPath}), qPrintable(sim.Errors()));
        QCOMPARE(QFileInfo(linkPath).symLinkTarget(), sim.Path());
        ::kill(pid_t(sim.Process().processId()), signal);
        // A normal exit with code 0 means the signal was handled, not fatal, and the 8192-byte
        // dump must still be there.
        QVERIFY(sim.Process().waitForFinished(3000));
        QCOMPARE(sim.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.Process().exitCode(), 0);
        QCOMPARE(sim.Stop().size(), 8192);
        // QFileInfo::exists follows links, so a dangling link would pass the first check.
        // isSymLink catches a link left behind.
        QVERIFY(!QFileInfo::exists(linkPath) && !QFileInfo(linkPath).isSymLink());
    }

    // A plain QProcess is used so the exit code and stderr of a failing dump can be read directly.
    void aDumpThatCannotBeWrittenFailsTheRun() {
        QTemporaryDir dir;
        const QString dump = dir.filePath("no-such-folder/memory.bin");
        QProcess p;
        p.start(test::SimPath(), {"--dump-on-exit", dump});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine(), 10000); // the terminal's path: the emulator is up
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // The exit is normal because SIGTERM is handled, yet the code must be 1 because the dump
        // into a missing folder failed.
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains("cannot write " + dump), qPrintable(err));
    }

    // Each line must be refused with exit code 2, a pointer to --help, and nothing on stdout. A
    // zero period for either every-N option counts as wrong, and so does a value missing after
    // --model or two memory sources.
    void wrongCommandLines_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--fast"};
        QTest::newRow("address of no family") << QStringList{"--address", "0xFB"};
        QTest::newRow("not a number") << QStringList{"--busy-first", "two"};
        QTest::newRow("every 0th") << QStringList{"--drop-every", "0"};
        QTest::newRow("every 0th chunk") << QStringList{"--corrupt-write-every", "0"};
        QTest::newRow("missing value") << QStringList{"--model"};
        QTest::newRow("two memories") << QStringList{"--generate", "--memory", "x.bin"};
    }
    void wrongCommandLines() {
        QFETCH(QStringList, args);
        const TCliRun r = RunProgram(SimPath(), args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errText().contains("see --help"), qPrintable(r.errText()));
        QVERIFY(r.out.isEmpty());
    }

    // A client written apart from the program identifies the emulator, reads every page of its memory
    // and writes a block of 70 bytes as chunks of 32, 32 and 6.
    void independentClient_data() {
        QTest::addColumn<int>("address");
        QTest::newRow("0xFC") << 0xFC;
        QTest::newRow("0xFD") << 0xFD;
        QTest::newRow("0xFE") << 0xFE;
    }
    void independentClient() {
        QFETCH(int, address);
        const QString python = Python();
        QVERIFY2(!python.isEmpty(), "python3 is needed for the independent client");
        QTemporaryDir dir;
        TSimProcess sim;
        // The model number and seed are fixed so that the client's identify result and the memory
        // it reads are predictable.
        QVERIFY2(sim.Start({"--address", QString::number(address), "--model", "4660", "--seed", "11"}),
                 qPrintable(sim.Errors()));
        const QString addr = QString::number(address);
        const TCliRun read =
            RunProgram(python, {RawClient(), sim.Path(), addr, "read", dir.filePath("read.bin")});
        QVERIFY2(read.exitCode == 0, qPrintable(read.errText()));
        // The client prints the model number the emulator reported when identified.
        QCOMPARE(read.outText().trimmed(), QStringLiteral("4660"));

        // The block holds bytes 0xA0 to 0xE5, all nonzero, so it cannot match zeroed memory by
        // chance. Its 70 bytes make the client split it as 32, 32 and 6.
        QByteArray block(70, 0);
        for (int i = 0; i < 70; ++i)
            block[i] = char(0xA0 + i);
        const QString blockFile = dir.filePath("block.bin");
        QVERIFY(WriteRaw(blockFile, block));
        const int at = 0x0400;
        const TCliRun write =
            RunProgram(python, {RawClient(), sim.Path(), addr, "write", QString::number(at), blockFile});
        QVERIFY2(write.exitCode == 0, qPrintable(write.errText()));

        const QByteArray after = sim.Stop();
        const QByteArray before = ReadRaw(dir.filePath("read.bin"));
        // The read file's size equals the whole memory at that address, which shows the client
        // fetched every page.
        QCOMPARE(before.size(), qsizetype(MemorySizeAt(uint8_t(address))));
        QCOMPARE(after.mid(at, 70), block);
        // Outside the 70 written bytes, the memory after the write must equal what the client read
        // before it.
        QCOMPARE(after.left(at) + after.mid(at + 70), before.left(at) + before.mid(at + 70));
    }

    // Requests a device would not accept get no reply, so a client that sends them learns of it.
    void requestsOutsideTheRulesGetNoReply_data() {
        // Each QByteArray is one request: a command byte, then its parameter bytes. In two-step
        // rows, the first step must be answered, so the state it sets up is in place when the
        // second step is refused.
        QTest::addColumn<QList<QByteArray>>(
            "steps"); // command byte, then parameters; all but the last answered
        // Each int is cut to its low byte, so values up to 0xFF pass through unchanged.
        auto p = [](std::initializer_list<int> bytes) {
            QByteArray b;
            for (int x : bytes)
                b.append(char(x));
            return b;
        };
        QTest::newRow("page past the memory") << QList<QByteArray>{p({5, 0x00, 0x01})};
        QTest::newRow("chunk without a block") << QList<QByteArray>{p({4, 0, 0, 1, 0, 0x55})};
        QTest::newRow("chunk past the block")
            << QList<QByteArray>{p({12, 0x00, 0x02, 16, 0}), p({4, 1, 0, 1, 0, 0x55})};
        QTest::newRow("count unlike the data")
            << QList<QByteArray>{p({12, 0x00, 0x02, 16, 0}), p({4, 0, 0, 2, 0, 0x55})};
        QTest::newRow("finish of another block")
            << QList<QByteArray>{p({12, 0x00, 0x02, 16, 0}), p({7, 0x20, 0x02, 16, 0})};
        QTest::newRow("unknown command") << QList<QByteArray>{p({9})};
    }
    void requestsOutsideTheRulesGetNoReply() {
        QFETCH(QList<QByteArray>, steps);
        TSimProcess sim;
        QVERIFY2(sim.Start(), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        // A short first-byte timeout keeps the wait for the expected silence brief.
        link->FirstByteTimeout = 100;
        for (int i = 0; i < steps.size(); ++i) {
            link->BeginCommand(0xFC, uint8_t(steps[i][0]));
            for (char c : steps[i].mid(1))
                link->PutByte(uint8_t(c));
            try {
                // TransactOnce makes a single attempt. A request that gets no reply therefore
                // throws here instead of being resent.
                link->TransactOnce();
                // Every step but the last must be answered. If the last one answers, the emulator
                // accepted a request it should have refused.
                QVERIFY2(i + 1 < steps.size(), "the last request was answered");
            } catch (const Error& e) {
                // Only the last step may fail, and the error must be the no-link text, not another
                // protocol error.
                QCOMPARE(i, steps.size() - 1);
                QCOMPARE(e.message(), link_text::NoLink.text());
            }
        }
    }

    // A reply spoilt on the line makes the link send the same request again; the device has already
    // done it and must answer the repeat, or the retry cannot help. Every third reply is spoilt here,
    // so each of begin, chunk and finish gets its turn.
    void resentBlockWriteRequestsAreAnswered_data() {
        // Gives which reply of the block write, counted from 1, lands on the third reply the
        // emulator sends, which is the one it spoils.
        QTest::addColumn<int>("spoilt");
        QTest::newRow("begin") << 1;
        QTest::newRow("chunk") << 2;
        QTest::newRow("finish") << 3;
    }
    void resentBlockWriteRequestsAreAnswered() {
        QFETCH(int, spoilt);
        TSimProcess sim;
        // Identify requests first, so that the spoilt reply falls on the wanted block write request.
        QVERIFY2(sim.Start({"--bad-checksum-every", "3", "--verbose"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 100;
        // For example, spoilt = 1 sends two identify requests, so begin gets the third reply.
        // spoilt = 3 sends none, so finish gets it.
        for (int i = 0; i < 3 - spoilt; ++i)
            link->Request(0xFC, CmdIdentify);
        const QByteArray data = QByteArray::fromHex("0102030405");
        const uint16_t at = 0x0300;
        link->BeginCommand(0xFC, CmdBeginBlockWrite);
        link->PutWord(at);
        link->PutWord(uint16_t(data.size()));
        // Transact, unlike TransactOnce, repeats a request whose reply was spoilt. The emulator
        // must answer the repeat of a step it has already done.
        link->Transact();
        link->BeginCommand(0xFC, CmdWriteChunk);
        link->PutWord(0);
        link->PutWord(uint16_t(data.size()));
        for (char c : data)
            link->PutByte(uint8_t(c));
        link->Transact();
        link->BeginCommand(0xFC, CmdFinishBlockWrite);
        link->PutWord(at);
        link->PutWord(uint16_t(data.size()));
        link->Transact();
        link->SetActive(false);
        // The five bytes must land at 0x0300 exactly as sent, even though one request in the
        // sequence was carried out and then sent again.
        QCOMPARE(sim.Stop().mid(at, data.size()), data);
        // The log proves a reply was really spoilt, so the test cannot pass without a retry having
        // happened.
        QVERIFY2(sim.Errors().contains("checksum spoilt"), qPrintable(sim.Errors()));
    }

    // Every second chunk is stored with its first byte wrong, and every chunk is acknowledged.
    void corruptWriteEveryStoresChunksWrong() {
        TSimProcess sim;
        QVERIFY2(sim.Start({"--corrupt-write-every", "2"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        QByteArray data(100, 0);
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i + 1);
        const uint16_t at = 0x0400;
        link->BeginCommand(0xFC, CmdBeginBlockWrite);
        link->PutWord(at);
        link->PutWord(uint16_t(data.size()));
        link->Transact();
        // 100 bytes go out as chunks 0 to 3 of 32, 32, 32 and 4 bytes, each with its index and
        // length.
        for (int k = 0; k * 32 < data.size(); ++k) {
            const QByteArray chunk = data.mid(k * 32, 32);
            link->BeginCommand(0xFC, CmdWriteChunk);
            link->PutWord(uint16_t(k));
            link->PutWord(uint16_t(chunk.size()));
            for (char c : chunk)
                link->PutByte(uint8_t(c));
            link->Transact();
        }
        link->BeginCommand(0xFC, CmdFinishBlockWrite);
        link->PutWord(at);
        link->PutWord(uint16_t(data.size()));
        link->Transact();
        link->SetActive(false);
        QByteArray expected = data;
        // The second and fourth chunks (k = 1 and 3) are the corrupted ones, and their first bytes
        // are inverted. For example, data[32] is 0x21 and is expected back as 0xDE.
        for (int k : {1, 3})
            expected[k * 32] = char(~uint8_t(expected[k * 32]));
        // Every Transact above returned without an error, so each chunk was acknowledged even
        // though it was stored wrong.
        QCOMPARE(sim.Stop().mid(at, data.size()), expected);
    }

    void hangUpEndsTheEmulator() {
        TSimProcess sim;
        // After two answered requests the emulator hangs up. The third request must fail and the
        // process must exit on its own.
        QVERIFY2(sim.Start({"--hangup-after", "2"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->Request(0xFC, CmdIdentify);
        link->Request(0xFC, CmdIdentify);
        QVERIFY(sim.Process().state() == QProcess::Running);
        QVERIFY_THROWS_EXCEPTION(Error, link->Request(0xFC, CmdIdentify));
        QVERIFY(sim.Process().waitForFinished(3000));
        QCOMPARE(sim.Stop().size(), 8192); // the memory is still dumped
    }

    // With pacing, an exchange takes at least the wire time of its bytes at 115200 baud, 11 bits each.
    void baudPacing() {
        // Returns the microseconds spent reading pages 1 to the given count, or -1 if the emulator
        // did not start.
        auto readPages = [](const QStringList& args, int pages) -> qint64 {
            TSimProcess sim;
            if (!sim.Start(args)) return -1;
            auto link = OpenLinkTo(sim.Path());
            QElapsedTimer t;
            t.start();
            for (int n = 1; n <= pages; ++n) {
                link->BeginCommand(0xFC, CmdReadPage);
                link->PutWord(uint16_t(n));
                link->Transact();
            }
            return t.nsecsElapsed() / 1000;
        };
        const int pages = 100;
        // Each page exchange is counted as 8 request and reply bytes plus 38 more, at 11 bits a
        // byte: 46 × 11 = 506 bits per page.
        const qint64 wireUs = qint64(pages) * (8 + 38) * 11 * 1000000 / 115200; // 44 ms
        const qint64 paced = readPages({"--baud-pacing"}, pages);
        const qint64 free = readPages({}, pages);
        QVERIFY2(paced >= wireUs, qPrintable(QString("%1 us paced, wire %2 us").arg(paced).arg(wireUs)));
        // The unpaced run must beat the wire time, which shows that pacing, not the link itself,
        // causes the delay. The free >= 0 check catches a failed start.
        QVERIFY2(free >= 0 && free < wireUs, qPrintable(QString("%1 us without pacing").arg(free)));
    }
};

// The tests need no GUI, so only a core application is created.
QTEST_GUILESS_MAIN(TestSim)
#include "test_sim.moc"
