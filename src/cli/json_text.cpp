/*
 * Builds JSON text by hand so object keys keep the order they are added in. JsonText formats one
 * value through QJsonDocument. JsonObjectText collects "key: value" fields and joins them.
 * JsonListDocument puts one item per line.
 */
#include "cli/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tc::cli {

QString JsonText(const QJsonValue& value) {
    // QJsonDocument only writes arrays and objects: wrap the value and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Compact output of a one-element array is "[value]", so dropping the first and last byte
    // leaves the value; for example ["a"] gives "a" with its quotes.
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

JsonObjectText& JsonObjectText::add(const QString& key, const QJsonValue& value) {
    return addRaw(key, JsonText(value));
}

JsonObjectText& JsonObjectText::addRaw(const QString& key, const QString& jsonText) {
    m_fields.append(JsonText(key) + QStringLiteral(": ") + jsonText);
    return *this;
}

QString JsonObjectText::text() const {
    return QLatin1Char('{') + m_fields.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString JsonListDocument(const QString& key, const QStringList& itemTexts) {
    if (itemTexts.isEmpty()) return QStringLiteral("{%1: []}\n").arg(JsonText(key));
    return QStringLiteral("{%1: [\n  %2\n]}\n").arg(JsonText(key), itemTexts.join(QStringLiteral(",\n  ")));
}

} // namespace tc::cli
