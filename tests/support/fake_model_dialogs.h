// The model's dialogs answered by the test: runs counted, errors kept, each dialog a function the test sets.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "model/settings_model.h"

namespace tc::test {

// Usage:
//   TFakeModelDialogs dialogs;
//   dialogs.editor = [](TMK& m) { m.Blocks[1][0] = 7; return true; }; // confirmed
//   model.SetDialogs(&dialogs);
// An editor or journals viewer left unset ends cancelled; an unset oscilloscope viewer does nothing.
class TFakeModelDialogs : public IModelDialogs {
  public:
    std::function<bool(TMK&)> editor;
    std::function<bool(TMK&)> journals;
    std::function<void(TMK&)> oscilloscope;
    // Called with every error besides keeping it, e.g. to show it as the program would.
    std::function<void(const QString&)> onError;

    int editorRuns = 0;
    int journalRuns = 0;
    int oscRuns = 0;
    QStringList errors;

    bool RunEditor(TEditSession& session) override;
    bool RunJournals(TMK& model) override;
    void RunOscilloscope(TMK& model) override;
    void ShowError(const QString& text) override;
};

} // namespace tc::test
