#include "catalogues/catalogue_context.h"

namespace tc {

TCatalogueContext TCatalogueContext::ForCaps(const TDeviceCaps& caps) {
    TCatalogueContext c;
    c.m_caps = caps;
    c.m_prots = BuildProtList(c.m_caps);
    c.m_menuItems = MenuItemsFor(c.m_caps);
    return c;
}

TCatalogueContext TCatalogueContext::For(uint16_t modelCode, uint8_t hardwareVariant) {
    return ForCaps(DeviceCapsFor(modelCode, hardwareVariant));
}

TCatalogueContext TCatalogueContext::For(uint16_t modelCode, uint8_t hardwareVariant, int protIndex) {
    TCatalogueContext c = For(modelCode, hardwareVariant);
    c.SelectProt(protIndex);
    return c;
}

const TProtBase* TCatalogueContext::CurrentProt() const {
    return m_current < 0 ? nullptr : m_prots.Items(m_current);
}

void TCatalogueContext::SelectProt(int index) {
    m_current = -1;
    m_prots.Items(index); // throws past the end
    m_current = index;
}

const TMKMenuItem* TCatalogueContext::FindMenuItemByKey(const QString& key) const {
    for (const auto& item : m_menuItems)
        if (item.Key == key) return &item;
    return nullptr;
}

const TMKMenuItem* TCatalogueContext::FindMenuItemByCode(uint16_t code) const {
    for (const auto& item : m_menuItems)
        if (item.Code == code) return &item;
    return nullptr;
}

} // namespace tc
