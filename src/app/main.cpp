// tripconf: the desktop application.
#include <QFileInfo>
#include <QTimer>

#include "ui/app/application_ui.h"
#include "ui/app/main_window.h"

namespace {

// The settings file named on the command line (a desktop file passes one), absolute: the running copy and
// the window after its start both work in another folder. Empty when none is named.
QString StartFile(const QStringList& arguments) {
    for (const QString& a : arguments.mid(1))
        if (!a.startsWith('-')) return QFileInfo(a).absoluteFilePath();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    tc::TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tripconf"));
    const QString file = StartFile(QCoreApplication::arguments());
    tc::TMainForm form;
    // Another copy runs: bring it forward (with the file) and end without showing anything or touching the
    // settings file.
    if (!form.OwnsInstanceLock()) {
        if (file.isEmpty()) {
            form.RaiseRunningCopy();
            return 0;
        }
        return form.HandFileToRunningCopy(file) ? 0 : 1;
    }
    form.show();
    if (!file.isEmpty()) QTimer::singleShot(0, &form, [&form, file] { form.OpenSettingsFile(file); });
    return app.exec();
}
