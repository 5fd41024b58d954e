/*
 * Builds the link's user-facing messages: the exchange error with its step, an advice line added
 * under known link errors, and the port-access messages with the path and group filled in.
 * WithAdvice compares the whole error text with the keys of a fixed table, and every key is a text
 * with the same words in both languages.
 */
#include "link/link_texts.h"

namespace tc::link_text {

// The step follows the sentence in parentheses with no space: step 4 gives "RS232. Exchange
// error.(4)".
QString ExchangeErrorAt(int step) {
    return ExchangeError.text() + QStringLiteral("(%1)").arg(step);
}

QString WithAdvice(const QString& error) {
    struct TAdvice {
        QString text;
        BiText advice;
    };
    // Built on the first call. An error matches only when its whole text equals a key, so
    // ExchangeErrorAt(1), or a key with extra words around it, gets no advice.
    static const TAdvice advice[] = {
        {NoLink.text(),
         {"МК не отвечает. Проверьте, что МК включён и кабель подключён, и повторите.",
          "The device does not answer. Check that it is switched on and the cable is plugged in, then try "
          "again."}},
        {DelayWithinBlock.text(),
         {"Ответ МК оборвался на середине. Проверьте кабель и его разъёмы и повторите.",
          "The device's answer broke off half-way. Check the cable and its plugs, then try again."}},
        {ExchangeErrorAt(0),
         {"Ответ МК пришёл искажённым. Проверьте кабель и уберите его от силовых проводов.",
          "The device's answer arrived garbled. Check the cable and keep it away from power wires."}},
        {ExchangeErrorAt(4),
         {"МК ответил, но не то, что ожидалось. Проверьте, что порт не занят другой программой.",
          "The device answered, but not what was expected. Check that no other program uses the port."}},
        {Busy.text(),
         {"Выйдите из меню МК и повторите.",
          "The device is busy, possibly under local control. Leave its menu and try again."}},
    };
    // The advice is fetched with text() at each call, so it follows the current language even
    // though the table is built only once.
    for (const TAdvice& a : advice)
        if (error == a.text) return error + '\n' + a.advice.text();
    // Unmatched texts come back unchanged, with no second line.
    return error;
}

QString NoPermission(const QString& path, const QString& group) {
    // One arg call fills %1 with the path and both %2 (the sentence and the usermod command line)
    // with the group.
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

// Used when a path has no port number, for example past the 32nd listed port.
QString NoSuchPort(const QString& path) {
    return BiText("Последовательного порта %1 нет.", "There is no serial port %1.").text().arg(path);
}

} // namespace tc::link_text
