// Starts tripconf-sim on a pseudo-terminal for a test, gives its path, and stops it with its memory.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tc::test {

// Usage:
//   TSimProcess sim;
//   QVERIFY2(sim.Start({"--address", "0xFE", "--busy-first", "2"}), qPrintable(sim.Errors()));
//   ... open sim.Path() (e.g. link.SelectPath(sim.Path()); link.SetActive(true)) ...
//   QByteArray memory = sim.Stop(); // the whole device memory as the emulator held it at the end
// The emulator always gets --dump-on-exit into a temporary folder; the destructor stops it.
class TSimProcess {
  public:
    TSimProcess() = default;
    TSimProcess(const TSimProcess&) = delete;
    TSimProcess& operator=(const TSimProcess&) = delete;
    ~TSimProcess();

    // false when it did not print its terminal path within timeoutMs (see Errors()).
    bool Start(const QStringList& args = {}, int timeoutMs = 5000);
    const QString& Path() const { return m_path; }
    // Ends it with SIGTERM (if still running) and returns the dumped memory (empty when none).
    QByteArray Stop();
    // What it wrote to standard error so far (its log with --verbose), and why a start failed. The log goes
    // to a file: a pipe nobody reads while a test waits for another program would fill and stop it.
    QString Errors() const;
    QProcess& Process() { return m_process; }
    QString DumpPath() const { return m_dir.filePath(QStringLiteral("memory.bin")); }

  private:
    QProcess m_process;
    QTemporaryDir m_dir;
    QString m_path;
    QString m_errors;
};

} // namespace tc::test
