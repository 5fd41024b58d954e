// tripconf-cli read: the device's settings memory into a settings file.
#include <QFileInfo>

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
    const QString output = args.value(QStringLiteral("o"), args.value(QStringLiteral("output"), QString()));
    std::unique_ptr<TKS_RS> link = OpenLink(options);
    TMK model;
    TCliProgress progress;
    try {
        TPortSession session(*link);
        if (!ReadDeviceSettings(*link, model, progress, options.giveUp)) return ReportCancelled();
    } catch (const TLinkCancelled&) {
        return ReportCancelled();
    }
    // Written only once the whole memory is in: an interrupted read leaves no file behind.
    if (!output.isEmpty()) SaveModelToFile(model, output);
    Out(QStringLiteral("model code %1, hardware variant %2, image %3 bytes%4\n")
            .arg(model.ModelCode)
            .arg(model.Header.HardwareVariant)
            .arg(model.Image.size())
            .arg(output.isEmpty() ? QString() : QStringLiteral(", saved to ") + output));
    return 0;
}

const bool registered =
    Register({"read", "read --port PATH|auto [-o FILE.ordvp] [--timeout SECONDS] [--lang en|ru]", Run});

} // namespace

} // namespace tc::cli
