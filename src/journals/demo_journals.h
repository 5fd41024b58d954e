// Plausible journals, statistics, faults and an oscilloscope trace for demonstrations and tests.
#pragma once

#include <QByteArray>

namespace tc {

// Model-block sized arrays (block 0: 168, block 6: 860, block 12: 664 bytes at least). Prices, the
// initial mileage and every byte outside the journals, counters and fault records are kept.
void FillDemoJournalBlocks(QByteArray& block0, QByteArray& block6, QByteArray& block12);

// Records of 520 bytes each: 1 ms/div, 1 V/div, a pulse train triggered at sample 32.
void FillDemoOscRecords(QByteArray& recordA, QByteArray& recordB);

// Both of the above, written into a settings image at the places its header gives; bytes that would
// fall outside a block's data or outside the image are left alone.
void FillDemoJournals(QByteArray& image);

} // namespace tc
