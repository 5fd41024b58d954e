// The dialogs the settings model runs: editor, journals viewer, oscilloscope viewer, messages.
#pragma once

#include "model/settings_model.h"

class QWidget;

namespace tc {

class TModelDialogsUi : public IModelDialogs {
  public:
    explicit TModelDialogsUi(QWidget* parent) : m_parent(parent) {}
    bool RunEditor(TEditSession& session) override;
    bool RunJournals(TMK& model) override;
    void RunOscilloscope(TMK& model) override;
    void ShowError(const QString& text) override;

  private:
    QWidget* m_parent;
};

} // namespace tc
