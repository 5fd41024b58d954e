// Runs tripconf-cli (or another program) from a test and collects what it printed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tc::test {

struct TCliRun {
    int exitCode = -1; // -1: crashed or timed out
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

TCliRun RunCli(const QStringList& args, int timeoutMs = 60000);
// Any program, the same way.
TCliRun RunProgram(const QString& program, const QStringList& args, int timeoutMs = 60000);

} // namespace tc::test
