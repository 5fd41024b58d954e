// The display pages' widgets: a preview drawn in the edited scheme with its field popup, the hot-menu grid
// with its menu and drag, and a colour grid painted in its colours.
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "common/bytes.h"
#include "common/language.h"
#include "form/display_layouts.h"
#include "form/hot_menus.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "preview/colours.h"
#include "support/editor_model.h"
#include "support/shots.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/colour_grid_ui.h"
#include "ui/editor/display_preview_ui.h"
#include "ui/editor/hot_menu_grid_ui.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// Checks the display-page widgets against a settings form over an editor model whose block 9 holds
// known fields, colours and hot-menu items. Each test builds its form through Open, puts a widget
// on it, checks what it draws or lists, drives it by popup, menu, drag or current cell, and then
// checks the stored blocks, the emitted signals and a saved screenshot.
void Prepare(TEditorModel& m) {
    // Block 9 starts zeroed, so every field, colour and role that is not set below reads 0.
    m.Fill(9, 0);
    m.SetU8(9, 12, 12); // x4 screen 0 field 0: speed
    m.SetU8(9, 15, 13); // field 3: engine speed
    // The colour table starts at offset 248 with two bytes per index, so index 9 sits at 266; the
    // role bytes at 248 + 32 each hold one palette index.
    m.SetU16(9, 248 + 2 * 9, PackColour(31, 0, 0));
    m.SetU8(9, 248 + 32 + colour_role::Background1, 9);
    m.SetU8(9, 248 + 32 + colour_role::Background2, 12);
    m.SetU16(9, 248 + 2 * 12, PackColour(0, 0, 31));
    m.SetU16(9, 248 + 2 * 15, PackColour(31, 31, 31));
    m.SetU8(9, 248 + 32 + colour_role::Colour1, 15);
    m.SetU8(9, 248 + 32 + colour_role::Colour2, 15);
    // Hot-menu list 0 gets codes 1, 2 and 3 in rows 0 to 2, and its remaining rows stay 0.
    for (int i = 0; i < 3; ++i)
        m.SetU16(9, 124 + 2 * i, uint16_t(i + 1));
}

// Members build in declaration order: the model, then the session over it, then the form over the
// session. They are destroyed in the reverse order. The language is set before the form exists, so
// its captions come in that language.
struct Open {
    TEditorModel m{kCar, 1, 0};
    std::unique_ptr<TEditSession> session;
    std::unique_ptr<TSettingsForm> form;
    explicit Open(bool english) {
        SetEnglish(english);
        Prepare(m);
        session = std::make_unique<TEditSession>(m.model, TEditKind::Settings);
        form = std::make_unique<TSettingsForm>(*session);
    }
};

} // namespace

