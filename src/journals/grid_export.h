// Saving a viewer grid as a tab-separated text file or as CSV for a spreadsheet.
#pragma once

#include <QChar>
#include <QString>

#include "journals/text_grid.h"

namespace tc {

// Writes TextGrid::ToText in UTF-8 through a temporary file: the file appears complete or not at all,
// and an earlier file of that name survives a failed save. Throws Error with the reason.
void SaveGridAsText(const TextGrid& grid, const QString& path);

// The same for CSV (CsvDocument): every row of the grid, headings included, one record each.
void SaveGridAsCsv(const TextGrid& grid, const QString& path, QChar separator);

// True for a name that asks for CSV (".csv", any case).
bool IsCsvFileName(const QString& path);

} // namespace tc
