#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "cli/cli_command.h"
#include "common/errors.h"

namespace tc::fuzz {

namespace {

QString& ScratchDir() {
    static QString dir;
    return dir;
}

// Standard error as it was at the start: a run may throw the target's own away (-close_fd_mask=2), and a
// failed check must still say what failed.
int g_reportFd = STDERR_FILENO;

// Printing thousands of warnings a second would slow the target to a crawl; fatal messages still abort.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        const QByteArray line = text.toLocal8Bit() + '\n';
        [[maybe_unused]] const auto written = write(g_reportFd, line.constData(), size_t(line.size()));
        abort();
    }
}

} // namespace

void Init(int* argc, char*** argv) {
    // Runs before libFuzzer reads its flags, so before it closes standard error.
    if (const int fd = dup(STDERR_FILENO); fd >= 0) g_reportFd = fd;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler(QuietHandler);
    // Memory-backed when there is one: every input is written to a file.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    ScratchDir() = QStringLiteral("%1/tripconf-fuzz-%2").arg(base).arg(getpid());
    QDir().mkpath(ScratchDir());
    atexit([] { QDir(ScratchDir()).removeRecursively(); });
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
}

QString Scratch(const QString& name) {
    return ScratchDir() + '/' + name;
}

QString WriteScratch(const QString& name, const QByteArray& bytes) {
    const QString path = Scratch(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file %s", qPrintable(path));
    return path;
}

QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void RunCli(const QStringList& commandLine) {
    const auto it = cli::Registry().find(commandLine.value(0));
    if (it == cli::Registry().end()) qFatal("no command %s", qPrintable(commandLine.value(0)));
    try {
        it->second.run(cli::Args(commandLine.mid(1)));
    } catch (const Error&) {
    } catch (const cli::UsageError&) {
    }
}

} // namespace tc::fuzz
