/*
 * Tests the settings file dialog's save and load flows without a person at the keyboard.
 * ScriptedFileDlg overrides the four hooks (save name, open name, yes/no question, error) so that
 * SaveSettingsFile and LoadSettingsFile run with canned answers and record every question and
 * error they raise. RealFileDlg exposes the real choosers instead; tests answer them through
 * WhenDialogOpens, a timer queued before the call that blocks. init resets the language and
 * forgets the last file folder before each test, so every folder check starts from the start
 * folder. All files go into one temporary folder held for the whole test case.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "appconfig/last_folder.h"
#include "common/language.h"
#include "model/plausibility.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/settings_image.h"
#include "support/shots.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/model/settings_file_dlg.h"

using namespace tc;
using namespace tc::test;

namespace {

// The file dialogs and boxes answered by the test.
class ScriptedFileDlg : public TSettingsFileDlg {
  public:
    // An empty name stands for a cancelled file dialog.
    QString saveName, openName;
    // The same answer is given to every question asked.
    bool answer = false;
    QStringList questions, errors;

  protected:
    QString ChooseSaveName() override { return saveName; }
    QString ChooseOpenName() override { return openName; }
    // Each question is recorded, so a test can check both whether it was asked and its exact
    // wording.
    bool AskYesNo(const QString& text) override {
        questions << text;
        return answer;
    }
    void ShowError(const QString& text) override { errors << text; }
};

// Runs the real dialogs; the callback sees each file dialog once it is up.
class RealFileDlg : public TSettingsFileDlg {
  public:
    using TSettingsFileDlg::ChooseOpenName;
    using TSettingsFileDlg::ChooseSaveName;
};

// After 50 ms the first visible top-level QFileDialog gets the callback; if none is showing, the
// test is marked failed.
void WhenDialogOpens(std::function<void(QFileDialog*)> act) {
    QTimer::singleShot(50, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return act(d);
        QFAIL("no file dialog is showing");
    });
}

// A picture of the dialog in the current language.
bool Shot(QWidget* w, const char* name) {
    // The picture name gets _en or _ru from the language in force.
    return tc::test::SaveShot(*w, QString::fromLatin1(name) + (IsEnglish() ? "_en" : "_ru"));
}

} // namespace

class TestSettingsFileDlg : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Every file name is placed inside the temporary folder.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Forgetting the last folder keeps one test's choice from moving the start folder of the next.
    void init() {
        SetEnglish(false);
        ForgetLastFileFolder();
    }

    void saveAsksBeforeOverwriting_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        const QString ru = QString::fromUtf8("Файл уже существует. Переписать?");
        const QString en = QStringLiteral("The file already exists. Rewrite it?");
        QTest::newRow("ru, No") << false << false << ru;
        QTest::newRow("ru, Yes") << false << true << ru;
        QTest::newRow("en, Yes") << true << true << en;
    }
    void saveAsksBeforeOverwriting() {
        QFETCH(bool, english);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        SetEnglish(english);
        const QString file = path("exists.ordvp");
        // An existing file with model code 9 and ten bytes, so overwriting is detectable in the
        // bytes.
        WriteSettingsFile(file, 9, QByteArray(10, 'o'));
        TMK m;
        m.Image = MakeImage(8128, StandardLayout());
        ScriptedFileDlg dlg;
        dlg.saveName = file;
        dlg.answer = answer;
        // The call returns the answer: on No the file keeps its old bytes, on Yes it holds the
        // image under model code 1, the code of a fresh TMK.
        QCOMPARE(dlg.SaveSettingsFile(m), answer);
        QCOMPARE(dlg.questions, QStringList{question});
        QCOMPARE(tc::test::ReadRaw(file),
                 answer ? EncodeSettingsFile(1, m.Image) : EncodeSettingsFile(9, QByteArray(10, 'o')));
        // The chosen name is remembered whichever way the question went.
        QCOMPARE(dlg.LastSaveName(), file);
    }

    void saveNewFileAndCancel() {
        TMK m;
        m.Image = QByteArray(100, 'n');
        ScriptedFileDlg dlg;
        // With no name chosen nothing is saved and no last name is set.
        QVERIFY(!dlg.SaveSettingsFile(m)); // cancelled
        QVERIFY(dlg.LastSaveName().isEmpty());
        dlg.saveName = path("new.ordvp");
        QVERIFY(dlg.SaveSettingsFile(m));
        // A new file is written without asking.
        QVERIFY(dlg.questions.isEmpty());
        QCOMPARE(tc::test::ReadRaw(dlg.saveName), EncodeSettingsFile(1, m.Image));
    }

    void saveFailureIsReported() {
        TMK m;
        ScriptedFileDlg dlg;
        // The folder does not exist, so the write fails and must be reported once, naming the
        // path.
        dlg.saveName = path("missing-folder/x.ordvp");
        QVERIFY(!dlg.SaveSettingsFile(m));
        QCOMPARE(dlg.errors.size(), 1);
        QVERIFY(dlg.errors[0].contains(dlg.saveName));
    }

    void loadResults() {
        const QString good = path("good.ordvp");
        // A well-formed image with 14 blocks, the most allowed, so it loads without a question.
        const QByteArray image = MakeImage(8128, StandardLayout(), 14, 0, 3);
        WriteSettingsFile(good, 0x0B01, image);
        TMK m;
        ScriptedFileDlg dlg;
        // An empty open name means the file dialog was cancelled.
        QCOMPARE(dlg.LoadSettingsFile(m), TLoadResult::Cancelled);

        dlg.openName = good;
        QCOMPARE(dlg.LoadSettingsFile(m), TLoadResult::Loaded);
        QVERIFY(dlg.questions.isEmpty()); // it looks like settings
        QCOMPARE(m.ModelCode, uint16_t(0x0B01));
        QCOMPARE(m.Image, image);
        // Blocks are cut from the image: block 5 is the 76 bytes starting 32 before its layout
        // address.
        QCOMPARE(m.Blocks[5], image.mid(StandardLayout()[5].Address - 32, 76));
        QCOMPARE(dlg.LastOpenName(), good);

        dlg.openName = path("gone.ordvp");
        // A file that cannot be read gives Failed and one error, and the TMK keeps what it held.
        QCOMPARE(dlg.LoadSettingsFile(m), TLoadResult::Failed);
        QCOMPARE(dlg.errors.size(), 1);
        QCOMPARE(m.Image, image); // the failed load changed nothing
        QCOMPARE(m.ModelCode, uint16_t(0x0B01));
    }

    // A file that does not look like settings replaces the settings in hand only on Yes, as before.
    void implausibleFileAsksFirst_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("inQuestion");
        // 20 blocks is out of the 1 to 14 range, and model code 0x7777, that is 30583, is unknown,
        // so both reasons must be listed.
        const QStringList ru = {QString::fromUtf8("не похож на файл настроек МК"),
                                QString::fromUtf8("• число блоков 20, а их бывает от 1 до 14\n"
                                                  "• код модели 30583 неизвестен программе\n")};
        const QStringList en = {"does not look like a device settings file",
                                "• the block count is 20, where there are 1 to 14 blocks\n"
                                "• the model code 30583 is unknown to the program\n",
                                "Open it anyway"};
        QTest::newRow("ru, No") << false << false << ru;
        QTest::newRow("ru, Yes") << false << true << ru;
        QTest::newRow("en, No") << true << false << en;
        QTest::newRow("en, Yes") << true << true << en;
    }
    void implausibleFileAsksFirst() {
        QFETCH(bool, english);
        QFETCH(bool, answer);
        QFETCH(QStringList, inQuestion);
        SetEnglish(english);
        const QByteArray held = MakeImage(8128, StandardLayout(), 14, 0, 1);
        const QByteArray odd = MakeImage(8128, StandardLayout(), 20, 0, 2);
        const QString heldFile = path("held.ordvp"), oddFile = path("odd.ordvp");
        WriteSettingsFile(heldFile, 0x0B01, held);
        WriteSettingsFile(oddFile, 0x7777, odd);
        TMK m;
        ScriptedFileDlg dlg;
        // The overload with a path skips the file dialog.
        QCOMPARE(dlg.LoadSettingsFile(m, heldFile), TLoadResult::Loaded);
        const auto blocks = m.Blocks;

        dlg.answer = answer;
        // No leaves the held settings in place and reports Cancelled; Yes loads the odd file.
        QCOMPARE(dlg.LoadSettingsFile(m, oddFile), answer ? TLoadResult::Loaded : TLoadResult::Cancelled);
        QCOMPARE(dlg.questions.size(), 1);
        // The file name is shown with the platform's separators.
        QVERIFY2(dlg.questions[0].contains(QDir::toNativeSeparators(oddFile)), qPrintable(dlg.questions[0]));
        for (const QString& part : inQuestion)
            QVERIFY2(dlg.questions[0].contains(part), qPrintable(dlg.questions[0]));
        QVERIFY(dlg.errors.isEmpty());
        QCOMPARE(m.ModelCode, uint16_t(answer ? 0x7777 : 0x0B01));
        QCOMPARE(m.Image, answer ? odd : held);
        if (answer)
            QCOMPARE(m.Blocks[5], odd.mid(StandardLayout()[5].Address - 32, 76));
        else
            QVERIFY(m.Blocks == blocks);
    }

    // Any file loads, so the list can be long: the box shows the first reasons and how many more there are.
    void longListOfReasonsIsCut() {
        for (bool english : {false, true}) {
            SetEnglish(english);
            // A text file that is not settings at all, repeated 30 times, gives far more than nine
            // reasons.
            const QByteArray text = "root:x:0:0:root:/root:/bin/bash\nbin:x:2:2:bin:/bin:/usr/sbin/nologin\n";
            const QString file = path("passwd");
            QVERIFY(tc::test::WriteRaw(file, text.repeated(30)));
            const TSettingsFileContents contents = ReadSettingsFile(file);
            const qsizetype reasons = CheckPlausibility(contents.ModelCode, contents.Image).Doubts.size();
            QVERIFY(reasons > 9);
            TMK m;
            ScriptedFileDlg dlg;
            // The scripted answer is No by default, so the load is cancelled.
            QCOMPARE(dlg.LoadSettingsFile(m, file), TLoadResult::Cancelled);
            QCOMPARE(dlg.questions.size(), 1);
            const QString& q = dlg.questions[0];
            // Only eight reasons are listed; the rest are counted, e.g. twelve reasons give eight
            // lines and "… and 4 more".
            QCOMPARE(q.count(QString::fromUtf8("\n• ")), 8);
            QVERIFY2(
                q.contains((english ? QString::fromUtf8("… and %1 more") : QString::fromUtf8("… и ещё %1"))
                               .arg(reasons - 8)),
                qPrintable(q));
            // The refused file changed nothing: a fresh TMK's model code 1 and empty image remain.
            QCOMPARE(m.ModelCode, uint16_t(1));
            QVERIFY(m.Image.isEmpty());

            // The picture uses the real confirmation box with the same text.
            const std::unique_ptr<QMessageBox> box = CreateMessageBox(MessageKind::Confirm, q, nullptr);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QVERIFY(Shot(box.get(), "implausible_file"));
        }
    }

    void realSaveDialog_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("expectedFilter");
        QTest::newRow("ru") << false << QString::fromUtf8("Файлы настроек (*.ordvp)");
        QTest::newRow("en") << true << QStringLiteral("Settings files (*.ordvp)");
    }
    void realSaveDialog() {
        QFETCH(bool, english);
        QFETCH(QString, expectedFilter);
        SetEnglish(english);
        RealFileDlg dlg;
        dlg.SetStartFolder(m_dir.path());
        QString filter, suffix, folder;
        // It starts true so that the check below fails if the callback never ran.
        bool confirmsOverwrite = true;
        WhenDialogOpens([&](QFileDialog* d) {
            filter = d->nameFilters().value(0);
            suffix = d->defaultSuffix();
            folder = d->directory().absolutePath();
            confirmsOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
            d->resize(640, 420);
            QVERIFY(Shot(d, "save_dialog"));
            // The name is typed without a suffix; the default suffix turns it into chosen.ordvp.
            d->findChild<QLineEdit*>()->setText(QStringLiteral("chosen"));
            // accept is called as a slot by name, as if the user pressed the button.
            QMetaObject::invokeMethod(d, "accept");
        });
        const QString name = dlg.ChooseSaveName();
        QCOMPARE(filter, expectedFilter);
        QCOMPARE(suffix, QStringLiteral("ordvp"));
        QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
        QVERIFY(!confirmsOverwrite); // the program asks its own question
        QCOMPARE(name, QDir(m_dir.path()).absoluteFilePath(QStringLiteral("chosen.ordvp")));
    }

    void realOpenDialogStartsAtTheLastFile() {
        const QString sub = path("sub");
        QDir().mkpath(sub);
        const QString file = sub + QStringLiteral("/last.ordvp");
        WriteSettingsFile(file, 0x0B01, MakeImage(8128, StandardLayout()));
        RealFileDlg dlg;
        dlg.SetStartFolder(m_dir.path());
        TMK m;

        // It starts at AnyFile so that the ExistingFile check fails if the callback never ran.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QString folder;
        WhenDialogOpens([&](QFileDialog* d) {
            mode = d->fileMode();
            folder = d->directory().absolutePath();
            d->findChild<QLineEdit*>()->setText(file);
            QMetaObject::invokeMethod(d, "accept");
        });
        QCOMPARE(dlg.LoadSettingsFile(m), TLoadResult::Loaded);
        QCOMPARE(mode, QFileDialog::ExistingFile);
        // The first opening starts in the start folder, since no file was chosen yet.
        QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
        QCOMPARE(m.ModelCode, uint16_t(0x0B01));

        // The next opening starts at the file chosen last.
        QStringList selected;
        WhenDialogOpens([&](QFileDialog* d) {
            folder = d->directory().absolutePath();
            selected = d->selectedFiles();
            QVERIFY(Shot(d, "open_dialog"));
            // Rejecting stands for Cancel and makes the load report Cancelled.
            QMetaObject::invokeMethod(d, "reject");
        });
        QCOMPARE(dlg.LoadSettingsFile(m), TLoadResult::Cancelled);
        // The second opening starts in the file's own folder with that file already selected.
        QCOMPARE(folder, QDir(sub).absolutePath());
        QCOMPARE(selected, QStringList{QFileInfo(file).absoluteFilePath()});

        // Another dialog that has chosen nothing yet (the save dialog, the next run's) starts in the
        // folder used last, not in the start folder.
        QCOMPARE(LastFileFolder(), QDir(sub).absolutePath());
        // A new object with the same start folder still starts in the folder used last, since that
        // folder is kept outside the object.
        RealFileDlg fresh;
        fresh.SetStartFolder(m_dir.path());
        WhenDialogOpens([&](QFileDialog* d) {
            folder = d->directory().absolutePath();
            QMetaObject::invokeMethod(d, "reject");
        });
        // The save dialog is rejected, so the save returns false.
        QVERIFY(!fresh.SaveSettingsFile(m));
        QCOMPARE(folder, QDir(sub).absolutePath());
    }
};

QTEST_MAIN(TestSettingsFileDlg)
#include "test_settings_file_dlg_ui.moc"
