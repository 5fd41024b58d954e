// What closing the settings editor with changes asks: keep them, drop them, or go on editing.
#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace tc {

enum class TCloseAnswer { Keep, Discard, Stay };

// The box as it will be shown: the confirmation's look with "&Yes" (keep), "&No" (drop) and "Cancel" (stay,
// also Esc and the box's close button).
std::unique_ptr<QMessageBox> CreateCloseQuestion(bool english, QWidget* parent);
// Runs the box; while a message hook is set, the hook answers Yes (keep) or No (drop) instead.
TCloseAnswer AskCloseQuestion(bool english, QWidget* parent);

QString CloseQuestionText(bool english);

} // namespace tc
