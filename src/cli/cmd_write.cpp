// tripconf-cli write: a settings file's blocks into the device.
#include "cli/cli_transfer.h"
#include "link/device_protocol.h"
#include "link/serial_port.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "transfer/transfer.h"

namespace tc::cli {

namespace {

int Run(const Args& args) {
    const TTransferOptions options = ParseTransferOptions(args);
    const QString file = args.positional(0, QStringLiteral("settings file"));
    const QString backupFolder = args.value(QStringLiteral("backup-dir"), DefaultBackupFolder());
    TMK model;
    LoadModelFromFile(model, file);
    std::unique_ptr<TKS_RS> link = OpenLink(options);
    TCliProgress progress;
    TWriteResult result;
    try {
        TPortSession session(*link);
        result = WriteDeviceSettings(*link, model, progress, backupFolder, options.giveUp);
    } catch (const TLinkCancelled&) {
        return ReportCancelled();
    }
    switch (result.kind) {
    case TWriteResult::Cancelled:
        return ReportCancelled();
    case TWriteResult::ModelMismatch:
    case TWriteResult::VariantMismatch:
        Err(result.Message() + '\n');
        return 1;
    case TWriteResult::Written:
        break;
    }
    Out(result.Message() + '\n');
    return 0;
}

const bool registered = Register(
    {"write", "write --port PATH|auto FILE.ordvp [--timeout SECONDS] [--backup-dir DIR] [--lang en|ru]",
     Run});

} // namespace

} // namespace tc::cli
