// Page "Горячие меню" (tsHotMenu): the four hot-menu lists as grids of menu-item codes.
#include "form/hot_menus.h"
#include "form/page_tables.h"
#include "form/settings_form.h"

namespace tc::form {

namespace {
// Builds the four hot-menu grids, which differ only in their start address, and hides the
// taximeter and parking lists according to the device's capabilities.
bool TaximeterList(const TFormContext& c) {
    return c.Caps().HasTaximeter;
}
bool ParkingList(const TFormContext& c) {
    return !c.Caps().NoParking;
}
// Each list starts 20 bytes after the one before. List 0 binds the 16-bit value at (9, 124), list
// 2 the one at (9, 164) and list 3 the one at (9, 184).
TRow HotMenu(const char* name, const BiText& caption, int list) {
    return CodeGrid(name, caption, Int(U16(9, 124 + 20 * list)))
        .LoadedBy(HotMenuLoad)
        .StoredBy(StoreHotMenu)
        .After(HotMenuCaptionsFollow);
}
} // namespace

std::span<const TRow> HotMenuPageRows() {
    static const TRow rows[] = {
        HotMenu("sghmParams", {"Параметры", "Parameters"}, 0),
        HotMenu("sghmAver", {"Средние", "Average"}, 1),
        HotMenu("sghmTax", {"Таксометр", "Taximeter"}, 2).Shown(TaximeterList),
        HotMenu("sghmPark", {"Парктроник", "Parktronic"}, 3).Shown(ParkingList),
    };
    return rows;
}

} // namespace tc::form
