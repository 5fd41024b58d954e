// tripconf: the desktop application.
#include "ui/app/application_ui.h"
#include "ui/app/main_window.h"

int main(int argc, char** argv) {
    tc::TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tripconf"));
    tc::TMainForm form;
    // Another copy runs: bring it forward and end without showing anything or touching the settings file.
    if (!form.OwnsInstanceLock()) {
        form.RaiseRunningCopy();
        return 0;
    }
    form.show();
    return app.exec();
}
