/*
 * Tests the main window's recent-files menu and its handling of settings files dragged onto it,
 * and takes screenshots of the menu. Each case gets its own ini file, named from a counter that
 * init increments. Open builds a TMainForm on that ini with test-answered file dialogs and model
 * dialogs. A message hook records every message shown and answers confirmations from a queue.
 * Close lets the window save its state so the tests can inspect the ini file or start the window
 * again.
 */
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <deque>

#include "common/language.h"
#include "link/port_discovery.h"
#include "model/image_layout.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/fake_model_dialogs.h"
#include "support/shots.h"
#include "support/transfer_support.h"
#include "ui/app/main_window.h"
#include "ui/app/main_window_texts.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/model/settings_file_dlg.h"

using namespace tc;
using namespace tc::test;

namespace {

// File dialogs answered by the test.
class TFakeFileDlg : public TSettingsFileDlg {
  public:
    // Returned unchanged by the overrides below; a test sets them before clicking the load or save
    // button.
    QString saveName, openName;

  protected:
    QString ChooseSaveName() override { return saveName; }
    QString ChooseOpenName() override { return openName; }
    bool AskYesNo(const QString& text) override { return tc::AskYesNo(text); }
    void ShowError(const QString& text) override { tc::ShowError(text); }
};

// One message caught by the hook, kept in the order shown.
struct TShown {
    MessageKind kind;
    QString text;
};

QMimeData* FileDrag(const QStringList& urls) {
    auto* data = new QMimeData;
    QList<QUrl> list;
    for (const QString& u : urls)
        list << (u.contains("://") ? QUrl(u) : QUrl::fromLocalFile(u));
    data->setUrls(list);
    return data;
}

} // namespace

