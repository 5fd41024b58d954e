// The display pages on the command line: layouts, info panel and colour schemes as one JSON object, and
// the readable names `edit --set` takes for a layout field, a palette colour, a role and a hot-menu row.
#pragma once

#include <QString>

#include "form/settings_form.h"

namespace tc::cli {

// {"x4": [[...], ...], ..., "infoPanel": [...], "day": {"palette": [[r, g, b], ...], "roles": {...}},
// "night": {...}}
QString DisplayJson(const form::TSettingsForm& form);

// Commits NAME=VALUE when NAME is one of the display names, through the controls and operations the
// window uses; false when NAME is not one of them. TRefused or RangeError as a control would give.
//   LAYOUT.S.F=CODE         x4 x7 x3 x1 graph arrows x9 x6, screen S and field F from 0
//   infoPanel.F=CODE        the info panel's field F, CODE an item number from 0
//   day|night.palette.N=R,G,B   colour N (0-15) of the scheme, components 0-31
//   day|night.role.NAME=IDX     role NAME (or its number 0-23) takes palette colour IDX (0-15)
//   GRID.R=CODE|KEY         hot-menu row R (0-9) of sghmParams, sghmAver, sghmTax, sghmPark; 0 empties it
//   bPaletteInit=yes        "Initialize all" answered Yes
bool SetDisplayValue(form::TSettingsForm& form, const QString& name, const QString& text);

} // namespace tc::cli
