/*
 * Shows a form grid control as a read-only table with single-row selection. Headings come from
 * GridColumns, and Reload fills the rows from the control's items, with the control's cells in
 * column 1. A double-click commits the row index to the form, showing any error, then reloads the
 * table and emits Committed with the names Commit returned.
 */
#include "ui/editor/form_grid_widget.h"

#include <QHeaderView>

#include "form/form_grid.h"
#include "form/settings_form.h"
#include "ui/common/message_boxes_ui.h"

namespace tc::ui {

using namespace tc::form;

TFormGridWidget::TFormGridWidget(TSettingsForm& form, const char* grid, QWidget* parent)
    : QTableWidget(parent), m_form(form), m_grid(grid) {
    setObjectName(QLatin1String(grid));
    QStringList headings;
    for (const BiText& t : GridColumns(grid))
        headings << t.text(form.English());
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    // The first column takes the spare width, and the others keep their own size.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Cells cannot be edited in place; a row changes only through a double-click commit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The heading is no data row: double-clicks there never reach this.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnDoubleClick(row); });
    Reload();
}

void TFormGridWidget::Reload() {
    const TControl* c = m_form.Find(QLatin1String(m_grid));
    // When the form has no such control, the table keeps whatever it showed before.
    if (!c) return;
    const QVariantList& cells = c->state.cells;
    setRowCount(int(c->state.items.size()));
    for (int row = 0; row < rowCount(); ++row) {
        setItem(row, 0, new QTableWidgetItem(c->state.items[row]));
        if (columnCount() < 2) continue;
        // A row with no cell gets an invalid QVariant, which shows as an empty text.
        const QVariant v = cells.value(row);
        // A tick shows as "V"; a text stands as it is.
        const QString text =
            v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("V") : QString()) : v.toString();
        setItem(row, 1, new QTableWidgetItem(text));
    }
}

void TFormGridWidget::OnDoubleClick(int row) {
    QStringList changed;
    const bool done =
        RunShowingErrors([&] { changed = m_form.Commit(QLatin1String(m_grid), TValue::Index(row)); });
    // The table is reloaded whether or not the commit succeeded, so it always shows the form's
    // state. Committed is emitted only on success.
    Reload();
    if (done) emit Committed(changed);
}

} // namespace tc::ui
