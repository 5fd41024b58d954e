// Number texts shared by the viewers: fixed-point with the user's decimal separator, two-digit fields.
#pragma once

#include <QString>

namespace tc {

// How the viewers write their texts: language and decimal separator.
struct TextStyle {
    bool english = false;
    QString point = QStringLiteral(".");

    // The program's language and the decimal separator of the user's locale.
    static TextStyle Current();
};

// Fixed-point with `decimals` decimals; an exact binary half rounds away from zero (1.25 gives 1.3).
QString FixedText(double value, int decimals, const QString& point);

// A decimal number with a leading zero when it has one digit.
QString TwoDigit(long long value);

} // namespace tc
