#include "appconfig/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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

TSingleInstance::TSingleInstance(const QString& name)
    : m_socketName(LockPath(name) + QStringLiteral(".socket")), m_lock(LockPath(name)) {
#ifndef Q_OS_UNIX
    // A pipe name, not a path.
    m_socketName = QFileInfo(m_socketName).fileName();
#endif
    // A running first copy may hold the lock for days; only a dead owner makes it stale.
    m_lock.setStaleLockTime(0);
    m_first = m_lock.tryLock(0);
}

TSingleInstance::~TSingleInstance() = default;

namespace {
const QByteArray kActivate = "activate\n";
} // namespace

bool TSingleInstance::Listen(std::function<void()> onActivate) {
    if (!m_first) return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, a socket left there can only be a killed copy's.
    QLocalServer::removeServer(m_socketName);
    if (!m_server->listen(m_socketName)) {
        m_server.reset();
        return false;
    }
    QLocalServer* server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onActivate] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, onActivate] {
                if (s->readAll().contains(kActivate.trimmed())) onActivate();
            });
        }
    });
    return true;
}

bool TSingleInstance::ActivateFirst(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace tc
