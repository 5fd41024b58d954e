// "Compare with file…" in the settings editor: the differences between the editor's settings and a file's,
// row by row, and the ticked rows applied through their controls.
#pragma once

#include <QDialog>
#include <memory>

#include "form/settings_diff.h"
#include "model/edit_session.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tc {

class TMK_SetParamsDlg;

class TCompareDlg : public QDialog {
    Q_OBJECT
  public:
    // Opens the file's settings in a form of their own; errors in them throw.
    TCompareDlg(TMK_SetParamsDlg& editor, std::unique_ptr<TMK> other, const QString& fileName);
    ~TCompareDlg() override;

    // Asks for a settings file and shows the dialog; nothing happens when the user cancels or the file
    // cannot be read (the error is shown).
    static void CompareWithFile(TMK_SetParamsDlg& editor);

    const form::TSettingsDiff& Diff() const { return m_diff; }
    // Ticks every row that can be applied, or none.
    void TickAll(bool ticked);
    void SetTicked(int row, bool ticked);
    // Applies the ticked rows in page order through the editor, then compares again.
    void Apply();

    QTableWidget* twDiff;
    QLabel* lOther;
    QPushButton* bSelectAll;
    QPushButton* bSelectNone;
    QPushButton* bApply;
    QPushButton* bClose;

  private:
    void Recompute();

    TMK_SetParamsDlg& m_editor;
    std::unique_ptr<TMK> m_model;
    std::unique_ptr<TEditSession> m_session;
    std::unique_ptr<form::TSettingsForm> m_form;
    form::TSettingsDiff m_diff;
};

} // namespace tc
