// Values given as text, as `tripconf-cli edit --set NAME=VALUE` takes them, committed through the form:
// the control names, a grid's or table's row, and the display names of the layouts, schemes and hot menus.
#pragma once

#include <QString>
#include <utility>

#include "form/settings_form.h"

namespace tc::form {

// Commits NAME=VALUE as the user would: a display name through the operations the window uses, a table's
// row (GRID.ROW=CELLS) or a grid's (GRID.ID=true|false), otherwise the control itself on its page.
// TRefused or RangeError as the control would give; nothing is changed then.
void CommitSet(TSettingsForm& form, const QString& name, const QString& text);

// Commits NAME=VALUE as the user would, on the control's page: a grid's row by GRID.ID=true|false (ticked or
// not; the selection grid takes only false).
void CommitText(TSettingsForm& form, const QString& name, const QString& text);

// NAME=VALUE's value as the control takes it: a number with "." (spin), an item index (radio group,
// list), true/false (check box), the text as shown (text, time, date). TRefused when it is not one.
TValue ValueFromText(const TSettingsForm& form, const QString& name, const QString& text);

// GRID.ROW=CELLS names a grid row: the grid's name, and "ROW=CELLS" as the value its commit takes. Any
// other name and text are given back as they are.
std::pair<QString, QString> GridCellSet(const TSettingsForm& form, const QString& name, const QString& text);

// Commits NAME=VALUE when NAME is one of the display names, through the controls and operations the
// window uses; false when NAME is not one of them. TRefused or RangeError as a control would give.
//   LAYOUT.S.F=CODE         x4 x7 x3 x1 graph arrows x9 x6, screen S and field F from 0
//   infoPanel.F=CODE        the info panel's field F, CODE an item number from 0
//   day|night.palette.N=R,G,B   colour N (0-15) of the scheme, components 0-31
//   day|night.role.NAME=IDX     role NAME (or its number 0-23) takes palette colour IDX (0-15)
//   GRID.R=CODE|KEY         hot-menu row R (0-9) of sghmParams, sghmAver, sghmTax, sghmPark; 0 empties it
//   bPaletteInit=yes        "Initialize all" answered Yes
bool SetDisplayValue(TSettingsForm& form, const QString& name, const QString& text);

} // namespace tc::form
