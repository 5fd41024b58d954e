// tripconf-cli: the core without a window, for scripts, support and fleet work.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/cli_command.h"
#include "common/errors.h"
#include "common/language.h"
#include "common/number_text.h"

namespace tc::cli {

namespace {
std::map<QString, Command>& Registry() {
    static std::map<QString, Command> commands;
    return commands;
}
} // namespace

bool Register(const Command& command) {
    Registry()[QString::fromLatin1(command.name)] = command;
    return true;
}

void Out(const QString& text) {
    OutBytes(text.toUtf8());
}

void OutBytes(const QByteArray& b) {
    fwrite(b.constData(), 1, size_t(b.size()), stdout);
    fflush(stdout);
}

void Err(const QString& text) {
    QByteArray b = text.toUtf8();
    fwrite(b.constData(), 1, size_t(b.size()), stderr);
    fflush(stderr);
}

Args::Args(const QStringList& args, const QStringList& flags) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--")) || (a.startsWith('-') && a.size() == 2 && !a[1].isDigit())) {
            QString name = a.startsWith(QLatin1String("--")) ? a.mid(2) : a.mid(1);
            QString value;
            qsizetype eq = name.indexOf('=');
            if (eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
            } else if (!flags.contains(name) && i + 1 < args.size() &&
                       !(args[i + 1].startsWith('-') && args[i + 1].size() > 1 &&
                         !args[i + 1][1].isDigit())) {
                value = args[++i];
            }
            m_options.append({name, value});
        } else {
            m_positional.append(a);
        }
    }
}

QString Args::value(const QString& name) const {
    for (const auto& o : m_options)
        if (o.first == name) {
            if (o.second.isEmpty()) throw UsageError{QStringLiteral("option --%1 needs a value").arg(name)};
            return o.second;
        }
    throw UsageError{QStringLiteral("option --%1 is required").arg(name)};
}

QString Args::value(const QString& name, const QString& fallback) const {
    for (const auto& o : m_options)
        if (o.first == name) return o.second.isEmpty() ? fallback : o.second;
    return fallback;
}

QStringList Args::values(const QString& name) const {
    QStringList all;
    for (const auto& o : m_options)
        if (o.first == name) {
            if (o.second.isEmpty()) throw UsageError{QStringLiteral("option --%1 needs a value").arg(name)};
            all << o.second;
        }
    return all;
}

bool Args::has(const QString& name) const {
    for (const auto& o : m_options)
        if (o.first == name) return true;
    return false;
}

QString Args::positional(int i, const QString& what) const {
    if (i >= m_positional.size()) throw UsageError{QStringLiteral("missing %1").arg(what)};
    return m_positional[i];
}

long long Args::Number(const QString& text, const QString& what) {
    const std::optional<long long> v = ParseInteger(text);
    if (!v)
        throw UsageError{
            QStringLiteral("%1 must be a number (decimal or 0x-hex), not \"%2\"").arg(what, text)};
    return *v;
}

bool ReadLanguage(const Args& args) {
    const QString lang = args.value(QStringLiteral("lang"), QStringLiteral("ru"));
    if (lang != QLatin1String("en") && lang != QLatin1String("ru"))
        throw UsageError{QStringLiteral("LANG must be en or ru, not \"%1\"").arg(lang)};
    const bool english = lang == QLatin1String("en");
    tc::SetEnglish(english);
    return english;
}

} // namespace tc::cli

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
    try {
        return it->second.run(
            Args(args.mid(1), QString::fromLatin1(it->second.flags).split(' ', Qt::SkipEmptyParts)));
    } catch (const UsageError& e) {
        Err(QStringLiteral("%1\nusage: tripconf-cli %2\n")
                .arg(e.message, QString::fromUtf8(it->second.usage)));
        return 2;
    } catch (const std::exception& e) {
        Err(tc::ErrorText(e) + '\n');
        return 1;
    }
}
