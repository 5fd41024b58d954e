// Named places in the settings blocks that more than one part of the program reads or writes: settings
// block k, byte b, k being the image header's descriptor index. Search a name to find every use.
#pragma once

#include <array>

#include "preview/colours.h"

namespace tc::block_map {

struct TField {
    int Block;
    int Offset;
};

// Block 9: display.
// Four hot menus of ten 16-bit menu-item codes each; menu m, entry i at 124 + 20 m + 2 i.
constexpr TField HotMenus{9, 124};
constexpr int HotMenuCount = 4;
constexpr int HotMenuEntries = 10;
constexpr int HotMenuSize = 2 * HotMenuEntries;
// Day (0) and night (1) colour schemes, ColourSchemeSize bytes each; their places belong to the colour
// encoding, which the previews read without the model.
constexpr std::array<TField, 2> ColourSchemes = {
    {{ColourSchemeBlock, ColourSchemeOffset(0)}, {ColourSchemeBlock, ColourSchemeOffset(1)}}};
// The scheme of the manual mode: 0 day, 1 night.
constexpr TField ActiveColourScheme{9, 360};
// Show masks of the screens, a bit a screen: 16-bit, but the one-value screens' mask of 64 bits.
constexpr TField X4ScreensMask{9, 380};
constexpr TField X9ScreensMask{9, 382};
constexpr TField X7ScreensMask{9, 384}; // or of the x3 screens
constexpr TField GraphScreensMask{9, 386};
constexpr TField ArrowScreensMask{9, 388};
constexpr TField StatisticsScreensMask{9, 390};
constexpr TField OneValueScreensMask{9, 392}; // bit i: position i of the protocol entry's parameter list
constexpr TField X6ScreensMask{9, 412};

// Block 10: protocol.
constexpr TField OptionWord{10, 0};         // 32-bit option bits
constexpr TField ProtocolIndex{10, 4};      // 16-bit index of the protocol entry in the catalogue
constexpr TField ProtocolNumberCopy{10, 6}; // 16-bit, rewritten by the editor's protocol page
// Block 10 bytes of the protocol sub-types (option selections) of slots 0 ... 7.
constexpr std::array<int, 8> ProtocolSubtypeOffsets = {12, 13, 14, 15, 52, 53, 54, 55};

// Block 13: the four info-panel codes (signed bytes).
constexpr TField InfoPanelCodes{13, 4};
constexpr int InfoPanelFields = 4;

} // namespace tc::block_map
