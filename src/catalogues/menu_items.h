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

// The items a device with this capability set offers, in catalogue order, in the current language.
std::vector<TMKMenuItem> MenuItemsFor(const TDeviceCaps& caps);

} // namespace tc
