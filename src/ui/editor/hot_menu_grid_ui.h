// A hot-menu list as a ten-row grid: row number and item caption, a right-click menu to insert, delete
// or clear, and dragging a row by its number to another row.
#pragma once

#include <QTableWidget>
#include <memory>

#include "ui/editor/edit_runner_ui.h"

class QMenu;

namespace tc::form {
class TSettingsForm;
}

namespace tc {

class THotMenuGrid : public QTableWidget {
    Q_OBJECT

  public:
    THotMenuGrid(form::TSettingsForm& form, int list, QWidget* parent = nullptr);

    // Shows the list as the form holds it (compacted).
    void Reload();
    // The right-click menu for a row: "Insert item" with the grouped items, "Delete item", "Clear all".
    std::unique_ptr<QMenu> MenuFor(int row);
    // Dragging row `from` onto row `to`.
    void Drag(int from, int to);
    void SetEditRunner(TEditRunner runner) { m_runner = std::move(runner); }

  signals:
    void Changed(); // the list was edited: the previews and grids are refreshed

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // `what` names the edit in the undo list after the grid's caption.
    void Run(const QString& what, const std::function<void()>& edit);
    QString RowText(int row) const;

    form::TSettingsForm& m_form;
    int m_list;
    int m_dragFrom = -1;
    TEditRunner m_runner;
};

} // namespace tc
