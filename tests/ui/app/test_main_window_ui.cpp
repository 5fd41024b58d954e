/*
 * Drives the main window as a user would: each test builds a TMainForm whose settings file and
 * backup folder live in a per-case temporary path, swaps in file dialogs and model dialogs
 * answered by the test, and routes every message through a hook that records it and answers
 * questions from a queue. Device tests start an emulator process and point the window at it
 * through the settings file, then click buttons whose handlers block until the procedure ends, so
 * timers and probes act inside that nested event loop. init must run before Open, and Open before
 * any Child or Button lookup. cleanup detaches the test's model dialogs before destroying the
 * form. Several tests also save screenshots of the window, progress dialog and message boxes in
 * both languages.
 */
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "common/language.h"
#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "link/port_discovery.h"
#include "model/image_layout.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/fake_model_dialogs.h"
#include "support/settings_image.h"
#include "support/shots.h"
#include "support/sim_process.h"
#include "support/transfer_support.h"
#include "transfer/interrupted_write.h"
#include "transfer/transfer.h"
#include "ui/app/application_ui.h"
#include "ui/app/main_window.h"
#include "ui/app/main_window_texts.h"
#include "ui/app/model_dialogs_ui.h"
#include "ui/app/progress_dlg.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/model/settings_file_dlg.h"

using namespace tc;
using namespace tc::test;

namespace {

// The buttons that need settings in hand. ImageButtonsEnabled checks all five together; bGetParams
// and bLoadParams are not in the list and are checked on their own, since they stay usable with no
// settings loaded.
const char* const ImageButtons[] = {"bEditParams", "bViewJournals", "bViewOsc", "bSaveParams", "bSetParams"};

// File dialogs answered by the test.
class TFakeFileDlg : public TSettingsFileDlg {
  public:
    // What the save and open dialogs return. An empty saveName acts as a cancelled save: in
    // closeQuestion the window then refuses to close.
    QString saveName, openName;
    // Set only when the open dialog is asked for a name; lastFolderKeptBetweenRuns compares it
    // with the LastFolder stored in the settings file.
    QString openStartedIn; // where the real dialog would have started

  protected:
    QString ChooseSaveName() override { return saveName; }
    // LastOpenName still holds the previous open at this point, so the folder recorded is the one
    // the real dialog would have opened in before this choice.
    QString ChooseOpenName() override {
        openStartedIn = StartFolder(LastOpenName());
        return openName;
    }
    // Questions and errors go through tc::AskYesNo and tc::ShowError rather than a box of their
    // own, so the hook set in init records and answers them like the window's other messages.
    bool AskYesNo(const QString& text) override { return tc::AskYesNo(text); }
    void ShowError(const QString& text) override { tc::ShowError(text); }
};

// One message as the hook received it, kept in order of appearance so tests can check both the
// count and which came first.
struct TShown {
    MessageKind kind;
    QString text;
};

} // namespace

