// The guard that lets only one copy of the program run at a time, and the line a second copy uses to
// bring the first one forward.
#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace tc {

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

    // The first copy: calls onActivate whenever a later copy starts. False when the socket could not
    // be set up (the program then runs without it).
    bool Listen(std::function<void()> onActivate);
    // A later copy: asks the first one to show itself. False when it does not answer in time.
    bool ActivateFirst(int timeoutMs = 2000) const;

  private:
    QString m_socketName;
    QLockFile m_lock;
    bool m_first = false;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace tc
