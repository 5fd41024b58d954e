/*
 * Connects the model's commands to dialogs. The editor command only reports that the editor is
 * absent. The journals dialog works on copies of three model blocks and writes them back only when
 * accepted. The oscilloscope dialog only shows the decoded records and changes nothing.
 */
#include "app/model_dialogs_ui.h"

#include "app/message_boxes_ui.h"
#include "catalogues/prot_catalogue.h"
#include "common/language.h"
#include "journals/fault_codes.h"
#include "journals/view_journals_dlg.h"
#include "oscilloscope/osc_trace.h"
#include "oscilloscope/view_osc_dlg.h"

namespace tc {

bool TModelDialogsUi::RunEditor(TMK&) {
    tc::ShowError(tr2("Редактор настроек в этой сборке программы отсутствует.",
                      "The settings editor is not part of this build of the program."));
    return false;
}

bool TModelDialogsUi::RunJournals(TMK& model) {
    FaultCodeContext faults;
    // With no current protocol the fault code format falls back to 0.
    faults.format = CurrentProt ? CurrentProt->FaultCodeFormat : 0;
    faults.options = OptionSelections(model.Blocks[10]);
    TMK_ViewJournalsDlg dlg({model.Blocks[0], model.Blocks[6], model.Blocks[12]}, faults, m_parent);
    // A rejected dialog leaves the model untouched and returns false, so the caller has nothing to
    // save.
    if (dlg.exec() != QDialog::Accepted) return false;
    // The model blocks keep their sizes; the dialog works on copies of them.
    const JournalBlocks& b = dlg.blocks();
    model.Blocks[0] = b.block0;
    model.Blocks[6] = b.block6;
    model.Blocks[12] = b.block12;
    return true;
}

void TModelDialogsUi::RunOscilloscope(TMK& model) {
    TMK_ViewOscDlg dlg(DecodeOscRecords(model.OscRecords[0], model.OscRecords[1]), m_parent);
    dlg.exec();
}

void TModelDialogsUi::ShowError(const QString& text) {
    tc::ShowError(text);
}

} // namespace tc
