/*
 * Each dialog call is counted first, then passed to the test's function. An unset editor or
 * journals function answers false, and every error is stored before onError sees it.
 */
#include "support/fake_model_dialogs.h"

#include "model/edit_session.h"

namespace tc::test {

bool TFakeModelDialogs::RunEditor(TEditSession& session) {
    ++editorRuns;
    return editor && editor(session.Model());
}

bool TFakeModelDialogs::RunJournals(TMK& model) {
    ++journalRuns;
    return journals && journals(model);
}

void TFakeModelDialogs::RunOscilloscope(TMK& model) {
    ++oscRuns;
    if (oscilloscope) oscilloscope(model);
}

void TFakeModelDialogs::ShowError(const QString& text) {
    errors << text;
    if (onError) onError(text);
}

} // namespace tc::test
