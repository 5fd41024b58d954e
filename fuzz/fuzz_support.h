// What every fuzz target shares: the application object, a scratch folder for the files the commands read and
// write, and running a tripconf-cli command the way the program does.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace tc::fuzz {

// Once per process: an offscreen application (the previews need fonts), standard output thrown away (the
// commands print their results there), Qt's warnings silenced.
void Init(int* argc, char*** argv);

// A file in this process's scratch folder.
QString Scratch(const QString& name);
// Writes the bytes to the scratch file and gives its path.
QString WriteScratch(const QString& name, const QByteArray& bytes);
QByteArray Bytes(const uint8_t* data, size_t size);

// Runs the command with its arguments. A tc::Error or a usage error is the answer to bad input; anything
// else escapes and is a finding.
void RunCli(const QStringList& commandLine);

} // namespace tc::fuzz
