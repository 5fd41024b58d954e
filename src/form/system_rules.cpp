/*
 * Runs the additional-systems page over block 4. BuildBlocksPage puts the filtered catalogue into
 * the catalogue grid and reads the two mode groups from byte 20. Refill then derives the tick
 * column and the selection grid from the selection bits. StoreShowMode rewrites many bits at once.
 * ToggleSystem and DropSystem change one bit, and RefillSystemGrids is what brings the grids up to
 * date after them.
 */
#include "form/system_rules.h"

#include <algorithm>

#include "common/bytes.h"
#include "form/form_grid.h"
#include "form/settings_form.h"
#include "form/system_catalogue.h"

namespace tc::form {

namespace {

// A form with no active page counts as not active.
bool PageActive(const TSettingsForm& form) {
    return form.ActivePage() && qstrcmp(form.ActivePage()->name, "tsBlocks") == 0;
}

// True when the system's bit is set in block 4.
bool Selected(const TBlocks& blocks, int id) {
    const TSelectionBit bit = SelectionBit(id);
    return le::u8(blocks[4], bit.byte) & bit.mask;
}

// Read-modify-write, so the other seven bits of the byte are kept.
void Select(TBlocks& blocks, int id, bool on) {
    const TSelectionBit bit = SelectionBit(id);
    const uint8_t v = le::u8(blocks[4], bit.byte);
    le::setU8(blocks[4], bit.byte, on ? v | bit.mask : v & ~bit.mask);
}

// Reads keys and names from the catalogue grid, so that grid must already be filled by
// BuildBlocksPage.
void Refill(TSettingsForm& form) {
    TControl& all = form.Control("sgAllBlocks");
    const qsizetype rows = all.state.keys.size();
    // Sized once: the page is refilled at every opening and after every click.
    QVariantList ticks;
    QList<int> usedKeys;
    QStringList usedNames;
    QVariantList usedCells;
    ticks.reserve(rows);
    usedKeys.reserve(rows);
    usedNames.reserve(rows);
    usedCells.reserve(rows);
    // The selection grid lists the ticked systems in catalogue order, with the id as its cell.
    for (qsizetype i = 0; i < rows; ++i) {
        const int id = all.state.keys[i];
        const bool on = Selected(form.Blocks(), id);
        ticks << on;
        if (!on) continue;
        usedKeys << id;
        usedNames << all.state.items[i];
        usedCells << id;
    }
    FillGrid(all, all.state.keys, all.state.items, ticks);
    FillGrid(form.Control("sgUsedBlocks"), usedKeys, usedNames, usedCells);
}

} // namespace

void BuildBlocksPage(TSettingsForm& form) {
    const TFormContext& ctx = form.Context();
    const std::vector<TSystemRow> systems = SystemCatalogue(ctx.Caps(), ctx.Prot());
    QList<int> keys;
    QStringList names;
    keys.reserve(qsizetype(systems.size()));
    names.reserve(qsizetype(systems.size()));
    for (const TSystemRow& r : systems) {
        keys << r.id;
        names << r.name;
    }
    // Filled without ticks; Refill adds them from the selection bits.
    FillGrid(form.Control("sgAllBlocks"), keys, names, {});
    const uint8_t mode = ctx.Byte(4, kBlocksModeByte);
    TControl& show = form.Control("rgBlocksShow");
    // Bits 0-1 of the mode byte, capped at the last item: stored 3 with three items shows index 2.
    show.state.value = TValue::Index(std::min<int>(mode & 3, int(show.state.items.size()) - 1));
    // Bit 7 alone, so 0 or 1.
    form.Control("rgBlocksShowList").state.value = TValue::Index(mode >> 7);
    Refill(form);
}

void StoreShowMode(TSettingsForm& form, TControl&, const TValue& v) {
    // Setting the group while the page loads or is being built is no click of the user's.
    if (!PageActive(form)) return;
    const long long mode = v.ToInt();
    // Mode 2 changes no selection; only the mode is stored.
    if (mode < 0 || mode > 2) ThrowRangeCheck();
    const TProtBase* prot = form.Context().Prot();
    for (const int id : form.Control("sgAllBlocks").state.keys) {
        // Mode 0 ticks every offered system. Mode 1 ticks exactly the protocol entry's systems and
        // clears the rest, or clears all when no entry is chosen.
        if (mode == 0) Select(form.Blocks(), id, true);
        if (mode == 1) Select(form.Blocks(), id, prot && prot->SystemIds.contains(uint8_t(id)));
    }
    QByteArray& b = form.Blocks()[4];
    // Bit 7 is kept, and the low bits are replaced by the mode, which clears bits 2-6.
    le::setU8(b, kBlocksModeByte, uint8_t((le::u8(b, kBlocksModeByte) & 0x80) | mode));
    Refill(form);
}

void StoreListMode(TSettingsForm& form, TControl&, const TValue& v) {
    const long long list = v.ToInt();
    if (list < 0 || list > 1) ThrowRangeCheck();
    QByteArray& b = form.Blocks()[4];
    // List 1 on a byte of 0x02 gives 0x82.
    le::setU8(b, kBlocksModeByte, uint8_t(list * 128 | (le::u8(b, kBlocksModeByte) & 3)));
}

void ToggleSystem(TSettingsForm& form, TControl& c, const TValue& row) {
    // The row index picks the system id from the grid's keys; at() checks the range.
    const int id = c.state.keys.at(row.ToInt());
    Select(form.Blocks(), id, !Selected(form.Blocks(), id));
}

void DropSystem(TSettingsForm& form, TControl& c, const TValue& row) {
    // Only clears the bit; RefillSystemGrids updates the grids afterwards.
    Select(form.Blocks(), c.state.keys.at(row.ToInt()), false);
}

void RefillSystemGrids(TSettingsForm& form, TControl&) {
    Refill(form);
}

} // namespace tc::form
