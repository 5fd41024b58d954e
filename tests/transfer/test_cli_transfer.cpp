/*
 * Runs the tripconf-cli program as a child process against a simulated device and checks what a
 * user sees: exit codes, the messages on standard output and standard error, and the files left
 * behind. Each test starts a TSimProcess with the fault or memory options it needs, runs the CLI
 * on the simulator's port through RunCli, and then compares the simulator's final memory or its
 * verbose request log with the expected result. Memories and settings files are built with the
 * TBlockPlan helpers, so expected outcomes can be computed independently of the CLI. The tests
 * cover reading, writing back, link faults, cancellation by SIGINT, refusal of another model, an
 * interrupted write with its restore, write verification and usage errors.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "common/language.h"
#include "link/link_texts.h"
#include "link/wire_commands.h"
#include "model/block_names.h"
#include "model/image_layout.h"
#include "model/settings_file.h"
#include "support/cli_run.h"
#include "support/env.h"
#include "support/sim_process.h"
#include "support/transfer_support.h"
#include "transfer/write_check.h"

using namespace tc;
using namespace tc::test;

class TestCliTransfer : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counter behind NewPath; each call increments it first, so the paths come out as f1.ordvp,
    // f2.bin and so on, and none repeats within the temporary directory.
    int m_n = 0;
    QString NewPath(const char* ext) { return m_dir.filePath(QStringLiteral("f%1.%2").arg(++m_n).arg(ext)); }
    QString WriteRaw(const QByteArray& bytes) {
        const QString path = NewPath("bin");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return path;
    }

  private slots:
    // writeVerification switches the process language with SetEnglish so that the expected texts
    // match the CLI's output; this runs after every test and resets it, so later tests compare
    // against the default language.
    void cleanup() { SetEnglish(false); }

    // Each simulator address comes with the size the saved settings file must have after a read;
    // 0xFE has the larger memory.
    void readThenWriteBack_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("fileSize");
        QTest::newRow("0xFC") << "0xFC" << 8130;
        QTest::newRow("0xFD") << "0xFD" << 8130;
        QTest::newRow("0xFE") << "0xFE" << 32706;
    }
    void readThenWriteBack() {
        QFETCH(QString, address);
        QFETCH(int, fileSize);
        TSimProcess sim;
        // A generated memory with seed 3 and model code 513; the model code is checked again in
        // the saved file.
        QVERIFY(sim.Start({"--address", address, "--model", "513", "--generate", "--seed", "3"}));
        const QString file = NewPath("ordvp");
        TCliRun read = RunCli({"read", "--port", sim.Path(), "-o", file});
        QVERIFY2(read.exitCode == 0, qPrintable(read.errText()));
        // The read is run without --lang, so its progress on standard error is in the default
        // language; the write below passes --lang en and is checked in English.
        QVERIFY(read.errText().contains("Чтение настроек..."));
        QVERIFY(read.errText().contains("100%"));
        QCOMPARE(QFile(file).size(), qint64(fileSize));

        // Each data row gets its own backup folder so that the backup path printed in the message
        // can be matched exactly.
        const QString backups = m_dir.filePath("backups-" + address);
        TCliRun write =
            RunCli({"write", "--port", sim.Path(), "--backup-dir", backups, "--lang", "en", file});
        QVERIFY2(write.exitCode == 0, qPrintable(write.errText()));
        QVERIFY2(
            write.outText().startsWith("The settings are recorded in the device\nThe write is verified: the "
                                       "device holds what was sent.\nThe previous device settings are "
                                       "saved in the file\n" +
                                       backups),
            qPrintable(write.outText()));
        QVERIFY(write.errText().contains("The settings are recorded..."));
        // Stop returns the simulator's memory as it stands after the write.
        const QByteArray memory = sim.Stop();
        const TSettingsFileContents saved = ReadSettingsFile(file);
        QCOMPARE(saved.ModelCode, uint16_t(513));
        // Writing back what was read changes nothing in the device.
        QCOMPARE(saved.Image, ImageFromMemory(memory));
    }

    // Rows with status 0 are faults the CLI recovers from by retrying; an empty message skips the
    // text check. The last two rows cannot be recovered, so the read must fail with the no-link
    // text.
    void faultsEndInTheirMessage_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("busy twice") << QStringList{"--busy-first", "2"} << 0 << "";
        QTest::newRow("bad checksums") << QStringList{"--bad-checksum-every", "5"} << 0 << "";
        QTest::newRow("dropped replies") << QStringList{"--drop-every", "20"} << 0 << "";
        QTest::newRow("cut replies") << QStringList{"--cut-every", "11"} << 0 << "";
        QTest::newRow("hang-up") << QStringList{"--hangup-after", "40"} << 1 << link_text::NoLink.text();
        // With every checksum bad and no busy replies, no reply can ever be accepted.
        QTest::newRow("bad checksum every time")
            << QStringList{"--bad-checksum-every", "1", "--busy-first", "0"} << 1 << link_text::NoLink.text();
    }
    void faultsEndInTheirMessage() {
        QFETCH(QStringList, faults);
        QFETCH(int, status);
        QFETCH(QString, message);
        TSimProcess sim;
        QVERIFY(sim.Start(faults));
        const QString file = NewPath("ordvp");
        TCliRun r = RunCli({"read", "--port", sim.Path(), "--timeout", "3", "-o", file});
        QCOMPARE(r.exitCode, status);
        if (!message.isEmpty()) QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
        // A settings file is produced only on success; a failed read leaves none behind.
        QCOMPARE(QFile::exists(file), status == 0);
    }

    // Every request is dropped, so only the --timeout of 1 ends the read; the 5000 ms bound shows
    // the CLI does not keep waiting much longer than that.
    void silentDeviceGivesUpAfterTheTimeout() {
        TSimProcess sim;
        QVERIFY(sim.Start({"--drop-every", "1"}));
        QElapsedTimer t;
        t.start();
        TCliRun r = RunCli({"read", "--port", sim.Path(), "--timeout", "1"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.errText().trimmed().endsWith(link_text::NoLink.text()), qPrintable(r.errText()));
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
    }

    void ctrlCEndsCleanly() {
        TSimProcess sim;
        // A reply delay of 15 slows the read so that the interrupt arrives while pages are still
        // being fetched.
        QVERIFY(sim.Start({"--reply-delay", "15"}));
        const QString file = NewPath("ordvp");
        QProcess p;
        p.start(CliPath(), {"read", "--port", sim.Path(), "-o", file});
        QVERIFY(p.waitForStarted());
        QByteArray err;
        // readAllStandardError drains the pipe, so the output is accumulated in err until the
        // reading text appears; the rest is appended after the process ends.
        QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("Чтение"), 10000);
        // Gives the read time to get under way before it is interrupted.
        QTest::qWait(300);
        ::kill(pid_t(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // 130 is the usual exit status for an interrupt: 128 plus the number of SIGINT, which is
        // 2.
        QCOMPARE(p.exitCode(), 130);
        err += p.readAllStandardError();
        QVERIFY2(QString::fromUtf8(err).contains(link_text::Cancelled.text()), err.constData());
        // A cancelled read leaves no partial settings file.
        QVERIFY(!QFile::exists(file));
    }

    void writeRefusesAnotherModel() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QString file = NewPath("ordvp");
        // The file claims model 9 while the simulator reports model 8, so the write must be
        // refused.
        WriteSettingsFile(file, 9, ImageFromMemory(MakeMemory(8192, plan, 1)));
        TSimProcess sim;
        QVERIFY(sim.Start({"--model", "8", "--verbose"}));
        TCliRun r = RunCli({"write", "--port", sim.Path(), "--backup-dir", m_dir.filePath("none"), file});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.errText().contains("Версия настроек не совпадает с версией устройства!"),
                 qPrintable(r.errText()));
        sim.Stop();
        // The verbose log is read only after Stop; no request with command 12 may have reached the
        // simulator.
        QCOMPARE(OfCommand(SimRequests(sim.Errors()), 12).size(), 0);
    }

    // A hang-up half-way through the write: the backup is named with the command that puts it back,
    // and that command, run once the device is back, does.
    void interruptedWriteAndItsRestore() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QByteArray device = MakeMemory(8192, plan, 21);
        const QString file = NewPath("ordvp");
        WriteSettingsFile(file, 1, ImageFromMemory(MakeMemory(8192, plan, 22)));
        const QString memory = NewPath("bin");
        QFile m(memory);
        // The device's starting memory is handed to the simulator as a raw file.
        QVERIFY(m.open(QIODevice::WriteOnly) && m.write(device) == device.size());
        m.close();
        // A fixed port path through --link lets a second simulator take the same path, so the port
        // printed in the restore command still reaches the device.
        const QString port = m_dir.filePath("ttyDevice");
        const QString backups = m_dir.filePath("interrupted backups");

        TSimProcess sim;
        // The hang-up count of 262 ends the link part-way through the write, after the read that
        // precedes it.
        QVERIFY(sim.Start({"--memory", memory, "--hangup-after", "262", "--link", port}));
        TCliRun r = RunCli({"write", "--port", port, "--backup-dir", backups, "--lang", "en", file});
        QCOMPARE(r.exitCode, 1);
        const QByteArray mixed = sim.Stop();
        // The memory must differ from the starting one, proving the write had begun before the
        // hang-up.
        QVERIFY(mixed != device);
        // The restore command is the last part of standard error after its four-space indent.
        const QString restore = r.errText().section("    ", -1).trimmed();
        QVERIFY2(r.errText().contains(link_text::NoLink.text() +
                                      "\nThe write was interrupted: the device may now hold a mix of old and "
                                      "new settings. The previous device settings are saved in the file\n" +
                                      backups + "/"),
                 qPrintable(r.errText()));
        QVERIFY2(
            r.errText().contains("To put the previous settings back, connect the device again and run:\n"),
            qPrintable(r.errText()));
        // The backup folder contains a space, so the printed command must quote it and the backup
        // file path.
        QVERIFY2(restore.startsWith("tripconf-cli write --port " + port + " --backup-dir '" + backups +
                                    "' '" + backups + "/"),
                 qPrintable(restore));

        TSimProcess again;
        // The device comes back holding the mixed memory that the interrupted write left.
        QVERIFY(again.Start({"--memory", WriteRaw(mixed), "--link", port}));
        QProcess sh;
        // The printed command begins with the program name; that is replaced by the real CLI path
        // and the rest is run by the shell, so its quoting is interpreted just as a user's shell
        // would interpret it.
        sh.start("/bin/sh", {"-c", CliPath() + restore.mid(QString("tripconf-cli").size())});
        QVERIFY(sh.waitForFinished(60000));
        QVERIFY2(sh.exitCode() == 0, sh.readAllStandardError().constData());
        // Running the restore puts back exactly the memory the device had before the interrupted
        // write.
        QCOMPARE(again.Stop(), device);
    }

    // Chunks stored wrong but acknowledged: the write fails naming the blocks by what they hold, and the
    // way back; --no-verify (before the file, a flag) skips the read-back and so cannot see it.
    void writeVerification_data() {
        // corruptEvery 0 means the simulator stores every chunk correctly; verify false adds
        // --no-verify.
        QTest::addColumn<int>("corruptEvery");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<QString>("lang");
        QTest::newRow("stored wrong, en") << 50 << true << "en";
        QTest::newRow("stored wrong, ru") << 9 << true << "ru";
        QTest::newRow("sound device") << 0 << true << "en";
        QTest::newRow("--no-verify") << 50 << false << "en";
    }
    void writeVerification() {
        QFETCH(int, corruptEvery);
        QFETCH(bool, verify);
        QFETCH(QString, lang);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QByteArray settings = MakeMemory(8192, plan, 51);
        const QByteArray device = MakeMemory(8192, plan, 52);
        const QString file = NewPath("ordvp");
        WriteSettingsFile(file, 1, ImageFromMemory(settings));
        QStringList simArgs{"--memory", WriteRaw(device), "--verbose"};
        // The corruption option is passed only for rows that ask for it.
        if (corruptEvery > 0) simArgs << "--corrupt-write-every" << QString::number(corruptEvery);
        TSimProcess sim;
        QVERIFY(sim.Start(simArgs));
        QStringList args{"write",  "--port", sim.Path(), "--backup-dir", m_dir.filePath("verify-backups"),
                         "--lang", lang};
        if (!verify) args << "--no-verify";
        // The file is appended last, after every flag.
        const TCliRun r = RunCli(args << file);
        const QByteArray after = sim.Stop();
        // The memory a correct write would leave is computed with WrittenMemory; the blocks that
        // differ from it are the ones the simulator stored wrongly.
        const QList<int> wrong = BlocksDifferingIn(after, WrittenMemory(device, settings, plan), plan);
        // With corruption switched on at least one block must differ, and with it off none may.
        QCOMPARE(wrong.isEmpty(), corruptEvery == 0);
        SetEnglish(lang == "en");
        // Counts every page read, with repeats. For an 8192-byte memory the read before the write
        // asks 254 pages, 127 in each half, so anything above that comes from the read-back.
        const int pagesRead = int(OfCommand(SimRequests(sim.Errors()), CmdReadPage).size());
        // A sound device or a skipped check both end in success; only a verified write that finds
        // a wrong block fails.
        if (!verify || wrong.isEmpty()) {
            QVERIFY2(r.exitCode == 0, qPrintable(r.errText()));
            QVERIFY(r.outText().startsWith(transfer_text::Written.text() + '\n'));
            QCOMPARE(r.outText().contains(transfer_text::Verified.text()), verify);
            // Without the check only the pages of the read before the write.
            if (!verify) QCOMPARE(pagesRead, 254);
            QCOMPARE(r.errText().contains(transfer_text::Verifying.text()), verify);
            return;
        }
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.isEmpty(), qPrintable(r.outText()));
        QVERIFY(!r.errText().contains(transfer_text::Written.text()));
        QVERIFY(r.errText().contains(transfer_text::Verifying.text()));
        // Every block stored wrong is named in the error, and a correctly stored block never is.
        for (int k : wrong)
            QVERIFY2(r.errText().contains(BlockName(k)), qPrintable(r.errText()));
        for (int k = 0; k < 14; ++k)
            if (!wrong.contains(k)) QVERIFY2(!r.errText().contains(BlockName(k)), qPrintable(BlockName(k)));
        QVERIFY2(r.errText().contains(lang == "en" ? "To put the previous settings back"
                                                   : "Чтобы вернуть прежние настройки"),
                 qPrintable(r.errText()));
        // The failing check must have read pages back after the write.
        QVERIFY(pagesRead > 254);
    }

    void usageErrors() {
        // Exit code 2 marks usage errors: a read with no port, a write with no file, and a timeout
        // of 0.
        QCOMPARE(RunCli({"read"}).exitCode, 2);
        QCOMPARE(RunCli({"write", "--port", "auto"}).exitCode, 2);
        QCOMPARE(RunCli({"read", "--port", "/dev/null", "--timeout", "0"}).exitCode, 2);
    }

    void anUnknownLanguageIsAUsageError() {
        // Not Russian in disguise: the port is never opened.
        const TCliRun r = RunCli({"read", "--port", "/dev/null", "--lang", "de"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errText().contains("usage: tripconf-cli read"), qPrintable(r.errText()));
    }
};

QTEST_GUILESS_MAIN(TestCliTransfer)
#include "test_cli_transfer.moc"
