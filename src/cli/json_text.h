// JSON text with keys in the order they are written, for the commands that print catalogues.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace tc::cli {

// One value as compact JSON text (strings escaped, UTF-8 kept as is).
QString JsonText(const QJsonValue& value);

// An object whose keys keep the order of the add() calls.
class JsonObjectText {
  public:
    JsonObjectText& add(const QString& key, const QJsonValue& value);
    JsonObjectText& addRaw(const QString& key, const QString& jsonText); // an already formatted value
    QString text() const;

  private:
    QStringList m_fields;
};

// {"key": [\n  item,\n  item\n]} followed by a newline: one list entry per line.
QString JsonListDocument(const QString& key, const QStringList& itemTexts);

} // namespace tc::cli
