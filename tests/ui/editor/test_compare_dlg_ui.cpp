// The editor's comparison with a file: the rows it lists, ticked rows applied through the controls (the
// editor showing them), select all / none, and the editor's Cancel still restoring everything.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/language.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "support/cli_run.h"
#include "support/editor_model.h"
#include "support/shots.h"
#include "ui/editor/bound_widget.h"
#include "ui/editor/compare_dlg.h"
#include "ui/editor/set_params_dlg.h"

using namespace tc;
using namespace tc::test;

namespace {

// Linear search of the diff's rows by name, giving -1 when absent; after Apply an applied row is
// no longer listed.
int RowOf(const TCompareDlg& dlg, const QString& name) {
    for (size_t i = 0; i < dlg.Diff().rows.size(); ++i)
        if (dlg.Diff().rows[i].name == name) return int(i);
    return -1;
}

} // namespace

class TestCompareDlgUi : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The settings file and its copy edited through the command line.
    QString m_a, m_b;

  private slots:
    void initTestCase() {
        TEditorModel m(kCar, 1, 0, 3);
        m_a = m_dir.filePath("a.ordvp");
        WriteSettingsFile(m_a, kCar, m.model.Image);
        m_b = m_dir.filePath("b.ordvp");
        // Five --set options, one differing field each, which is why the dialog later lists five
        // rows.
        const TCliRun r =
            RunCli({"edit", m_a, "-o", m_b, "--set", "seTankLimit=21", "--set", "cbDispShowTitle=false",
                    "--set", "x4.1.2=3", "--set", "day.palette.2=1,2,3", "--set", "meIntenseDayTime=07:15"});
        QCOMPARE(r.exitCode, 0);
    }
    void cleanup() { SetEnglish(false); }

    void applyTickedRowsThenCancel_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("ru") << false;
        QTest::newRow("en") << true;
    }
    void applyTickedRowsThenCancel() {
        QFETCH(bool, english);
        SetEnglish(english);
        TMK model;
        LoadModelFromFile(model, m_a);
        // Joins blocks 0 to 10 so one comparison covers the whole model before editing, after
        // Apply and after Cancel.
        const auto blocks = [&model] {
            QByteArray all;
            for (int k = 0; k <= 10; ++k)
                all += model.Blocks[k];
            return all;
        };
        const QByteArray before = blocks();
        {
            TEditSession session(model, TEditKind::Settings);
            form::TSettingsForm form(session);
            TMK_SetParamsDlg editor(form);
            auto other = std::make_unique<TMK>();
            LoadModelFromFile(*other, m_b);
            // The dialog takes ownership of the other model; m_b is the file it compares with.
            TCompareDlg dlg(editor, std::move(other), m_b);
            QCOMPARE(dlg.twDiff->rowCount(), 5);
            QVERIFY(dlg.lOther->isHidden());
            dlg.show();
            QVERIFY(SaveShot(dlg, QStringLiteral("compare-dlg-%1").arg(english ? "en" : "ru")));

            // Only the tank limit and the layout field: the others stay listed.
            dlg.TickAll(true);
            dlg.TickAll(false);
            dlg.SetTicked(RowOf(dlg, "seTankLimit"), true);
            dlg.SetTicked(RowOf(dlg, "x4.1.2"), true);
            dlg.Apply();
            // Two of the five rows applied leave three.
            QCOMPARE(dlg.twDiff->rowCount(), 3);
            QCOMPARE(RowOf(dlg, "seTankLimit"), -1);
            QCOMPARE(RowOf(dlg, "x4.1.2"), -1);
            QCOMPARE(editor.Bound("seTankLimit")->Value(), form::TValue::Number(21));

            dlg.TickAll(true);
            dlg.Apply();
            QCOMPARE(dlg.twDiff->rowCount(), 0);
            QVERIFY(dlg.Diff().Equal());
            // With nothing left to apply, the Apply button is disabled.
            QVERIFY(!dlg.bApply->isEnabled());
            QCOMPARE(editor.Bound("cbDispShowTitle")->Value(), form::TValue::Flag(false));
            // Apply wrote into the model's blocks, so Cancel has something to undo.
            QVERIFY(blocks() != before);
            form.Cancel();
        }
        QCOMPARE(blocks(), before);
    }
};

QTEST_MAIN(TestCompareDlgUi)
#include "test_compare_dlg_ui.moc"
