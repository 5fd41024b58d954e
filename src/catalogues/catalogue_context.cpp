#include "catalogues/catalogue_context.h"

#include <memory>

namespace tc {

TCatalogueContext::TCatalogueContext(TCatalogueContext&&) noexcept = default;
TCatalogueContext& TCatalogueContext::operator=(TCatalogueContext&&) noexcept = default;

TCatalogueContext TCatalogueContext::For(uint16_t modelCode, uint8_t hardwareVariant) {
    // Built through the program-wide catalogues, then copied: the value stays valid whatever rebuilds them.
    FillDeviceCaps(modelCode, hardwareVariant);
    BuildProtList();
    TCatalogueContext c;
    c.m_caps = DeviceCaps;
    for (int i = 0; i < ProtCatalogue.Count(); ++i)
        c.m_prots.Add(std::make_unique<TProtBase>(*ProtCatalogue.Items(i)));
    c.m_menuItems = MenuItemsFor(c.m_caps);
    return c;
}

TCatalogueContext TCatalogueContext::For(uint16_t modelCode, uint8_t hardwareVariant, int protIndex) {
    TCatalogueContext c = For(modelCode, hardwareVariant);
    c.SelectProt(protIndex);
    tc::CurrentProt = ProtCatalogue.Items(protIndex);
    return c;
}

const TDeviceCaps& TCatalogueContext::Caps() const {
    return m_caps;
}

const TProtList& TCatalogueContext::Prots() const {
    return m_prots;
}

const TProtBase* TCatalogueContext::CurrentProt() const {
    return m_current < 0 ? nullptr : m_prots.Items(m_current);
}

int TCatalogueContext::CurrentProtIndex() const {
    return m_current;
}

void TCatalogueContext::SelectProt(int index) {
    m_prots.Items(index); // throws past the end
    m_current = index;
}

const std::vector<TMKMenuItem>& TCatalogueContext::MenuItems() const {
    return m_menuItems;
}

const TMKMenuItem* TCatalogueContext::FindMenuItemByKey(const QString& key) const {
    for (const TMKMenuItem& item : m_menuItems)
        if (item.Key == key) return &item;
    return nullptr;
}

const TMKMenuItem* TCatalogueContext::FindMenuItemByCode(uint16_t code) const {
    for (const TMKMenuItem& item : m_menuItems)
        if (item.Code == code) return &item;
    return nullptr;
}

} // namespace tc
