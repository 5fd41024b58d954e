// The settings editor on the command line: a settings file opened in the form and its state as JSON.
#pragma once

#include <QString>

#include "form/settings_form.h"

namespace tc::cli {

// {"pages": {...}, "controls": {...}} with one page or control per line.
QString FormJson(const form::TSettingsForm& form);

// A control's value as the "controls" object gives it.
QString ControlValueJson(const form::TControl& c);
void AppendControlValueJson(QString& out, const form::TControl& c);

} // namespace tc::cli
