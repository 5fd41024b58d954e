/*
 * Builds and runs the application's modal message boxes. Each public show function goes through
 * Run. Run first lets the process-wide hook answer; only when no hook is set does it build the box
 * with CreateMessageBox, parent it to the best available window and execute it. CreateMessageBox
 * sets the icon and title from the kind, widens the label for lines holding a path, and adds
 * either Yes/No or OK buttons, with an extra action button for ErrorWithAction. The hook is one
 * function-local static shared by Run, AnswerByHook and SetMessageHook.
 */
#include "ui/common/message_boxes_ui.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "common/errors.h"

namespace tc {

namespace {

// A function-local static, built on first use; setting, testing and calling the hook all go
// through this one object.
MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

struct BoxLook {
    QMessageBox::Icon icon;
    const char* title;
};

// Confirm breaks out of the switch to the final return, which also covers any value outside the
// listed kinds.
BoxLook Look(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
    case MessageKind::ErrorWithAction:
        return {QMessageBox::Critical, "Error"};
    case MessageKind::Information:
        return {QMessageBox::Information, "Information"};
    case MessageKind::Confirm:
        break;
    }
    return {QMessageBox::Question, "Confirm"};
}

// Prefers the modal widget, then the active window, then the first visible top-level window or
// dialog; with none of these the box has no parent.
QWidget* BoxParent() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) return w;
    return nullptr;
}

// Returns true when the box was answered Yes (always true for the OK boxes).
bool Run(MessageKind kind, const QString& text, const QString& action = {}) {
    // With a hook set, no box appears for any kind, and the hook's result is returned even for
    // ShowError and ShowInformation, whose callers ignore it.
    if (Hook()) return Hook()(kind, text);
    std::unique_ptr<QMessageBox> box = CreateMessageBox(kind, text, BoxParent(), action);
    box->exec();
    // A box closed with no button clicked has a null clickedButton, so the answer is false rather
    // than a null dereference.
    if (kind == MessageKind::ErrorWithAction)
        return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::ActionRole;
    // The default button is Yes, so only clicking Yes gives true; Esc clicks No, which gives
    // false.
    return kind != MessageKind::Confirm || box->clickedButton() == box->defaultButton();
}

// A file path on a line of its own is shown whole: a box as wide as that line, up to most of the
// screen, so that the label never wraps it at one of its blanks.
void KeepPathLinesWhole(QMessageBox& box, const QString& text) {
    // Reaches the box's internal label by its object name; if no such child exists, the box keeps
    // its default width.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : text.split('\n'))
        if (line.contains('/') || line.contains('\\'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    // No line contains a slash or backslash, so the label keeps its normal wrapping.
    if (widest == 0) return;
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    // On a screen 1920 pixels wide the cap is 1920 * 4 / 5 = 1536; with no screen at all it is
    // 1000.
    const int limit = screen ? screen->availableGeometry().width() * 4 / 5 : 1000;
    // Adds 4 pixels of slack; for example, a widest path line of 600 gives a minimum of 604, still
    // below a 1536 cap.
    label->setMinimumWidth(std::min(widest + 4, limit));
}

} // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(MessageKind kind, const QString& text, QWidget* parent,
                                              const QString& action) {
    BoxLook look = Look(kind);
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(look.icon);
    box->setWindowTitle(QString::fromLatin1(look.title));
    box->setText(text);
    KeepPathLinesWhole(*box, text);
    if (kind == MessageKind::Confirm) {
        QPushButton* yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box->setDefaultButton(yes);
        box->setEscapeButton(no);
    } else {
        // The action button is added before OK. For the other non-Confirm kinds, `action` is
        // ignored.
        if (kind == MessageKind::ErrorWithAction) box->addButton(action, QMessageBox::ActionRole);
        QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        // OK is both the default and the Esc button, so Enter and Esc both close the box through
        // OK.
        box->setEscapeButton(ok);
    }
    return box;
}

void ShowError(const QString& text) {
    Run(MessageKind::Error, text);
}
void ShowInformation(const QString& text) {
    Run(MessageKind::Information, text);
}
bool AskYesNo(const QString& text) {
    return Run(MessageKind::Confirm, text);
}
bool ShowErrorWithAction(const QString& text, const QString& action) {
    return Run(MessageKind::ErrorWithAction, text, action);
}

void HandleEscapedError(const std::exception& e) {
    ShowError(ErrorText(e));
}

// Only exceptions derived from std::exception are caught; any other exception passes on to the
// caller.
bool RunShowingErrors(const std::function<void()>& work, const std::function<void(const QString&)>& show) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        if (show)
            show(ErrorText(e));
        else
            ShowError(ErrorText(e));
        return false;
    }
}

std::optional<bool> AnswerByHook(MessageKind kind, const QString& text) {
    if (!Hook()) return std::nullopt;
    return Hook()(kind, text);
}

MessageHook SetMessageHook(MessageHook hook) {
    // The previous hook is moved out before the new one is stored, so the caller gets back the
    // hook that was active before.
    MessageHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

} // namespace tc
