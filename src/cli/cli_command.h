// tripconf-cli commands: each command registers itself from its own source file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace tc::cli {

// Parsed "--name value" options and plain arguments of one command line.
class Args {
  public:
    // args after the command name; `flags` are options that never take a value, so that a plain argument
    // after one stays plain.
    explicit Args(const QStringList& args, const QStringList& flags = {});
    // Value of --name; throws a usage error when required and absent.
    QString value(const QString& name) const;
    QString value(const QString& name, const QString& fallback) const;
    bool has(const QString& name) const; // --name given (with or without a value)
    // Every value of a repeatable --name, in the order given; a usage error when one lacks its value.
    QStringList values(const QString& name) const;
    // Plain (non-option) arguments, in order.
    const QStringList& positional() const { return m_positional; }
    QString positional(int i, const QString& what) const; // throws a usage error when missing
    // Parses decimal or 0x-hex; throws a usage error.
    static long long Number(const QString& text, const QString& what);

  private:
    QStringList m_positional;
    QList<QPair<QString, QString>> m_options;
};

// --lang en|ru, Russian when not given: sets the program's language before anything builds its texts and
// tells whether it is English. Any other language is a usage error.
bool ReadLanguage(const Args& args);

struct Command {
    const char* name;
    const char* usage;                   // one line, shown by "tripconf-cli help"
    std::function<int(const Args&)> run; // exit status
    const char* flags = "";              // options without a value, separated by blanks
};

// Returns true so it can initialise a static: static bool reg = Register({...});
bool Register(const Command& command);
// Every registered command by name.
std::map<QString, Command>& Registry();
// Runs the command on the arguments after its name; the exit status, with usage errors (2) and failures (1)
// written to standard error.
int RunCommand(const Command& command, const QStringList& args);

// Writes UTF-8 text to standard output / error.
void Out(const QString& text);
// Writes bytes to standard output as they are.
void OutBytes(const QByteArray& bytes);
void Err(const QString& text);

// Thrown for wrong arguments: printed with the usage line, exit status 2.
struct UsageError {
    QString message;
};

} // namespace tc::cli
