// A strict RFC 4180 reader: what a spreadsheet makes of a CSV file, for checking the files we write.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace tc::test {

struct TCsvRead {
    bool bom = false;           // the file began with the UTF-8 byte-order mark
    QList<QStringList> records; // an empty line is one empty field
    QString error;              // empty when the file is well formed
};

// Records end with CRLF (a bare CR or LF outside quotes is an error); a quote may only open a field, and
// a closing quote must be followed by the separator or the line end; the text must be valid UTF-8.
TCsvRead ReadCsv(const QByteArray& bytes, QChar separator);

} // namespace tc::test
