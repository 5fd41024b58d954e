// Small byte helpers shared by tests: raw file access and a readable first difference.
#pragma once

#include <QByteArray>
#include <QString>

namespace tc::test {

// Empty when equal, else "size a, expected b" or "byte i is x, expected y".
QString FirstDifference(const QByteArray& got, const QByteArray& want);

// Writes the bytes as they are; false when the file cannot be written whole.
bool WriteRaw(const QString& path, const QByteArray& data);
// The whole file, or empty when it cannot be read.
QByteArray ReadRaw(const QString& path);

} // namespace tc::test
