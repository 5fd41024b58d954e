// tripconf-cli: the core without a window, for scripts, support and fleet work.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/cli_command.h"

using namespace tc::cli;

static void PrintUsage() {
    Err(QStringLiteral("usage: tripconf-cli COMMAND [ARGS]\ncommands:\n"));
    for (const auto& [name, cmd] : Registry())
        Err(QStringLiteral("  %1\n").arg(QString::fromUtf8(cmd.usage)));
}

int main(int argc, char** argv) {
    // Drawing previews needs fonts; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (cron, ssh, CI) Qt warns on every run; give it a private folder instead.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QByteArray dir =
            QDir::tempPath().toLocal8Bit() + "/tripconf-cli-runtime-" + QByteArray::number(getuid());
        struct stat st;
        bool made = mkdir(dir.constData(), 0700) == 0 || errno == EEXIST;
        // Only a folder of our own, closed to others, is safe to use.
        if (made && lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
            (st.st_mode & 077) == 0)
            qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("help") || args[0] == QLatin1String("--help")) {
        PrintUsage();
        return args.isEmpty() ? 2 : 0;
    }
    auto it = Registry().find(args[0]);
    if (it == Registry().end()) {
        Err(QStringLiteral("unknown command \"%1\"\n").arg(args[0]));
        PrintUsage();
        return 2;
    }
    return RunCommand(it->second, args.mid(1));
}
