// The display pages' grids as bound widgets of the editor window: the colour grids and the hot-menu grids
// load from their controls like any other widget, and edit through the dialog's runner.
#pragma once

#include "ui/editor/bound_widget.h"
#include "ui/editor/edit_runner_ui.h"

namespace tc {

// A bound widget for a colour grid (sgPalette, sgDigit, ...) or a hot-menu grid (sghmParams, ...); nullptr
// for any other control.
TBoundWidget* CreateDisplayBound(form::TSettingsForm& form, const form::TControl& c, QWidget* parent,
                                 QObject* owner, const TEditRunner& runner);

} // namespace tc
