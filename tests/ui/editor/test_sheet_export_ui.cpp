// The editor's "Print / Export…": the sheet of the edited state written where the user says, refusals, and
// a look at the button, its menu and a page of the PDF.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "support/editor_model.h"
#include "support/sheet_parse.h"
#include "support/shots.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/set_params_dlg.h"
#include "ui/editor/sheet_export_ui.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// Answers the export's questions from the test.
class TFakeExport : public TSheetExport {
  public:
    QString name;            // what the user picks; empty cancels
    bool replace = true;     // the answer to "replace the file?"
    QStringList suggestions; // what the dialog was opened on
    QStringList errors, asked;

  protected:
    QString ChooseExportName(const QString& suggested) override {
        suggestions << suggested;
        return name;
    }
    bool AskYesNo(const QString& text) override {
        asked << text;
        return replace;
    }
    void ShowError(const QString& text) override { errors << text; }
};

// A car's settings file opened in the editor, as the main window does.
struct TOpen {
    explicit TOpen(const QString& file) {
        LoadModelFromFile(model, file);
        session = std::make_unique<TEditSession>(model, TEditKind::Settings);
        form = std::make_unique<TSettingsForm>(*session);
        dlg = std::make_unique<TMK_SetParamsDlg>(*form);
        auto fake = std::make_unique<TFakeExport>();
        exporter = fake.get();
        dlg->SetSheetExport(std::move(fake));
    }
    QAction* Action(const char* name) { return dlg->bPrintSheet->findChild<QAction*>(QLatin1String(name)); }

    TMK model;
    std::unique_ptr<TEditSession> session;
    std::unique_ptr<TSettingsForm> form;
    std::unique_ptr<TMK_SetParamsDlg> dlg;
    TFakeExport* exporter;
};

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSheetExport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_car;

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        TEditorModel m(kCar, 0, ProtocolIndexOfCode(kCar, 0, 11));
        m_car = m_dir.filePath(QStringLiteral("car.ordvp"));
        WriteSettingsFile(m_car, kCar, m.model.Image);
    }
    void cleanup() { SetEnglish(false); }

    // A value typed and left (the button takes the focus) is on the sheet; the file is offered beside the
    // settings file, named after it.
    void exportWritesTheEditedState_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("html") << QStringLiteral("sheet.html");
        QTest::newRow("pdf") << QStringLiteral("sheet.pdf");
    }
    void exportWritesTheEditedState() {
        QFETCH(QString, name);
        TOpen o(m_car);
        o.dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.dlg.get()));
        auto* spin = o.dlg->findChild<QSpinBox*>(QStringLiteral("seAirTemperCorr"));
        QVERIFY(spin && spin->isVisible());
        spin->setFocus(Qt::OtherFocusReason);
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("7"));
        o.dlg->bPrintSheet->setFocus(Qt::MouseFocusReason);
        QCOMPARE(ControlOf(*o.form, "seAirTemperCorr").state.value.ToNumber(), 7.0);

        const QString out = m_dir.filePath(name);
        QFile::remove(out);
        o.exporter->name = out;
        o.Action("aSheetExport")->trigger();
        QCOMPARE(o.exporter->errors, QStringList());
        QCOMPARE(o.exporter->suggestions, QStringList{m_dir.filePath(QStringLiteral("car.pdf"))});
        QCOMPARE(o.exporter->LastName(), out);
        const QByteArray written = Contents(out);
        if (name.endsWith(QLatin1String(".pdf"))) {
            QVERIFY(written.startsWith("%PDF-"));
            return;
        }
        const TParsedSheet sheet = ParseSheet(QString::fromUtf8(written));
        QVERIFY2(sheet.wellFormed, qPrintable(sheet.error));
        QCOMPARE(sheet.rows.value(QStringLiteral("seAirTemperCorr")).value(0).value(1), QStringLiteral("7"));
        QVERIFY(sheet.text.contains(QStringLiteral("car.ordvp")));
        // The next export starts at the file written last.
        o.exporter->name.clear();
        o.Action("aSheetExport")->trigger();
        QCOMPARE(o.exporter->suggestions.value(1), out);
    }

    // Cancel, a name of no sheet format and a "No" to replacing a file all leave the disk as it was.
    void refusalsWriteNothing() {
        TOpen o(m_car);
        const QString kept = m_dir.filePath(QStringLiteral("kept.html"));
        QFile f(kept);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
        f.close();
        struct TCase {
            QString name;
            bool replace;
            int errors, asked;
        };
        const TCase cases[] = {
            {QString(), true, 0, 0},
            {m_dir.filePath(QStringLiteral("sheet.txt")), true, 1, 0},
            {kept, false, 0, 1},
        };
        for (const TCase& c : cases) {
            o.exporter->errors.clear();
            o.exporter->asked.clear();
            o.exporter->name = c.name;
            o.exporter->replace = c.replace;
            QVERIFY(!o.exporter->Export(*o.form));
            QCOMPARE(o.exporter->errors.size(), c.errors);
            QCOMPARE(o.exporter->asked.size(), c.asked);
        }
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("sheet.txt"))));
        QCOMPARE(Contents(kept), QByteArray("old"));
        QCOMPARE(o.exporter->LastName(), QString());
    }

    // The button in both languages, with its menu (printing where this build has it), and the dialog's look.
    void buttonAndMenu_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("ru") << false;
        QTest::newRow("en") << true;
    }
    void buttonAndMenu() {
        QFETCH(bool, english);
        SetEnglish(english);
        TOpen o(m_car);
        QCOMPARE(o.dlg->bPrintSheet->text(),
                 english ? QStringLiteral("Print / Export…") : QStringLiteral("Печать / экспорт…"));
        QVERIFY(o.Action("aSheetExport"));
        QCOMPARE(o.Action("aSheetPrint") != nullptr, TSheetExport::CanPrint());
        QCOMPARE(o.dlg->bPrintSheet->menu() != nullptr, TSheetExport::CanPrint());
        o.dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.dlg.get()));
        // The whole caption shows.
        QVERIFY(o.dlg->bPrintSheet->width() >= o.dlg->bPrintSheet->sizeHint().width());
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("ru");
        QVERIFY(SaveShot(*o.dlg, QStringLiteral("editor-print-export-%1").arg(lang)));
        if (QMenu* menu = o.dlg->bPrintSheet->menu()) {
            menu->popup(o.dlg->bPrintSheet->mapToGlobal(QPoint(0, o.dlg->bPrintSheet->height())));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QVERIFY(SaveShot(*menu, QStringLiteral("editor-print-export-menu-%1").arg(lang)));
            menu->hide();
        }
    }
};

QTEST_MAIN(TestSheetExport)
#include "test_sheet_export_ui.moc"