class TestRecentFilesUi : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Every message shown since the last clear, filled by the hook installed in init.
    QList<TShown> m_shown;
    std::deque<bool> m_answers; // answers to the next questions; Yes when none is left
    std::unique_ptr<TMainForm> m_form;
    // Not owning: the form owns the dialog object after SetFileDialogs, so this is only valid
    // until m_form is reset.
    TFakeFileDlg* m_files = nullptr;
    TFakeModelDialogs m_modelDialogs;
    // Gives each case a fresh ini, case1.ini, case2.ini and so on; two Open calls within one case
    // share the same file, which is how a restart is simulated.
    int m_case = 0;

    QString Ini() const { return m_dir.filePath(QStringLiteral("case%1.ini").arg(m_case)); }
    // Writes a settings file under the temporary directory from an 8192-byte memory built with the
    // given seed, and returns its full path.
    QString Settings(const QString& name, uint8_t seed) {
        const QString path = m_dir.filePath(name);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        WriteSettingsFile(path, 1, ImageFromMemory(MakeMemory(8192, plan, seed)));
        return path;
    }
    // The file dialogs are handed over before the window is shown; the model dialogs are attached
    // only after the window is exposed.
    void Open() {
        TMainFormEnv env;
        env.settingsPath = Ini();
        env.discovery = std::make_shared<TFixedPortDiscovery>();
        m_form = std::make_unique<TMainForm>(env);
        auto files = std::make_unique<TFakeFileDlg>();
        m_files = files.get();
        m_form->SetFileDialogs(std::move(files));
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->Model()->SetDialogs(&m_modelDialogs);
    }
    void Close() {
        // Queued for the confirmation closing may raise; if none is asked it stays queued until
        // the next init clears it.
        m_answers = {false}; // unsaved edits are not kept
        QVERIFY(m_form->close());
        // Detaches the test's dialogs before the form is destroyed, mirroring Open.
        m_form->Model()->SetDialogs(nullptr);
        m_form.reset();
    }
    // Emitting aboutToShow makes any entries built on showing present without popping the menu up;
    // a missing menu aborts the whole run.
    QMenu* RecentMenu() {
        auto* menu = m_form->findChild<QMenu*>(QStringLiteral("mRecentFiles"));
        if (!menu) qFatal("no recent-files menu");
        emit menu->aboutToShow();
        return menu;
    }
    // The menu's file entries, as the paths they open.
    QStringList MenuFiles() {
        QStringList files;
        // Only file entries carry data; the empty-list placeholder and any other actions have
        // invalid data and are skipped.
        for (QAction* a : RecentMenu()->actions())
            if (a->data().isValid()) files << a->data().toString();
        return files;
    }
    // qFatal aborts the run, so this never returns null.
    QAction* MenuEntry(const QString& file) {
        for (QAction* a : RecentMenu()->actions())
            if (a->data().toString() == file) return a;
        qFatal("no menu entry for %s", qPrintable(file));
    }
    QList<MessageKind> Kinds() const {
        QList<MessageKind> kinds;
        for (const TShown& s : m_shown)
            kinds << s.kind;
        return kinds;
    }

  private slots:
    // Each case starts with no recorded messages and no queued answers; the editor bumps the first
    // byte of block 1 and returns true, so "edit parameters" always changes the model.
    void init() {
        ++m_case;
        m_shown.clear();
        m_answers.clear();
        m_modelDialogs = {};
        m_modelDialogs.editor = [](TMK& model) {
            model.Blocks[1][0] = char(model.Blocks[1][0] + 1);
            return true;
        };
        // Only a Confirm takes an answer, from the front of the queue; other kinds and an empty
        // queue get true, so {false} answers the first question No and later ones Yes.
        SetMessageHook([this](MessageKind kind, const QString& text) {
            m_shown.append({kind, text});
            if (kind != MessageKind::Confirm || m_answers.empty()) return true;
            const bool a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
    }
    void cleanup() {
        if (m_form) m_form->Model()->SetDialogs(nullptr);
        m_form.reset();
        SetMessageHook({});
        // Undoes the language the screenshots case switches to.
        SetEnglish(false);
    }

    // Opened and saved files go to the top, and the next start lists them and opens them from the menu.
    void recentFilesSurviveARestart() {
        const QString a = Settings(QString::fromUtf8("первый, файл.ordvp"), 3);
        const QString b = m_dir.filePath("saved.ordvp");
        const QString c = Settings("third.ordvp", 5);
        Open();
        QVERIFY(MenuFiles().isEmpty());
        // With no files the first action is a disabled placeholder.
        QVERIFY(!RecentMenu()->actions().first()->isEnabled()); // "(список пуст)"
        m_files->openName = a;
        m_form->findChild<QPushButton*>("bLoadParams")->click();
        m_files->saveName = b;
        m_form->findChild<QPushButton*>("bSaveParams")->click();
        QVERIFY(m_form->OpenSettingsFile(c));
        // broken.ordvp is never created, so this load fails; its result is ignored.
        m_form->OpenSettingsFile(m_dir.filePath("broken.ordvp")); // a failed load is not remembered
        // Most recent first: c was opened last, b saved before it, a loaded first.
        QCOMPARE(m_form->RecentFiles(), QStringList({c, b, a}));
        Close();
        QVERIFY2(ReadRaw(Ini()).contains("[RecentFiles]"), ReadRaw(Ini()).constData());

        m_shown.clear();
        Open();
        QCOMPARE(MenuFiles(), QStringList({c, b, a}));
        MenuEntry(a)->trigger();
        // The triggered load may finish later, so this waits for it.
        QTRY_COMPARE(m_form->RecentFiles().first(), a);
        // Reopening a moves it to the top; the other two keep their order.
        QCOMPARE(m_form->RecentFiles(), QStringList({a, c, b}));
        QCOMPARE(m_form->Model()->Image, ReadSettingsFile(a).Image);
        QVERIFY(m_shown.isEmpty());
    }

    // A file that is gone is dropped with a note, before anything is asked about unsaved edits.
    void missingFileDroppedWithANote() {
        const QString kept = Settings("kept.ordvp", 4);
        const QString gone = m_dir.filePath("gone.ordvp");
        // The ini lists gone before kept; opening kept below moves kept to the top.
        QVERIFY(WriteRaw(Ini(), "[RecentFiles]\nFile1=" + gone.toUtf8() + "\nFile2=" + kept.toUtf8() + "\n"));
        Open();
        QVERIFY(m_form->OpenSettingsFile(kept));
        // Leaves unsaved edits, so opening another file would normally ask about them.
        m_form->findChild<QPushButton*>("bEditParams")->click();
        QVERIFY(m_form->Modified());
        QCOMPARE(m_form->RecentFiles(), QStringList({kept, gone}));
        m_shown.clear();
        MenuEntry(gone)->trigger();
        // Exactly one message, the note, so no question about the unsaved edits came before it.
        QTRY_COMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, MessageKind::Information);
        QVERIFY2(m_shown[0].text.contains(gone), qPrintable(m_shown[0].text));
        QCOMPARE(MenuFiles(), QStringList({kept}));
        QVERIFY(m_form->Modified()); // the settings open are untouched
        Close();
        // Dropping the entry is also written to the ini on close.
        QVERIFY(!ReadRaw(Ini()).contains("gone.ordvp"));
    }

    // A settings file dropped on the window opens as "read from a file" does: the unsaved-changes
    // question first, then the load, and the file goes to the recent files.
    void droppedSettingsFileOpens() {
        const QString first = Settings("first.ordvp", 2),
                      dropped = Settings(QString::fromUtf8("сброшен.ORDVP"), 6);
        Open();
        QVERIFY(m_form->OpenSettingsFile(first));
        m_form->findChild<QPushButton*>("bEditParams")->click();
        m_shown.clear();
        // No to the save question: the edits are discarded and the load goes ahead.
        m_answers = {false};
        // Over a button, as a real drag arrives: the window takes it.
        QWidget* target = m_form->findChild<QPushButton*>("bEditParams");
        std::unique_ptr<QMimeData> data(FileDrag({dropped}));
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(m_form->Model()->Image, ReadSettingsFile(dropped).Image);
        // The save question was the only message shown.
        QCOMPARE(Kinds(), QList<MessageKind>{MessageKind::Confirm});
        QCOMPARE(m_shown[0].text, main_text::SaveQuestion().text());
        QCOMPARE(m_form->RecentFiles().first(), dropped);
    }

    // Anything but one local settings file is refused before the drop, so the cursor says so.
    void otherDropsRefused_data() {
        QTest::addColumn<QStringList>("urls");
        QTest::newRow("text file") << QStringList{"/tmp/notes.txt"};
        QTest::newRow("no extension") << QStringList{"/tmp/ordvp"};
        QTest::newRow("two files") << QStringList{"/tmp/a.ordvp", "/tmp/b.ordvp"};
        QTest::newRow("web address") << QStringList{"https://example.org/a.ordvp"};
        QTest::newRow("no files") << QStringList{};
    }
    void otherDropsRefused() {
        QFETCH(QStringList, urls);
        Open();
        std::unique_ptr<QMimeData> data(FileDrag(urls));
        // The no-files row carries a path only as plain text, which must still be refused.
        if (urls.isEmpty()) data->setText("/tmp/a.ordvp");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_form.get(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_form.get(), &drop);
        QVERIFY(!drop.isAccepted());
        // Gives any queued handling time to run before checking that nothing happened.
        QTest::qWait(20);
        QVERIFY(m_shown.isEmpty());
        // The edit button staying disabled shows that no settings got loaded.
        QVERIFY(!m_form->findChild<QPushButton*>("bEditParams")->isEnabled());
    }

    void screenshots() {
        // Runs only when screenshots are requested.
        if (!ShotsWanted()) QSKIP("screenshots are off");
        QStringList files;
        for (const char* name : {"Ивановка, Нива.ordvp", "fleet/truck-12.ordvp", "Лодка.ordvp"})
            files << Settings(QString::fromUtf8(name).replace('/', '-'), 3);
        // Starts from an empty recent list, so only the three files opened below are listed.
        QVERIFY(WriteRaw(Ini(), QByteArray("[RecentFiles]\n")));
        Open();
        for (const QString& f : files)
            QVERIFY(m_form->OpenSettingsFile(f));
        for (bool english : {false, true}) {
            SetEnglish(english);
            // Clicked only when its state differs, since a click toggles it.
            if (m_form->findChild<QAbstractButton*>("cbEnglishVersion")->isChecked() != english)
                m_form->findChild<QAbstractButton*>("cbEnglishVersion")->click();
            auto* button = m_form->findChild<QToolButton*>("bRecentFiles");
            QMenu* menu = RecentMenu();
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            QTRY_VERIFY(menu->isVisible());
            // The window with the menu where it opened.
            QImage shot = m_form->grab().toImage();
            const QImage popup = menu->grab().toImage();
            // Height is stretched to reach the menu's bottom measured from the window's top: a
            // window at y=100 that is 300 high with the menu ending at 450 gives max(300, 351) =
            // 351.
            QImage both(shot.width(), std::max(shot.height(), menu->geometry().bottom() - m_form->y() + 1),
                        QImage::Format_RGB32);
            both.fill(Qt::white);
            QPainter p(&both);
            p.drawImage(0, 0, shot);
            // The menu's global position is shifted into the window's coordinates so it is drawn
            // where it opened.
            p.drawImage(menu->pos() - m_form->mapToGlobal(QPoint(0, 0)), popup);
            p.end();
            menu->hide();
            QVERIFY(both.save(ShotPath(english ? "main-en-recent-files" : "main-ru-recent-files")));
        }
    }
};

QTEST_MAIN(TestRecentFilesUi)
#include "test_recent_files_ui.moc"
