#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tc {

namespace {
QString ProgramName() {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.isEmpty() ? QStringLiteral("tripconf") : name;
}
} // namespace

QString TSingleInstance::LockPath(const QString& name) {
    return QDir(QDir::tempPath()).filePath(name + ".lock");
}

TSingleInstance::TSingleInstance() : TSingleInstance(ProgramName()) {}

TSingleInstance::TSingleInstance(const QString& name) : m_lock(LockPath(name)) {
    // A running first copy may hold the lock for days; only a dead owner makes it stale.
    m_lock.setStaleLockTime(0);
    m_first = m_lock.tryLock(0);
}

} // namespace tc
