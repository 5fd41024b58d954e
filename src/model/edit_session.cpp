#include "model/edit_session.h"

namespace tc {

namespace {

struct TKindBlocks {
    std::vector<int> load;     // in this order
    std::vector<int> snapshot; // restored when leaving without confirming
    std::vector<int> store;    // in this order on confirm
};

const TKindBlocks& BlocksOf(TEditKind kind) {
    static const TKindBlocks settings = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13},
                                         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}};
    // Block 12 is not reloaded: the viewer works on the set of the last whole load, and a cancelled viewer
    // must leave all three as they were, since the next whole-set store would carry them to the device.
    static const TKindBlocks journals = {{6, 0, 13}, {0, 6, 12}, {6, 0, 12}};
    return kind == TEditKind::Settings ? settings : journals;
}

} // namespace

TEditSession::TEditSession(TMK& model, TEditKind kind) : m_model(model), m_kind(kind) {
    const TKindBlocks& blocks = BlocksOf(kind);
    for (int k : blocks.load)
        m_model.LoadBlock(k);
    // Catalogues for these settings, not for whatever was built last.
    m_model.RebuildProtCatalogue();
    if (kind == TEditKind::Settings) m_model.BuildMeasuredParameters();
    for (int k : blocks.snapshot)
        m_snapshot.push_back({k, m_model.Blocks[k]});
}

TEditSession::~TEditSession() {
    if (m_confirmed) return;
    for (const TSaved& s : m_snapshot)
        m_model.Blocks[s.block] = s.bytes;
}

void TEditSession::Confirm() {
    // Once confirmed the edits are the user's: a failed store must not undo them.
    m_confirmed = true;
    for (int k : BlocksOf(m_kind).store)
        m_model.StoreBlock(k);
}

} // namespace tc
