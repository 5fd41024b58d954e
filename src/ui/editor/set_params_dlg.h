// The settings editor: the window face of the settings form, one bound widget per control, pages in tabs.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>

#include "form/settings_form.h"
#include "ui/editor/close_question_ui.h"

class QGroupBox;
class QPushButton;
class QTabWidget;
class QUndoView;

namespace tc {

class TBoundWidget;
class TDisplayPreview;
class TEditHistory;
class TEditSession;
class TSheetExport;

// Shows the form and commits each control through it on the control's own event; the blocks change as
// the controls commit. Closing does not store anything: the host decides on OK or not (RunSetParamsDlg).
class TMK_SetParamsDlg : public QDialog {
    Q_OBJECT
  public:
    TMK_SetParamsDlg(form::TSettingsForm& form, QWidget* parent = nullptr);
    ~TMK_SetParamsDlg() override;

    form::TSettingsForm& Form() { return m_form; }
    // The bound widget of a control; nullptr for a name the form does not have.
    TBoundWidget* Bound(QAnyStringView name) const;
    // Shows the control's state as the form has it now.
    void LoadControl(TBoundWidget& w);
    // Runs an edit of the form made outside the bound widgets (a preview's popup, a hot-menu grid's menu,
    // "Initialize all", a file load): errors shown, then every control the edit changed shown again and
    // the visible previews redrawn; what it changed is one undo step named `step`. False when it failed or
    // a commit or reload is under way.
    bool RunEdit(const QString& step, const std::function<void()>& edit);

    // Every commit and edit as one step; the clean state is the settings as the dialog opened them.
    TEditHistory& History() const { return *m_history; }
    // Asked when the window is closed (Esc, its close button) with steps to lose.
    std::function<TCloseAnswer()> AskOnClose;

    QTabWidget* pcMain;
    QTabWidget* pcDisp;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* bPrintSheet;
    // Replaces the sheet's file and print dialogs (tests answer them without a window).
    void SetSheetExport(std::unique_ptr<TSheetExport> sheetExport);
    QPushButton* UndoBtn;
    QPushButton* RedoBtn;
    QPushButton* HistoryBtn; // shows and hides the undo list
    QUndoView* UndoList;

  public slots:
    void done(int result) override;
    void reject() override;

  private:
    void BuildPages();
    // Commits what the widget shows; on an error shows it and shows the form's value again. False on
    // an error.
    bool Commit(TBoundWidget& w);
    void LoadGroups();
    // What the form shows before an edit, to show again only what the edit changed.
    struct TSnapshot {
        form::TSettingsForm::TState form;
        int scheme;
    };
    TSnapshot Snapshot() const;
    void ShowChanges(const TSnapshot& before);
    // After an edit: the visible previews drawn again (the others when next shown), the colour grids
    // repainted when the colours changed.
    void RefreshDisplay(const form::TBlocks& before, int schemeBefore);
    void InitializeColours();
    void BuildHistory();
    // Undo and redo: the form as it stood, every control shown again.
    void Restore(const form::TSettingsForm::TState& state);
    // Commits what the control holding the focus shows; false on an error.
    bool CommitFocused();
    void ShowHistory(bool shown);
    void UpdateTitle();

    form::TSettingsForm& m_form;
    QList<TBoundWidget*> m_widgets;
    QHash<QString, TBoundWidget*> m_byName;
    QHash<QString, QGroupBox*> m_groups;
    QList<TDisplayPreview*> m_previews;
    TEditHistory* m_history = nullptr;
    int m_historyWidth = 0; // what showing the undo list added to the window's width
    bool m_lock = false;    // a commit runs, or the form's values are being shown
    bool m_closed = false;  // focus changes while closing commit nothing
    std::unique_ptr<TSheetExport> m_sheetExport;
};

// Runs the editor modally on the session's blocks (IModelDialogs::RunEditor): OK stores the blocks through
// the session and returns true; any other close leaves them to the session to restore.
bool RunSetParamsDlg(TEditSession& session, QWidget* parent);

} // namespace tc
