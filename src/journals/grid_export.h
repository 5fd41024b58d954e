// Saving a viewer grid as a tab-separated text file.
#pragma once

#include <QString>

#include "journals/text_grid.h"

namespace tc {

// Writes TextGrid::ToText in UTF-8 through a temporary file: the file appears complete or not at all,
// and an earlier file of that name survives a failed save. Throws Error with the reason.
void SaveGridAsText(const TextGrid& grid, const QString& path);

} // namespace tc
