// The settings model's side of the screen previews: what the previews read from TMK.
#pragma once

#include <QList>
#include <array>
#include <cstdint>

#include "preview/preview_screens.h"

namespace tc {

class TMK;
class TProtBase;

// Block 9, the model's preview scheme, the current language and the model's parameter registry.
TPreviewSettings PreviewSettingsFrom(const TMK& model);
// A painter on the model's own canvas.
TScreenPreview ModelScreenPreview(TMK& model);

// Parameters of the one-value (x1) screens in the device's order: position i of the protocol entry's
// parameter list when bit i of the 64-bit show mask (block 9 bytes 392 ... 399) is set.
QList<uint8_t> OneValueScreenIds(const QByteArray& block9, const TProtBase* entry);
// The four info-panel codes, block 13 bytes 4 ... 7 (signed); missing bytes read as "none" (-1).
std::array<int8_t, 4> InfoPanelCodes(const QByteArray& block13);

} // namespace tc
