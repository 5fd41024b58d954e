// Reading back what a write sent, and how a write whose result does not check out is told.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

#include "common/errors.h"
#include "common/language.h"

namespace tc {

class TKS_RS;
class ITransferProgress;

// One block as the write sent it: descriptor index, device address, data.
struct TSentBlock {
    int index = 0;
    uint16_t address = 0;
    QByteArray data;
};

// The memory pages that hold the blocks' data, each once, ascending.
QList<int> PagesHolding(const QList<TSentBlock>& blocks);

// Reads those pages back from the device and gives the indices of the blocks whose bytes there differ
// from what was sent, in the order of `blocks`. Link errors and a cancel pass to the caller.
QList<int> BlocksDiffering(TKS_RS& link, ITransferProgress& progress, uint8_t deviceAddress,
                           const QList<TSentBlock>& blocks);

// Every block was sent, but the device does not hold what was sent (BadBlocks), or reading it back
// failed (Reason). The backup taken before the write puts the device back.
class TWriteNotVerified : public Error {
  public:
    TWriteNotVerified(const QList<int>& badBlocks, const QString& reason, const QString& backupFile,
                      bool cancelled);
    const QList<int>& BadBlocks() const { return m_badBlocks; }
    // Why the read-back stopped; empty when it ran through and found differences.
    const QString& Reason() const { return m_reason; }
    const QString& BackupFile() const { return m_backupFile; }
    bool Cancelled() const { return m_cancelled; }

  private:
    QList<int> m_badBlocks;
    QString m_reason;
    QString m_backupFile;
    bool m_cancelled;
};

namespace transfer_text {
inline const BiText Verifying("Проверка записи...", "Verifying the write...");
inline const BiText Verified("Запись проверена: МК хранит то, что было записано.",
                             "The write is verified: the device holds what was sent.");
// The blocks that differ by what they hold (or the reason the check stopped), then the backup's path on a
// line of its own.
QString NotVerified(const QList<int>& badBlocks, const QString& reason, const QString& backupFile);
} // namespace transfer_text

} // namespace tc
