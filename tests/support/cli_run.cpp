/*
 * Runs a program to its end within a timeout and collects its exit code and both outputs; RunCli
 * runs the command line this way.
 */
#include "support/cli_run.h"

#include <QProcess>

#include "support/env.h"

namespace tc::test {

TCliRun RunCli(const QStringList& args, int timeoutMs) {
    return RunProgram(CliPath(), args, timeoutMs);
}

TCliRun RunProgram(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    TCliRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = "timed out";
        return r;
    }
    // A crash gives -1, as a timeout does.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace tc::test
