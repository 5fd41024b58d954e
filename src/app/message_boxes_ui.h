// The three standard message boxes every window reports through, and the general error handler.
#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace tc {

// Modal over the main window (or the active window). Titles and buttons are the toolkit's own:
// "Error"/"OK", "Information"/"OK", "Confirm"/"&Yes" "&No".
void ShowError(const QString& text);
void ShowInformation(const QString& text);
bool AskYesNo(const QString& text); // true for Yes

// Shows the text of an error that escaped an event handler; the program keeps running.
void HandleEscapedError(const std::exception& e);

} // namespace tc
