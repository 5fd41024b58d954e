// Page "Допсистемы" (tsBlocks): which additional control units the device polls.
#include "form/form_grid.h"
#include "form/page_tables.h"
#include "form/system_rules.h"

namespace tc::form {

namespace {
// The item order gives the radio's index, stored in the two-bit field starting at bit 0 of block
// 4, byte 20.
const BiText kShowModes[] = {{"Все", "All"}, {"Протокол", "Protocol"}, {"Подключ.", "Connected"}};
// This radio uses bit 7 of the same byte, so both radios share byte 20, each through its own
// store.
const BiText kListModes[] = {{"Списком", "List"}, {"По типам", "By types"}};
// The selection bits of identifiers 8 to 255.
constexpr TField kSelection{4, 21, 31, false};
} // namespace

// Both grids bind the same selection bits as masks. A commit of the left grid toggles a unit and
// one of the right grid drops it; then both grids are refilled, so they keep showing the same
// selection.
std::span<const TRow> BlocksRows() {
    // clang-format off
    static const TRow rows[] = {
        Radio("rgBlocksShow", {"Показывать", "Show"}, Bits(U8(4, 20), 0, 2), kShowModes)
            .StoredBy(StoreShowMode),
        Radio("rgBlocksShowList", {"Показывать", "Show"}, Bits(U8(4, 20), 7, 1), kListModes)
            .StoredBy(StoreListMode),
        Grid("sgAllBlocks", {"Все доступные", "All available"}, Bind(kSelection, TCodecKind::MaskBit))
            .StoredBy(ToggleSystem).After(RefillSystemGrids),
        Grid("sgUsedBlocks", {"Выбранные", "Selected"}, Bind(kSelection, TCodecKind::MaskBit))
            .StoredBy(DropSystem).After(RefillSystemGrids),
    };
    // clang-format on
    return rows;
}

// The Russian text breaks into short lines with blank lines between its two sentences; the English
// one keeps each sentence on a single line.
BiText BlocksHelpText() {
    return {
        "Двойной щелчок в левой \r\nтаблице меняет выбор\r\n\r\nДвойной щелчок в правой \r\nтаблице отменяет "
        "выбор",
        "Double-click in the left table changes the selection\r\nDouble-click in the right table cancels the "
        "selection"};
}

} // namespace tc::form
