/*
 * Helpers for tests: a readable message for the first difference between two byte arrays, and
 * whole-file raw write and read that report failure through their return value.
 */
#include "support/bytes_compare.h"

#include <QDir>
#include <QFile>

namespace tc::test {

// Returns an empty string when the arrays match. Sizes are checked before bytes, so arrays of 3
// and 4 bytes give "size 3, expected 4".
QString FirstDifference(const QByteArray& got, const QByteArray& want) {
    if (got.size() != want.size())
        return QStringLiteral("size %1, expected %2").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return QStringLiteral("byte %1 is %2, expected %3")
                .arg(i)
                .arg(uint8_t(got[i]))
                .arg(uint8_t(want[i]));
    return {};
}

// True only if the file opened and every byte was written.
bool WriteRaw(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QString WriteRawIn(const QString& folder, const QString& name, const QByteArray& data) {
    const QString path = QDir(folder).filePath(name);
    return WriteRaw(path, data) ? path : QString();
}

// An unreadable file and an empty file both give an empty array.
QByteArray ReadRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tc::test
