// Small byte helpers shared by tests: bytes written as hex, raw file access and a readable first difference.
#pragma once

#include <QByteArray>
#include <QString>

namespace tc::test {

// "05 01 02" -> the bytes 5, 1, 2 (blanks between the bytes are allowed).
inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Empty when equal, else "size a, expected b" or "byte i is x, expected y".
QString FirstDifference(const QByteArray& got, const QByteArray& want);

// Writes the bytes as they are; false when the file cannot be written whole.
bool WriteRaw(const QString& path, const QByteArray& data);
// Writes the bytes into the file `name` in `folder`: its path, or empty when it cannot be written whole.
QString WriteRawIn(const QString& folder, const QString& name, const QByteArray& data);
// The whole file, or empty when it cannot be read.
QByteArray ReadRaw(const QString& path);

} // namespace tc::test
