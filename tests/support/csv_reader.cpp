/*
 * Parses CSV bytes in one pass. A leading UTF-8 BOM is dropped and noted, the rest is decoded
 * whole, and a small state machine then splits records and fields. The first broken rule ends the
 * parse with an error naming the position, and the records already complete are kept.
 */
#include "support/csv_reader.h"

#include <QStringDecoder>

namespace tc::test {

TCsvRead ReadCsv(const QByteArray& bytes, QChar separator) {
    TCsvRead out;
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) {
        out.bom = true;
        body.remove(0, 3);
    }
    // Stateless: a sequence cut off at the end counts as an error instead of being held for a
    // later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (utf8.hasError()) {
        out.error = QStringLiteral("not UTF-8");
        return out;
    }
    QStringList record;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has just closed
    // Positions are character indexes in the decoded text, not byte offsets.
    auto fail = [&](const QString& why, qsizetype at) {
        out.error = QStringLiteral("%1 at character %2").arg(why).arg(at);
        return out;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
                afterQuote = true;
            }
        } else if (c == separator) {
            record << field;
            field.clear();
            afterQuote = false;
        } else if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') return fail(QStringLiteral("bare CR"), i);
            record << field;
            out.records << record;
            record.clear();
            field.clear();
            afterQuote = false;
            ++i;
        } else if (c == '\n') {
            return fail(QStringLiteral("bare LF"), i);
        } else if (afterQuote) {
            return fail(QStringLiteral("text after a closing quote"), i);
        } else if (c == '"') {
            if (!field.isEmpty()) return fail(QStringLiteral("quote inside an unquoted field"), i);
            quoted = true;
        } else {
            field += c;
        }
    }
    if (quoted) return fail(QStringLiteral("unclosed quote"), text.size());
    // The last record may lack its line end.
    if (!field.isEmpty() || !record.isEmpty() || afterQuote) out.records << (record << field);
    return out;
}

} // namespace tc::test
