// Shows a TextGrid in a read-only table: fixed rows and columns become headers, data cells can be
// drawn right-aligned.
#pragma once

#include <QTableWidget>

#include "journals/text_grid.h"

namespace tc {

// A read-only table for grid texts.
QTableWidget* NewGridTable(QWidget* parent);

// Replaces the table's contents. Columns from `rightFrom` on are drawn right-aligned,
// 2 pixels from the right edge and 2 below the top of the cell.
void ShowTextGrid(QTableWidget* table, const TextGrid& grid, int rightFrom = -1);

// The top-left heading, drawn on the table's corner button.
QString GridCornerText(const QTableWidget* table);

} // namespace tc
