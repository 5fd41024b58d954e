/*
 * Shows the palette or one role grid of the colour page as a single-column table, one row per item
 * and each cell painted in its colour. Reload fills the rows from the form control named by m_grid
 * under a refresh guard. Chosen reacts to a change of current cell, ignores those made during a
 * refresh, and commits the row as one edit through m_runner.
 */
#include "ui/editor/colour_grid_ui.h"

#include <QHeaderView>

#include "common/bytes.h"
#include "form/colour_page.h"
#include "form/settings_form.h"
#include "form/step_names.h"

namespace tc {

using namespace tc::form;

namespace {
// A linear search by name; no match means the grid is the palette.
const TRoleGrid* RoleGridOf(const char* grid) {
    for (const TRoleGrid& g : RoleGrids())
        if (qstrcmp(g.grid, grid) == 0) return &g;
    return nullptr; // the palette
}
} // namespace

TColourGrid::TColourGrid(TSettingsForm& form, const char* grid, QWidget* parent)
    : QTableWidget(parent), m_form(form), m_grid(grid) {
    setColumnCount(1);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row) { Chosen(row); });
    Reload();
}

// A palette row is itself the palette index. A role-grid row reads the role's index in the edited
// scheme and keeps its low four bits, so 0x23 gives 3. The 16-bit entry at that palette offset is
// then converted to a screen colour.
QColor TColourGrid::RowColour(int row) const {
    const TBlocks& blocks = *m_form.Context().blocks;
    const int scheme = EditedScheme(m_form);
    int index = row;
    if (const TRoleGrid* g = RoleGridOf(m_grid))
        index = RoleIndex(blocks, scheme, g->roles[size_t(row)]) & 0x0F;
    return QColor(ColourToScreen(le::u16(blocks[ColourSchemeBlock], PaletteOffset(scheme, index))));
}

void TColourGrid::Reload() {
    // The guard makes Refreshing() true, so the setCurrentCell below is not taken as the user's
    // choice in Chosen.
    TSettingsForm::TRefreshGuard guard(m_form);
    const TControl* c = m_form.Find(QLatin1String(m_grid));
    if (!c) return;
    // The row count changes only when the item count differs, so existing cells and the selection
    // survive a reload.
    if (rowCount() != c->state.items.size()) setRowCount(int(c->state.items.size()));
    setVerticalHeaderLabels(c->state.items);
    // The cells are kept: a reload may come from this grid's own row choice.
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* cell = item(row, 0);
        if (!cell) {
            cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, 0, cell);
        }
        cell->setBackground(RowColour(row));
    }
    setCurrentCell(int(c->state.value.ToInt()), 0);
}

// Row -1 means the current cell was cleared. RowChosen is emitted only when RunEdit reports that
// the commit went through.
void TColourGrid::Chosen(int row) {
    if (m_form.Refreshing() || row < 0) return;
    const TControl* c = m_form.Find(QLatin1String(m_grid));
    const QString step = c ? StepName(m_form, *c, TValue::Index(row)) : QString();
    if (RunEdit(m_runner, step, [&] { m_form.Commit(QLatin1String(m_grid), TValue::Index(row)); }))
        emit RowChosen();
}

} // namespace tc
