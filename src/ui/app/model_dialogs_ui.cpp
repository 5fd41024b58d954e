#include "ui/app/model_dialogs_ui.h"

#include "common/language.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/journals/view_journals_dlg.h"
#include "ui/oscilloscope/view_osc_dlg.h"

namespace tc {

bool TModelDialogsUi::RunEditor(TMK&) {
    tc::ShowError(tr2("Редактор настроек в этой сборке программы отсутствует.",
                      "The settings editor is not part of this build of the program."));
    return false;
}

bool TModelDialogsUi::RunJournals(TMK& model) {
    return RunViewJournalsDlg(model, m_parent);
}

void TModelDialogsUi::RunOscilloscope(TMK& model) {
    RunViewOscDlg(model, m_parent);
}

void TModelDialogsUi::ShowError(const QString& text) {
    tc::ShowError(text);
}

} // namespace tc
