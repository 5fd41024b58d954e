/*
 * Drives the main window's write button against an emulated device process and checks what the
 * user is told. Each data row builds two memories from one block plan, writes one as a settings
 * file and hands the other to the emulator, optionally told to store every Nth written chunk
 * wrong. A message hook records every box and answers No. After the click the test compares the
 * emulator's final memory with the expected written memory, counts the page reads in its verbose
 * log, and checks the one message's kind, text, backup file and button. Rows that verify also show
 * the real box and save a screenshot.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/language.h"
#include "link/port_discovery.h"
#include "link/wire_commands.h"
#include "model/block_names.h"
#include "model/image_layout.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/shots.h"
#include "support/sim_process.h"
#include "support/transfer_support.h"
#include "transfer/interrupted_write.h"
#include "transfer/transfer.h"
#include "transfer/write_check.h"
#include "ui/app/main_window.h"
#include "ui/common/message_boxes_ui.h"

using namespace tc;
using namespace tc::test;

namespace {

// One message as the hook received it, kept so kind and text can be checked after the write.
struct TShown {
    MessageKind kind;
    QString text;
};

} // namespace

// The write of the main window against the emulator: a device that acknowledges chunks it stored wrong
// is found out by the read-back, and nothing is called a success.
class TestWriteCheckUi : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Bumped once per data row so each row's settings, device, ini and backup names are distinct
    // inside the shared temporary folder.
    int m_case = 0;

  private slots:
    // Removes the hook and restores Russian so a later row or test neither records into a dead
    // list nor inherits English texts.
    void cleanup() {
        SetMessageHook({});
        SetEnglish(false);
    }

    void writeThroughTheWindow_data() {
        // Passed to the emulator as --corrupt-write-every only when above zero.
        QTest::addColumn<int>("corruptEvery"); // 0: a sound device
        // Appended as-is after the [RS232] section of the ini; an empty value leaves the default
        // in force.
        QTest::addColumn<QByteArray>("verifySetting");
        QTest::addColumn<bool>("english");
        QTest::newRow("stored wrong, ru") << 50 << QByteArray() << false;
        QTest::newRow("stored wrong, en") << 9 << QByteArray() << true;
        QTest::newRow("sound device, ru") << 0 << QByteArray("VerifyWrite=1\n") << false;
        QTest::newRow("sound device, en") << 0 << QByteArray() << true;
        QTest::newRow("VerifyWrite=0") << 50 << QByteArray("VerifyWrite=0\n") << false;
    }
    void writeThroughTheWindow() {
        QFETCH(int, corruptEvery);
        QFETCH(QByteArray, verifySetting);
        QFETCH(bool, english);
        // Only the exact line "VerifyWrite=0\n" turns the read-back off, so the empty and
        // "VerifyWrite=1" rows both verify; the last row corrupts every 50th chunk yet expects an
        // Information box.
        const bool verify = verifySetting != "VerifyWrite=0\n";
        ++m_case;
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        // Seeds 61 and 62 make the file's memory and the device's differ, so the write changes the
        // device and a wrong chunk can be told apart from an untouched one.
        const QByteArray settings = MakeMemory(8192, plan, 61);
        const QByteArray device = MakeMemory(8192, plan, 62);
        const QString file = m_dir.filePath(QStringLiteral("settings%1.ordvp").arg(m_case));
        WriteSettingsFile(file, 1, ImageFromMemory(settings));
        QStringList args{"--memory",
                         WriteRawIn(m_dir.path(), QStringLiteral("device%1.bin").arg(m_case), device),
                         "--verbose"};
        if (corruptEvery > 0) args << "--corrupt-write-every" << QString::number(corruptEvery);
        TSimProcess sim;
        QVERIFY(sim.Start(args));
        const QString ini = m_dir.filePath(QStringLiteral("case%1.ini").arg(m_case));
        // ExtraPorts carries the emulator's path so the window can reach it; Port, Auto and
        // EnglishVersion are set explicitly so the row, not a leftover ini, decides them.
        QVERIFY(WriteRaw(ini, "[Common]\nAuto=0\nEnglishVersion=" + QByteArray(english ? "1" : "0") +
                                  "\n[RS232]\nPort=1\nExtraPorts=" + sim.Path().toUtf8() + "\n" +
                                  verifySetting));

        TMainFormEnv env;
        env.settingsPath = ini;
        env.discovery = std::make_shared<TFixedPortDiscovery>();
        env.backupFolder = m_dir.filePath(QStringLiteral("backups%1").arg(m_case));
        TMainForm form(env);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.OpenSettingsFile(file));
        // Kept to prove that a failed verification leaves the model's image as loaded from the
        // file.
        const QByteArray inHand = form.Model()->Image;

        // No to the offer of writing the backup back: the device keeps what the write left.
        QList<TShown> shown;
        SetMessageHook([&](MessageKind kind, const QString& text) {
            shown.append({kind, text});
            return false;
        });
        // Everything below reads results straight after the click, so the write must be over when
        // it returns; the Busy check confirms this.
        QTest::mouseClick(form.findChild<QPushButton*>("bSetParams"), Qt::LeftButton);
        SetMessageHook({});
        // Stop returns the device memory as the emulator left it; WrittenMemory gives what a
        // faithful write of the settings over the device should produce.
        const QByteArray after = sim.Stop();
        const QList<int> wrong = BlocksDifferingIn(after, WrittenMemory(device, settings, plan), plan);
        QCOMPARE(wrong.isEmpty(), corruptEvery == 0);
        QCOMPARE(shown.size(), 1);
        const QString text = shown[0].text;
        // Counts CmdReadPage requests in the emulator's stderr log, which --verbose fills.
        const int pagesRead = int(OfCommand(SimRequests(sim.Errors()), CmdReadPage).size());
        QVERIFY(!form.Busy());

        if (verify && !wrong.isEmpty()) {
            QCOMPARE(shown[0].kind, MessageKind::ErrorWithAction);
            QVERIFY2(!text.contains(transfer_text::Written.text()), qPrintable(text));
            for (int k : wrong)
                QVERIFY2(text.contains(BlockName(k)), qPrintable(text));
            const QStringList lines = text.split('\n');
            // The message ends with the backup's path on its second-last line and the restore
            // button's name on its last; the backup must hold the device's memory from before the
            // write.
            const QString backup = lines[lines.size() - 2];
            QCOMPARE(ReadSettingsFile(backup).Image, ImageFromMemory(device));
            QVERIFY(lines.last().contains(transfer_text::RestoreButton()));
            // The settings in hand are still the file's.
            QCOMPARE(form.Model()->Image, inHand);
        } else {
            QCOMPARE(shown[0].kind, MessageKind::Information);
            QVERIFY(text.startsWith(transfer_text::Written.text() + '\n'));
            QCOMPARE(text.contains(transfer_text::Verified.text()), verify);
            // With verification off only the reads outside the read-back remain, and the write
            // makes 254 of them.
            if (!verify) QCOMPARE(pagesRead, 254);
        }
        // The read-back is what pushes the count past 254, in both branches.
        QCOMPARE(pagesRead > 254, verify);

        const bool failed = shown[0].kind == MessageKind::ErrorWithAction;
        if (!verify) return;
        std::unique_ptr<QMessageBox> box =
            CreateMessageBox(shown[0].kind, text, &form, failed ? transfer_text::RestoreButton() : QString());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(SaveShot(
            *box,
            QStringLiteral("write-%1-%2").arg(failed ? "not-verified" : "verified", english ? "en" : "ru")));
    }
};

QTEST_MAIN(TestWriteCheckUi)
#include "test_write_check_ui.moc"
