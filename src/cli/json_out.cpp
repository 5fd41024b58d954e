#include "cli/json_out.h"

#include <QRegularExpression>

namespace tc::cli {

QString JsonQuote(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += '"';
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
    out += '"';
    return out;
}

QString JsonNumber(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero from below prints as zero, not "-0.0".
    static const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
    if (negativeZero.match(text).hasMatch()) text.remove(0, 1);
    return text;
}

JsonObject& JsonObject::add(const char* key, double value, int decimals) {
    return addRaw(key, JsonNumber(value, decimals));
}

JsonObject& JsonObject::addNull(const char* key) {
    return addRaw(key, QStringLiteral("null"));
}

JsonObject& JsonObject::addRaw(const char* key, const QString& json) {
    m_members << JsonQuote(QString::fromUtf8(key)) + QLatin1String(": ") + json;
    return *this;
}

JsonObject& JsonObject::add(const char* key, const QString& value) {
    return addRaw(key, JsonQuote(value));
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
    return '{' + m_members.join(QLatin1String(", ")) + '}';
}

JsonArray& JsonArray::add(const QString& value) {
    m_items << JsonQuote(value);
    return *this;
}
JsonArray& JsonArray::add(long long value) {
    m_items << QString::number(value);
    return *this;
}
JsonArray& JsonArray::add(const JsonObject& value) {
    m_items << value.text();
    return *this;
}
JsonArray& JsonArray::add(const JsonArray& value) {
    m_items << value.text();
    return *this;
}

QString JsonArray::text() const {
    return '[' + m_items.join(QLatin1String(", ")) + ']';
}

} // namespace tc::cli
