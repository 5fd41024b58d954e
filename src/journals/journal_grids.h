// Fills the journal, statistics and fault grids exactly as the journals viewer shows them.
#pragma once

#include <QByteArray>
#include <array>

#include "common/number_text.h"
#include "journals/fault_codes.h"
#include "journals/journal_records.h"
#include "journals/text_grid.h"

namespace tc {

// 22 rows × 9 columns, row 0 and column 0 fixed; record i in row i + 1.
TextGrid JournalGrid(const QByteArray& block6, Journal journal, const TextStyle& style);

// 6 rows × 2 columns: label and value. The general group adds the initial mileage to its distance.
TextGrid StatisticsGrid(const QByteArray& block0, int group, const TextStyle& style);

// 8 rows × 3 columns, row 0 and column 0 fixed; fault record n in row n + 1.
TextGrid FaultGrid(const QByteArray& block12, const FaultCodeContext& context, const TextStyle& style);

// The freeze frame of the fault grid's row (1 ... 7): the trouble code, then one row per supported
// parameter. No rows when the record has no freeze frame.
TextGrid FreezeFrameGrid(const QByteArray& block12, int faultRow, const TextStyle& style);

// Every grid of the viewer at once, the freeze frame for each fault row: what the CLI prints.
struct JournalGrids {
    TextGrid trip, tank;
    std::array<TextGrid, kStatGroups> statistics;
    TextGrid faults;
    std::array<TextGrid, kFaultRecords> freezeFrames; // for fault rows 1 ... 7
};
JournalGrids BuildJournalGrids(const JournalBlocks& blocks, const FaultCodeContext& context,
                               const TextStyle& style);

} // namespace tc
