// tripconf-cli export-image: the plain settings image of a settings file.
#include "cli/cli_command.h"
#include "cli/settings_file_cli.h"
#include "common/files.h"
#include "model/settings_file.h"

namespace tc::cli {

namespace {

// Exactly two paths are required; the image inside the settings file is written unchanged to the
// output through WriteFileAtomically.
int RunExportImage(const Args& args) {
    if (args.positional().size() != 2)
        throw UsageError{QStringLiteral("expected a settings file and an output file")};
    const TSettingsFileContents file =
        ReadSettingsFileWarning(args.positional(0, QStringLiteral("settings file")), args);
    WriteFileAtomically(args.positional(1, QStringLiteral("output file")), file.Image);
    return 0;
}

const bool registered = Register(
    {"export-image", "export-image FILE.ordvp OUT.bin  (write the plain settings image)", RunExportImage});

} // namespace

} // namespace tc::cli
