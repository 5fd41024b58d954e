/*
 * Catches any exception that escapes event delivery, shows it in an error box and returns false,
 * so the event counts as unhandled and the program goes on.
 */
#include "ui/app/application_ui.h"

#include "ui/common/message_boxes_ui.h"

namespace tc {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleEscapedError(e);
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace tc
