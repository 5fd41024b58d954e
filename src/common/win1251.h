// The device's code page (Windows-1251) for texts stored in settings blocks.
#pragma once

#include <QByteArray>
#include <QString>

namespace tc {

QByteArray ToDevice1251(const QString& text);
QString FromDevice1251(const QByteArray& bytes); // stops at the first zero byte

} // namespace tc
