#include "ui/app/window_placement_ui.h"

#include <QGuiApplication>
#include <QScreen>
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

// Enough of the window's top to take hold of it lies on one of the screens.
bool VisibleOnAScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry().intersected(frame);
        if (seen.width() >= std::min(100, frame.width()) && seen.height() >= std::min(30, frame.height()) &&
            seen.top() == frame.top())
            return true;
    }
    return false;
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
    // A place on a screen that is gone (or a value typed by hand) would keep the window out of sight
    // on every later start: then the window is centred instead.
    const QRect stored(p.Left, p.Top, frame.width(), frame.height());
    if (!VisibleOnAScreen(stored)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() -
                         QPoint(frame.width() / 2, frame.height() / 2));
        return;
    }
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
