/*
 * Builds JSON text by appending into QStrings: strings are quoted with escapes for quotes,
 * backslashes and control characters, and everything else passes through. JsonObject and JsonArray
 * each keep only their body, writing ", " before every member or item but the first and adding the
 * braces in text or appendTo. Nested values go straight into the parent's body through member and
 * next, and keys are not checked, so a key added twice appears twice.
 */
#include "cli/json_out.h"

#include <algorithm>

namespace tc::cli {

namespace {

bool NeedsEscape(QChar ch) {
    // Only these need escaping; characters at or above 0x20, non-ASCII included, pass unchanged.
    return ch.unicode() < 0x20 || ch == u'"' || ch == u'\\';
}

// Printable ASCII without a quote or a backslash: needs no escape.
bool IsPlain(QLatin1StringView text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes at or above 0x80 count as not plain, so such text goes through the QString path
        // rather than straight out.
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
}

void AppendEnclosed(QString& out, const QString& body, char16_t open, char16_t close) {
    out += open;
    out += body;
    out += close;
}

QString Enclosed(const QString& body, char16_t open, char16_t close) {
    QString out;
    out.reserve(body.size() + 2);
    AppendEnclosed(out, body, open, close);
    return out;
}

void AppendPlain(QString& out, QLatin1StringView text) {
    out += u'"';
    out += text;
    out += u'"';
}

} // namespace

void AppendJsonQuoted(QString& out, QStringView text) {
    out += u'"';
    // Most texts need no escape: appended whole.
    if (std::none_of(text.begin(), text.end(), NeedsEscape)) {
        out += text;
        out += u'"';
        return;
    }
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (ch.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += ch;
        }
    }
    out += u'"';
}

QString JsonQuote(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    AppendJsonQuoted(out, text);
    return out;
}

QString JsonNumber(double value, int decimals) {
    // Example: -0.04 with one decimal gives "-0.0", only zeros and dots follow the sign, so the
    // minus is dropped and "0.0" returned; -0.06 gives "-0.1" and keeps it.
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero from below prints as zero, not "-0.0".
    if (text.startsWith(u'-') &&
        std::all_of(text.begin() + 1, text.end(), [](QChar c) { return c == u'0' || c == u'.'; }))
        text.remove(0, 1);
    return text;
}

JsonObject& JsonObject::add(const char* key, double value, int decimals) {
    return addRaw(key, JsonNumber(value, decimals));
}

JsonObject& JsonObject::addNull(const char* key) {
    return addRaw(key, QStringLiteral("null"));
}

void AppendJsonQuoted(QString& out, QLatin1StringView text) {
    if (IsPlain(text))
        AppendPlain(out, text);
    else
        AppendJsonQuoted(out, QString(text));
}

void AppendMemberLine(QString& out, bool& first, QLatin1StringView key) {
    // With first true, four spaces; otherwise a comma, line break and four spaces; first then
    // turns false.
    out += first ? QLatin1String("    ") : QLatin1String(",\n    ");
    first = false;
    AppendJsonQuoted(out, key);
    out += QLatin1String(": ");
}

QString& JsonObject::member(const char* key) {
    if (!m_members.isEmpty()) m_members += QLatin1String(", ");
    // Keys are the program's own plain names; anything else is taken as UTF-8.
    const QLatin1StringView latin(key);
    if (IsPlain(latin))
        AppendPlain(m_members, latin);
    else
        AppendJsonQuoted(m_members, QString::fromUtf8(key));
    m_members += QLatin1String(": ");
    return m_members;
}

JsonObject& JsonObject::addRaw(const char* key, const QString& json) {
    member(key) += json;
    return *this;
}

JsonObject& JsonObject::add(const char* key, const QString& value) {
    AppendJsonQuoted(member(key), value);
    return *this;
}
JsonObject& JsonObject::add(const char* key, long long value) {
    return addRaw(key, QString::number(value));
}
JsonObject& JsonObject::add(const char* key, bool value) {
    return addRaw(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}
JsonObject& JsonObject::add(const char* key, const JsonObject& value) {
    value.appendTo(member(key));
    return *this;
}
JsonObject& JsonObject::add(const char* key, const JsonArray& value) {
    value.appendTo(member(key));
    return *this;
}

// A copy of the text; appendTo adds it to another string without this copy.
QString JsonObject::text() const {
    return Enclosed(m_members, u'{', u'}');
}

void JsonObject::appendTo(QString& out) const {
    AppendEnclosed(out, m_members, u'{', u'}');
}

QString& JsonArray::next() {
    // No separator before the first item, so an empty array prints as [].
    if (!m_items.isEmpty()) m_items += QLatin1String(", ");
    return m_items;
}

JsonArray& JsonArray::add(const QString& value) {
    AppendJsonQuoted(next(), value);
    return *this;
}
JsonArray& JsonArray::add(long long value) {
    next() += QString::number(value);
    return *this;
}
JsonArray& JsonArray::add(const JsonObject& value) {
    value.appendTo(next());
    return *this;
}
JsonArray& JsonArray::add(const JsonArray& value) {
    value.appendTo(next());
    return *this;
}

QString JsonArray::text() const {
    return Enclosed(m_items, u'[', u']');
}

void JsonArray::appendTo(QString& out) const {
    AppendEnclosed(out, m_items, u'[', u']');
}

} // namespace tc::cli
