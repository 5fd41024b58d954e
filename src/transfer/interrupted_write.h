// A write that stopped after the device began to receive blocks, and how the user is told so.
#pragma once

#include <QString>

#include "common/errors.h"

namespace tc {

// The device may now hold some new blocks and some old ones; the backup taken before the write
// holds everything it had, and writing it back puts the device where it was.
class TInterruptedWrite : public Error {
  public:
    TInterruptedWrite(const QString& reason, const QString& backupFile, bool cancelled);
    // What stopped the write: a link error's text, or the cancel message.
    const QString& Reason() const { return m_reason; }
    const QString& BackupFile() const { return m_backupFile; }
    bool Cancelled() const { return m_cancelled; }

  private:
    QString m_reason;
    QString m_backupFile;
    bool m_cancelled;
};

namespace transfer_text {
// The reason, then what it means for the device, then the backup's path on a line of its own
// (a path must not be broken in the middle).
QString Interrupted(const QString& reason, const QString& backupFile);
// What the window adds: the button that writes the backup back.
QString RestoreHint();
QString RestoreButton();
// What the command line adds: the command that writes the backup back.
QString RestoreCommand(const QString& command);
} // namespace transfer_text

} // namespace tc
