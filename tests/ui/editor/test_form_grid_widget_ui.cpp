// The settings editor's grids as tables: rows and ticks from the form, a double-click selecting or dropping
// a system and reporting the other grid, headings in the form's language.
#include <QHeaderView>
#include <QTest>

#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "support/editor_model.h"
#include "support/shots.h"
#include "ui/editor/form_grid_widget.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;
using namespace tc::ui;

namespace {

// Double-clicks the name cell in column 0 of `row`, at its centre.
void DoubleClick(QTableWidget& t, int row) {
    const QRect r = t.visualItemRect(t.item(row, 0));
    // The view takes a double-click on the row its press went to.
    QTest::mousePress(t.viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestFormGridWidget : public QObject {
    Q_OBJECT

  private slots:
    void doubleClicksSelectAndDrop() {
        SetEnglish(true);
        // A truck model whose protocol is the entry with code 1.
        TEditorModel m(kTruck, 0, ProtocolIndexOfCode(kTruck, 0, 1));
        // Block 4 bytes 20 to 51 are cleared so no system starts selected and the used grid starts
        // empty.
        m.Set(4, 20, QByteArray(32, '\0'));
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        form.ActivatePage(u"tsBlocks");
        TFormGridWidget all(form, "sgAllBlocks");
        TFormGridWidget used(form, "sgUsedBlocks");
        all.resize(300, 400);
        used.resize(300, 400);
        all.show();
        used.show();
        QVERIFY(QTest::qWaitForWindowExposed(&all));
        // The headings are English because SetEnglish(true) is in force.
        QCOMPARE(all.horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        QCOMPARE(all.horizontalHeaderItem(1)->text(), QStringLiteral("Sel."));
        QCOMPARE(all.rowCount(), 128);
        QCOMPARE(used.rowCount(), 0);

        QStringList changed;
        // Committed names the other grids the change affects; the test keeps the last list it
        // sends.
        connect(&all, &TFormGridWidget::Committed, this, [&](const QStringList& c) { changed = c; });
        DoubleClick(all, 1); // 10 "Иммо АПС-6": byte 21 bit 2
        // Bit 2 set on its own gives 0x04.
        QCOMPARE(int(m.model.Blocks[4][21]), 0x04);
        QCOMPARE(all.item(1, 1)->text(), QStringLiteral("V"));
        // Only the clicked row gets a tick.
        QCOMPARE(all.item(0, 1)->text(), QString());
        QVERIFY(changed.contains(QStringLiteral("sgUsedBlocks")));
        // The used grid does not refresh itself; it shows the new system only after Reload.
        used.Reload();
        QCOMPARE(used.rowCount(), 1);
        QCOMPARE(used.item(0, 0)->text(), QStringLiteral("Иммо АПС-6"));
        QVERIFY(SaveShot(all, QStringLiteral("systems_grid_en")));

        // Double-clicking the one row in the used grid drops that system again, clearing the bit.
        DoubleClick(used, 0);
        QCOMPARE(int(m.model.Blocks[4][21]), 0);
        QCOMPARE(used.rowCount(), 0);
        // The full grid likewise needs a Reload before its tick disappears.
        all.Reload();
        QCOMPARE(all.item(1, 1)->text(), QString());
    }
};

QTEST_MAIN(TestFormGridWidget)
#include "test_form_grid_widget_ui.moc"
