/*
 * Moves data between the settings model and the journal and oscilloscope viewers: block copies
 * out, size-limited writes back, the fault-code context and the decoded trace.
 */
#include "journals/journal_source.h"

#include "model/settings_model.h"

namespace tc {

JournalBlocks JournalBlocksOf(const TMK& model) {
    return {model.Blocks[0], model.Blocks[6], model.Blocks[12]};
}

void PutJournalBlocks(TMK& model, const JournalBlocks& blocks) {
    // left() drops bytes past the model block's size, and replace() overwrites only its start. A
    // shorter viewer block therefore leaves the model block's tail as it was.
    auto put = [&](int k, const QByteArray& b) { model.Blocks[k].replace(0, b.size(), b); };
    put(0, blocks.block0.left(model.Blocks[0].size()));
    put(6, blocks.block6.left(model.Blocks[6].size()));
    put(12, blocks.block12.left(model.Blocks[12].size()));
}

FaultCodeContext CurrentFaultCodeContext(const TMK& model) {
    FaultCodeContext context;
    const TProtBase* entry = model.Catalogues().CurrentProt();
    context.format = entry ? entry->FaultCodeFormat : 1000;
    context.options = OptionSelections(model.Blocks[10]);
    return context;
}

OscTrace OscTraceOf(const TMK& model) {
    return DecodeOscRecords(model.OscRecords[0], model.OscRecords[1]);
}

} // namespace tc
