// The settings editor: the window face of the settings form, one bound widget per control, pages in tabs.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "form/settings_form.h"

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace tc {

class TBoundWidget;
class TEditSession;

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

    QTabWidget* pcMain;
    QTabWidget* pcDisp;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

  public slots:
    void done(int result) override;

  private:
    void BuildPages();
    // Commits what the widget shows; on an error shows it and shows the form's value again. False on
    // an error.
    bool Commit(TBoundWidget& w);
    void LoadGroups();

    form::TSettingsForm& m_form;
    QList<TBoundWidget*> m_widgets;
    QHash<QString, TBoundWidget*> m_byName;
    QHash<QString, QGroupBox*> m_groups;
    bool m_lock = false;   // a commit runs, or the form's values are being shown
    bool m_closed = false; // focus changes while closing commit nothing
};

// Runs the editor modally on the session's blocks (IModelDialogs::RunEditor): OK stores the blocks through
// the session and returns true; any other close leaves them to the session to restore.
bool RunSetParamsDlg(TEditSession& session, QWidget* parent);

} // namespace tc
