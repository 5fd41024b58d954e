// The measured-parameter names that depend on the device: the temperature parameter, the mileage forecast
// and the trim angle, renamed in the session's registry when the editor opens.
#pragma once

namespace tc::form {

class TSettingsForm;

void AdaptParameterNames(TSettingsForm& form);

} // namespace tc::form
