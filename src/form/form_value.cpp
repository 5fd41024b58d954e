#include "form/form_value.h"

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

double TValue::ToNumber() const {
    return m_number;
}

long long TValue::ToInt() const {
    return std::llround(m_number);
}

bool TValue::operator==(const TValue& other) const {
    if (m_type != other.m_type) return false;
    if (m_type == TType::Text) return m_text == other.m_text;
    return m_number == other.m_number;
}

QString TValue::Describe() const {
    switch (m_type) {
    case TType::None:
        return QStringLiteral("none");
    case TType::Number:
        return QString::number(m_number, 'g', 12);
    case TType::Index:
        return QString::number(ToInt());
    case TType::Flag:
        return m_number != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case TType::Text:
        return m_text;
    }
    return {};
}

} // namespace tc::form
