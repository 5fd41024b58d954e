// The service information table: protocol details for support staff, filled each time the editor opens.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace tc::form {

class TSettingsForm;
struct TFormContext;

// (caption, value) rows in table order, in the form's language.
std::vector<std::pair<QString, QString>> ServiceInfo(const TFormContext& c);

// Fills the page's grid (the dialog opens).
void FillServiceInfo(TSettingsForm& form);

} // namespace tc::form
