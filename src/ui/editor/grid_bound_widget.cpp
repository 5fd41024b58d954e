/*
 * Builds the bound widget for the form's table-like rows: a QTableWidget inside a TBoundWidget
 * subclass whose behaviour depends on the row's kind. LoadState fills the table from a control
 * state. Value gives what to commit after a click or edit has called Event(). A Grid commits the
 * index of the double-clicked row, a Table commits one edited row as text, and every other kind is
 * shown read-only as numbered captions with no value. Each load forgets the remembered row, so a
 * value only ever reflects a click or edit made since the last load.
 */
#include "ui/editor/grid_bound_widget.h"

#include <QHeaderView>
#include <QTableWidget>

#include "form/form_grid.h"

namespace tc {

using namespace tc::form;

namespace {

constexpr int kGridHeightMin = 160;

// Every cell is enabled and selectable; only editable ones get ItemIsEditable, so in a Table
// column 0 stays read-only even though the table opens editors on any trigger.
QTableWidgetItem* Cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// True shows as "V" and false as an empty cell; other values use QVariant's string conversion, so
// an invalid variant (such as s.cells.value(r) past the end of the list) shows an empty cell.
QString CellText(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("V") : QString();
    return v.toString();
}

class TGridWidget : public TBoundWidget {
  public:
    // The table is parented to `parent` so the page can lay it out, while the bound widget itself
    // is constructed with `owner`.
    TGridWidget(const TRow& row, QWidget* parent, QObject* owner) : TBoundWidget(row, owner) {
        m_table = new QTableWidget(parent);
        m_table->setMinimumHeight(kGridHeightMin);
        m_table->verticalHeader()->hide();
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->horizontalHeader()->setStretchLastSection(true);
        // Row height follows the font: a 16 px font line gives 22 px rows.
        m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
        // The columns share the width the page gives; no sideways scrolling.
        m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Bind(m_table, false);
        // Only the row argument of cellDoubleClicked is taken; the column clicked makes no
        // difference.
        if (row.kind == TKind::Grid) {
            connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int r) {
                m_clicked = r;
                Event();
            });
        } else if (row.kind == TKind::Table) {
            m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
            connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
                // Changes reported while Loading() is true are dropped, so m_edited is only ever
                // set by an edit made by the user.
                if (Loading()) return;
                m_edited = item->row();
                Event();
            });
        }
        // Every kind other than Table is read-only.
        if (row.kind != TKind::Table) m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    // With no click or edit since the last load, every kind returns an empty TValue.
    TValue Value() const override {
        switch (Row().kind) {
        case TKind::Grid:
            return m_clicked >= 0 ? TValue::Index(m_clicked) : TValue();
        case TKind::Table: {
            if (m_edited < 0) return TValue();
            auto text = [&](int c) {
                const QTableWidgetItem* item = m_table->item(m_edited, c);
                return item ? item->text() : QString();
            };
            // The text is the 1-based row number, "=", then columns 1 and 2 joined by a comma;
            // column 0 is left out. Editing the third row with cells "5" and "7" gives "3=5,7",
            // and a missing cell gives empty text, as in "3=,7".
            return TValue::Text(QStringLiteral("%1=%2,%3").arg(m_edited + 1).arg(text(1), text(2)));
        }
        default:
            return TValue();
        }
    }

  protected:
    void LoadState(const TControlState& s) override {
        // Both remembered rows are reset before filling, so Value returns nothing until a new
        // click or edit.
        m_clicked = -1;
        m_edited = -1;
        switch (Row().kind) {
        case TKind::Grid:
            LoadGrid(s);
            break;
        case TKind::Table:
            LoadTable(s);
            break;
        default:
            LoadCodes(s);
            break;
        }
    }

  private:
    void LoadGrid(const TControlState& s) {
        QStringList headings;
        for (const BiText& h : GridColumns(Row().name))
            headings << h.text();
        // There are at least two columns even with fewer headings, because column 0 holds the item
        // text and column 1 the cell value. With three headings the third column stays empty.
        const int columns = std::max<int>(2, int(headings.size()));
        m_table->setColumnCount(columns);
        m_table->setHorizontalHeaderLabels(headings);
        m_table->setRowCount(int(s.items.size()));
        for (int r = 0; r < s.items.size(); ++r) {
            m_table->setItem(r, 0, Cell(s.items[r], false));
            m_table->setItem(r, 1, Cell(CellText(s.cells.value(r)), false));
        }
        NarrowFirstColumn();
    }

    // The first column (names, numbers) as wide as its texts; the others share the rest.
    void NarrowFirstColumn() {
        // The first column is narrowed only when another column exists to take the rest; a single
        // column keeps the Stretch mode set in the constructor.
        if (m_table->columnCount() > 1)
            m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    }

    // Columns and their headings come from s.items and rows from s.rows; a row shorter than the
    // headings gets empty cells, and only columns from 1 on are editable.
    void LoadTable(const TControlState& s) {
        m_table->setColumnCount(int(s.items.size()));
        NarrowFirstColumn();
        m_table->setHorizontalHeaderLabels(s.items);
        m_table->setRowCount(int(s.rows.size()));
        for (int r = 0; r < s.rows.size(); ++r)
            for (int c = 0; c < s.items.size(); ++c)
                m_table->setItem(r, c, Cell(s.rows[r].value(c), c > 0));
    }

    // The headers are hidden; column 0 shows 1-based numbers and column 1 the captions, so item 0
    // shows as "1".
    void LoadCodes(const TControlState& s) {
        m_table->setColumnCount(2);
        m_table->horizontalHeader()->hide();
        m_table->setRowCount(int(s.items.size()));
        for (int r = 0; r < s.items.size(); ++r) {
            m_table->setItem(r, 0, Cell(QString::number(r + 1), false));
            m_table->setItem(r, 1, Cell(s.items[r], false));
        }
        NarrowFirstColumn();
    }

    QTableWidget* m_table;
    int m_clicked = -1;
    int m_edited = -1;
};

} // namespace

// Returns a new widget for every kind of row; which behaviour it gets depends only on row.kind.
TBoundWidget* CreateGridWidget(const TRow& row, QWidget* parent, QObject* owner) {
    return new TGridWidget(row, parent, owner);
}

} // namespace tc
