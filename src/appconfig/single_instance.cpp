#include "appconfig/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <iterator>
#include <memory>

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

// One line each way. A bare activation has no answer, as it always had.
const QByteArray kActivate = "activate";
const QByteArray kOpen = "open ";
// The answers by THandOver, NoAnswer having none.
const QByteArray kAnswers[] = {"accepted", "busy", "dialog"};

// A path may hold any character but a line break must not end it early.
QByteArray OpenRequest(const QString& file) {
    return kOpen + QUrl::toPercentEncoding(file) + '\n';
}

} // namespace

bool TSingleInstance::Listen(std::function<THandOver(const QString& file)> onRequest) {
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
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onRequest] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            auto pending = std::make_shared<QByteArray>();
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, onRequest, pending] {
                *pending += s->readAll();
                for (qsizetype end; (end = pending->indexOf('\n')) >= 0;) {
                    const QByteArray line = pending->left(end);
                    pending->remove(0, end + 1);
                    if (line == kActivate) {
                        onRequest(QString());
                    } else if (line.startsWith(kOpen)) {
                        const QString file = QUrl::fromPercentEncoding(line.mid(kOpen.size()));
                        const THandOver answer = onRequest(file);
                        if (answer != THandOver::NoAnswer) {
                            s->write(kAnswers[int(answer)] + '\n');
                            s->flush();
                        }
                    }
                }
            });
        }
    });
    return true;
}

bool TSingleInstance::ActivateFirst(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate + '\n');
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

THandOver TSingleInstance::HandOver(const QString& file, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(timeoutMs)) return THandOver::NoAnswer;
    // Waiting in an event loop rather than blocking lets a first copy in this same process answer.
    QEventLoop loop;
    QByteArray reply;
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        reply += socket.readAll();
        if (reply.contains('\n')) loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    socket.write(OpenRequest(file));
    socket.flush();
    loop.exec();
    socket.abort();
    const QByteArray answer = reply.left(reply.indexOf('\n'));
    for (int i = 0; i < int(std::size(kAnswers)); ++i)
        if (reply.contains('\n') && answer == kAnswers[i]) return THandOver(i);
    return THandOver::NoAnswer;
}

} // namespace tc
