// How the display widgets run an edit of the form: through the dialog that hosts them, which then shows
// what the edit changed and keeps it as an undo step, or on their own with errors shown.
#pragma once

#include <QString>
#include <functional>

namespace tc {

// Runs the edit, shows an error it throws; true when it ran through. `step` names the edit in the undo list.
using TEditRunner = std::function<bool(const QString& step, const std::function<void()>& edit)>;

// `runner`, or the plain error-showing one when none is set.
bool RunEdit(const TEditRunner& runner, const QString& step, const std::function<void()>& edit);

} // namespace tc
