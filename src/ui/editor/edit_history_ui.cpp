/*
 * Keeps the editor's undo list as a QUndoStack of steps, each holding the form's whole state
 * before and after one edit. Record is called after an edit has run; it compares the stored parts
 * of the state and pushes a step only when they differ. The undo and redo actions follow the
 * stack's canUndo/canRedo and show the step names as tool tips. They emit aboutToStep before the
 * stack moves. An event filter on the text fields lets these shortcuts win over the fields' own
 * typing undo.
 */
#include "ui/editor/edit_history_ui.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

#include "common/language.h"

namespace tc {

using namespace tc::form;

namespace {

// Ctrl+Y, added as an extra redo key next to the platform's bindings.
const QKeySequence kRedoOther(Qt::CTRL | Qt::Key_Y);

// The form before and after one edit; the edit itself has run when the step is pushed.
class TFormStep : public QUndoCommand {
  public:
    TFormStep(const QString& name, TSettingsForm::TState before, TSettingsForm::TState after,
              const TEditHistory::TRestore& restore)
        : QUndoCommand(name), m_before(std::move(before)), m_after(std::move(after)), m_restore(restore) {}

    // Undo hands the earlier state to the dialog's restore function.
    void undo() override { m_restore(m_before); }
    // QUndoStack::push calls redo at once, but the edit has already run by then, so the first call
    // only sets m_pushed. Later redos restore the later state.
    void redo() override {
        if (m_pushed) m_restore(m_after);
        m_pushed = true;
    }

  private:
    TSettingsForm::TState m_before;
    TSettingsForm::TState m_after;
    TEditHistory::TRestore m_restore;
    bool m_pushed = false;
};

bool IsStepKey(const QKeyEvent* e) {
    // The pressed keys are built from the event so they can be compared with Ctrl+Y, which
    // QKeySequence::Redo may not contain.
    const QKeySequence pressed(e->keyCombination());
    return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) || pressed == kRedoOther;
}

} // namespace

TEditHistory::TEditHistory(TSettingsForm& form, TRestore restore, QObject* parent)
    : QObject(parent), m_form(form), m_restore(std::move(restore)), m_stack(new QUndoStack(this)) {
    const bool en = form.English();
    m_undo = new QAction(BiText("Отменить", "Undo").text(en), this);
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo = new QAction(BiText("Повторить", "Redo").text(en), this);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // The redo keys are the platform's Redo bindings, with Ctrl+Shift+Z and Ctrl+Y added only if
    // they are missing, so no key appears twice.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (!redoKeys.contains(kRedoOther)) redoKeys << kRedoOther;
    m_redo->setShortcuts(redoKeys);
    // A window-wide context lets the shortcuts fire from any control in the dialog's window.
    for (QAction* a : {m_undo, m_redo})
        a->setShortcutContext(Qt::WindowShortcut);
    // Both actions start disabled, because the stack's signals fire only when the state changes.
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    connect(m_stack, &QUndoStack::canUndoChanged, m_undo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::canRedoChanged, m_redo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::undoTextChanged, m_undo, &QAction::setToolTip);
    connect(m_stack, &QUndoStack::redoTextChanged, m_redo, &QAction::setToolTip);
    connect(m_undo, &QAction::triggered, this, [this] {
        // aboutToStep comes before the stack moves, so whatever the focused control commits is
        // done before the undo runs.
        emit aboutToStep();
        m_stack->undo();
    });
    connect(m_redo, &QAction::triggered, this, [this] {
        emit aboutToStep();
        m_stack->redo();
    });
}

void TEditHistory::Record(const QString& name, TSettingsForm::TState before) {
    TSettingsForm::TState after = m_form.State();
    // Only `blocks` and `prot` are compared. When both are unchanged, for example a value
    // committed again, no step is pushed.
    if (after.blocks == before.blocks && after.prot == before.prot) return;
    m_stack->push(new TFormStep(name, std::move(before), std::move(after), m_restore));
}

bool TEditHistory::Modified() const {
    // The stack is clean only at the index it was clean at, so undoing every step makes Modified
    // false again.
    return !m_stack->isClean();
}

void TEditHistory::TakeShortcutsFrom(QWidget* w) {
    // The line edits inside spin boxes and lists are children of them: every text field is reached.
    for (QWidget* field : w->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
            qobject_cast<QComboBox*>(field) || qobject_cast<QTableWidget*>(field))
            field->installEventFilter(this);
}

bool TEditHistory::eventFilter(QObject* watched, QEvent* event) {
    // Not delivered, so not accepted: the window's shortcut runs instead of the field's own undo.
    if (event->type() == QEvent::ShortcutOverride && IsStepKey(static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tc
