// Whole-file reads and atomic writes; failures throw tc::Error with a text for the user.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tc {

// The file whole, refused when it holds more than maxSize bytes.
QByteArray ReadWholeFile(const QString& path, qsizetype maxSize);

// "Не удалось записать файл "%1": %2" in the current language: %1 the path, %2 the reason.
QString WriteFailedText();

// Through a temporary file: the file appears complete or not at all, and a failed or interrupted write
// leaves the previous file as it was. A short write counts as a failure. Throws Error with failText, in
// which %1 is the path and %2 the reason. extraMode adds open flags (QIODevice::Text for line ends).
void WriteFileAtomically(const QString& path, const QByteArray& data,
                         const QString& failText = WriteFailedText(), QIODevice::OpenMode extraMode = {});

} // namespace tc
