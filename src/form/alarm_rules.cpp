/*
 * Decides which alarm controls the settings form shows and what their captions say, from the
 * device capabilities and model code. It also stores alarm choices into block 8 of the settings.
 * Each stored byte packs two 3-bit choices, with first in bits 0..2 and next in bits 3..5. The
 * store functions combine the value being committed with the partner group's shown choice, and use
 * the stored bits for a group that is not loaded yet.
 */
#include "form/alarm_rules.h"

#include <QByteArray>
#include <string>

#include "common/language.h"
#include "form/settings_form.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace shown {
bool Glaze(const TFormContext& c) {
    return !c.Caps().NoAirTemperature && !c.Caps().HasMarineSet;
}
bool Faults(const TFormContext& c) {
    return c.Prot(&TProtBase::HasFaults);
}
bool SideLightsAlarm(const TFormContext& c) {
    return !c.Caps().NoSideLightsAlarm;
}
bool CoolantTemp(const TFormContext& c) {
    return c.Prot(&TProtBase::HasCoolantTemp);
}
bool ParticulateFilter(const TFormContext& c) {
    return c.Caps().ProtVag;
}
bool WaterInFuel(const TFormContext& c) {
    // Model code 225 shows water in fuel whatever the protocol says.
    return c.Code() == 225 || c.Prot(&TProtBase::IsHybrid);
}
bool GearboxWearAlarm(const TFormContext& c) {
    return c.Code() == 1 || (c.Code() == 14 && c.Caps().J1939Extended);
}
bool InverterOrTrim(const TFormContext& c) {
    return c.Prot(&TProtBase::IsHybrid) || c.Caps().IsBoat;
}
bool Voice(const TFormContext& c) {
    return !c.Caps().NoVoice;
}
} // namespace shown

QString CoolantAlarmCaption(const TFormContext& c) {
    if (c.Code() == 222) return BiText{"Перегрев воды", "Water overheat"}.text(c.english);
    if (c.Prot(&TProtBase::HasCoolantTemp)) return BiText{"Перегрев ОЖ", "Coolant overheat"}.text(c.english);
    return BiText{"Перегрев двиг.", "Engine overheat"}.text(c.english);
}

QString RetarderAlarmCaption(const TFormContext& c) {
    if (c.Prot(&TProtBase::IsHybrid)) return BiText{"Перегрев эл.виг", "El.motor  overheat"}.text(c.english);
    if (c.Code() == 222) return BiText{"Перегрев двиг.", "Engine overheat"}.text(c.english);
    if (c.CodeIn({223, 224, 225})) return BiText{"Перегрев цил.", "Cylinder  overheat"}.text(c.english);
    return BiText{"Перегрев ретардера", "Retarder  overheat"}.text(c.english);
}

QString WaterAlarmCaption(const TFormContext& c) {
    if (c.Prot(&TProtBase::IsHybrid)) return BiText{"Помпа ДВС", "Engine pump"}.text(c.english);
    return BiText{"Вода в топливе", "Water in fuel"}.text(c.english);
}

QString InverterAlarmCaption(const TFormContext& c) {
    if (c.Caps().IsBoat) return BiText{"Трим", "Trim"}.text(c.english);
    return BiText{"Перегрев инвертора", "Inv.overheat"}.text(c.english);
}

QStringList SoundOffItems(const TFormContext& c) {
    QStringList items;
    for (const BiText& t : {BiText{"Да", "Yes"}, BiText{"Нет", "No"}, BiText{"Замок", "Lock"}})
        items << t.text(c.english);
    if (!c.Caps().NoVoice) items << BiText{"ОтГол", "OfVoice"}.text(c.english);
    return items;
}

QList<int> AlarmDisabledItems(const TFormContext& c) {
    return c.Caps().NoVoice ? QList<int>{3, 4} : QList<int>{};
}

namespace {

// The choice a group shows; while the pages load a group not yet loaded has none and keeps its bits.
int Choice(TSettingsForm& form, const char* name, TControl& committing, const TValue& value, int storedBits) {
    TControl& g = form.Control(name);
    // The group being committed takes the incoming value rather than its current state.
    if (&g == &committing) return int(value.ToInt());
    const long long shown = g.state.value.ToInt();
    // A group with no value or a negative one, such as -1, falls back to storedBits.
    return g.state.value.IsNone() || shown < 0 ? storedBits : int(shown);
}

// The pair's other group: the name with its last two letters ("_F", "_N") replaced.
std::string Partner(const TControl& c, const char* suffix) {
    std::string name = c.Name();
    // The name must end in a two-letter suffix; for example "rgapX_N" with "_F" gives "rgapX_F".
    return name.replace(name.size() - 2, 2, suffix);
}

void Put(TSettingsForm& form, int n, int first, int next) {
    // A choice outside 0..7 stops the store before the byte changes.
    if (first < 0 || first > 7 || next < 0 || next > 7) ThrowRangeCheck();
    // First 2 and next 5 give 2 + 8 * 5 = 42.
    form.Blocks()[8][n] = char(first + 8 * next);
}

int PairByte(TSettingsForm& form, TControl& c, const TValue& value) {
    // The byte index comes from the committing control's binding, and both groups of the pair
    // share it.
    const int n = c.row->binding.field.byte;
    const uint8_t b = uint8_t(form.Blocks()[8][n]);
    const int first = Choice(form, Partner(c, "_F").c_str(), c, value, b & 7);
    const int next = Choice(form, Partner(c, "_N").c_str(), c, value, (b >> 3) & 7);
    if (first < 0 || first > 7 || next < 0 || next > 7) ThrowRangeCheck();
    return first + 8 * next;
}

} // namespace

void StoreAlarmPair(TSettingsForm& form, TControl& c, const TValue& value) {
    const int v = PairByte(form, c, value);
    form.Blocks()[8][c.row->binding.field.byte] = char(v);
}

void StoreAlarm17(TSettingsForm& form, TControl& c, const TValue& value) {
    const TFormContext& ctx = form.Context();
    // Byte 17 holds the water-in-fuel pair for model 225, or when water in fuel is shown without
    // the particulate filter; otherwise the single filter choice is written to both halves.
    const bool fromWater = ctx.Code() == 225 || (shown::WaterInFuel(ctx) && !shown::ParticulateFilter(ctx));
    const uint8_t b = uint8_t(form.Blocks()[8][17]);
    if (fromWater) {
        const int first = Choice(form, "rgapWaterInFuel_F", c, value, b & 7);
        const int next = Choice(form, "rgapWaterInFuel_N", c, value, (b >> 3) & 7);
        Put(form, 17, first, next);
    } else {
        const int first = Choice(form, "rgapSFilter_F", c, value, b & 7);
        // A filter choice of 3 gives 3 + 8 * 3 = 27.
        Put(form, 17, first, first);
    }
}

void StoreAlarm23(TSettingsForm& form, TControl& c, const TValue& value) {
    const int v = PairByte(form, c, value);
    form.Blocks()[8][23] = char(v);
    // On boats the same byte is also copied into byte 18.
    if (form.Context().Caps().IsBoat) form.Blocks()[8][18] = char(v);
}

} // namespace tc::form
