/*
 * Start launches the emulator with a memory dump into the temporary folder and its standard error
 * going to a log there. It then waits for the first line on standard output, which is the terminal
 * path. Stop ends the emulator and returns the dump, and Errors joins the log with any start
 * failures.
 */
#include "support/sim_process.h"

#include <QDeadlineTimer>
#include <QFile>

#include "support/env.h"

namespace tc::test {

TSimProcess::~TSimProcess() {
    Stop();
}

bool TSimProcess::Start(const QStringList& args, int timeoutMs) {
    m_process.setProgram(SimPath());
    m_process.setArguments(QStringList(args) << QStringLiteral("--dump-on-exit") << DumpPath());
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("stderr.log")));
    m_process.start();
    QDeadlineTimer deadline(timeoutMs);
    QByteArray out;
    while (!out.contains('\n') && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        // Waits in slices of 1 to 100 ms, so both the deadline and an early exit are noticed.
        m_process.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(deadline.remainingTime(), 100))));
        out += m_process.readAllStandardOutput();
    }
    if (!out.contains('\n')) {
        m_errors +=
            QStringLiteral("tripconf-sim did not report its terminal (%1)").arg(m_process.errorString());
        return false;
    }
    m_path = QString::fromLocal8Bit(out.left(out.indexOf('\n')));
    return true;
}

QByteArray TSimProcess::Stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // Terminate comes first so the emulator can write its dump; kill follows after 5 s.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    QFile dump(DumpPath());
    return dump.open(QIODevice::ReadOnly) ? dump.readAll() : QByteArray();
}

QString TSimProcess::Errors() const {
    QFile log(m_dir.filePath(QStringLiteral("stderr.log")));
    return (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString()) + m_errors;
}

} // namespace tc::test
