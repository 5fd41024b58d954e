// tripconf-cli import-image: a settings file made from a plain settings image and a model code.
#include "cli/cli_command.h"
#include "common/files.h"
#include "model/settings_file.h"

namespace tc::cli {

namespace {

int RunImportImage(const Args& args) {
    if (args.positional().size() != 2)
        throw UsageError{QStringLiteral("expected an image file and an output file")};
    // A settings file stores the model code in 16 bits, so only 0 to 65535 are accepted; the range
    // check makes the uint16_t cast below lossless.
    const long long code = Args::Number(args.value(QStringLiteral("model")), QStringLiteral("model code"));
    if (code < 0 || code > 0xFFFF)
        throw UsageError{QStringLiteral("model code %1 is outside 0..65535").arg(code)};
    // The read is capped at MaxImageSize, so an oversized input fails instead of being taken in
    // whole.
    const QByteArray image = ReadWholeFile(args.positional(0, QStringLiteral("image file")), MaxImageSize);
    WriteSettingsFile(args.positional(1, QStringLiteral("output file")), uint16_t(code), image);
    return 0;
}

const bool registered = Register(
    {"import-image", "import-image IN.bin --model CODE OUT.ordvp  (make a settings file from an image)",
     RunImportImage});

} // namespace

} // namespace tc::cli
