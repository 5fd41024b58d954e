// Lays a settings page's bound widgets out: caption/field pairs in one or two columns, group boxes in place.
#pragma once

#include <QList>

class QGroupBox;
class QWidget;

namespace tc {

class TBoundWidget;

// One entry of a page: a bound widget, or a group box with the widgets it holds.
struct TPageEntry {
    QGroupBox* group = nullptr; // with its widgets in `widgets`
    QList<TBoundWidget*> widgets;
    bool visible = true; // when laying out: counts for the balance of the columns
};

// Fills `page` (a page of a page control) with the entries in order, in a scroll area; a long page gets
// two columns, split where they come out most even for what is shown now. `footer` (when given) goes under
// the columns.
void LayOutPage(QWidget* page, const QList<TPageEntry>& entries, QWidget* footer = nullptr);

// Puts `content` into `page` in a scroll area that asks for room for all of it.
void PutInScroll(QWidget* page, QWidget* content);

} // namespace tc
