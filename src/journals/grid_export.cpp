#include "journals/grid_export.h"

#include <QSaveFile>

#include "common/errors.h"
#include "common/language.h"

namespace tc {

void SaveGridAsText(const TextGrid& grid, const QString& path) {
    QSaveFile file(path);
    auto fail = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Error(BiText("Не удалось сохранить файл %1: %2", "Could not save the file %1: %2")
                        .text()
                        .arg(path, reason));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) fail();
    const QByteArray data = grid.ToText().toUtf8();
    if (file.write(data) != data.size()) fail();
    if (!file.commit()) fail();
}

} // namespace tc
