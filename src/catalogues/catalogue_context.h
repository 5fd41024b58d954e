// Everything the catalogues say about one device, as one value the callers hold and pass.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "catalogues/device_caps.h"
#include "catalogues/menu_items.h"
#include "catalogues/prot_catalogue.h"

namespace tc {

class TCatalogueContext {
  public:
    // No device: an empty capability set, no protocols, no menu items.
    TCatalogueContext() = default;
    // Capability set and model name for (model code, variant), the protocol list in its fixed order and the
    // device menu items, with texts in the language in force now; no protocol selected. The lists are built
    // once per (model code, variant, language) among the last few asked for and shared read-only.
    static TCatalogueContext For(uint16_t modelCode, uint8_t hardwareVariant);
    // The same with protIndex selected (RangeError "List index out of bounds (%d)" past the end).
    static TCatalogueContext For(uint16_t modelCode, uint8_t hardwareVariant, int protIndex);
    // The lists a capability set made by hand offers (tests, tools); no protocol selected.
    static TCatalogueContext ForCaps(const TDeviceCaps& caps);

    TCatalogueContext(TCatalogueContext&&) noexcept = default;
    TCatalogueContext& operator=(TCatalogueContext&&) noexcept = default;

    const TDeviceCaps& Caps() const { return m_caps; }
    const TProtList& Prots() const;
    // nullptr when none is selected.
    const TProtBase* CurrentProt() const;
    // -1 when none is selected.
    int CurrentProtIndex() const { return m_current; }
    // RangeError past the end, and then none is selected; the list itself is unchanged.
    void SelectProt(int index);

    const std::vector<TMKMenuItem>& MenuItems() const;
    // First match (Key compared case-sensitively), or nullptr; valid as long as this context.
    const TMKMenuItem* FindMenuItemByKey(const QString& key) const;
    const TMKMenuItem* FindMenuItemByCode(uint16_t code) const;

    // What a context built for one capability set and language holds; never changed once built.
    struct TLists {
        TProtList prots;
        std::vector<TMKMenuItem> menuItems;
        // (code, position in menuItems), by code, first position first: the hot menus look up every row.
        std::vector<std::pair<uint16_t, size_t>> menuItemsByCode;
    };

  private:
    TDeviceCaps m_caps;
    std::shared_ptr<const TLists> m_lists; // null: no device
    int m_current = -1;
};

} // namespace tc
