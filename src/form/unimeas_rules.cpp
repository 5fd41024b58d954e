/*
 * Gives the universal input's switch condition and stores a calibration reading only when it
 * differs from the other point's reading.
 */
#include "form/unimeas_rules.h"

#include "common/bytes.h"
#include "form/settings_form.h"

namespace tc::form {

bool UniversalInputSwitch(const TFormContext& c) {
    return c.Caps().HasUniversalInput;
}

void StoreCalibrationReading(TSettingsForm& form, TControl& c, const TValue& v) {
    const TField& f = c.row->binding.field;
    // The two readings are at bytes 52 and 54 of block 4; each field is compared with the other
    // one.
    const int other = f.byte == 52 ? 54 : 52;
    if (v.ToInt() == le::i16(form.Blocks()[4], other))
        throw Error(
            BiText("Значения АЦП Мин и Макс должны различаться.", "Min and Max ADC Values should differ.")
                .text(form.English()));
    Encode(c.row->binding, form.Blocks(), v);
}

} // namespace tc::form
