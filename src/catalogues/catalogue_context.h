// Everything the catalogues say about one device, as one value: capabilities, protocols and menu items.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "catalogues/device_caps.h"
#include "catalogues/menu_items.h"
#include "catalogues/prot_catalogue.h"

namespace tc {

class TCatalogueContext {
  public:
    // Capability set and model name for (model code, variant), the protocol list in its fixed order and the
    // device menu items, with texts in the language in force now; no protocol selected.
    static TCatalogueContext For(uint16_t modelCode, uint8_t hardwareVariant);
    // The same with protIndex selected (RangeError "List index out of bounds (%d)" past the end).
    static TCatalogueContext For(uint16_t modelCode, uint8_t hardwareVariant, int protIndex);
    TCatalogueContext(TCatalogueContext&&) noexcept;
    TCatalogueContext& operator=(TCatalogueContext&&) noexcept;

    const TDeviceCaps& Caps() const;
    const TProtList& Prots() const;       // TProtList as in catalogues/prot_catalogue.h
    const TProtBase* CurrentProt() const; // nullptr when none selected
    int CurrentProtIndex() const;         // -1 when none
    void SelectProt(int index);           // RangeError past the end; the list itself is unchanged
    const std::vector<TMKMenuItem>& MenuItems() const;
    const TMKMenuItem* FindMenuItemByKey(const QString& key) const;
    const TMKMenuItem* FindMenuItemByCode(uint16_t code) const;

  private:
    TCatalogueContext() = default;

    TDeviceCaps m_caps;
    TProtList m_prots;
    int m_current = -1;
    std::vector<TMKMenuItem> m_menuItems;
};

} // namespace tc
