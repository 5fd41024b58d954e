#include "form/limit_rules.h"

#include <algorithm>

#include "common/language.h"
#include "form/settings_form.h"

namespace tc::form {

QString CoolantCaption(const TFormContext& c) {
    if (c.Code() == 222) return BiText{"Тводы, C", "Twater, C"}.text(c.english);
    if (c.Prot(&TProtBase::HasCoolantTemp)) return BiText{"ТОЖ, С", "Tcoolant, C"}.text(c.english);
    return BiText{"Тдв., С", "Teng., C"}.text(c.english);
}

QString RetarderCaption(const TFormContext& c) {
    if (c.Prot(&TProtBase::IsHybrid)) return BiText{"Т эл.двиг., С", "T el.motor, C"}.text(c.english);
    if (c.Code() == 222) return BiText{"Т двиг., С", "T eng., C"}.text(c.english);
    if (c.CodeIn({223, 224, 225})) return BiText{"Т цил., С", "T cyl., C"}.text(c.english);
    return BiText{"Т масла ретардера, С", "T ret.oil, C"}.text(c.english);
}

void TrimLowChosen(TSettingsForm& form, TControl& low) {
    if (low.state.value.IsNone()) return;
    TControl& high = form.Control("seTrimHighLimit");
    TLimits l = high.state.limits;
    l.min = low.state.value.ToNumber() + 1;
    l.max = std::max(l.max, l.min); // a spin edit's maximum follows a minimum that passes it
    form.SetLimits(high, l);
}

void TrimHighChosen(TSettingsForm& form, TControl& high) {
    if (high.state.value.IsNone()) return;
    TControl& low = form.Control("seTrimLowLimit");
    TLimits l = low.state.limits;
    l.max = high.state.value.ToNumber() - 1;
    l.min = std::min(l.min, l.max);
    form.SetLimits(low, l);
}

void CoupleTrimOnLoad(TSettingsForm& form) {
    // Only the low limit's side: the low limit stays free until the high one is committed, so that low 40
    // and high 45 still take a low limit of 50 (the high limit then shows 51).
    TrimLowChosen(form, form.Control("seTrimLowLimit"));
}

} // namespace tc::form
