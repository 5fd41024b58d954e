// The guard that lets only one copy of the program run at a time.
#pragma once

#include <QLockFile>
#include <QString>

namespace tc {

// A lock named after the program file (without its folder), one per user, held for the
// object's lifetime. A copy that finds the lock taken must end without touching anything.
class TSingleInstance {
  public:
    TSingleInstance(); // named after the running program file
    explicit TSingleInstance(const QString& name);
    bool IsFirst() const { return m_first; }
    static QString LockPath(const QString& name);

  private:
    QLockFile m_lock;
    bool m_first = false;
};

} // namespace tc
