#include "journals/grid_export.h"

#include "common/files.h"
#include "common/language.h"

namespace tc {

void SaveGridAsText(const TextGrid& grid, const QString& path) {
    WriteFileAtomically(path, grid.ToText().toUtf8(),
                        tr2("Не удалось сохранить файл %1: %2", "Could not save the file %1: %2"),
                        QIODevice::Text);
}

} // namespace tc
