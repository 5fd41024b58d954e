// A dialog's (or the command line's) work on the model blocks: load, catalogue context, snapshot, confirm.
#pragma once

#include <QByteArray>
#include <optional>
#include <span>
#include <vector>

#include "catalogues/catalogue_context.h"

namespace tc {

class TMK;

enum class TEditKind { Settings, Journals };

class TEditSession {
  public:
    // Settings: loads blocks 0..10 and 13, checks HardwareVariant and ProtocolIndex (< 256, RangeError with
    // the model's existing texts), builds the catalogue context for the model's code, variant and protocol
    // index, the measured-parameter registry and the menu items, and snapshots blocks 0..10.
    // Journals: the journals viewer's set (blocks 6, 0, 13 loaded; 0, 6, 12 snapshot/stored).
    TEditSession(TMK& model, TEditKind kind);
    ~TEditSession(); // restores the snapshot unless Confirm() ran
    TEditSession(const TEditSession&) = delete;
    TEditSession& operator=(const TEditSession&) = delete;

    TMK& Model();
    TCatalogueContext& Context(); // valid for the session's life
    void Confirm();               // Settings: stores blocks 0..10 and 13; Journals: 6, 0, 12
    bool Confirmed() const;

  private:
    TMK& m_model;
    TEditKind m_kind;
    std::optional<TCatalogueContext> m_context;
    std::vector<std::pair<int, QByteArray>> m_snapshot;
    bool m_confirmed = false;
};

} // namespace tc
