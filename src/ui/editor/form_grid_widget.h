// A grid control of the settings editor as a table: rows and value from the form, double-click commits.
#pragma once

#include <QStringList>
#include <QTableWidget>

namespace tc::form {
class TSettingsForm;
}

namespace tc::ui {

class TFormGridWidget : public QTableWidget {
    Q_OBJECT

  public:
    // Object name = the grid's name; headings in the form's language.
    TFormGridWidget(form::TSettingsForm& form, const char* grid, QWidget* parent = nullptr);

    // Shows the grid's rows and value as the form holds them now.
    void Reload();

  signals:
    // A double-click went through; `changed` names the other controls the commit moved.
    void Committed(const QStringList& changed);

  private:
    void OnDoubleClick(int row);

    form::TSettingsForm& m_form;
    const char* m_grid;
};

} // namespace tc::ui
