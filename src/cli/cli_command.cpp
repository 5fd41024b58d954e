// tripconf-cli's command plumbing: the registry, the argument parser and the output, apart from main() so
// that other drivers (the fuzz targets) run the same commands.
#include <cstdio>
#include <optional>

#include "cli/cli_command.h"
#include "common/errors.h"
#include "common/language.h"
#include "common/number_text.h"

namespace tc::cli {

// A function-local static, so commands registering from static initialisers in other source files
// find the map already built, whatever order those files initialise in.
std::map<QString, Command>& Registry() {
    static std::map<QString, Command> commands;
    return commands;
}

bool Register(const Command& command) {
    // A second command with the same name replaces the first.
    Registry()[QString::fromLatin1(command.name)] = command;
    return true;
}

void Out(const QString& text) {
    OutBytes(text.toUtf8());
}

void OutBytes(const QByteArray& b) {
    // Flushed at once, so the output is written before the call returns rather than left in the
    // stdio buffer.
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
        // An argument is an option if it starts with "--", or if it is "-" plus one non-digit
        // character; "-5" and "-ab" stay plain.
        if (a.startsWith(QLatin1String("--")) || (a.startsWith('-') && a.size() == 2 && !a[1].isDigit())) {
            QString name = a.startsWith(QLatin1String("--")) ? a.mid(2) : a.mid(1);
            QString value;
            // In "--name=value" the split is at the first '=', so "--port=" gives an empty value.
            qsizetype eq = name.indexOf('=');
            if (eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
            } else if (!flags.contains(name) && i + 1 < args.size() &&
                       !(args[i + 1].startsWith('-') && args[i + 1].size() > 1 &&
                         !args[i + 1][1].isDigit())) {
                // Otherwise the next argument is taken as the value, unless the name is a flag or
                // the next looks like an option: "--timeout -5" gives "-5", while "--port --lang
                // en" leaves port empty.
                value = args[++i];
            }
            // Repeats are kept in order. value() and has() look at the first match, values() at
            // all of them.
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

int RunCommand(const Command& command, const QStringList& args) {
    try {
        // The command's flag names are split on blanks so that those options never swallow the
        // next argument.
        return command.run(Args(args, QString::fromLatin1(command.flags).split(' ', Qt::SkipEmptyParts)));
    } catch (const UsageError& e) {
        Err(QStringLiteral("%1\nusage: tripconf-cli %2\n").arg(e.message, QString::fromUtf8(command.usage)));
        return 2;
    } catch (const std::exception& e) {
        Err(tc::ErrorText(e) + '\n');
        return 1;
    }
}

} // namespace tc::cli
