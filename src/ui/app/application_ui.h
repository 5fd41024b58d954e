// The application object: the program's general error handler lives here.
#pragma once

#include <QApplication>

namespace tc {

// Any error that escapes an event handler is shown in an error box and the program goes on.
class TApplication : public QApplication {
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tc
