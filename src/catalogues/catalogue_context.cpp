#include "catalogues/catalogue_context.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "common/language.h"

namespace tc {

namespace {

std::shared_ptr<const TCatalogueContext::TLists> BuildLists(const TDeviceCaps& caps) {
    auto lists = std::make_shared<TCatalogueContext::TLists>();
    lists->prots = BuildProtList(caps);
    lists->menuItems = MenuItemsFor(caps);
    for (size_t i = 0; i < lists->menuItems.size(); ++i)
        lists->menuItemsByCode.emplace_back(lists->menuItems[i].Code, i);
    std::sort(lists->menuItemsByCode.begin(), lists->menuItemsByCode.end());
    return lists;
}

// Every model load and editor opening asks for a context, and building its protocol list is most of the
// cost; the lists follow from the capabilities alone, the same each time for one language (many codes and
// variants share them). A fleet's files, or the fuzz targets, go through dozens of models in turn; a set of
// lists takes about 150 KB, so the last 64 are kept (under 10 MB) and a run of odd files cannot make the
// cache grow without end.
class TListCache {
  public:
    using TKey = std::pair<TDeviceCaps, bool>;

    std::shared_ptr<const TCatalogueContext::TLists> Get(const TKey& key, const TDeviceCaps& caps) {
        std::lock_guard lock(m_mutex);
        auto hit =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
        if (hit != m_entries.end()) {
            std::rotate(m_entries.begin(), hit, hit + 1); // most recent first
            return m_entries.front().second;
        }
        auto lists = BuildLists(caps);
        if (m_entries.size() == Capacity) m_entries.pop_back();
        m_entries.insert(m_entries.begin(), {key, lists});
        return lists;
    }

  private:
    static constexpr size_t Capacity = 64;
    std::mutex m_mutex;
    std::vector<std::pair<TKey, std::shared_ptr<const TCatalogueContext::TLists>>> m_entries;
};

const TCatalogueContext::TLists& NoLists() {
    static const TCatalogueContext::TLists none;
    return none;
}

} // namespace

TCatalogueContext TCatalogueContext::ForCaps(const TDeviceCaps& caps) {
    TCatalogueContext c;
    c.m_caps = caps;
    c.m_lists = BuildLists(c.m_caps);
    return c;
}

TCatalogueContext TCatalogueContext::For(uint16_t modelCode, uint8_t hardwareVariant) {
    static TListCache cache;
    TCatalogueContext c;
    c.m_caps = DeviceCapsFor(modelCode, hardwareVariant);
    c.m_lists = cache.Get({c.m_caps, IsEnglish()}, c.m_caps);
    return c;
}

TCatalogueContext TCatalogueContext::For(uint16_t modelCode, uint8_t hardwareVariant, int protIndex) {
    TCatalogueContext c = For(modelCode, hardwareVariant);
    c.SelectProt(protIndex);
    return c;
}

const TProtList& TCatalogueContext::Prots() const {
    return m_lists ? m_lists->prots : NoLists().prots;
}

const std::vector<TMKMenuItem>& TCatalogueContext::MenuItems() const {
    return m_lists ? m_lists->menuItems : NoLists().menuItems;
}

const TProtBase* TCatalogueContext::CurrentProt() const {
    return m_current < 0 ? nullptr : Prots().Items(m_current);
}

void TCatalogueContext::SelectProt(int index) {
    m_current = -1;
    Prots().Items(index); // throws past the end
    m_current = index;
}

const TMKMenuItem* TCatalogueContext::FindMenuItemByKey(const QString& key) const {
    for (const auto& item : MenuItems())
        if (item.Key == key) return &item;
    return nullptr;
}

const TMKMenuItem* TCatalogueContext::FindMenuItemByCode(uint16_t code) const {
    if (!m_lists) return nullptr;
    const auto& byCode = m_lists->menuItemsByCode;
    const auto it = std::lower_bound(byCode.begin(), byCode.end(), std::pair<uint16_t, size_t>(code, 0));
    return it != byCode.end() && it->first == code ? &m_lists->menuItems[it->second] : nullptr;
}

} // namespace tc
