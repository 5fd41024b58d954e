// What the journals and oscilloscope viewers take from the settings model, and give back to it.
#pragma once

#include "journals/fault_codes.h"
#include "journals/journal_records.h"
#include "oscilloscope/osc_trace.h"

namespace tc {

class TMK;

// Copies of model blocks 0, 6 and 12.
JournalBlocks JournalBlocksOf(const TMK& model);
// Writes the viewer's blocks back into model blocks 0, 6 and 12 (their sizes are kept).
void PutJournalBlocks(TMK& model, const JournalBlocks& blocks);

// The fault-code format of the protocol entry selected in the model's catalogue context (none: no codes)
// and the option selections of the model's block 10. Rebuild the context for the model first.
FaultCodeContext CurrentFaultCodeContext(const TMK& model);

// The model's two oscilloscope records as one trace.
OscTrace OscTraceOf(const TMK& model);

} // namespace tc