// Each slot is one scenario; init and cleanup wrap every one of them, so no test depends on the
// state another left behind.
class TestMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Cleared by init and again by tests just before the step whose messages they check, so
    // earlier messages do not count.
    QList<TShown> m_shown;
    // Only Confirm and ErrorWithAction messages take an answer from the front; other kinds never
    // consume one.
    std::deque<bool> m_answers; // answers to the next questions; Yes when none is left
    // Destroyed in cleanup, so each test starts with a fresh window built by Open.
    std::unique_ptr<TMainForm> m_form;
    // Points into the dialog object whose ownership Open moves into the form; valid only while
    // m_form lives.
    TFakeFileDlg* m_files = nullptr;
    // The form's model holds a pointer to this, set in Open and cleared in cleanup; init resets it
    // so lambdas and run counts of one test never leak into the next.
    TFakeModelDialogs m_modelDialogs;
    // Incremented by init, it numbers the settings file and backup folder, e.g. the third test
    // uses case3.ini and backups3.
    int m_case = 0;

    QString Ini() const { return m_dir.filePath(QStringLiteral("case%1.ini").arg(m_case)); }
    // Looks the control up by object name; a missing one stops the whole run with qFatal instead
    // of letting later checks dereference a null pointer.
    template <typename T = QWidget> T* Child(const char* name) {
        T* w = m_form->findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
    // True only when every listed button matches, so false means "not all alike", not "all the
    // opposite".
    bool ImageButtonsEnabled(bool enabled) {
        for (const char* b : ImageButtons)
            if (Button(b)->isEnabled() != enabled) return false;
        return true;
    }
    // A failed write fails the test through QVERIFY, which returns from this helper only; the
    // calling test goes on after it.
    void WriteIni(const QByteArray& text) { QVERIFY(WriteRaw(Ini(), text)); }
    QByteArray ReadIni() { return ReadRaw(Ini()); }
    // Starts the window as the program does, with its settings file in the test folder.
    void Open(const QString& settingsPath = {}) {
        TMainFormEnv env;
        // An empty argument means the case's own settings file; other paths let a test start from
        // a file elsewhere.
        env.settingsPath = settingsPath.isEmpty() ? Ini() : settingsPath;
        env.discovery = std::make_shared<TFixedPortDiscovery>();
        // The same path is rebuilt in interruptedWriteOffersTheBackup to count the backups the
        // write left there.
        env.backupFolder = m_dir.filePath(QStringLiteral("backups%1").arg(m_case));
        m_form = std::make_unique<TMainForm>(env);
        auto files = std::make_unique<TFakeFileDlg>();
        // The raw pointer is taken before the move; afterwards the form owns the object and the
        // test only sets its answers.
        m_files = files.get();
        m_form->SetFileDialogs(std::move(files));
        m_form->show();
        // Waits until the window is really shown, so geometry checks and screenshots see a placed
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // From here the editor and journal buttons run the test's lambdas instead of real dialogs.
        m_form->Model()->SetDialogs(&m_modelDialogs);
    }
    // Settings that point the window at the emulator by hand.
    void WriteIniForSim(const TSimProcess& sim, const QByteArray& extra = {}) {
        // Auto=0 turns the automatic search off and Port=1 picks the first ExtraPorts entry, here
        // the emulator's path (fallbackPortIsNotSaved shows the second entry as port 2). extra
        // goes into the [Common] section, e.g. "EnglishVersion=1".
        WriteIni("[Common]\nAuto=0\n" + extra + "\n[RS232]\nPort=1\nExtraPorts=" + sim.Path().toUtf8() +
                 "\n");
    }
    // Writes a settings file with the given model code and image and returns its full path, ready
    // to be the open dialog's answer.
    QString SaveFile(const char* name, uint16_t code, const QByteArray& image) {
        const QString path = m_dir.filePath(QLatin1String(name));
        WriteSettingsFile(path, code, image);
        return path;
    }
    // Error and ErrorWithAction both count as errors; Confirm and Information messages are left
    // out.
    QStringList ErrorsShown() const {
        QStringList out;
        for (const TShown& s : m_shown)
            if (s.kind == MessageKind::Error || s.kind == MessageKind::ErrorWithAction) out << s.text;
        return out;
    }

  private slots:
    // The editor defaults to confirming, so a click on bEditParams marks the settings modified
    // unless a test says otherwise.
    void init() {
        ++m_case;
        m_shown.clear();
        m_answers.clear();
        m_modelDialogs = {};
        m_modelDialogs.editor = [](TMK&) { return true; };
        m_modelDialogs.onError = [](const QString& text) { tc::ShowError(text); };
        // Unqueued answers: a Confirm gets Yes (true), an ErrorWithAction gets false, so its
        // action is not taken, and any other kind returns true. A queued answer is used only by
        // the two asking kinds.
        SetMessageHook([this](MessageKind kind, const QString& text) {
            m_shown.append({kind, text});
            const bool asks = kind == MessageKind::Confirm || kind == MessageKind::ErrorWithAction;
            if (!asks || m_answers.empty()) return kind != MessageKind::ErrorWithAction;
            bool a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
    }
    // Detaching the dialogs first keeps the model from reaching m_modelDialogs while the form is
    // torn down; clearing the hook stops later messages from calling into this test's state.
    void cleanup() {
        if (m_form) m_form->Model()->SetDialogs(nullptr);
        m_form.reset();
        SetMessageHook({});
    }

    // Opening with no settings file writes one at once holding only a space and a newline;
    // defaults are automatic search on, port choice off, Russian texts, model code 1, a fixed 810
    // by 417 window and no message.
    void firstRunCreatesSettingsWithDefaults() {
        Open();
        QCOMPARE(ReadIni(), QByteArray(" \n"));
        QVERIFY(Child<QCheckBox>("cbAuto")->isChecked());
        QVERIFY(!Button("bRS232")->isEnabled());
        QVERIFY(!Child<QCheckBox>("cbEnglishVersion")->isChecked());
        QVERIFY(!IsEnglish());
        QVERIFY(Button("bGetParams")->isEnabled());
        QVERIFY(Button("bLoadParams")->isEnabled());
        QVERIFY(ImageButtonsEnabled(false));
        QCOMPARE(m_form->size(), QSize(810, 417));
        QCOMPARE(m_form->Model()->ModelCode, uint16_t(1));
        QVERIFY(m_shown.isEmpty());
    }

    void languageSwitchChangesEveryText() {
        Open();
        // Goes Russian, English, Russian, so switching back is checked as well; the box is clicked
        // only when the language must change.
        for (bool english : {false, true, false}) {
            if (english != IsEnglish()) Child<QCheckBox>("cbEnglishVersion")->click();
            QCOMPARE(IsEnglish(), english);
            for (const main_text::TCaption& c : main_text::Captions()) {
                const QString want = c.text.text(english);
                // An empty control name stands for the window title; otherwise the name is tried
                // as a label, then a group box, and anything else must be a button or Child
                // aborts.
                if (!*c.control) {
                    QCOMPARE(m_form->windowTitle(), want);
                } else if (auto* l = m_form->findChild<QLabel*>(c.control)) {
                    QCOMPARE(l->text(), want);
                } else if (auto* g = m_form->findChild<QGroupBox*>(c.control)) {
                    QCOMPARE(g->title(), want);
                } else {
                    QCOMPARE(Child<QAbstractButton>(c.control)->text(), want);
                }
            }
            // The language box keeps its English caption in both languages.
            QCOMPARE(Child<QCheckBox>("cbEnglishVersion")->text(), QString("English language"));
            QVERIFY(ImageButtonsEnabled(false));
            QVERIFY(Button("bGetParams")->isEnabled());
            QVERIFY(SaveShot(*m_form, english ? "main-en-start" : "main-ru-start"));
        }
    }

    void settingsReadAtStartAndWrittenAtTheEnd() {
        // EnglishVersion=5 is read as English, the nonzero value counting as on; Width=5 and
        // Height=6 are ignored because the window has a fixed size.
        WriteIni("[Common]\nAuto=0\nEnglishVersion=5\n[MainWindow]\nState=0\nLeft=-20\nTop=33\nWidth="
                 "5\nHeight=6\n");
        Open();
        QVERIFY(!Child<QCheckBox>("cbAuto")->isChecked());
        QVERIFY(Button("bRS232")->isEnabled());
        QVERIFY(IsEnglish());
        QCOMPARE(Button("bGetParams")->text(), QString("Read settings from the device"));
        QCOMPARE(m_form->size(), QSize(810, 417)); // a fixed window never takes a stored size
        // Turning the search on disables the manual port choice at once.
        Child<QCheckBox>("cbAuto")->click();
        QVERIFY(!Button("bRS232")->isEnabled());
        Child<QCheckBox>("cbEnglishVersion")->click();
        // Taken before close, so the expected Width and Height are the outer frame the window
        // manager gave.
        const QRect frame = m_form->frameGeometry();
        QVERIFY(m_form->close());
        // Lines are checked as substrings, so the order of other keys is free; the stored Left=-20
        // comes back as Left=0 while Top=33 is kept.
        const QByteArray ini = ReadIni();
        // Position and size are the outer ones, as the window manager places them.
        for (const QString& line :
             {QString("[Common]\nAuto=1\nEnglishVersion=0\n"), QString("Width=%1\n").arg(frame.width()),
              QString("Height=%1\n").arg(frame.height()), QString("State=0\n"), QString("Left=0\n"),
              QString("Top=33\n"), QString("[RS232]\nPort=")})
            QVERIFY2(ini.contains(line.toUtf8()), ini.constData());
    }

    // A malformed line costs only itself: the valid keys are read, the problem is named as a read
    // problem, and the file is written whole at the end.
    void malformedSettingsFile() {
        WriteIni("[Common]\nAuto=0\nthis line is broken\nEnglishVersion=1\n[MainWindow\n[RS232]\nPort=1\n");
        Open();
        QVERIFY(!Child<QCheckBox>("cbAuto")->isChecked());
        QVERIFY(IsEnglish());
        // (the other message says that no serial port is free for the port chosen by hand)
        QTRY_VERIFY(!ErrorsShown().isEmpty());
        QVERIFY2(ErrorsShown()[0].contains("can not be read (3, 5)"), qPrintable(ErrorsShown().join('\n')));
        // Cleared so that only messages raised by closing are checked next.
        m_shown.clear();
        QVERIFY(m_form->close());
        QVERIFY2(ErrorsShown().isEmpty(), qPrintable(ErrorsShown().join('\n')));
        const QByteArray ini = ReadIni();
        // The broken text is gone and the section named by the malformed header is written out
        // whole.
        QVERIFY2(ini.contains("[Common]\nAuto=0\nEnglishVersion=1\n") && ini.contains("[MainWindow]\n") &&
                     ini.contains("Top=") && !ini.contains("broken"),
                 ini.constData());
    }

    // A second start brings the running window forward instead of ending unseen.
    void secondStartRaisesTheWindow() {
        Open();
        // The first window holds the lock that marks it as the running copy.
        QVERIFY(m_form->OwnsInstanceLock());
        m_form->showMinimized();
        QTRY_VERIFY(m_form->windowState() & Qt::WindowMinimized);
        // The second window is never shown; only its lock state and its request to the running one
        // are used.
        TMainForm second;
        QVERIFY(!second.OwnsInstanceLock());
        QVERIFY(second.RaiseRunningCopy());
        QTRY_VERIFY(!(m_form->windowState() & Qt::WindowMinimized));
        QVERIFY(m_form->isVisible());
    }

    // A later start with a file hands it to this window, which comes forward, asks about its unsaved edits
    // and opens the file as the load button would.
    void handedFileOpensInTheRunningWindow() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        Open();
        // A model-1 file is loaded and then edited, so the running window has unsaved changes when
        // the file is handed over.
        m_files->openName = SaveFile("held.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 5)));
        Button("bLoadParams")->click();
        Button("bEditParams")->click();
        QVERIFY(m_form->Modified());
        // Model code 3 differs from the held file's 1, so ModelCode shows which file ended up
        // loaded.
        const QString handed = SaveFile("handed.ordvp", 3, ImageFromMemory(MakeMemory(8192, plan, 6)));
        m_form->showMinimized();
        QTRY_VERIFY(m_form->windowState() & Qt::WindowMinimized);
        m_shown.clear();
        // The save question is answered No, so the edits are dropped without a save dialog.
        m_answers = {false};
        TMainFormEnv env;
        env.settingsPath = Ini();
        // The later copy reads the same settings file as the running one.
        TMainForm later(env);
        QVERIFY(!later.OwnsInstanceLock());
        QVERIFY(later.HandFileToRunningCopy(handed));
        // The hand-over arrives through the event loop, hence the waiting compare.
        QTRY_COMPARE(m_form->Model()->ModelCode, uint16_t(3));
        QCOMPARE(m_form->Model()->Image, ReadSettingsFile(handed).Image);
        // Opened like a load from the dialog, so the next open dialog starts from this file's
        // folder.
        QCOMPARE(m_files->LastOpenName(), handed);
        QVERIFY(!(m_form->windowState() & Qt::WindowMinimized));
        // The save question is the only message: no error came with the hand-over.
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].text, main_text::SaveQuestion().text());
        QVERIFY(ImageButtonsEnabled(true));
    }

    // While a dialog of the running window is open, the settings in hand stay; the later copy says why in
    // the language of the settings file.
    void handOverRefusedWhileADialogIsOpen_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("why");
        QTest::newRow("ru") << false << QString::fromUtf8("Программа уже запущена, и в ней открыто окно.");
        QTest::newRow("en") << true << QString("The program is already running and has a window open.");
    }
    void handOverRefusedWhileADialogIsOpen() {
        QFETCH(bool, english);
        QFETCH(QString, why);
        WriteIni(english ? "[Common]\nEnglishVersion=1\n" : "[Common]\nEnglishVersion=0\n");
        Open();
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QString handed = SaveFile("refused.ordvp", 3, ImageFromMemory(MakeMemory(8192, plan, 6)));
        // A modal dialog owned by the window is open, which is the state in which the hand-over is
        // refused.
        QDialog dialog(m_form.get());
        dialog.setModal(true);
        dialog.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
        SetEnglish(!english); // the later copy goes by the file, not by a flag it never had
        // Kept to prove that the refusing copy leaves the settings file untouched.
        const QByteArray ini = ReadIni();
        m_shown.clear();
        TMainFormEnv env;
        env.settingsPath = Ini();
        TMainForm later(env);
        QVERIFY(!later.HandFileToRunningCopy(handed));
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, MessageKind::Error);
        // The message names the handed file in native separators together with the reason in the
        // expected language.
        QVERIFY2(m_shown[0].text.contains(QDir::toNativeSeparators(handed)) && m_shown[0].text.contains(why),
                 qPrintable(m_shown[0].text));
        QCOMPARE(ReadIni(), ini);
        // Gives a late hand-over time to land; model code 1 and an empty image show that nothing
        // was loaded.
        QTest::qWait(50);
        QCOMPARE(m_form->Model()->ModelCode, uint16_t(1));
        QVERIFY(m_form->Model()->Image.isEmpty());
        dialog.reject();

        // The hook kept the message off screen, so the box is built again from its recorded text
        // for the screenshot.
        const std::unique_ptr<QMessageBox> box =
            CreateMessageBox(MessageKind::Error, m_shown[0].text, nullptr);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(SaveShot(*box, english ? "hand-over-refused-en" : "hand-over-refused-ru"));
    }

    // During a device procedure the running copy keeps to it and the later copy says so.
    void handOverRefusedDuringAProcedure() {
        TSimProcess sim;
        QVERIFY(sim.Start({"--drop-every", "1"}));
        WriteIniForSim(sim, "EnglishVersion=1");
        Open();
        const QString handed = SaveFile("busy.ordvp", 3, MakeImage(8128, StandardLayout()));
        bool busy = false, handedOver = true;
        // The click below blocks in a nested event loop until the procedure ends; this handler
        // runs inside it, notes that the window is busy, tries the hand-over and then presses
        // Cancel so the click can return.
        QTimer::singleShot(300, this, [&] {
            busy = m_form->Busy();
            TMainFormEnv env;
            env.settingsPath = Ini();
            TMainForm later(env);
            handedOver = later.HandFileToRunningCopy(handed);
            QTest::mouseClick(m_form->findChild<TProgressDlg*>()->bCancel, Qt::LeftButton);
        });
        Button("bGetParams")->click();
        // The flags were set by the timer while the click was still running.
        QVERIFY(busy);
        QVERIFY(!handedOver);
        QVERIFY2(!ErrorsShown().isEmpty() && ErrorsShown()[0].contains("is talking to the device"),
                 qPrintable(ErrorsShown().join('\n')));
        // Model code 1 remains, so the handed file was not loaded.
        QCOMPARE(m_form->Model()->ModelCode, uint16_t(1));
    }

    // The folder a file dialog used last is kept in the settings file for the next run.
    void lastFolderKeptBetweenRuns() {
        const QString before = m_dir.filePath("folder-before"), after = m_dir.filePath("folder-after");
        QVERIFY(QDir().mkpath(before) && QDir().mkpath(after));
        // The stored folder differs from the one the chosen file sits in, so the two can be told
        // apart.
        WriteIni("[Common]\nLastFolder=" + before.toUtf8() + "\n");
        Open();
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        m_files->openName = after + "/chosen.ordvp";
        WriteSettingsFile(m_files->openName, 1, ImageFromMemory(MakeMemory(8192, plan, 5)));
        Button("bLoadParams")->click();
        // The open dialog started in the folder read from the settings file.
        QCOMPARE(m_files->openStartedIn, before);
        QVERIFY(m_form->close());
        // After closing, LastFolder holds the folder of the file just opened.
        QVERIFY2(ReadIni().contains("LastFolder=" + after.toUtf8() + "\n"), ReadIni().constData());
    }

    // A place on no screen is not restored (nor saved back): the window is centred.
    void offScreenPlacementIsCentred_data() {
        QTest::addColumn<QByteArray>("placement");
        QTest::addColumn<bool>("kept");
        // Left and Top are the outer position; the first two rows lie far past any usual screen,
        // the third well inside.
        QTest::newRow("far below") << QByteArray("Left=10\nTop=99999") << false;
        QTest::newRow("far right") << QByteArray("Left=40000\nTop=10") << false;
        QTest::newRow("on the screen") << QByteArray("Left=12\nTop=34") << true;
    }
    void offScreenPlacementIsCentred() {
        QFETCH(QByteArray, placement);
        QFETCH(bool, kept);
        WriteIni("[MainWindow]\nState=0\n" + placement + "\n");
        Open();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = m_form->frameGeometry();
        if (kept) {
            QCOMPARE(frame.topLeft(), QPoint(12, 34));
        } else {
            // A rejected place leaves the window on the primary screen, vertically centred within
            // two pixels.
            QVERIFY(screen.intersects(frame));
            QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 2);
        }
        QVERIFY(m_form->close());
        // Neither rejected coordinate is written back when the window closes.
        QVERIFY(!ReadIni().contains("Top=99999"));
        QVERIFY(!ReadIni().contains("Left=40000"));
    }

    // An OK in the journals viewer that changed the image is an unsaved change; one that changed
    // nothing is not.
    void journalsOkMarksTheSettingsChanged_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("modified");
        // Columns: OK or Cancel in the viewer, whether it changed the image, and whether the
        // window then counts the settings as modified.
        QTest::newRow("cleared, OK") << true << true << true;
        QTest::newRow("nothing changed, OK") << true << false << false;
        QTest::newRow("cleared, Cancel") << false << true << false;
    }
    void journalsOkMarksTheSettingsChanged() {
        QFETCH(bool, confirm);
        QFETCH(bool, change);
        QFETCH(bool, modified);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        Open();
        m_files->openName = SaveFile("journals.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 5)));
        Button("bLoadParams")->click();
        // Captures the row's values by reference; when asked to change, it zeroes block 6 before
        // returning the row's OK or Cancel.
        m_modelDialogs.journals = [&](TMK& model) {
            if (change) model.Blocks[6].fill(0);
            return confirm;
        };
        Button("bViewJournals")->click();
        QCOMPARE(m_form->Modified(), modified);
        // Closing asks about them like about an edit.
        m_answers = {false};
        // The save question is answered No, so close succeeds in every row; a question is shown
        // only when the settings count as modified.
        QVERIFY(m_form->close());
        QCOMPARE(m_shown.size(), modified ? 1 : 0);
    }

    void buttonStateTable() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QByteArray image = ImageFromMemory(MakeMemory(8192, plan, 4));
        // Model code 3, so a successful load is visible in ModelCode.
        const QString good = SaveFile("good.ordvp", 3, image);
        Open();
        QVERIFY(ImageButtonsEnabled(false));

        // Load succeeds: enabled, nothing modified.
        m_files->openName = good;
        Button("bLoadParams")->click();
        QVERIFY(ImageButtonsEnabled(true));
        QCOMPARE(m_form->Model()->ModelCode, uint16_t(3));
        QVERIFY(!m_form->Modified());

        // Editor cancelled: nothing changes; confirmed: modified.
        m_modelDialogs.editor = [](TMK&) { return false; };
        Button("bEditParams")->click();
        QVERIFY(!m_form->Modified());
        m_modelDialogs.editor = [](TMK&) { return true; };
        Button("bEditParams")->click();
        // Both runs count, the cancelled one too.
        QCOMPARE(m_modelDialogs.editorRuns, 2);
        QVERIFY(m_form->Modified());

        // Load fails: disabled even though settings were there; the save question came first.
        m_files->openName = m_dir.filePath("missing.ordvp");
        // With no queued answer the save question gets Yes and the save dialog returns no name;
        // the next message is the error, after which the image buttons are off while the modified
        // mark stays.
        m_files->saveName.clear();
        m_shown.clear();
        Button("bLoadParams")->click();
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].kind, MessageKind::Confirm);
        QCOMPARE(m_shown[0].text, main_text::SaveQuestion().text());
        QCOMPARE(m_shown[1].kind, MessageKind::Error);
        QVERIFY(ImageButtonsEnabled(false));
        QVERIFY(m_form->Modified());

        // A save enables the buttons again and clears the modified mark.
        m_files->saveName = m_dir.filePath("saved.ordvp");
        m_files->openName = good;
        Button("bLoadParams")->click(); // question again: Yes, the save happens, then the load
        // The question came again, Yes was the default answer, and this time the save dialog named
        // a file, which now exists.
        QVERIFY(QFile::exists(m_files->saveName));
        QVERIFY(!m_form->Modified());
        QVERIFY(ImageButtonsEnabled(true));
    }

    void viewerButtonsRunTheModelsDialogs() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        Open();
        // Real viewer dialogs replace the fake for this test only.
        TModelDialogsUi real(m_form.get());
        m_form->Model()->SetDialogs(&real);
        m_files->openName = SaveFile("view.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 2)));
        Button("bLoadParams")->click();
        QString opened;
        // Runs once the modal viewer's event loop is going, records its class name and rejects it,
        // so the click below returns.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(w->metaObject()->className());
                qobject_cast<QDialog*>(w)->reject();
            }
        });
        Button("bViewJournals")->click();
        QCOMPARE(opened, QString("tc::TMK_ViewJournalsDlg"));
        // A rejected viewer leaves no modified mark.
        QVERIFY(!m_form->Modified());
        // Detached before the local dialogs object is destroyed at the end of the function.
        m_form->Model()->SetDialogs(nullptr);
    }

    void closeQuestion_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("saveName");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("questions");
        // Columns: whether the settings were edited, the answer to the save question, whether the
        // save dialog gives a name, whether the window closes, and how many messages appear.
        QTest::newRow("nothing edited") << false << true << true << true << 0;
        QTest::newRow("edited, No") << true << false << true << true << 1;
        QTest::newRow("edited, Yes, saved") << true << true << true << true << 1;
        QTest::newRow("edited, Yes, save cancelled") << true << true << false << false << 1;
    }
    void closeQuestion() {
        QFETCH(bool, edit);
        QFETCH(bool, answer);
        QFETCH(bool, saveName);
        QFETCH(bool, closes);
        QFETCH(int, questions);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        Open();
        m_files->openName = SaveFile("close.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 5)));
        Button("bLoadParams")->click();
        if (edit) Button("bEditParams")->click();
        const QString target = m_dir.filePath(QStringLiteral("closed%1.ordvp").arg(m_case));
        m_files->saveName = saveName ? target : QString();
        m_answers = {answer};
        m_shown.clear();
        QCOMPARE(m_form->close(), closes);
        QCOMPARE(m_shown.size(), questions);
        // The target file is written only when the settings were edited, the answer was Yes and
        // the save dialog gave a name.
        QCOMPARE(QFile::exists(target), edit && answer && saveName);
        // The settings file is written only when the window really closes.
        QCOMPARE(ReadIni().contains("[MainWindow]"), closes);
        if (!closes) {
            // A refused close leaves the window shown with its edits still marked unsaved.
            QVERIFY(m_form->isVisible());
            QVERIFY(m_form->Modified());
        }
    }

    // Edits the user chose not to save are gone once other settings replace them: closing asks nothing more.
    void replacedSettingsAreNotUnsaved_data() {
        QTest::addColumn<bool>("fromDevice");
        QTest::newRow("file") << false;
        QTest::newRow("device") << true;
    }
    void replacedSettingsAreNotUnsaved() {
        QFETCH(bool, fromDevice);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        TSimProcess sim;
        QVERIFY(
            sim.Start({"--memory", WriteRawIn(m_dir.path(), "replacing.bin", MakeMemory(8192, plan, 7))}));
        WriteIniForSim(sim);
        Open();
        m_files->openName = SaveFile("edited.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 5)));
        Button("bLoadParams")->click();
        Button("bEditParams")->click();
        QVERIFY(m_form->Modified());
        m_files->openName = SaveFile("replacing.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 6)));
        // No to the save question drops the edits without saving.
        m_answers = {false};
        m_shown.clear();
        Button(fromDevice ? "bGetParams" : "bLoadParams")->click();
        QCOMPARE(m_shown.size(), 1); // the question before they went
        QCOMPARE(m_shown[0].text, main_text::SaveQuestion().text());
        QVERIFY(ImageButtonsEnabled(true));
        // The replacing settings are unmodified, so the later close has nothing to ask.
        QVERIFY(!m_form->Modified());
        m_shown.clear();
        QVERIFY(m_form->close());
        QCOMPARE(m_shown.size(), 0);
    }

    // Closing while the device is sought asks first: No keeps the procedure going, Yes cancels it and
    // the window closes once it has ended.
    void closingDuringAProcedureAsks_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void closingDuringAProcedureAsks() {
        QFETCH(bool, answer);
        TSimProcess sim;
        QVERIFY(sim.Start({"--drop-every", "1"}));
        WriteIniForSim(sim);
        Open();
        bool closedAtOnce = true, stillBusy = false;
        // At 300 ms the read is still running; close is asked inside the click's nested loop. On
        // No the test presses Cancel itself so the click returns.
        QTimer::singleShot(300, this, [&] {
            m_answers = {answer};
            closedAtOnce = m_form->close();
            stillBusy = m_form->Busy();
            if (!answer) QTest::mouseClick(m_form->findChild<TProgressDlg*>()->bCancel, Qt::LeftButton);
        });
        Button("bGetParams")->click();
        // close returned false at once in both rows: with Yes the window closes only after the
        // procedure has ended.
        QVERIFY(!closedAtOnce);
        QVERIFY(stillBusy);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, MessageKind::Confirm);
        QCOMPARE(m_shown[0].text, main_text::CancelProcedureQuestion().text());
        QCOMPARE(m_form->isVisible(), !answer);
        // The settings file is written only by a real close, so its window section shows whether
        // closing finished.
        QCOMPARE(ReadIni().contains("[MainWindow]"), answer); // closed through the normal path
        // The port is closed whichever answer was given.
        QVERIFY(!m_form->Link()->IsOpen());
        // Screenshots of the question in both languages; nothing is checked on these boxes beyond
        // being shown.
        for (bool english : {false, true}) {
            SetEnglish(english);
            QMessageBox box(QMessageBox::Question, "Confirm", main_text::CancelProcedureQuestion().text(),
                            QMessageBox::Yes | QMessageBox::No);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QVERIFY(SaveShot(box, english ? "close-during-procedure-en" : "close-during-procedure-ru"));
        }
    }

    void readAndWriteThroughTheWindow() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        // The device memory is built for hardware variant 1, unlike the default plan used
        // elsewhere.
        plan.hardwareVariant = 1;
        const QByteArray device = MakeMemory(8192, plan, 6);
        TSimProcess sim;
        // The emulator reports model 42, so ModelCode shows that the read took the device's code;
        // the reply delay keeps the read running long enough for the probe.
        QVERIFY(sim.Start({"--address", "0xFD", "--model", "42", "--memory",
                           WriteRawIn(m_dir.path(), "window-device.bin", device), "--reply-delay", "2",
                           "--verbose"}));
        WriteIniForSim(sim);
        Open();
        QVERIFY(SaveShot(*m_form, "main-ru-before-read"));
        Child<QCheckBox>("cbEnglishVersion")->click();
        QVERIFY(SaveShot(*m_form, "main-en-before-read"));
        Child<QCheckBox>("cbEnglishVersion")->click();

        // While the read runs, nothing may start another procedure; the progress window shows it.
        bool checkedWhileBusy = false;
        QTimer probe;
        // Polls every 5 ms while the read runs and acts once, when the bar has reached 30,
        // stopping itself so the checks and screenshot are taken a single time.
        connect(&probe, &QTimer::timeout, this, [&] {
            auto* progress = m_form->findChild<TProgressDlg*>();
            if (!progress || !progress->pbProgress->isVisible() || progress->pbProgress->value() < 30) return;
            probe.stop();
            checkedWhileBusy = !Button("bGetParams")->isEnabled() && !Button("bLoadParams")->isEnabled() &&
                               ImageButtonsEnabled(false) && m_form->Busy();
            QCOMPARE(progress->windowTitle(), QString("Progress..."));
            // Reading can be stopped at any time.
            QVERIFY(progress->bCancel->isVisible());
            QVERIFY(SaveShot(*progress, "progress-reading-ru"));
        });
        probe.start(5);
        // Blocks until the read has finished; the probe runs inside it.
        Button("bGetParams")->click();
        probe.stop();
        QVERIFY(checkedWhileBusy);
        QVERIFY2(ErrorsShown().isEmpty(), qPrintable(ErrorsShown().join('\n')));
        QVERIFY(ImageButtonsEnabled(true));
        QVERIFY(!m_form->Link()->IsOpen());
        QVERIFY(!m_form->findChild<TProgressDlg*>());
        QCOMPARE(m_form->Model()->ModelCode, uint16_t(42));
        // The image read equals what the emulator was started with.
        QCOMPARE(m_form->Model()->Image, ImageFromMemory(device));
        QVERIFY(SaveShot(*m_form, "main-ru-after-read"));
        Child<QCheckBox>("cbEnglishVersion")->click();
        QVERIFY(SaveShot(*m_form, "main-en-after-read"));
        Child<QCheckBox>("cbEnglishVersion")->click();

        // An edit, then the write: the final message names the backup of the device's settings.
        m_form->Model()->Blocks[3][0] = char(0x3C);
        m_shown.clear();
        Button("bSetParams")->click();
        // The write's only message is an information one whose first line says the settings were
        // written.
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, MessageKind::Information);
        QVERIFY(m_shown[0].text.startsWith("Настройки записаны в МК\n"));
        QVERIFY(!m_form->Link()->IsOpen());
        QVERIFY(ImageButtonsEnabled(true));
        const QByteArray after = sim.Stop();
        // The first byte of block 3 sits at its address in device memory and holds the edited
        // value.
        QCOMPARE(uint8_t(after[BlockAddresses(plan)[3]]), uint8_t(0x3C));
        // One begin-write request per block, 14 in all.
        QCOMPARE(OfCommand(SimRequests(sim.Errors()), CmdBeginBlockWrite).size(), 14);
    }

    void deviceStopsAnsweringDuringTheRead() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QString file = SaveFile("before.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 8)));
        TSimProcess sim;
        // The emulator stops answering after 100 requests, part-way through the read.
        QVERIFY(sim.Start({"--hangup-after", "100"}));
        WriteIniForSim(sim);
        Open();
        m_files->openName = file;
        Button("bLoadParams")->click();
        QVERIFY(ImageButtonsEnabled(true));
        const QByteArray image = m_form->Model()->Image;
        Button("bGetParams")->click();
        // A single error: the link error text, then the advice line.
        QCOMPARE(ErrorsShown(),
                 QStringList{link_text::NoLink.text() +
                             "\nМК не отвечает. Проверьте, что МК включён и кабель подключён, и "
                             "повторите."});
        // The failed read turns the image buttons off although a file was loaded, yet the loaded
        // image itself is kept and the read can be tried again.
        QVERIFY(ImageButtonsEnabled(false));
        QVERIFY(Button("bGetParams")->isEnabled());
        QVERIFY(!m_form->Link()->IsOpen());
        QVERIFY(!m_form->findChild<TProgressDlg*>());
        QCOMPARE(m_form->Model()->Image, image);
    }

    // A cable pulled half-way through the write: the message names the backup, and its button puts the
    // device back as it was once it answers again.
    void interruptedWriteOffersTheBackup() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QByteArray device = MakeMemory(8192, plan, 11);
        const QString link = m_dir.filePath("dev-interrupted");
        // Held by pointer so the hook below can stop this emulator and start another in its place.
        auto sim = std::make_unique<TSimProcess>();
        // The identify request and 254 pages, then a few block requests.
        QVERIFY(sim->Start({"--memory", WriteRawIn(m_dir.path(), "interrupted.bin", device), "--hangup-after",
                            "270", "--link", link}));
        // A fixed link path, so the restarted emulator appears at the same port.
        WriteIni("[Common]\nAuto=0\n[RS232]\nPort=1\nExtraPorts=" + link.toUtf8() + "\n");
        Open();
        m_files->openName = SaveFile("to-write.ordvp", 1, ImageFromMemory(MakeMemory(8192, plan, 10)));
        Button("bLoadParams")->click();
        Button("bEditParams")->click();
        const QByteArray inHand = m_form->Model()->Image;

        // At the message the device is plugged in again, holding what the cut-off write left.
        QByteArray mixed;
        bool cleanedUp = false, restarted = false;
        // Replaces the hook for this test. On the message with an action it checks that the port
        // and progress window are gone, stops the emulator to take the memory the cut-off write
        // left, restarts one holding that memory and returns true, which takes the restore action.
        SetMessageHook([&](MessageKind kind, const QString& text) -> bool {
            m_shown.append({kind, text});
            if (kind != MessageKind::ErrorWithAction) return true;
            cleanedUp = !m_form->Link()->IsOpen() && !m_form->findChild<TProgressDlg*>();
            mixed = sim->Stop();
            sim = std::make_unique<TSimProcess>();
            restarted =
                sim->Start({"--memory", WriteRawIn(m_dir.path(), "mixed.bin", mixed), "--link", link});
            return true;
        });
        // A real click: nothing may escape the button's handler.
        QTest::mouseClick(Button("bSetParams"), Qt::LeftButton);
        // Both steps ran inside the message, before the click returned.
        QVERIFY(cleanedUp && restarted);
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].kind, MessageKind::ErrorWithAction);
        const QString backups = m_dir.filePath(QStringLiteral("backups%1").arg(m_case));
        const QStringList files = QDir(backups).entryList({"*.ordvp"}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2); // before the write, and the mixed state before the restore
        // Five lines: link error, advice, a warning about the mix of old and new settings, the
        // backup path and the hint naming the restore button.
        const QStringList lines = m_shown[0].text.split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], link_text::NoLink.text());
        QVERIFY(lines[1].startsWith("МК не отвечает."));
        QVERIFY(lines[2].contains("смесь старых и новых настроек"));
        QVERIFY(files.contains(QFileInfo(lines[3]).fileName()));
        // The backup named in the message holds the device memory from before the write.
        QCOMPARE(ReadSettingsFile(QDir::fromNativeSeparators(lines[3])).Image, ImageFromMemory(device));
        QVERIFY(lines[4].contains("«Записать резервную копию в МК»"));
        // The cut-off write had changed the device, so the restore below has something to undo.
        QVERIFY(mixed != device);
        QCOMPARE(m_shown[1].kind, MessageKind::Information);
        QVERIFY(m_shown[1].text.startsWith("Настройки записаны в МК\n"));
        // After the restore the emulator's memory is back to what it held before the write.
        QCOMPARE(sim->Stop(), device);
        // Neither the cut-off write nor the restore touched the settings in hand.
        QCOMPARE(m_form->Model()->Image, inHand);
        // Writing changes neither the buttons nor the modified mark.
        QVERIFY(!m_form->Busy());
        QVERIFY(ImageButtonsEnabled(true));
        QVERIFY(m_form->Modified());
    }

    void interruptedWriteMessageInBothLanguages() {
        Open();
        // Only shown in the message text of the screenshots; the file is never created.
        const QString backup =
            QDir::homePath() + "/.local/share/tripconf/backups/2024-10-04 13-05-22 Ordavel.ordvp";
        for (bool english : {false, true}) {
            SetEnglish(english);
            std::unique_ptr<QMessageBox> box = CreateMessageBox(
                MessageKind::ErrorWithAction,
                transfer_text::Interrupted(link_text::WithAdvice(link_text::NoLink.text()), backup) + '\n' +
                    transfer_text::RestoreHint(),
                m_form.get(), transfer_text::RestoreButton());
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QVERIFY(box->findChild<QPushButton*>() != nullptr);
            // The box has the restore action and one other button.
            QCOMPARE(box->buttons().size(), 2);
            QVERIFY(SaveShot(*box, english ? "interrupted-write-en" : "interrupted-write-ru"));
        }
        // Every link error keeps its text and gets a plain second line.
        const QStringList errors = {link_text::NoLink.text(), link_text::DelayWithinBlock.text(),
                                    link_text::ExchangeErrorAt(0), link_text::ExchangeErrorAt(4),
                                    link_text::Busy.text()};
        for (bool english : {false, true}) {
            SetEnglish(english);
            for (int i = 0; i < errors.size(); ++i) {
                const QString text = link_text::WithAdvice(errors[i]);
                QCOMPARE(text.section('\n', 0, 0), errors[i]);
                QVERIFY(!text.section('\n', 1).isEmpty());
                std::unique_ptr<QMessageBox> box = CreateMessageBox(MessageKind::Error, text, m_form.get());
                box->show();
                QVERIFY(QTest::qWaitForWindowExposed(box.get()));
                QVERIFY(SaveShot(*box, QString("link-error-%1-%2").arg(i).arg(english ? "en" : "ru")));
            }
            std::unique_ptr<QMessageBox> box = CreateMessageBox(
                MessageKind::Information, transfer_text::WrittenWithBackup(backup), m_form.get());
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QVERIFY(SaveShot(*box, QString("written-%1").arg(english ? "en" : "ru")));
        }
    }

    // A write the firmware check refuses leaves the settings in hand byte for byte.
    void refusedWriteKeepsTheSettings() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QByteArray fileImage = ImageFromMemory(MakeMemory(8192, plan, 12));
        // The variant changes after the file image is built, so the device holds variant 3 while
        // the file does not.
        plan.hardwareVariant = 3;
        TSimProcess sim;
        QVERIFY(sim.Start({"--model", "1", "--memory",
                           WriteRawIn(m_dir.path(), "variant3.bin", MakeMemory(8192, plan, 13))}));
        WriteIniForSim(sim);
        Open();
        const QString loaded = SaveFile("variant0.ordvp", 1, fileImage);
        m_files->openName = loaded;
        Button("bLoadParams")->click();
        Button("bSetParams")->click();
        // The refusal is the only error.
        QCOMPARE(ErrorsShown(), QStringList{"Версия настроек не совпадает с версией прошивки!"});
        m_files->saveName = m_dir.filePath("after-refusal.ordvp");
        Button("bSaveParams")->click();
        QFile a(loaded), b(m_files->saveName);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Saving right after the refusal gives the same bytes as the loaded file.
        QCOMPARE(b.readAll(), a.readAll());
    }

    void cancelWhileConnectingThroughTheWindow() {
        TSimProcess sim;
        QVERIFY(sim.Start({"--drop-every", "1"}));
        WriteIniForSim(sim);
        Open();
        bool cancelled = false;
        // At 400 ms the window is still trying to connect: the connect text is shown and the bar
        // is hidden. Pressing Cancel ends the click below.
        QTimer::singleShot(400, this, [&] {
            auto* progress = m_form->findChild<TProgressDlg*>();
            QVERIFY(progress);
            QCOMPARE(progress->lText->text(), QString("Не могу подключиться к МК..."));
            QVERIFY(!progress->pbProgress->isVisible());
            QVERIFY(SaveShot(*progress, "progress-connecting-ru"));
            QTest::mouseClick(progress->bCancel, Qt::LeftButton);
            cancelled = true;
        });
        Button("bGetParams")->click();
        QVERIFY(cancelled);
        // A cancelled connect shows no message and leaves nothing loaded.
        QVERIFY(m_shown.isEmpty());
        QVERIFY(ImageButtonsEnabled(false));
        QVERIFY(Button("bGetParams")->isEnabled());
        QVERIFY(!m_form->Link()->IsOpen());
        QVERIFY(m_form->Model()->Image.isEmpty());
    }

    // The remembered port is absent: this run falls back to the port that is there, the read goes
    // through it, and the remembered port is what the settings keep.
    void fallbackPortIsNotSaved() {
        TSimProcess sim;
        QVERIFY(sim.Start());
        const QByteArray missing = m_dir.filePath("unplugged-device").toUtf8();
        // The remembered PortPath is missing; ExtraPorts lists it first and the emulator second,
        // separated by a comma.
        WriteIni("[Common]\nAuto=0\n[RS232]\nPort=1\nPortPath=" + missing + "\nExtraPorts=" + missing + ", " +
                 sim.Path().toUtf8() + "\n");
        Open();
        // Port 1 is missing, so this run uses port 2, the emulator.
        QCOMPARE(m_form->Link()->PortNumber(), 2);
        Button("bGetParams")->click();
        QVERIFY2(ErrorsShown().isEmpty(), qPrintable(ErrorsShown().join('\n')));
        QCOMPARE(m_form->Model()->Image, ImageFromMemory(sim.Stop()));
        QVERIFY(m_form->close());
        const QByteArray ini = ReadIni();
        // Port 1 and its path are kept as remembered; the fallback's path is not written.
        QVERIFY2(ini.contains("\nPort=1\n") && ini.contains("\nPortPath=" + missing + "\n"), ini.constData());
        QVERIFY2(!ini.contains("PortPath=" + sim.Path().toUtf8()), ini.constData());
    }

    // Read pressed before the device is plugged in: the rounds reopen the port, say which one they
    // wait for, and find the device once it appears.
    void deviceAppearingAfterRead() {
        // A path with no device yet, numbered by case so earlier runs cannot leave one there.
        const QString late = m_dir.filePath(QStringLiteral("late-device%1").arg(m_case));
        WriteIni("[Common]\nAuto=0\nEnglishVersion=1\n[RS232]\nPort=1\nPortPath=" + late.toUtf8() +
                 "\nExtraPorts=" + late.toUtf8() + "\n");
        Open();
        // At start the missing port gives the usual error, in English because of the settings
        // file.
        QTRY_COMPARE(ErrorsShown(), QStringList{"Can not find free serial port!"}); // at the start, as before
        m_shown.clear();
        TSimProcess sim;
        QString waiting, found;
        // At 700 ms the read is waiting for the missing port; the line is recorded, then the
        // emulator starts at that very path.
        QTimer::singleShot(700, this, [&] {
            auto* progress = m_form->findChild<TProgressDlg*>();
            QVERIFY(progress);
            waiting = progress->lPort->text();
            QVERIFY(SaveShot(*progress, "progress-waiting-for-port-en"));
            // Slow enough replies that the poll below sees the port line however busy the machine is.
            QVERIFY2(sim.Start({"--link", late, "--reply-delay", "3"}), qPrintable(sim.Errors()));
        });
        QTimer poll;
        // Records the port line once the emulator is up and the progress window shows the port
        // being tried.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* progress = m_form->findChild<TProgressDlg*>();
            if (progress && !sim.Path().isEmpty() && progress->lPort->text().startsWith("Port: ")) {
                found = progress->lPort->text();
                poll.stop();
            }
        });
        poll.start(5);
        Button("bGetParams")->click();
        // The waiting line names the missing path; the found line pairs the COM name with that
        // path.
        QCOMPARE(waiting, QString("Port %1 is not there, waiting for it").arg(late));
        QCOMPARE(found, QString("Port: COM1   %1").arg(late));
        QVERIFY2(ErrorsShown().isEmpty(), qPrintable(ErrorsShown().join('\n')));
        QVERIFY(ImageButtonsEnabled(true));
        QCOMPARE(m_form->Model()->Image, ImageFromMemory(sim.Stop()));
    }

    void progressWindowInBothLanguages() {
        Open();
        for (bool english : {false, true}) {
            SetEnglish(english);
            TProgressDlg progress(m_form.get());
            progress.show();
            QVERIFY(QTest::qWaitForWindowExposed(&progress));
            const QString lang = english ? "en" : "ru";
            // Cancel shown, so the cancel text can be compared in each language.
            progress.SetCancelVisible(true);
            progress.SetText(transfer_text::Connecting.text());
            QCOMPARE(progress.bCancel->text(), english ? QString("Cancel") : QString("Отмена"));
            progress.SetPortText(transfer_text::PortMissing("/dev/serial/by-id/usb-Ordavel-if00"));
            QVERIFY(SaveShot(progress, "progress-port-missing-" + lang));
            progress.SetPortText(transfer_text::PortInUse("/dev/ttyACM0"));
            QVERIFY(SaveShot(progress, "progress-port-in-use-" + lang));
            progress.SetPortText(transfer_text::PortTried("COM1   /dev/ttyACM0"));
            QVERIFY(SaveShot(progress, "progress-connecting-" + lang));
            // Esc or the close button only cancel; the window stays until the procedure ends.
            QTest::keyClick(&progress, Qt::Key_Escape);
            // Esc asks to cancel but leaves the window open.
            QVERIFY(progress.CancelRequested());
            QVERIFY(progress.isVisible());
            progress.SetCancelVisible(false);
            // Hiding the cancel button also clears an earlier cancel request.
            QVERIFY(!progress.CancelRequested());
            progress.SetText(transfer_text::Writing.text());
            progress.SetBarVisible(true);
            // A position past the end is held at 100.
            progress.SetPosition(101);
            QCOMPARE(progress.pbProgress->value(), 100);
            progress.SetPosition(64);
            QVERIFY(SaveShot(progress, "progress-writing-" + lang));
        }
    }

    void writeRefusedForAnotherModel() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        TSimProcess sim;
        // The emulator reports model 8 while the file's code is 9.
        QVERIFY(sim.Start({"--model", "8", "--verbose"}));
        WriteIniForSim(sim);
        Open();
        // Switches to English, so the refusal is compared in that language.
        Child<QCheckBox>("cbEnglishVersion")->click();
        m_files->openName = SaveFile("other.ordvp", 9, ImageFromMemory(MakeMemory(8192, plan, 9)));
        Button("bLoadParams")->click();
        Button("bSetParams")->click();
        QCOMPARE(ErrorsShown(), QStringList{"The settings version does not match the device version!"});
        QVERIFY(ImageButtonsEnabled(true));
        sim.Stop();
        // No page was read, so the write was refused before the device's memory was touched.
        QCOMPARE(OfCommand(SimRequests(sim.Errors()), CmdReadPage).size(), 0);
    }

  private:
};

int main(int argc, char** argv) {
    // The tests run under the program's own TApplication rather than a plain QApplication.
    TApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_main_window_ui.moc"
