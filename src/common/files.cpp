#include "common/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "common/language.h"

namespace tc {

QByteArray ReadWholeFile(const QString& path, qsizetype maxSize) {
    QFile f(path);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly))
        throw Error(
            tr2("Не удалось открыть файл \"%1\": %2", "Cannot open the file \"%1\": %2")
                .arg(path, QFileInfo(path).isDir() ? tr2("это папка", "it is a folder") : f.errorString()));
    // Read at most one byte more than allowed, so an oversized or endless source is refused, never swallowed;
    // a file's own size (plus the byte that shows its end) first, so a small file does not cost a buffer of
    // the largest allowed size.
    const qsizetype expected = f.isSequential() ? 0 : f.size();
    QByteArray data;
    while (data.size() <= maxSize) {
        if (expected > 0 && f.atEnd()) break; // not for files that say 0 and have more (/proc)
        const qsizetype want = expected > data.size() ? expected - data.size() + 1 : 64 * 1024;
        const QByteArray chunk = f.read(std::min(maxSize + 1 - data.size(), want));
        if (chunk.isEmpty()) break;
        data += chunk;
    }
    if (f.error() != QFileDevice::NoError)
        throw Error(tr2("Не удалось прочитать файл \"%1\": %2", "Cannot read the file \"%1\": %2")
                        .arg(path, f.errorString()));
    if (data.size() > maxSize)
        throw Error(
            tr2("Файл \"%1\" слишком велик (более %2 байт).", "The file \"%1\" is too large (over %2 bytes).")
                .arg(path)
                .arg(maxSize));
    return data;
}

QString WriteFailedText() {
    return tr2("Не удалось записать файл \"%1\": %2", "Cannot write the file \"%1\": %2");
}

void WriteFileAtomically(const QString& path, const QByteArray& data, const QString& failText,
                         QIODevice::OpenMode extraMode) {
    QSaveFile f(path);
    // An uncommitted QSaveFile removes its temporary file and leaves the target alone.
    auto fail = [&](const QString& reason) { throw Error(QString(failText).arg(path, reason)); };
    if (!f.open(QIODevice::WriteOnly | extraMode)) fail(f.errorString());
    // A short write (disk full, size limit) is not always flagged as an error, and commit would then keep
    // the truncated file: check the count.
    errno = 0;
    if (f.write(data) != data.size())
        fail(f.error() != QFileDevice::NoError || errno == 0 ? f.errorString()
                                                             : QString::fromLocal8Bit(strerror(errno)));
    if (!f.commit()) fail(f.errorString());
}

} // namespace tc
