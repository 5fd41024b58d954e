#include "ui/editor/page_layout_ui.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/editor/bound_widget.h"

namespace tc {

namespace {

// Asks for room for the whole page; scrolls only when the screen gives less.
class TPageScroll : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// A page needs a second column from this many lines on.
constexpr int kOneColumnLines = 12;
constexpr int kColumnGap = 28;

// Lines a widget takes: a caption/field pair or a check box one, a radio group its title and its rows.
bool IsTable(const TBoundWidget* w) {
    return qobject_cast<QAbstractItemView*>(w->Widget()) != nullptr;
}

// A table takes about as much height as this many caption/field lines.
constexpr int kTableLines = 8;

int Lines(const TBoundWidget* w) {
    if (IsTable(w)) return kTableLines;
    if (!w->Label() && w->Widget()->layout()) {
        auto* grid = qobject_cast<QGridLayout*>(w->Widget()->layout());
        return 1 + (grid ? std::max(1, grid->rowCount()) : 1);
    }
    return 1;
}

int Lines(const TPageEntry& e) {
    if (!e.visible) return 0;
    int lines = e.group ? 1 : 0;
    for (const TBoundWidget* w : e.widgets)
        if (!w->Widget()->isHidden()) lines += Lines(w);
    return lines;
}

// The caption/field pairs of `widgets` in two grid columns; widgets carrying their caption span the column's
// whole width.
void AddRows(QGridLayout* grid, const QList<TBoundWidget*>& widgets, int& row) {
    for (TBoundWidget* w : widgets) {
        if (IsTable(w)) {
            // Caption over it; the table takes the column's width and any height left over.
            if (w->Label()) grid->addWidget(w->Label(), row++, 0, 1, 3);
            grid->addWidget(w->Widget(), row, 0, 1, 3);
            grid->setRowStretch(row++, 1);
            continue;
        }
        if (w->Label()) {
            grid->addWidget(w->Label(), row, 0);
            grid->addWidget(w->Widget(), row, 1, Qt::AlignLeft);
        } else {
            grid->addWidget(w->Widget(), row, 0, 1, 3);
        }
        ++row;
    }
}

QGridLayout* NewGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(2, 1); // the fields stay as wide as they need
    return grid;
}

QGridLayout* Column(const QList<TPageEntry>& entries) {
    QGridLayout* grid = NewGrid();
    int row = 0;
    for (const TPageEntry& e : entries) {
        if (!e.group) {
            AddRows(grid, e.widgets, row);
            continue;
        }
        QGridLayout* inner = NewGrid();
        inner->setContentsMargins(8, 4, 8, 6);
        int innerRow = 0;
        AddRows(inner, e.widgets, innerRow);
        e.group->setLayout(inner);
        grid->addWidget(e.group, row++, 0, 1, 3);
    }
    grid->setRowStretch(row, 1);
    return grid;
}

// The first entry of the second column: where the longer column is shortest.
qsizetype SplitAt(const QList<TPageEntry>& entries) {
    int total = 0;
    for (const TPageEntry& e : entries)
        total += Lines(e);
    if (total < kOneColumnLines) return entries.size();
    qsizetype best = entries.size();
    int bestLonger = total, left = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        left += Lines(entries[i]);
        const int longer = std::max(left, total - left);
        if (longer < bestLonger) {
            bestLonger = longer;
            best = i + 1;
        }
    }
    return best;
}

} // namespace

void LayOutPage(QWidget* page, const QList<TPageEntry>& entries, QWidget* footer) {
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(kColumnGap);
    const qsizetype split = SplitAt(entries);
    // Columns share the page's width.
    columns->addLayout(Column(entries.mid(0, split)), 1);
    if (split < entries.size()) columns->addLayout(Column(entries.mid(split)), 1);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(10, 10, 10, 10);
    v->addLayout(columns, 1);
    if (footer) v->addWidget(footer);
    PutInScroll(page, content);
}

void PutInScroll(QWidget* page, QWidget* content) {
    auto* scroll = new TPageScroll(page);
    scroll->setObjectName(page->objectName() + QLatin1String("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

} // namespace tc