class TestDisplayWidgetsUi : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { SetMessageHook({}); }

    void previewDrawsAndPicks() {
        Open o(false);
        QWidget host;
        auto* preview = new TDisplayPreview(*o.form, TLayout::X4, 0, &host);
        auto* hidden = new TDisplayPreview(*o.form, TLayout::X4, 1, &host);
        hidden->hide();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Full red is the colour Prepare packed at index 9 with PackColour(31, 0, 0).
        QCOMPARE(preview->Image().pixel(1, 1), qRgb(255, 0, 0));
        // A hidden preview is not drawn when the host shows, so it stays stale.
        QVERIFY(hidden->Stale());

        std::unique_ptr<QMenu> menu = preview->PopupAt(QPoint(200, 130)); // field 3
        QVERIFY(menu);
        QAction* current = nullptr;
        QAction* other = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isChecked()) current = a;
            // `other` is the first entry whose code is not the 13 that Prepare stored, so
            // triggering it must change the field.
            if (!other && a->data().toInt() != 13) other = a;
        }
        QVERIFY(current && current->data().toInt() == 13);
        QVERIFY(!preview->PopupAt(QPoint(10, 10))->actions().first()->text().isEmpty());

        QSignalSpy picked(preview, &TDisplayPreview::Picked);
        other->trigger();
        QCOMPARE(picked.count(), 1);
        // The picked code is written straight into screen 0, field 3 of the model's blocks.
        QCOMPARE(FieldCode(o.m.model.Blocks, TLayout::X4, 0, 3), other->data().toInt());

        RedrawVisiblePreviews(&host);
        QVERIFY(hidden->Stale()); // only the visible preview drew
        QVERIFY(SaveShot(host, "display_preview_x4_ru"));
    }

    void hotMenuGridMenuAndDrag() {
        for (bool english : {false, true}) {
            Open o(english);
            THotMenuGrid grid(*o.form, 0);
            QCOMPARE(grid.item(0, 1)->text(), o.session->Context().FindMenuItemByCode(1)->Caption);
            std::unique_ptr<QMenu> menu = grid.MenuFor(1);
            const QList<QAction*> top = menu->actions();
            QCOMPARE(top.size(), 3);
            QCOMPARE(top[0]->text(),
                     english ? QStringLiteral("Insert item") : QStringLiteral("Вставить пункт"));
            QCOMPARE(top[2]->text(),
                     english ? QStringLiteral("Clear all") : QStringLiteral("Очистить список"));
            // Insert item opens a submenu of submenus; this is the first item of the first one.
            QAction* firstItem = top[0]->menu()->actions().first()->menu()->actions().first();
            QSignalSpy changed(&grid, &THotMenuGrid::Changed);
            firstItem->trigger();
            // Inserting at row 1 shifts codes 2 and 3 down a row.
            QCOMPARE(StoredHotMenu(o.m.model.Blocks, 0).mid(0, 4),
                     QList<int>({1, firstItem->data().toInt(), 2, 3}));
            // Dragging row 0 to row 3 moves code 1 behind the others.
            grid.Drag(0, 3);
            QCOMPARE(StoredHotMenu(o.m.model.Blocks, 0).mid(0, 4),
                     QList<int>({firstItem->data().toInt(), 2, 3, 1}));
            QCOMPARE(grid.item(3, 1)->text(), o.session->Context().FindMenuItemByCode(1)->Caption);
            // The menu was built for row 1, so Delete removes code 2, and the freed last row reads
            // 0.
            top[1]->trigger(); // delete row 1
            QCOMPARE(StoredHotMenu(o.m.model.Blocks, 0).mid(0, 4),
                     QList<int>({firstItem->data().toInt(), 3, 1, 0}));
            // Insert, drag and delete each emit one Changed.
            QCOMPARE(changed.count(), 3);
            QVERIFY(SaveShot(grid, english ? "hot_menu_grid_en" : "hot_menu_grid_ru"));
        }
    }

    void colourGridPaintsAndChooses() {
        Open o(true);
        TColourGrid palette(*o.form, "sgPalette");
        TColourGrid digit(*o.form, "sgDigit");
        QCOMPARE(palette.rowCount(), 16);
        QCOMPARE(palette.verticalHeaderItem(9)->text(), QStringLiteral("Color #9"));
        QCOMPARE(palette.RowColour(9), QColor(255, 0, 0));
        QCOMPARE(digit.RowColour(1), QColor(255, 0, 0)); // Background 1 selects colour 9
        // Blue is the colour Prepare packed at index 12.
        QCOMPARE(digit.RowColour(3), QColor(0, 0, 255));
        QSignalSpy chosen(&palette, &TColourGrid::RowChosen);
        palette.setCurrentCell(12, 0);
        QCOMPARE(chosen.count(), 1);
        // Choosing row 12 loads its colour into the editors, and its blue part is 31.
        QCOMPARE(o.form->Find(u"seB")->state.value.ToNumber(), 31.0);
        // Reloading selects the row the form holds without committing anything.
        o.form->Commit(u"sgPalette", TValue::Index(2));
        palette.Reload();
        QCOMPARE(palette.currentRow(), 2);
        QCOMPARE(chosen.count(), 1);

        QWidget page;
        auto* row = new QHBoxLayout(&page);
        row->addWidget(new TDisplayPreview(*o.form, 2, &page)); // the x4 colour preview
        row->addWidget(&palette);
        // The palette lives on the stack and is lent to the page only for the shot. It is detached
        // again before `page` is destroyed, so the page does not delete it.
        palette.setParent(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(SaveShot(page, "colour_page_en"));
        palette.setParent(nullptr);
    }
};

QTEST_MAIN(TestDisplayWidgetsUi)
#include "test_display_widgets_ui.moc"
