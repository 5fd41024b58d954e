/*
 * Writes CSV text. CsvSeparatorFor picks ';' or ',' from the decimal point, and CsvRecord joins
 * fields, quoting those that need it. CsvDocument ends each record with CRLF and puts a UTF-8
 * byte-order mark in front.
 */
#include "common/csv.h"

namespace tc {

QChar CsvSeparatorFor(const QString& decimalPoint) {
    return decimalPoint == QLatin1String(",") ? QChar(';') : QChar(',');
}

namespace {

bool NeedsQuotes(const QString& field, QChar separator) {
    // An empty field is written as nothing, never as "".
    if (field.isEmpty()) return false;
    if (field.front().isSpace() || field.back().isSpace()) return true;
    for (QChar c : field)
        if (c == separator || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

} // namespace

QString CsvRecord(const QStringList& fields, QChar separator) {
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out += separator;
        const QString& f = fields[i];
        if (NeedsQuotes(f, separator))
            out += '"' + QString(f).replace('"', QStringLiteral("\"\"")) + '"';
        else
            out += f;
    }
    return out;
}

QByteArray CsvDocument(const QList<QStringList>& records, QChar separator) {
    QString text;
    for (const QStringList& r : records)
        text += CsvRecord(r, separator) + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace tc
