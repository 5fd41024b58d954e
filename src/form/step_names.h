// The names of the editor's undo steps: the control's caption and the value it took, as the editor shows
// them.
#pragma once

#include <QString>

#include "form/settings_form.h"

namespace tc::form {

// "Caption: value" for a commit of `value` to `c`; the caption falls back to the group box's, then the
// page's, when the control shows none.
QString StepName(const TSettingsForm& form, const TControl& c, const TValue& value);
// "Caption: what" for an edit named by its own words (a menu entry, a file).
QString StepName(const QString& caption, const QString& what);

} // namespace tc::form
