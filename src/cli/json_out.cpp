#include "cli/json_out.h"

#include <algorithm>

namespace tc::cli {

namespace {

bool NeedsEscape(QChar ch) {
    return ch.unicode() < 0x20 || ch == u'"' || ch == u'\\';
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

QString& JsonObject::member(const char* key) {
    if (!m_members.isEmpty()) m_members += QLatin1String(", ");
    const QLatin1String latin(key);
    // Keys are the program's own plain names; anything else goes the long way.
    if (std::all_of(latin.begin(), latin.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
        })) {
        m_members += u'"';
        m_members += latin;
        m_members += u'"';
    } else {
        AppendJsonQuoted(m_members, QString::fromUtf8(key));
    }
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
    return addRaw(key, value.text());
}
JsonObject& JsonObject::add(const char* key, const JsonArray& value) {
    return addRaw(key, value.text());
}

QString JsonObject::text() const {
    return u'{' + m_members + u'}';
}

QString& JsonArray::next() {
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
    next() += value.text();
    return *this;
}
JsonArray& JsonArray::add(const JsonArray& value) {
    next() += value.text();
    return *this;
}

QString JsonArray::text() const {
    return u'[' + m_items + u']';
}

} // namespace tc::cli
