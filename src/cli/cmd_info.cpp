// tripconf-cli info: the model code, model name and image header of a settings file, as JSON.
#include <optional>

#include "catalogues/device_caps.h"
#include "cli/cli_command.h"
#include "cli/json_out.h"
#include "common/bytes.h"
#include "model/block_map.h"
#include "model/image_layout.h"
#include "model/plausibility.h"
#include "model/settings_file.h"

namespace tc::cli {

namespace {

template <typename T> QString JsonOrNull(const std::optional<T>& v) {
    if (!v) return QStringLiteral("null");
    if constexpr (std::is_same_v<T, QString>)
        return JsonQuote(*v);
    else
        return QString::number(*v);
}

// The protocol index as the model would load it: inside the device block, the model block and the image.
std::optional<uint16_t> ProtocolIndexOf(const QByteArray& image, const TImageHeader& h) {
    const block_map::TField field = block_map::ProtocolIndex;
    const TBlockDescriptor& d = h.Blocks[field.Block];
    const qsizetype pos = d.Position() + field.Offset;
    if (std::min<qsizetype>(d.DataLength(), ModelBlockSizes[field.Block]) < field.Offset + 2 || pos < 0 ||
        pos + 2 > image.size())
        return std::nullopt;
    return le::u16(image, pos);
}

int RunInfo(const Args& args) {
    if (args.positional().size() != 1) throw UsageError{QStringLiteral("expected exactly one settings file")};
    const bool english = ReadLanguage(args);
    const TSettingsFileContents file = ReadSettingsFile(args.positional(0, QStringLiteral("settings file")));
    const TImageHeader h = TImageHeader::FromImage(file.Image);

    // The program refuses variants of 256 and above, so such a file has no model name.
    std::optional<QString> modelName;
    if (h.HardwareVariant < 256) {
        modelName = DeviceCapsFor(file.ModelCode, uint8_t(h.HardwareVariant)).ModelName;
    }

    QString out = QStringLiteral("{\n");
    out += QStringLiteral("  \"modelCode\": %1,\n").arg(file.ModelCode);
    out += QStringLiteral("  \"modelName\": %1,\n").arg(JsonOrNull(modelName));
    out += QStringLiteral("  \"imageSize\": %1,\n").arg(file.Image.size());
    out += QStringLiteral("  \"blockCount\": %1,\n").arg(h.BlockCount);
    out += QStringLiteral("  \"hardwareVariant\": %1,\n").arg(h.HardwareVariant);
    out += QStringLiteral("  \"protocolIndex\": %1,\n").arg(JsonOrNull(ProtocolIndexOf(file.Image, h)));
    out += QStringLiteral("  \"blocks\": [\n");
    for (int k = 0; k < TImageHeader::DescriptorCount; ++k) {
        out += QStringLiteral("    {\"index\": %1, \"address\": %2, \"length\": %3}%4\n")
                   .arg(k)
                   .arg(h.Blocks[k].Address)
                   .arg(h.Blocks[k].Length)
                   .arg(k + 1 < TImageHeader::DescriptorCount ? QStringLiteral(",") : QString());
    }
    // Added after the header's keys, so readers of the older output keep working.
    const TPlausibility plausibility = CheckPlausibility(file.ModelCode, file.Image);
    JsonArray reasons;
    for (const QString& reason : plausibility.Texts(english))
        reasons.add(reason);
    out += QStringLiteral("  ],\n");
    out += QStringLiteral("  \"plausible\": %1,\n").arg(plausibility.Plausible() ? "true" : "false");
    out += QStringLiteral("  \"reasons\": %1\n}\n").arg(reasons.text());
    Out(out);
    return 0;
}

const bool registered = Register(
    {"info",
     "info FILE.ordvp [--lang en|ru]  (model code, model name, image header and whether it looks like "
     "settings, with the reasons, as JSON)",
     RunInfo});

} // namespace

} // namespace tc::cli
