// The universal input page: when its controls show, and the rule that keeps the two calibration readings
// apart.
#pragma once

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;
struct TFormContext;

bool UniversalInputSwitch(const TFormContext& c);

// A reading equal to the other point's is refused with a message; the field keeps its value.
void StoreCalibrationReading(TSettingsForm& form, TControl& c, const TValue& v);

} // namespace tc::form
