// Plausible journals, statistics, faults and an oscilloscope trace for demonstrations and tests.
#pragma once

#include <QByteArray>

namespace tc {

// Arrays of at least the model block sizes of blocks 0, 6 and 12: the journals,
// the statistics counters, the prices and initial mileage they are shown with, and the fault records.
// Every other byte is kept.
void FillDemoJournalBlocks(QByteArray& block0, QByteArray& block6, QByteArray& block12);

// Records of 520 bytes each: 1 ms/div, 1 V/div, a pulse train triggered at sample 32.
void FillDemoOscRecords(QByteArray& recordA, QByteArray& recordB);

// Both of the above, written into a settings image at the places its header gives; bytes that would
// fall outside a block's data or outside the image are left alone.
void FillDemoJournals(QByteArray& image);

// The same over a whole device memory, whose first 32-byte page of each half the image leaves out.
void FillDemoJournalsInMemory(QByteArray& memory);

} // namespace tc
