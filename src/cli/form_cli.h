// The settings editor on the command line: a settings file opened in the form, its state as JSON, and
// values given as text.
#pragma once

#include <QString>

#include "form/settings_form.h"

namespace tc::cli {

// {"pages": {...}, "controls": {...}} with one page or control per line.
QString FormJson(const form::TSettingsForm& form);

// NAME=VALUE's value as the control takes it: a number with "." (spin), an item index (radio group,
// list), true/false (check box), the text as shown (text, time, date). TRefused when it is not one.
// Commits NAME=VALUE as the user would, on the control's page: a grid's row by GRID.ID=true|false (ticked or
// not; the selection grid takes only false).
void CommitText(form::TSettingsForm& form, const QString& name, const QString& text);

form::TValue ValueFromText(const form::TSettingsForm& form, const QString& name, const QString& text);

// GRID.ROW=CELLS names a grid row: the grid's name, and "ROW=CELLS" as the value its commit takes. Any
// other name and text are given back as they are.
std::pair<QString, QString> GridCellSet(const form::TSettingsForm& form, const QString& name,
                                        const QString& text);

} // namespace tc::cli
