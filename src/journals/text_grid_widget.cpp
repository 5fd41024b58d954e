/*
 * Shows a TextGrid in a read-only QTableWidget. NewGridTable sets up the table with GridDelegate.
 * ShowTextGrid turns the grid's heading row and column into header labels and the remaining cells
 * into items. Each item carries a flag in a custom role that tells the delegate whether to draw
 * its text right-aligned.
 */
#include "journals/text_grid_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tc {

namespace {

constexpr int kRightAligned = Qt::UserRole + 1;

// Right-aligned cells keep a fixed 2-pixel inset instead of the style's margins.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.data(kRightAligned).toBool()) return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws background, focus and selection with no text; the text is then drawn by
        // hand inside the 2-pixel inset.
        opt.text.clear();
        const QWidget* w = opt.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        painter->drawText(opt.rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, text);
        painter->restore();
    }
};

} // namespace

QTableWidget* NewGridTable(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setItemDelegate(new GridDelegate(t));
    t->setWordWrap(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->setHighlightSections(false);
    return t;
}

void ShowTextGrid(QTableWidget* table, const TextGrid& grid, int rightFrom) {
    const int rows = grid.rowCount() - grid.fixedRows, cols = grid.colCount() - grid.fixedCols;
    // std::max keeps a grid smaller than its fixed part from giving a negative count.
    table->setRowCount(std::max(rows, 0));
    table->setColumnCount(std::max(cols, 0));
    table->horizontalHeader()->setVisible(grid.fixedRows > 0);
    table->verticalHeader()->setVisible(grid.fixedCols > 0);
    if (grid.fixedRows > 0) {
        QStringList labels;
        // Only row 0 supplies the column labels, and column 0 the row labels below.
        for (int c = grid.fixedCols; c < grid.colCount(); ++c) labels << grid.at(0, c);
        table->setHorizontalHeaderLabels(labels);
    }
    if (grid.fixedCols > 0) {
        QStringList labels;
        for (int r = grid.fixedRows; r < grid.rowCount(); ++r) labels << grid.at(r, 0);
        table->setVerticalHeaderLabels(labels);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem(grid.at(r + grid.fixedRows, c + grid.fixedCols));
            // rightFrom counts grid columns including the fixed ones. With fixedCols 1 and
            // rightFrom 2, table columns 1 onward are right-aligned; a negative rightFrom aligns
            // none.
            item->setData(kRightAligned, rightFrom >= 0 && c + grid.fixedCols >= rightFrom);
            table->setItem(r, c, item);
        }
}

} // namespace tc
