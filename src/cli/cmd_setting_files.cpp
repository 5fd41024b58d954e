// tripconf-cli tank and maint: a settings file's tank or maintenance settings to and from their own files.
#include <set>

#include "cli/cli_command.h"
#include "cli/settings_file_cli.h"
#include "common/errors.h"
#include "form/setting_files.h"
#include "model/settings_file.h"
#include "model/settings_model.h"

namespace tc::cli {

namespace {

using form::TSettingFile;

// The distinct block numbers the file's layout pieces lie in, sorted and each given once even when
// several pieces share a block.
std::set<int> BlocksOf(const TSettingFile& file) {
    std::set<int> blocks;
    for (const form::TFilePiece& p : file.layout)
        blocks.insert(p.block);
    return blocks;
}

// The image must take every byte: read back through a scratch copy of the blocks and compare.
void CheckImageHolds(TMK& model, const TSettingFile& file, const QByteArray& expected) {
    // A copy of every block, so the settings go back exactly as they were after the probe,
    // whatever it finds.
    const auto blocks = model.Blocks;
    for (int k : BlocksOf(file)) {
        // Each byte of the file's blocks is inverted before LoadBlock, and ~x never equals x, so a
        // byte that LoadBlock does not bring back from the image differs from what was stored.
        // Example: a stored 0x41 becomes 0xBE and stays so if not reloaded.
        for (char& ch : model.Blocks[size_t(k)])
            ch = char(~ch);
        model.LoadBlock(k);
    }
    const QByteArray landed = form::SettingFileBytes(file, model.Blocks);
    // Put back before the comparison, so model.Blocks are restored even when the check throws.
    model.Blocks = blocks;
    // The first differing byte is reported by its offset within the setting file's bytes.
    for (qsizetype i = 0; i < expected.size(); ++i)
        if (landed[i] != expected[i])
            throw Error(QStringLiteral("The settings image has no room for byte %1 of the %2 file")
                            .arg(i)
                            .arg(QLatin1String(file.extension)));
}

// The verb is positional 0, so three positionals mean the verb and two paths; export only reads
// the settings file, import changes it and needs -o for the result.
int Run(const TSettingFile& file, const Args& args) {
    const QString verb = args.positional(0, QStringLiteral("export or import"));
    TMK model;
    if (verb == QLatin1String("export")) {
        if (args.positional().size() != 3)
            throw UsageError{QStringLiteral("expected a settings file and the file to write")};
        LoadModelFromFileWarning(model, args.positional(1, QStringLiteral("settings file")), args);
        form::SaveSettingFile(file, model.Blocks, args.positional(2, QStringLiteral("output file")));
        return 0;
    }
    if (verb == QLatin1String("import")) {
        if (args.positional().size() != 3)
            throw UsageError{QStringLiteral("expected a settings file and the file to read")};
        const QString out = args.value(QStringLiteral("o"));
        LoadModelFromFileWarning(model, args.positional(1, QStringLiteral("settings file")), args);
        // Read and checked whole before the settings change; the output is written only when all is well.
        form::LoadSettingFile(file, model.Blocks, args.positional(2, QStringLiteral("input file")));
        // The bytes as the blocks hold them after the load and before StoreBlock; CheckImageHolds
        // compares what comes back from the image with these.
        const QByteArray wanted = form::SettingFileBytes(file, model.Blocks);
        // Each touched block is stored, then checked to survive a reload before SaveModelToFile
        // writes anything.
        for (int k : BlocksOf(file))
            model.StoreBlock(k);
        CheckImageHolds(model, file, wanted);
        SaveModelToFile(model, out);
        return 0;
    }
    throw UsageError{QStringLiteral("expected export or import, not \"%1\"").arg(verb)};
}

// Both commands share Run; only the TSettingFile handed to it differs.
const bool registeredTank = Register(
    {"tank",
     "tank export FILE.ordvp OUT.ordvo | tank import FILE.ordvp IN.ordvo -o OUT.ordvp  (the tank settings, "
     "245 bytes)",
     [](const Args& args) { return Run(form::TankFile(), args); }});
const bool registeredMaint = Register(
    {"maint",
     "maint export FILE.ordvp OUT.ordvt | maint import FILE.ordvp IN.ordvt -o OUT.ordvp  (the maintenance "
     "settings, 125 bytes)",
     [](const Args& args) { return Run(form::MaintenanceFile(), args); }});

} // namespace

} // namespace tc::cli
