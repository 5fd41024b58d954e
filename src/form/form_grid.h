// Grid controls: tables whose rows their page builds. A grid's `items` are its rows' names (first
// column), `keys` their identifiers, and `cells` its value: one entry per row, a tick (bool), an identifier
// (int) or a text, as the grid says. A user's commit on a grid is a double-click on data row `index`.
#pragma once

#include <QStringList>
#include <QVariantList>
#include <span>

#include "common/language.h"
#include "form/form_rows.h"

namespace tc::form {

struct TControl;

TRow Grid(const char* name, const BiText& caption, const TBinding& b);

// Replaces the grid's rows and value.
void FillGrid(TControl& grid, const QList<int>& keys, const QStringList& names, const QVariantList& cells);

// The grid's column headings (first column first), for the window.
std::span<const BiText> GridColumns(const char* grid);

} // namespace tc::form
