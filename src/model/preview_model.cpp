/*
 * Gathers what the screen previews read from the settings model: block 9, the preview scheme, the
 * language and a parameter lookup. It also decodes the one-value screen mask and the info-panel
 * codes, treating bytes past a short block's end as unset or "none".
 */
#include "model/preview_model.h"

#include "catalogues/prot_catalogue.h"
#include "common/language.h"
#include "model/block_map.h"
#include "model/settings_model.h"

namespace tc {

TPreviewSettings PreviewSettingsFrom(const TMK& model) {
    TPreviewSettings s;
    s.Block9 = model.Blocks[9];
    s.Scheme = model.PreviewScheme;
    s.English = IsEnglish();
    // Captures the model by reference, so the settings must not be used after the model is gone.
    s.FindParameter = [&model](uint8_t id) { return model.FindMeasuredParameter(id); };
    return s;
}

TScreenPreview ModelScreenPreview(TMK& model) {
    return TScreenPreview(model.Canvas(), PreviewSettingsFrom(model));
}

QList<uint8_t> OneValueScreenIds(const QByteArray& block9, const TProtBase* entry) {
    QList<uint8_t> ids;
    if (!entry) return ids;
    for (int i = 0; i < entry->ParamIds.size() && i < 64; ++i) {
        // Bit i lives in mask byte i / 8 at bit i % 8, lowest bit first: i = 10 reads bit 2 of the
        // second byte.
        const int at = block_map::OneValueScreensMask.Offset + i / 8;
        if (at < block9.size() && (uint8_t(block9[at]) >> (i % 8)) & 1) ids << entry->ParamIds[i];
    }
    return ids;
}

std::array<int8_t, 4> InfoPanelCodes(const QByteArray& block13) {
    std::array<int8_t, 4> codes{-1, -1, -1, -1};
    const int first = block_map::InfoPanelCodes.Offset;
    for (int f = 0; f < block_map::InfoPanelFields; ++f)
        if (first + f < block13.size()) codes[size_t(f)] = int8_t(block13[first + f]);
    return codes;
}

} // namespace tc
