// The value a settings-editor control shows: nothing, a number, an item index, a tick or a text.
#pragma once

#include <QList>
#include <QString>

namespace tc::form {

class TValue {
  public:
    enum class TType : uint8_t { None, Number, Index, Flag, Text, Codes };

    TValue() = default; // shows no value
    static TValue Number(double v);
    static TValue Index(int index); // -1: no item chosen
    static TValue Flag(bool ticked);
    static TValue Text(const QString& text);
    static TValue Codes(const QList<int>& codes); // a grid's column of codes

    TType Type() const { return m_type; }
    bool IsNone() const { return m_type == TType::None; }
    // A number, or an index or tick as a number.
    double ToNumber() const;
    // An index, a tick as 0/1, or a number rounded to the nearest integer.
    long long ToInt() const;
    bool ToFlag() const { return ToInt() != 0; }
    const QString& ToText() const { return m_text; }
    const QList<int>& ToCodes() const { return m_codes; }

    bool operator==(const TValue& other) const;
    // For messages: the number, index, true/false, text or "none".
    QString Describe() const;

  private:
    TType m_type = TType::None;
    double m_number = 0;
    QString m_text;
    QList<int> m_codes;
};

} // namespace tc::form
