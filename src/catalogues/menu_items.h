// Device menu functions with their 16-bit codes, for the hot menus.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace tc {

struct TDeviceCaps;

struct TMKMenuItem {
    QString Caption;
    QString Key;
    uint16_t Code = 0;
};

extern std::vector<TMKMenuItem> MenuItemCatalogue;

// Rebuilds MenuItemCatalogue from the current DeviceCaps and language.
void BuildMenuItemCatalogue();
// The items a device with this capability set offers, in catalogue order, in the current language.
std::vector<TMKMenuItem> MenuItemsFor(const TDeviceCaps& caps);
// First match (Key compared case-sensitively), or nullptr. The pointer is valid until the next rebuild.
const TMKMenuItem* FindMenuItemByKey(const QString& key);
const TMKMenuItem* FindMenuItemByCode(uint16_t code);

} // namespace tc
