// The table controls of the settings form as bound widgets: selection grids, text tables, code lists.
#pragma once

#include "ui/editor/bound_widget.h"

namespace tc {

// A selection grid commits the double-clicked row; a text table commits each edited row through its
// read-back path; a code list is shown as its captions (its own menu lives in the display pages).
TBoundWidget* CreateGridWidget(const form::TRow& row, QWidget* parent, QObject* owner);

} // namespace tc
