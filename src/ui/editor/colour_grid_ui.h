// A grid of the colour page: the palette (one row a colour) or a role grid (one row a screen element),
// each cell painted in the colour it holds or selects; choosing a row commits the grid's row choice.
#pragma once

#include <QTableWidget>

#include "ui/editor/edit_runner_ui.h"

namespace tc::form {
class TSettingsForm;
}

namespace tc {

class TColourGrid : public QTableWidget {
    Q_OBJECT

  public:
    // `grid`: "sgPalette", "sgDigit", "sgMenu", "sgGraph" or "sgArrow".
    TColourGrid(form::TSettingsForm& form, const char* grid, QWidget* parent = nullptr);

    // Row headings and cell colours from the edited scheme, the chosen row selected; raises the guard so
    // the selection it makes is not taken as the user's.
    void Reload();
    // The colour a row's cell is painted in.
    QColor RowColour(int row) const;
    void SetEditRunner(TEditRunner runner) { m_runner = std::move(runner); }

  signals:
    void RowChosen(); // the spin edits beside it follow

  private:
    void Chosen(int row);

    form::TSettingsForm& m_form;
    const char* m_grid;
    TEditRunner m_runner;
};

} // namespace tc
