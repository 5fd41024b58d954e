// tripconf-cli write: a settings file's blocks into the device.
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include "cli/cli_transfer.h"
#include "cli/settings_file_cli.h"
#include "link/device_protocol.h"
#include "link/serial_port.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "transfer/interrupted_write.h"
#include "transfer/transfer.h"
#include "transfer/write_check.h"

namespace tc::cli {

namespace {

// Words of letters, digits and _./:=+- stay as they are; any other word goes in single quotes with
// each inner quote written as '\'' (close, escaped quote, reopen). Example: it's becomes
// 'it'\''s'.
QString ShellQuoted(const QString& word) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+-]+$"));
    if (plain.match(word).hasMatch()) return word;
    return '\'' + QString(word).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + '\'';
}

// The backup written like any settings file; it lays every settings block back.
QString RestoreCommandLine(const Args& args, const TTransferOptions& options, const QString& backupFile) {
    // The program's file name without its folder, falling back to tripconf-cli when that name is
    // empty.
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (program.isEmpty()) program = QStringLiteral("tripconf-cli");
    // The restore command repeats the port and any --backup-dir and names the backup as the
    // settings file; --timeout and --lang are not carried over.
    QStringList words{program, QStringLiteral("write"), QStringLiteral("--port"), ShellQuoted(options.port)};
    if (args.has(QStringLiteral("backup-dir")))
        words << QStringLiteral("--backup-dir") << ShellQuoted(args.value(QStringLiteral("backup-dir")));
    words << ShellQuoted(backupFile);
    return words.join(' ');
}

int Run(const Args& args) {
    // The options, the file and the model are all read before OpenLink, so a bad command line or
    // settings file fails before the port is opened.
    const TTransferOptions options = ParseTransferOptions(args);
    const QString file = args.positional(0, QStringLiteral("settings file"));
    const QString backupFolder = args.value(QStringLiteral("backup-dir"), DefaultBackupFolder());
    const bool verify = !args.has(QStringLiteral("no-verify"));
    TMK model;
    LoadModelFromFileWarning(model, file, args);
    std::unique_ptr<TKS_RS> link = OpenLink(options);
    TCliProgress progress;
    TWriteResult result;
    try {
        TPortSession session(*link);
        result = WriteDeviceSettings(*link, model, progress, backupFolder, verify, options.giveUp);
    } catch (const TInterruptedWrite& e) {
        // The device holds a mix of old and new blocks: say how to put the old ones back.
        Err(e.message() + '\n' +
            transfer_text::RestoreCommand(RestoreCommandLine(args, options, e.BackupFile())) + '\n');
        return e.Cancelled() ? CancelledStatus : 1;
    } catch (const TWriteNotVerified& e) {
        Err(e.message() + '\n' +
            transfer_text::RestoreCommand(RestoreCommandLine(args, options, e.BackupFile())) + '\n');
        return e.Cancelled() ? CancelledStatus : 1;
    } catch (const TLinkCancelled&) {
        // A cancel that carries no backup file is only reported as cancelled.
        return ReportCancelled();
    }
    // Model and variant mismatches go to Err with status 1; only Written falls through to the
    // message on Out and status 0.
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
    {"write",
     "write --port PATH|auto FILE.ordvp [--timeout SECONDS] [--backup-dir DIR] [--no-verify] [--lang en|ru]",
     Run, "no-verify"});

} // namespace

} // namespace tc::cli
