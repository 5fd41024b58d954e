// Hand-written parts of the sounds page: the alarm rows' visibility and captions, the packed alarm-kind
// commits that read both groups of a row, and what a device without a voice offers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

namespace shown {
bool Glaze(const TFormContext& c);
bool Faults(const TFormContext& c);
bool SideLightsAlarm(const TFormContext& c);
bool CoolantTemp(const TFormContext& c);
bool ParticulateFilter(const TFormContext& c);
bool WaterInFuel(const TFormContext& c);
bool GearboxWearAlarm(const TFormContext& c);
bool InverterOrTrim(const TFormContext& c);
bool Voice(const TFormContext& c);
} // namespace shown

QString CoolantAlarmCaption(const TFormContext& c);
QString RetarderAlarmCaption(const TFormContext& c);
QString WaterAlarmCaption(const TFormContext& c);
QString InverterAlarmCaption(const TFormContext& c);

QStringList SoundOffItems(const TFormContext& c);
// Without a voice the kinds "М" and "Г" cannot be chosen.
QList<int> AlarmDisabledItems(const TFormContext& c);

// Rows with a first and a next group: the byte is first + 8 × next, whichever group is left.
void StoreAlarmPair(TSettingsForm& form, TControl& c, const TValue& value);
// Alarm 17: from the water row with protocol code 225 (or when only the water row is shown), otherwise
// from the particulate-filter row as a single group.
void StoreAlarm17(TSettingsForm& form, TControl& c, const TValue& value);
// Alarm 23: a pair; on a boat the same byte goes to alarm 18 as well.
void StoreAlarm23(TSettingsForm& form, TControl& c, const TValue& value);

} // namespace tc::form
