// Hand-written parts of the limits page: captions that follow the protocol entry and the coupled trim limits.
#pragma once

#include <QString>

#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;
struct TControl;

QString CoolantCaption(const TFormContext& c);
QString RetarderCaption(const TFormContext& c);

// The high trim limit stays above the low one: each commit moves the other's bound and pulls its shown
// value inside; the stored value follows only when that control commits.
void TrimLowChosen(TSettingsForm& form, TControl& c);
void TrimHighChosen(TSettingsForm& form, TControl& c);
// On load the high limit's minimum follows the low limit.
void CoupleTrimOnLoad(TSettingsForm& form);

} // namespace tc::form
