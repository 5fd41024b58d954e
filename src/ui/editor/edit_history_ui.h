// The settings editor's undo list: each commit or edit one step, undone and redone whole.
#pragma once

#include <QObject>
#include <functional>

#include "form/settings_form.h"

class QAction;
class QUndoStack;

namespace tc {

// A step keeps the form's state before and after it: a step that changed visibility, coupled fields or the
// protocol entry comes back exactly as it was, whatever rules ran. Restoring is the dialog's: it puts the
// state into the form and shows every control again.
class TEditHistory : public QObject {
    Q_OBJECT
  public:
    using TRestore = std::function<void(const form::TSettingsForm::TState&)>;
    TEditHistory(form::TSettingsForm& form, TRestore restore, QObject* parent);

    QUndoStack* Stack() const { return m_stack; }
    // A step named `name` from `before` to the form as it stands now; none when nothing stored changed (a
    // value committed again, a row chosen in a grid).
    void Record(const QString& name, form::TSettingsForm::TState before);
    // Steps done since the dialog opened, not all undone again.
    bool Modified() const;
    // Undo and redo as actions of the dialog, their shortcuts (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y) taking
    // precedence over the text fields' own typing undo.
    QAction* UndoAction() const { return m_undo; }
    QAction* RedoAction() const { return m_redo; }
    // Makes the shortcuts win in `w`'s text fields too; call once the widgets are built.
    void TakeShortcutsFrom(QWidget* w);

  signals:
    // Before a shortcut undoes or redoes: what the focused control shows is committed first, as when the
    // focus leaves it for the buttons.
    void aboutToStep();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    form::TSettingsForm& m_form;
    TRestore m_restore;
    QUndoStack* m_stack;
    QAction* m_undo;
    QAction* m_redo;
};

} // namespace tc
