#include "journals/grid_export.h"

#include "common/csv.h"
#include "common/files.h"
#include "common/language.h"

namespace tc {

namespace {
QString SaveFailedText() {
    return tr2("Не удалось сохранить файл %1: %2", "Could not save the file %1: %2");
}
} // namespace

void SaveGridAsText(const TextGrid& grid, const QString& path) {
    WriteFileAtomically(path, grid.ToText().toUtf8(), SaveFailedText(), QIODevice::Text);
}

void SaveGridAsCsv(const TextGrid& grid, const QString& path, QChar separator) {
    // Binary: the CRLF line ends are part of the format on every system.
    WriteFileAtomically(path, CsvDocument(grid.cells, separator), SaveFailedText());
}

bool IsCsvFileName(const QString& path) {
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

} // namespace tc
