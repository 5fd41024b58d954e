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
    if (decimals > 0 && point != QLatin1String(".")) text.replace(text.lastIndexOf('.'), 1, point);
    return text;
}

QString TwoDigit(long long value) {
    return value >= 0 && value < 10 ? '0' + QString::number(value) : QString::number(value);
}

} // namespace tc
