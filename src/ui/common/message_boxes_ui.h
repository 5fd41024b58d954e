// The three standard message boxes every window reports through, and the general error handler.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace tc {

// Modal over the main window (or the active window). Titles and buttons are the toolkit's own:
// "Error"/"OK", "Information"/"OK", "Confirm"/"&Yes" "&No".
void ShowError(const QString& text);
void ShowInformation(const QString& text);
bool AskYesNo(const QString& text); // true for Yes
// An error box with a button that offers a way out besides "OK"; true when that button was pressed.
bool ShowErrorWithAction(const QString& text, const QString& action);

// Shows the text of an error that escaped an event handler; the program keeps running.
void HandleEscapedError(const std::exception& e);

// The catch-and-show of a procedure that expects failures: runs `work`, and shows the text of an error it
// throws with `show` (ShowError when none is given). True when the work ran through.
bool RunShowingErrors(const std::function<void()>& work,
                      const std::function<void(const QString&)>& show = {});

enum class MessageKind { Error, Information, Confirm, ErrorWithAction };

// The box as it will be shown, not yet run (for screenshots). `action` is the extra button of
// ErrorWithAction.
std::unique_ptr<QMessageBox> CreateMessageBox(MessageKind kind, const QString& text, QWidget* parent,
                                              const QString& action = {});

// While a hook is set, every box calls it instead of showing itself; its result is the answer of
// AskYesNo and ShowErrorWithAction. Lets tests answer and record the boxes. Returns the previous hook.
using MessageHook = std::function<bool(MessageKind kind, const QString& text)>;
MessageHook SetMessageHook(MessageHook hook);
// For a box that runs itself (a question with more answers than Yes and No): the hook's answer, empty
// when no hook is set.
std::optional<bool> AnswerByHook(MessageKind kind, const QString& text);

} // namespace tc
