/*
 * Builds read-only QTableWidgets that show TextGrid contents. ShowTextGrid turns the grid's first
 * fixed row and first fixed column into header labels. It stores the top-left cell as a table
 * property and flags data cells for right alignment. CornerPainter draws that property on the
 * corner button, and GridDelegate draws the flagged cells itself. Both are installed only by
 * NewGridTable, so the corner text and the alignment show only on tables it made.
 */
#include "ui/journals/text_grid_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tc {

namespace {

// A role above Qt::UserRole, so the flag cannot collide with Qt's own item roles.
constexpr int kRightAligned = Qt::UserRole + 1;
// The dynamic property on the table that carries the corner text from ShowTextGrid to the painter.
constexpr const char* kCornerProperty = "gridCornerText";

// The table's corner button drawn as a heading cell with the grid's top-left text.
class CornerPainter : public QObject {
  public:
    explicit CornerPainter(QTableWidget* table) : QObject(table), m_table(table) {}
    // Only paint events are taken over; returning true stops the button's own drawing, and every
    // other event passes through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* button = static_cast<QWidget*>(watched);
        QStyleOptionHeader opt;
        opt.initFrom(button);
        opt.rect = button->rect();
        // OnlyOneSection makes the style draw a standalone header section, with no joins to
        // neighbours.
        opt.position = QStyleOptionHeader::OnlyOneSection;
        // The text is read at each paint, so a later ShowTextGrid shows its new corner without
        // reinstalling the filter.
        opt.text = GridCornerText(m_table);
        opt.textAlignment = Qt::AlignCenter;
        QPainter painter(button);
        button->style()->drawControl(QStyle::CE_Header, &opt, &painter, button);
        return true;
    }

  private:
    QTableWidget* m_table;
};

// Right-aligned cells keep a fixed 2-pixel inset instead of the style's margins.
class GridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!index.data(kRightAligned).toBool()) return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The text is cleared before the style draws the item, so background, selection and focus
        // come from the style while the text is drawn once, by hand.
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        painter->save();
        // The pen follows selection, so right-aligned text stays readable on the highlight.
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        // The rect is moved 2 pixels down from the top and 2 in from the right edge.
        painter->drawText(opt.rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, text);
        painter->restore();
    }
};

} // namespace

QTableWidget* NewGridTable(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate is parented to the table and goes with it.
    t->setItemDelegate(new GridDelegate(t));
    t->setWordWrap(false);
    // Rows are the font's height plus 6 pixels; a 16-pixel font gives 22-pixel rows.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->setHighlightSections(false);
    // The button findChild returns is treated as the corner button. Without one, the corner keeps
    // the style's drawing and GridCornerText is never shown.
    if (auto* corner = t->findChild<QAbstractButton*>()) corner->installEventFilter(new CornerPainter(t));
    return t;
}

QString GridCornerText(const QTableWidget* table) {
    // Empty when the property was never set, or when the last grid lacked either a fixed row or a
    // fixed column.
    return table->property(kCornerProperty).toString();
}

void ShowTextGrid(QTableWidget* table, const TextGrid& grid, int rightFrom) {
    // Only non-fixed cells become table cells. A 5×4 grid with 1 fixed row and 1 fixed column
    // gives a 4×3 table; a negative difference is clamped to 0 below.
    const int rows = grid.rowCount() - grid.fixedRows, cols = grid.colCount() - grid.fixedCols;
    table->setRowCount(std::max(rows, 0));
    table->setColumnCount(std::max(cols, 0));
    // A header shows only when the grid has something to put in it.
    table->horizontalHeader()->setVisible(grid.fixedRows > 0);
    table->verticalHeader()->setVisible(grid.fixedCols > 0);
    table->setProperty(kCornerProperty, grid.fixedRows > 0 && grid.fixedCols > 0 ? grid.at(0, 0) : QString());
    if (grid.fixedRows > 0) {
        QStringList labels;
        // Only row 0 supplies column labels; any further fixed rows appear neither as headers nor
        // as data.
        for (int c = grid.fixedCols; c < grid.colCount(); ++c)
            labels << grid.at(0, c);
        table->setHorizontalHeaderLabels(labels);
    }
    if (grid.fixedCols > 0) {
        QStringList labels;
        for (int r = grid.fixedRows; r < grid.rowCount(); ++r)
            labels << grid.at(r, 0);
        table->setVerticalHeaderLabels(labels);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem(grid.at(r + grid.fixedRows, c + grid.fixedCols));
            // rightFrom counts grid columns, fixed ones included. With 1 fixed column, rightFrom 1
            // flags every data column; the default of -1 flags none.
            item->setData(kRightAligned, rightFrom >= 0 && c + grid.fixedCols >= rightFrom);
            // The table takes ownership of each new item, replacing whatever item stood in that
            // cell.
            table->setItem(r, c, item);
        }
}

} // namespace tc
