/*
 * Checks a finished write by reading back only the memory pages that hold the sent blocks and
 * comparing them byte by byte, and tells a write whose check failed. PagesHolding turns the blocks
 * into a sorted page list without repeats; BlocksDiffering reads those pages over the link, with a
 * cancel check installed only while it runs, and returns the indices of the blocks that differ.
 * TWriteNotVerified carries its message from transfer_text::NotVerified.
 */
#include "transfer/write_check.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>

#include "common/rounding.h"
#include "link/device_protocol.h"
#include "link/wire_commands.h"
#include "model/block_names.h"
#include "transfer/transfer.h"

namespace tc {

QList<int> PagesHolding(const QList<TSentBlock>& blocks) {
    QList<int> pages;
    for (const TSentBlock& b : blocks) {
        if (b.data.isEmpty()) continue;
        // Last page touched, from the block's last byte: with PageSize 32, address 30 and 5 bytes
        // end at byte 34, so pages 0 and 1. Empty blocks are skipped above because their last byte
        // would lie before their start.
        const int last = (b.address + int(b.data.size()) - 1) / PageSize;
        for (int page = b.address / PageSize; page <= last; ++page)
            pages.append(page);
    }
    // Blocks that share a page give it more than once; sorting and dropping repeats reads each
    // page only once.
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

QList<int> BlocksDiffering(TKS_RS& link, ITransferProgress& progress, uint8_t deviceAddress,
                           const QList<TSentBlock>& blocks) {
    progress.SetText(transfer_text::Verifying.text());
    progress.SetPosition(0);
    progress.SetBarVisible(true);
    progress.ProcessEvents();
    // The lambda holds progress by reference, so the guard below removes it on every exit, a throw
    // included.
    link.SetCancelCheck([&progress] { return progress.CancelRequested(); });
    struct TClearCancel {
        TKS_RS& link;
        ~TClearCancel() { link.SetCancelCheck({}); }
    } clearCancel{link};

    // Page n read back lands at 32 n of a copy of the memory; only the pages read are compared.
    const QList<int> pages = PagesHolding(blocks);
    QByteArray memory;
    QElapsedTimer repaint;
    repaint.start();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        link.BeginCommand(deviceAddress, CmdReadPage);
        link.PutWord(uint16_t(pages[i]));
        link.Transact();
        // The copy grows to the highest page read so far; every compared byte lies inside a page
        // that was read, so the zero-filled gaps are never looked at.
        const qsizetype at = qsizetype(pages[i]) * PageSize;
        if (memory.size() < at + PageSize) memory.resize(at + PageSize);
        for (int k = 0; k < PageSize; ++k)
            memory[at + k] = char(link.GetByte());
        // With 3 pages the bar goes 33, 67, 100.
        progress.SetPosition(int(RoundHalfEven(100.0 * double(i + 1) / double(pages.size()))));
        // The replies may come without a pause; the window still repaints and sees a cancel.
        if (repaint.elapsed() >= 20) {
            progress.ProcessEvents();
            repaint.restart();
        }
        // Checked after each page; the throw leaves the partial result unused.
        if (progress.CancelRequested()) throw TLinkCancelled();
    }
    QList<int> differing;
    for (const TSentBlock& b : blocks)
        if (!b.data.isEmpty() && memory.mid(b.address, b.data.size()) != b.data) differing.append(b.index);
    return differing;
}

TWriteNotVerified::TWriteNotVerified(const QList<int>& badBlocks, const QString& reason,
                                     const QString& backupFile, bool cancelled)
    : Error(transfer_text::NotVerified(badBlocks, reason, backupFile)), m_badBlocks(badBlocks),
      m_reason(reason), m_backupFile(backupFile), m_cancelled(cancelled) {}

QString transfer_text::NotVerified(const QList<int>& badBlocks, const QString& reason,
                                   const QString& backupFile) {
    QString what;
    // No differing blocks means the read-back stopped, so the reason is told instead of block
    // names.
    if (badBlocks.isEmpty()) {
        what = reason + '\n' +
               BiText("Настройки записаны, но проверить запись не удалось.",
                      "The settings were sent, but the write could not be verified.")
                   .text();
    } else {
        QStringList names;
        for (int k : badBlocks)
            names << BlockName(k);
        what = BiText("Запись не прошла проверку: МК хранит не то, что было записано, в блоках:",
                      "The write failed verification: the device does not hold what was sent in:")
                   .text() +
               '\n' + names.join(QStringLiteral(",\n")) + '.';
    }
    return what + '\n' + PreviousSaved.text() + '\n' + QDir::toNativeSeparators(backupFile);
}

} // namespace tc
