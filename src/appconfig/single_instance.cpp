#include "appconfig/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tc {

namespace {
QString ProgramName() {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.isEmpty() ? QStringLiteral("tripconf") : name;
}
} // namespace

QString TSingleInstance::LockPath(const QString& name) {
#ifdef Q_OS_UNIX
    // One lock per user: in the temporary folder all users share, another user's copy (or a stale
    // lock it left, which this user may not remove) would keep this one from ever starting.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty()) return QDir(runtime).filePath(name + ".lock");
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(getuid()));
#else
    return QDir(QDir::tempPath()).filePath(name + ".lock");
#endif
}

TSingleInstance::TSingleInstance() : TSingleInstance(ProgramName()) {}

TSingleInstance::TSingleInstance(const QString& name) : m_lock(LockPath(name)) {
    // A running first copy may hold the lock for days; only a dead owner makes it stale.
    m_lock.setStaleLockTime(0);
    m_first = m_lock.tryLock(0);
}

} // namespace tc
