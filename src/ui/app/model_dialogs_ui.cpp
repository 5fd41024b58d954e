/*
 * Forwards each model dialog request to the matching free function with the stored parent widget,
 * so the dialog opens over it. ShowError alone ignores the parent and calls tc::ShowError.
 */
#include "ui/app/model_dialogs_ui.h"

#include "ui/common/message_boxes_ui.h"
#include "ui/editor/set_params_dlg.h"
#include "ui/journals/view_journals_dlg.h"
#include "ui/oscilloscope/view_osc_dlg.h"

namespace tc {

bool TModelDialogsUi::RunEditor(TEditSession& session) {
    return RunSetParamsDlg(session, m_parent);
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
