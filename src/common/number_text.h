// Number texts: fixed-point with the user's decimal separator and two-digit fields for the viewers, and
// the integers the command-line programs read.
#pragma once

#include <QString>
#include <optional>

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

// A decimal integer, or hexadecimal after "0x" (either case); nothing for any other text.
std::optional<long long> ParseInteger(const QString& text);

} // namespace tc
