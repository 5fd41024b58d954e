// Every message the device link gives the user, in one table.
#pragma once

#include <QString>

#include "common/language.h"

namespace tc::link_text {

// Reply failures: the same words in both languages, as the device's users have always seen them.
inline const BiText NoLink = BiText::Same("RS232. No link. Check PC-device connection.");
inline const BiText DelayWithinBlock = BiText::Same("RS232. Delay within block error.");
inline const BiText ExchangeError = BiText::Same("RS232. Exchange error.");
inline const BiText Busy =
    BiText::Same("Устройство занято. Возможно, оно находится в режиме местного управления.");
inline const BiText NoFreePort = BiText::Same("Can not find free serial port!");
inline const BiText DeviceNotFound("Не вижу МК.", "I can not find the device.");
inline const BiText Cancelled("Операция прервана.", "The operation was cancelled.");
inline const BiText LinkBusy("Связь с МК занята другим запросом.",
                             "The device link is busy with another request.");

// "RS232. Exchange error." with the step that failed: (0) checksum, (4) empty reply header.
QString ExchangeErrorAt(int step);
// A link error's text with a second line in plain words: what happened and what to try. Other texts
// are returned as they are.
QString WithAdvice(const QString& error);

// The port exists but this user may not open it; names the group and the udev rule that fix it.
QString NoPermission(const QString& path, const QString& group);
// Another program holds the port.
QString InUse(const QString& path);
// A port named by the user (command line) that the machine does not have.
QString NoSuchPort(const QString& path);

} // namespace tc::link_text
