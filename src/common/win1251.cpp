#include "common/win1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tc {

QByteArray ToDevice1251(const QString& text) {
    QStringEncoder enc("windows-1251");
    return enc.encode(text);
}

QString FromDevice1251(const QByteArray& bytes) {
    qsizetype end = bytes.indexOf('\0');
    QStringDecoder dec("windows-1251");
    return dec.decode(end < 0 ? bytes : bytes.left(end));
}

} // namespace tc
