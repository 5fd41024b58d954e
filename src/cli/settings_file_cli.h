// Reading a settings file for a command: a file that does not look like settings is still read, with a
// warning on standard error.
#pragma once

#include <QString>

#include "model/settings_file.h"

namespace tc {
class TMK;
}

namespace tc::cli {

class Args;

// The warning's language is --lang's (Russian when not given), whatever else the command does with it.
TSettingsFileContents ReadSettingsFileWarning(const QString& path, const Args& args);
void LoadModelFromFileWarning(TMK& model, const QString& path, const Args& args);

} // namespace tc::cli
