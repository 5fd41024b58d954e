/*
 * Builds the tagged values that controls show, and compares and prints them. Each factory sets the
 * tag and fills one payload: numbers, indices and ticks all share m_number, text goes to m_text
 * and codes to m_codes. ToNumber and ToInt read m_number whatever the tag, so a Text or Codes
 * value reads as 0.
 */
#include "form/form_value.h"

#include <QStringList>
#include <cmath>

namespace tc::form {

TValue TValue::Number(double v) {
    TValue r;
    r.m_type = TType::Number;
    r.m_number = v;
    return r;
}

TValue TValue::Index(int index) {
    TValue r;
    r.m_type = TType::Index;
    // The index is kept as a double, so -1 for no item goes back through ToInt unchanged.
    r.m_number = index;
    return r;
}

TValue TValue::Flag(bool ticked) {
    TValue r;
    r.m_type = TType::Flag;
    r.m_number = ticked ? 1 : 0;
    return r;
}

TValue TValue::Text(const QString& text) {
    TValue r;
    r.m_type = TType::Text;
    r.m_text = text;
    return r;
}

TValue TValue::Codes(const QList<int>& codes) {
    TValue r;
    r.m_type = TType::Codes;
    r.m_codes = codes;
    return r;
}

double TValue::ToNumber() const {
    return m_number;
}

long long TValue::ToInt() const {
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(m_number);
}

bool TValue::operator==(const TValue& other) const {
    if (m_type != other.m_type) return false;
    if (m_type == TType::Text) return m_text == other.m_text;
    if (m_type == TType::Codes) return m_codes == other.m_codes;
    // Index, Flag and Number values only reach this point with equal tags, so Index(1) and
    // Flag(true) are never equal even though both hold 1.
    return m_number == other.m_number;
}

QString TValue::Describe() const {
    switch (m_type) {
    case TType::None:
        return QStringLiteral("none");
    case TType::Number:
        // Twelve significant digits in 'g' form: 0.1 prints as "0.1" and 1234567.5 as "1234567.5",
        // without trailing zeros.
        return QString::number(m_number, 'g', 12);
    case TType::Index:
        return QString::number(ToInt());
    case TType::Flag:
        return m_number != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case TType::Text:
        return m_text;
    case TType::Codes: {
        QStringList codes;
        for (int c : m_codes)
            codes << QString::number(c);
        return codes.join(QLatin1Char(','));
    }
    }
    // Reached only when m_type holds a value outside the enum.
    return {};
}

} // namespace tc::form
