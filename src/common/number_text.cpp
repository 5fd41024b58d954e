/*
 * Builds the current text style and formats and parses numbers: fixed-point text with a chosen
 * separator, two-digit padding, and integers with an optional hexadecimal prefix.
 */
#include "common/number_text.h"

#include <QLocale>

#include "common/language.h"

namespace tc {

TextStyle TextStyle::Current() {
    TextStyle s;
    s.english = IsEnglish();
    s.point = QLocale::system().decimalPoint();
    return s;
}

QString FixedText(double value, int decimals, const QString& point) {
    QString text = QString::number(value, 'f', decimals);
    // Only the last '.' is replaced, so 3.14 with 2 decimals and point "," gives "3,14"; with 0
    // decimals there is no point.
    if (decimals > 0 && point != QLatin1String(".")) text.replace(text.lastIndexOf('.'), 1, point);
    return text;
}

QString TwoDigit(long long value) {
    return value >= 0 && value < 10 ? '0' + QString::number(value) : QString::number(value);
}

std::optional<long long> ParseInteger(const QString& text) {
    bool ok = false;
    const long long v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                            ? text.mid(2).toLongLong(&ok, 16)
                            : text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

} // namespace tc
