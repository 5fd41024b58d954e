/*
 * Builds grid rows, which commit on a click, replaces a grid control's rows and value, and looks
 * up a grid's column headings by its control name.
 */
#include "form/form_grid.h"

#include <QtGlobal>

#include "form/settings_form.h"

namespace tc::form {

namespace {

const BiText kSystemsColumns[] = {{"Название", "Name"}, {"Выбр.", "Sel."}};
const BiText kUsedColumns[] = {{"Название", "Name"}};
// Two empty headings: the service-information grid has two columns but shows no heading text.
const BiText kNoHeadings[] = {BiText(), BiText()};

struct TColumns {
    const char* grid;
    std::span<const BiText> columns;
};

const TColumns kColumns[] = {
    {"sgAllBlocks", kSystemsColumns},
    {"sgUsedBlocks", kUsedColumns},
    {"sgServiceInfo", kNoHeadings},
};

} // namespace

TRow Grid(const char* name, const BiText& caption, const TBinding& b) {
    return TRow{name, TKind::Grid, caption, b, TCommit::OnClick};
}

void FillGrid(TControl& grid, const QList<int>& keys, const QStringList& names, const QVariantList& cells) {
    grid.state.keys = keys;
    grid.state.items = names;
    grid.state.cells = cells;
    // The value is reset to an empty TValue together with the new rows.
    grid.state.value = TValue();
}

// Names are compared by content, not pointer; a grid not in the table gets an empty span, that is,
// no headings.
std::span<const BiText> GridColumns(const char* grid) {
    for (const TColumns& c : kColumns)
        if (qstrcmp(c.grid, grid) == 0) return c.columns;
    return {};
}

} // namespace tc::form
