/*
 * Prepares the model blocks for one dialog or CLI edit and undoes that edit unless it is
 * confirmed. The constructor loads blocks, builds the catalogues and takes a snapshot. Confirm
 * stores the blocks. The destructor copies the snapshot back when Confirm did not finish.
 */
#include "model/edit_session.h"

#include "model/settings_model.h"

namespace tc {

namespace {
constexpr int kSettingsLoad[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
constexpr int kSettingsKept[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kJournalsLoad[] = {6, 0, 13};
constexpr int kJournalsKept[] = {0, 6, 12};
constexpr int kJournalsStore[] = {6, 0, 12};
} // namespace

TEditSession::TEditSession(TMK& model, TEditKind kind) : m_model(model), m_kind(kind) {
    const bool settings = kind == TEditKind::Settings;
    for (int k : settings ? std::span<const int>(kSettingsLoad) : std::span<const int>(kJournalsLoad))
        model.LoadBlock(k);
    // Checks the variant and protocol index with the model's own texts before anything is built.
    model.RebuildProtCatalogue();
    m_context.emplace(TCatalogueContext::For(model.ModelCode, uint8_t(model.Header.HardwareVariant),
                                             int(model.ProtocolIndex())));
    if (settings) model.BuildMeasuredParameters();
    // The snapshot is taken last, so a throw anywhere above leaves it empty; it copies the blocks
    // as just loaded, and that state is what the destructor puts back.
    for (int k : settings ? std::span<const int>(kSettingsKept) : std::span<const int>(kJournalsKept))
        m_snapshot.emplace_back(k, model.Blocks[k]);
}

TEditSession::~TEditSession() {
    if (m_confirmed) return;
    for (auto& [k, bytes] : m_snapshot)
        m_model.Blocks[k] = bytes;
}

TMK& TEditSession::Model() {
    return m_model;
}

TCatalogueContext& TEditSession::Context() {
    return *m_context;
}

void TEditSession::Confirm() {
    if (m_kind == TEditKind::Settings) {
        for (int k : kSettingsLoad)
            m_model.StoreBlock(k);
    } else {
        for (int k : kJournalsStore)
            m_model.StoreBlock(k);
    }
    // This flag is set only after every store has returned, so a store that throws leaves the
    // session unconfirmed and the destructor still restores the snapshot.
    m_confirmed = true;
}

bool TEditSession::Confirmed() const {
    return m_confirmed;
}

} // namespace tc
