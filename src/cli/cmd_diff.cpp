// tripconf-cli diff: two settings files, or a file and a device, compared in the editor's terms.
#include "cli/cli_transfer.h"
#include "cli/form_cli.h"
#include "cli/json_out.h"
#include "common/errors.h"
#include "common/language.h"
#include "form/settings_diff.h"
#include "link/device_protocol.h"
#include "link/serial_port.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"

namespace tc::cli {

namespace {

using namespace tc::form;

// Status as diff(1) gives it.
constexpr int Equal = 0;
constexpr int Different = 1;
// Usage errors, failed loads, link failures and a cancelled device read all end with this status.
constexpr int Trouble = 2;

// Each text holds a Russian and an English form; text(en) picks one.
const BiText kOther("Различия вне элементов редактора:", "Differences outside the editor's controls:");
const BiText kBytes("отличается байт: %1", "%1 bytes differ");
const BiText kDevice("устройство %1", "device %1");

// Controls give their value as the form's JSON, palette colours give their numbers as an RGB
// array, and every other kind gives its first number, or 0 when it has none.
QString SideJson(const TDiffSide& side, TDiffKind kind) {
    switch (kind) {
    case TDiffKind::Control:
        return ControlValueJson(*side.control);
    case TDiffKind::PaletteColour: {
        JsonArray rgb;
        for (int v : side.numbers)
            rgb.add(v);
        return rgb.text();
    }
    default:
        return QString::number(side.numbers.value(0));
    }
}

// A list of the rows' objects in page order; the bytes no row shows follow as {"block", "caption", "bytes"}
// objects, so that a difference is never an empty list.
QString DiffJson(const TSettingsDiff& diff, bool en) {
    QStringList items;
    for (const TDiffRow& row : diff.rows) {
        JsonObject o;
        o.add("control", row.name).add("page", QLatin1String(row.page->name)).add("caption", row.caption);
        o.addRaw("a", SideJson(row.a, row.kind)).addRaw("b", SideJson(row.b, row.kind));
        // "hidden" names the side whose control is not shown; when neither side is shown it says
        // "a", since a.shown is checked first.
        if (!row.a.shown || !row.b.shown) o.add("hidden", row.a.shown ? "b" : "a");
        items << QStringLiteral("  ") + o.text();
    }
    for (const TBlockDiff& b : diff.blocks)
        items << QStringLiteral("  ") + JsonObject()
                                            .add("block", b.block)
                                            .add("caption", BlockCaption(b.block, en))
                                            .add("bytes", b.bytes)
                                            .text();
    // With no rows and no blocks the result is "[]", the JSON form of "equal".
    return items.isEmpty() ? QStringLiteral("[]\n")
                           : QStringLiteral("[\n%1\n]\n").arg(items.join(QLatin1String(",\n")));
}

QString SideText(const TDiffSide& side, bool en) {
    // A value the editor would not show is prefixed with the hidden mark, so it is not taken for a
    // visible setting.
    return side.shown ? side.text : HiddenMark(en) + QLatin1Char(' ') + side.text;
}

QString DiffText(const TSettingsDiff& diff, const QString& nameA, const QString& nameB, bool en) {
    // The headers follow the unified diff style, with "---" for side A and "+++" for side B.
    QString out = QStringLiteral("--- %1\n+++ %2\n").arg(nameA, nameB);
    for (const TDiffRow& row : diff.rows)
        out += QStringLiteral("%1: %2 (%3)\n- %4\n+ %5\n")
                   .arg(row.pageCaption, row.caption, row.name, SideText(row.a, en), SideText(row.b, en));
    if (!diff.blocks.empty()) {
        out += kOther.text(en) + QLatin1Char('\n');
        for (const TBlockDiff& b : diff.blocks)
            out += QStringLiteral("  %1: %2\n").arg(BlockCaption(b.block, en), kBytes.text(en).arg(b.bytes));
    }
    return out;
}

// The device's settings as `read` takes them; false when cancelled.
bool ReadDevice(const Args& args, TMK& model) {
    const TTransferOptions options = ParseTransferOptions(args);
    std::unique_ptr<TKS_RS> link = OpenLink(options);
    TCliProgress progress;
    try {
        TPortSession session(*link);
        // The port session spans the whole read; a false return and a TLinkCancelled both mean a
        // cancel and give the same result.
        return ReadDeviceSettings(*link, model, progress, options.giveUp);
    } catch (const TLinkCancelled&) {
        return false;
    }
}

int Compare(const Args& args) {
    // The --port option turns the second side into the device, so the positional count must be 1
    // with it and 2 without it.
    const bool fromDevice = args.has(QStringLiteral("port"));
    if (args.positional().size() != (fromDevice ? 1 : 2))
        throw UsageError{QStringLiteral("expected two settings files, or one and --port")};
    const QString format = args.value(QStringLiteral("format"), QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        throw UsageError{QStringLiteral("--format is text or json, not \"%1\"").arg(format)};
    // Catalogue texts take the language in force when they are built.
    const bool en = ReadLanguage(args);
    const QString pathA = args.positional(0, QStringLiteral("settings file"));
    TMK a, b;
    LoadModelFromFile(a, pathA);
    QString nameB;
    if (fromDevice) {
        if (!ReadDevice(args, b)) {
            // The status is 2, as diff(1) gives for trouble, not the 130 that ReportCancelled
            // returns, so that diff keeps its three statuses.
            ReportCancelled();
            return Trouble;
        }
        nameB = kDevice.text(en).arg(args.value(QStringLiteral("port")));
    } else {
        nameB = args.positional(1, QStringLiteral("settings file"));
        LoadModelFromFile(b, nameB);
    }
    // Both models are opened as the editor opens them, so each form shows its values exactly as a
    // user would see them.
    TEditSession sessionA(a, TEditKind::Settings);
    TEditSession sessionB(b, TEditKind::Settings);
    const TSettingsForm formA(sessionA);
    const TSettingsForm formB(sessionB);
    const TSettingsDiff diff = CompareSettings(formA, formB);
    // JSON is printed even when the files are equal; text output prints nothing then, and only the
    // status tells.
    if (format == QLatin1String("json"))
        Out(DiffJson(diff, en));
    else if (!diff.Equal())
        Out(DiffText(diff, pathA, nameB, en));
    return diff.Equal() ? Equal : Different;
}

int Run(const Args& args) {
    // Wrong arguments reach the usage message, which ends with status 2 as well.
    try {
        return Compare(args);
    } catch (const std::exception& e) {
        // Every failure that reaches this point ends here with its message on standard error and
        // status 2.
        Err(ErrorText(e) + QLatin1Char('\n'));
    }
    return Trouble;
}

const bool registered = Register(
    {"diff",
     "diff A.ordvp B.ordvp|--port PATH|auto [--lang en|ru] [--format text|json] [--timeout SECONDS]  "
     "(every setting that differs, in the editor's terms; status 0 equal, 1 different, 2 trouble)",
     Run});

} // namespace

} // namespace tc::cli
