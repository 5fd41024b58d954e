// The main window's "edit settings" step on a loaded file, through the real editor window: OK marks the
// settings modified and a save carries the edit into the file; Cancel leaves the image as it was.
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/editor_model.h"
#include "support/link_support.h"
#include "ui/app/main_window.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/set_params_dlg.h"
#include "ui/model/settings_file_dlg.h"

using namespace tc;
using namespace tc::test;

namespace {

// A file dialog that asks the user nothing: the open and save names come from its two fields,
// every yes/no question is answered yes, and errors go to tc::ShowError, where the message hook
// installed in init records them.
class TFakeFileDlg : public TSettingsFileDlg {
  public:
    // Set by the test before it clicks Load or Save; each is returned as the chosen name.
    QString saveName, openName;

  protected:
    QString ChooseSaveName() override { return saveName; }
    QString ChooseOpenName() override { return openName; }
    bool AskYesNo(const QString&) override { return true; }
    void ShowError(const QString& text) override { tc::ShowError(text); }
};

} // namespace

class TestEditSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Error texts caught by the hook; the test requires this list to be empty at its end.
    QStringList m_errors;

    // Edits the speed limit in the editor that is about to open, then closes it with OK or Cancel.
    void EditSpeedLimitThen(bool ok, const QString& kmh, bool& ran) {
        // The click that follows opens the editor as a modal dialog and returns only once it
        // closes, so this zero-delay timer runs inside that dialog's event loop.
        QTimer::singleShot(0, this, [=, this, &ran] {
            auto* dlg = qobject_cast<TMK_SetParamsDlg*>(QApplication::activeModalWidget());
            // A failed QVERIFY here leaves only the lambda, so ran stays false and the caller's
            // QVERIFY(ran) reports it.
            QVERIFY(dlg);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            auto* limit = dlg->findChild<QSpinBox*>(QStringLiteral("seVelocityLimit"));
            QVERIFY(limit);
            // The limit page is made current first so the spin box can take the focus.
            dlg->pcMain->setCurrentWidget(dlg->findChild<QWidget*>(QStringLiteral("tsLim")));
            limit->setFocus(Qt::OtherFocusReason);
            // Selecting all makes the typed text replace the old value instead of adding to it.
            limit->selectAll();
            QTest::keyClicks(limit, kmh);
            QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
            // Set last, so it is true only if every check above passed.
            ran = true;
        });
    }

  private slots:
    void init() {
        SetMessageHook([this](MessageKind kind, const QString& text) {
            if (kind == MessageKind::Error) m_errors << text;
            return true;
        });
    }
    void cleanup() { SetMessageHook({}); }

    void editSettingsOnALoadedFile() {
        // Block 5 byte 0 holds half the speed limit in km/h, so 60 stands for 120 km/h.
        TEditorModel source(0x0001, 0, 0, 5);
        source.SetU8(5, 0, 60); // 120 km/h
        const QString file = m_dir.filePath(QStringLiteral("car.ordvp"));
        WriteSettingsFile(file, 0x0001, source.model.Image);

        TMainFormEnv env;
        env.settingsPath = m_dir.filePath(QStringLiteral("tripconf.ini"));
        env.discovery = NoMachinePorts();
        env.backupFolder = m_dir.filePath(QStringLiteral("backups"));
        TMainForm window(env);
        auto files = std::make_unique<TFakeFileDlg>();
        TFakeFileDlg* fileDlg = files.get();
        // The window takes ownership of the dialog object; the raw pointer lets the test set names
        // on it later.
        window.SetFileDialogs(std::move(files));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fileDlg->openName = file;
        window.findChild<QPushButton*>(QStringLiteral("bLoadParams"))->click();
        // A file just loaded counts as unmodified.
        QVERIFY(!window.Modified());
        auto* edit = window.findChild<QPushButton*>(QStringLiteral("bEditParams"));
        QVERIFY(edit->isEnabled());
        const qsizetype speedLimit = source.ImagePos(5, 0);

        bool ran = false;
        // Copied before Cancel so the image can be compared byte for byte afterwards.
        const QByteArray loaded = window.Model()->Image;
        EditSpeedLimitThen(false, QStringLiteral("160"), ran);
        edit->click();
        QVERIFY(ran);
        QVERIFY(!window.Modified());
        QCOMPARE(window.Model()->Image, loaded);

        ran = false;
        EditSpeedLimitThen(true, QStringLiteral("160"), ran);
        edit->click();
        QVERIFY(ran);
        QVERIFY(window.Modified());
        // 160 typed in km/h is stored halved, as 80.
        QCOMPARE(int(window.Model()->Image[speedLimit]), 80);

        fileDlg->saveName = m_dir.filePath(QStringLiteral("edited.ordvp"));
        window.findChild<QPushButton*>(QStringLiteral("bSaveParams"))->click();
        // Saving under the new name clears the modified flag.
        QVERIFY(!window.Modified());
        TMK reread;
        // Reading the file back shows the edit reached the disk, not only the model.
        LoadModelFromFile(reread, fileDlg->saveName);
        QCOMPARE(int(reread.Image[speedLimit]), 80);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        // Nothing is left unsaved, so the window must accept the close.
        QVERIFY(window.close());
    }
};

QTEST_MAIN(TestEditSettings)
#include "test_edit_settings_ui.moc"
