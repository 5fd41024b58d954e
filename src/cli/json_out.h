// Small JSON builders that keep keys in the order they are added, for the commands' printed output.
#pragma once

#include <QString>
#include <QStringList>

namespace tc::cli {

// A JSON string literal (quotes and escapes included); non-ASCII text stays as UTF-8 characters.
QString JsonQuote(const QString& text);
// The same literal appended to out.
void AppendJsonQuoted(QString& out, QStringView text);
void AppendJsonQuoted(QString& out, QLatin1StringView text);
// Starts one more member of an object written one member per line (four spaces in, a comma and a line
// break before all but the first): "key": is added, the caller adds the value.
void AppendMemberLine(QString& out, bool& first, QLatin1StringView key);
// A number with exactly `decimals` decimals; never "-0".
QString JsonNumber(double value, int decimals);

class JsonArray;

class JsonObject {
  public:
    JsonObject& add(const char* key, const QString& value);
    JsonObject& add(const char* key, const char* value) { return add(key, QString::fromUtf8(value)); }
    JsonObject& add(const char* key, long long value);
    JsonObject& add(const char* key, int value) { return add(key, (long long)value); }
    JsonObject& add(const char* key, bool value);
    JsonObject& add(const char* key, const JsonObject& value);
    JsonObject& add(const char* key, const JsonArray& value);
    // A number written with exactly `decimals` decimals (5.0, 5).
    JsonObject& add(const char* key, double value, int decimals);
    JsonObject& addNull(const char* key);
    // A member whose value is JSON text already.
    JsonObject& addRaw(const char* key, const QString& json);
    // The text with the separator and the key for one more member, whose JSON text the caller appends.
    QString& member(const char* key);
    QString text() const;              // {"a": 1, "b": "x"}
    void appendTo(QString& out) const; // the same text added to out, without a copy of its own
    // Empty again, keeping the room its text had: one object refilled for many is not regrown each time.
    void clear() { m_members.truncate(0); }

  private:
    // The members written so far, each added straight to one text: the editor's state has thousands.
    QString m_members;
};

class JsonArray {
  public:
    JsonArray& add(const QString& value);
    JsonArray& add(long long value);
    JsonArray& add(int value) { return add((long long)value); }
    JsonArray& add(const JsonObject& value);
    JsonArray& add(const JsonArray& value);
    bool isEmpty() const { return m_items.isEmpty(); }
    QString text() const; // [1, "x", {...}]
    void appendTo(QString& out) const;
    void clear() { m_items.truncate(0); }

  private:
    QString& next(); // m_items, with the separator for one more item
    QString m_items;
};

} // namespace tc::cli
