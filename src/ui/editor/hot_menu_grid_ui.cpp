/*
 * Shows one hot-menu list of the settings form in a grid of HotMenuRows rows, and lets the user
 * change it through a right-click menu or by dragging a row by its number. Every change goes
 * through Run, which passes the edit to the edit runner under a step name. Only when the runner
 * reports success does Run reload the grid from the form and emit Changed. The grid always reads
 * the list from the form control named HotMenuGrid(m_list) and keeps no copy of its own beyond the
 * cells.
 */
#include "ui/editor/hot_menu_grid_ui.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

#include "catalogues/menu_items.h"
#include "common/language.h"
#include "form/hot_menus.h"
#include "form/settings_form.h"
#include "form/step_names.h"

namespace tc {

using namespace tc::form;

// Column 0 is fixed at 28 px for the row number and column 1 stretches; cells cannot be edited in
// place. Reload fills the grid at once.
THotMenuGrid::THotMenuGrid(TSettingsForm& form, int list, QWidget* parent)
    : QTableWidget(HotMenuRows, 2, parent), m_form(form), m_list(list) {
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 28);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    Reload();
}

// Rows are numbered from 0. Rows past the list's end, and every row when the control is missing,
// show an empty caption because QStringList::value returns an empty string out of range.
void THotMenuGrid::Reload() {
    const TControl* c = m_form.Find(QLatin1String(HotMenuGrid(m_list)));
    for (int row = 0; row < HotMenuRows; ++row) {
        setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        setItem(row, 1, new QTableWidgetItem(c ? c->state.items.value(row) : QString()));
    }
}

void THotMenuGrid::Run(const QString& what, const std::function<void()>& edit) {
    const TControl* c = m_form.Find(QLatin1String(HotMenuGrid(m_list)));
    // When the runner reports failure, the grid is not reloaded and Changed is not emitted.
    if (!RunEdit(m_runner, StepName(c ? c->state.caption : QString(), what), edit)) return;
    Reload();
    emit Changed();
}

// The labels follow the form's language. Under "Insert" there is one submenu per group from
// HotMenuInsertGroups; each action stores the item code in its data and captures the row and the
// code, and its step name is the insert text followed by the item's caption.
std::unique_ptr<QMenu> THotMenuGrid::MenuFor(int row) {
    auto menu = std::make_unique<QMenu>(this);
    const bool en = m_form.English();
    const QString insertText = BiText("Вставить пункт", "Insert item").text(en);
    const QString deleteText = BiText("Удалить пункт", "Delete item").text(en);
    const QString clearText = BiText("Очистить список", "Clear all").text(en);
    QMenu* insert = menu->addMenu(insertText);
    for (const THotMenuGroup& g : HotMenuInsertGroups(m_form.Context(), m_list)) {
        QMenu* group = insert->addMenu(g.caption);
        for (const TMKMenuItem* item : g.items) {
            QAction* a = group->addAction(item->Caption);
            a->setData(item->Code);
            const QString step = insertText + QLatin1Char(' ') + item->Caption;
            connect(a, &QAction::triggered, this, [this, row, step, code = item->Code] {
                Run(step, [&] { HotMenuInsert(m_form, m_list, row, code); });
            });
        }
    }
    // The delete step names the row's caption as it was when the menu was built.
    const QString deleteStep = deleteText + QLatin1Char(' ') + RowText(row);
    connect(menu->addAction(deleteText), &QAction::triggered, this,
            [this, row, deleteStep] { Run(deleteStep, [&] { HotMenuDelete(m_form, m_list, row); }); });
    connect(menu->addAction(clearText), &QAction::triggered, this,
            [this, clearText] { Run(clearText, [&] { HotMenuClear(m_form, m_list); }); });
    return menu;
}

void THotMenuGrid::Drag(int from, int to) {
    // rowAt gives -1 when the release is below the last row, and that case, like dropping a row on
    // itself, is ignored.
    if (from == to || from < 0 || to < 0) return;
    // The target is shown 0-based, as the grid numbers its rows: dragging row 2 onto row 5 names
    // "Move item <caption of row 2> to place 5".
    const QString step = BiText("Перенести пункт %1 на место %2", "Move item %1 to place %2")
                             .text(m_form.English())
                             .arg(RowText(from))
                             .arg(to);
    Run(step, [&] { HotMenuDrag(m_form, m_list, from, to); });
}

QString THotMenuGrid::RowText(int row) const {
    const TControl* c = m_form.Find(QLatin1String(HotMenuGrid(m_list)));
    return c ? c->state.items.value(row) : QString();
}

void THotMenuGrid::contextMenuEvent(QContextMenuEvent* e) {
    const int row = rowAt(e->pos().y());
    // A right-click outside any row shows no menu.
    if (row < 0) return;
    // exec blocks until the menu closes, and the unique_ptr then deletes the menu at the end of
    // the statement.
    MenuFor(row)->exec(e->globalPos());
}

void THotMenuGrid::mousePressEvent(QMouseEvent* e) {
    // Only the number column starts a drag.
    const QModelIndex at = indexAt(e->position().toPoint());
    // Only a left-button press on a valid cell of column 0 arms a drag; any other press clears it
    // to -1.
    m_dragFrom = e->button() == Qt::LeftButton && at.isValid() && at.column() == 0 ? at.row() : -1;
    QTableWidget::mousePressEvent(e);
}

void THotMenuGrid::mouseReleaseEvent(QMouseEvent* e) {
    const int from = m_dragFrom;
    // The armed row is cleared before anything else runs, so a later release without a fresh press
    // on a number cannot start a drag.
    m_dragFrom = -1;
    QTableWidget::mouseReleaseEvent(e);
    // The release may land in either column; only its row counts.
    if (from >= 0 && e->button() == Qt::LeftButton) Drag(from, rowAt(e->position().toPoint().y()));
}

} // namespace tc
