// The display pages on the command line: layouts, info panel and colour schemes as one JSON object.
#pragma once

#include <QString>

#include "form/settings_form.h"

namespace tc::cli {

// {"x4": [[...], ...], ..., "infoPanel": [...], "day": {"palette": [[r, g, b], ...], "roles": {...}},
// "night": {...}}
QString DisplayJson(const form::TSettingsForm& form);

} // namespace tc::cli
