// Comma-separated values as spreadsheets open them: one writer for every table the program exports.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace tc {

// The field separator for numbers written with this decimal point. Where the decimal point is a comma,
// spreadsheets split fields on ';' (their list separator there); a comma would cut every number in two.
QChar CsvSeparatorFor(const QString& decimalPoint);

// One record without its line end: a field is quoted when it holds the separator, a quote, CR or LF, or
// has blanks at either end (spreadsheets trim those otherwise); quotes inside are doubled.
QString CsvRecord(const QStringList& fields, QChar separator);

// The whole file: UTF-8 with a byte-order mark (so spreadsheets read Cyrillic as UTF-8), every record
// ended by CRLF. An empty record is an empty line.
QByteArray CsvDocument(const QList<QStringList>& records, QChar separator);

} // namespace tc
