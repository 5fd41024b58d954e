// The settings editor: the window face of the settings form, one bound widget per control, pages in tabs.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>

#include "form/settings_form.h"

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace tc {

class TBoundWidget;
class TDisplayPreview;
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
    // the visible previews redrawn. False when it failed or a commit or reload is under way.
    bool RunEdit(const std::function<void()>& edit);

    QTabWidget* pcMain;
    QTabWidget* pcDisp;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* bPrintSheet;
    // Replaces the sheet's file and print dialogs (tests answer them without a window).
    void SetSheetExport(std::unique_ptr<TSheetExport> sheetExport);

  public slots:
    void done(int result) override;

  private:
    void BuildPages();
    // Commits what the widget shows; on an error shows it and shows the form's value again. False on
    // an error.
    bool Commit(TBoundWidget& w);
    void LoadGroups();
    // What the form shows before an edit, to show again only what the edit changed.
    struct TSnapshot {
        std::vector<form::TControlState> states;
        form::TBlocks blocks;
        int scheme;
    };
    TSnapshot Snapshot() const;
    void ShowChanges(const TSnapshot& before);
    // After an edit: the visible previews drawn again (the others when next shown), the colour grids
    // repainted when the colours changed.
    void RefreshDisplay(const form::TBlocks& before, int schemeBefore);
    void InitializeColours();

    form::TSettingsForm& m_form;
    QList<TBoundWidget*> m_widgets;
    QHash<QString, TBoundWidget*> m_byName;
    QHash<QString, QGroupBox*> m_groups;
    QList<TDisplayPreview*> m_previews;
    bool m_lock = false;   // a commit runs, or the form's values are being shown
    bool m_closed = false; // focus changes while closing commit nothing
    std::unique_ptr<TSheetExport> m_sheetExport;
};

// Runs the editor modally on the session's blocks (IModelDialogs::RunEditor): OK stores the blocks through
// the session and returns true; any other close leaves them to the session to restore.
bool RunSetParamsDlg(TEditSession& session, QWidget* parent);

} // namespace tc
