// Runs tripconf-cli from a test and collects what it printed.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace tc::test {

struct TCliRun {
    int exitCode = -1; // -1: crashed or timed out
    QByteArray out;
    QByteArray err;
};

TCliRun RunCli(const QStringList& args, int timeoutMs = 30000);

} // namespace tc::test
