// The guard that lets only one copy of the program run at a time, and the line a second copy uses to
// bring the first one forward.
#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace tc {

// What the first copy answers a later one that hands it a settings file.
enum class THandOver {
    Accepted, // it comes forward and opens the file
    Busy,     // a device procedure runs
    InDialog, // one of its dialogs is open
    NoAnswer, // seen by the later copy only: nobody answered in time
};

// A lock named after the program file (without its folder), one per user, held for the
// object's lifetime. A copy that finds the lock taken must end without touching anything; it may
// first ask the running copy to show itself through a local socket beside the lock.
class TSingleInstance {
  public:
    TSingleInstance(); // named after the running program file
    explicit TSingleInstance(const QString& name);
    ~TSingleInstance();
    bool IsFirst() const { return m_first; }
    static QString LockPath(const QString& name);

    // The first copy: calls onRequest whenever a later copy starts, with the file it hands over (empty
    // when it only asks the first one to show itself). False when the socket could not be set up (the
    // program then runs without it).
    bool Listen(std::function<THandOver(const QString& file)> onRequest);
    // A later copy: asks the first one to show itself. False when it does not answer in time.
    bool ActivateFirst(int timeoutMs = 2000) const;
    // A later copy: hands the first one a file (an absolute path) and waits for its answer; the events
    // keep flowing meanwhile.
    THandOver HandOver(const QString& file, int timeoutMs = 5000) const;

  private:
    QString m_socketName;
    QLockFile m_lock;
    bool m_first = false;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace tc
