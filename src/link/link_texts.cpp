#include "link/link_texts.h"

namespace tc::link_text {

QString ExchangeErrorAt(int step) {
    return ExchangeError.text() + QStringLiteral("(%1)").arg(step);
}

QString NoPermission(const QString& path, const QString& group) {
    return BiText(
               "Нет прав на открытие последовательного порта\n%1.\n\n"
               "Добавьте пользователя в группу %2:\n"
               "    sudo usermod -aG %2 $USER\n"
               "затем выйдите из системы и войдите снова.\n"
               "Или установите правило udev, дающее доступ к МК пользователю, работающему за компьютером:\n"
               "    70-tripconf.rules",
               "No permission to open the serial port\n%1.\n\n"
               "Add your user to the group %2:\n"
               "    sudo usermod -aG %2 $USER\n"
               "then log out and back in.\n"
               "Or install the udev rule that gives the user at the computer access to the device:\n"
               "    70-tripconf.rules")
        .text()
        .arg(path, group);
}

QString InUse(const QString& path) {
    return BiText("Последовательный порт %1 занят другой программой. Закройте её и повторите.",
                  "The serial port %1 is in use by another program. Close that program and try again.")
        .text()
        .arg(path);
}

QString NoSuchPort(const QString& path) {
    return BiText("Последовательного порта %1 нет.", "There is no serial port %1.").text().arg(path);
}

} // namespace tc::link_text
