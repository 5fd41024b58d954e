// A settings-editor control's value as the sheet writes it: the text the editor shows for it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "form/form_rows.h"

namespace tc::form {
struct TControl;
}

namespace tc::sheet {

// Grids, tables and code lists show rows of their own rather than one value.
bool IsGrid(form::TKind kind);

// "☑ yes" / "☐ no" in the sheet's language.
QString TickText(bool ticked, bool english);

// A spin edit's number with its decimals, a radio group's or list's chosen item, a check box ticked or
// not, a text, time or date as typed; "—" where the editor shows nothing.
QString ValueText(const form::TControl& c, bool english);

struct TGridText {
    QStringList headings; // empty: the grid shows none
    QList<QStringList> rows;
};
TGridText GridText(const form::TControl& c, bool english);

} // namespace tc::sheet
