#include "ui/app/window_placement_ui.h"

#include <QWidget>

#include "appconfig/app_settings.h"

namespace tc {

namespace {

int StateOf(const QWidget* w) {
    if (w->isMaximized()) return 2;
    if (w->isMinimized()) return 1;
    return 0;
}

bool Resizable(const QWidget* w) {
    return w->minimumSize() != w->maximumSize();
}

} // namespace

void LoadWindowPlacement(const TAppSettings& ini, const QString& section, QWidget* window) {
    QRect frame = window->frameGeometry();
    TWindowPlacement current{StateOf(window), frame.left(), frame.top(), frame.width(), frame.height()};
    TWindowPlacement p = ini.ReadWindowPlacement(section, current, Resizable(window));
    if (p.State == 2) {
        window->setWindowState(Qt::WindowMaximized);
        return;
    }
    window->setWindowState(p.State == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
    window->move(p.Left, p.Top);
    if (Resizable(window)) {
        // The stored size is the outer one, as the position is.
        QSize decoration = frame.size() - window->geometry().size();
        window->resize(std::max(0, p.Width - decoration.width()),
                       std::max(0, p.Height - decoration.height()));
    }
}

void SaveWindowPlacement(TAppSettings& ini, const QString& section, const QWidget* window) {
    QRect frame = window->frameGeometry();
    ini.WriteWindowPlacement(section,
                             {StateOf(window), frame.left(), frame.top(), frame.width(), frame.height()});
}

} // namespace tc
