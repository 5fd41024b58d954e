// How the display widgets run an edit of the form: through the dialog that hosts them, which then shows
// what the edit changed, or on their own with errors shown.
#pragma once

#include <functional>

namespace tc {

// Runs the edit, shows an error it throws; true when it ran through.
using TEditRunner = std::function<bool(const std::function<void()>& edit)>;

// `runner`, or the plain error-showing one when none is set.
bool RunEdit(const TEditRunner& runner, const std::function<void()>& edit);

} // namespace tc
