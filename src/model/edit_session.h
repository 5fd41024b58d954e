// A dialog's (or the CLI's) work on the model blocks: prepare, then store on confirm or restore on leaving.
#pragma once

#include <QByteArray>
#include <vector>

#include "model/settings_model.h"

namespace tc {

enum class TEditKind { Settings, Journals };

class TEditSession {
  public:
    // Settings: loads blocks 0..10 and 13, checks HardwareVariant and ProtocolIndex (< 256, RangeError with
    // the model's texts), builds the catalogue context for the model's code, variant and protocol index,
    // the measured-parameter registry and the menu items, and snapshots blocks 0..10.
    // Journals: loads blocks 6, 0 and 13, builds the catalogue context (the fault codes follow its
    // protocol) and snapshots blocks 0, 6 and 12.
    // Nothing is snapshot when the preparation throws; the loaded blocks stay loaded.
    TEditSession(TMK& model, TEditKind kind);
    // Restores the snapshot unless Confirm() ran, also when leaving by an exception.
    ~TEditSession();
    TEditSession(const TEditSession&) = delete;
    TEditSession& operator=(const TEditSession&) = delete;

    TMK& Model() { return m_model; }
    const TMK& Model() const { return m_model; }
    // The model's catalogue context, built for these settings; valid for the session's life.
    TCatalogueContext& Context() { return m_model.Catalogues(); }
    // Settings: stores blocks 0..10 and 13; Journals: 6, 0 and 12.
    void Confirm();
    bool Confirmed() const { return m_confirmed; }

  private:
    struct TSaved {
        int block;
        QByteArray bytes;
    };

    TMK& m_model;
    TEditKind m_kind;
    std::vector<TSaved> m_snapshot;
    bool m_confirmed = false;
};

} // namespace tc
