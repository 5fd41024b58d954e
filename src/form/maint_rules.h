// Hand-written parts of the maintenance page: the reduced set of devices without service counters, the use
// word's commits and the user counters' names.
#pragma once

#include <QString>

#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

namespace shown {
bool ServiceCounters(const TFormContext& c); // the full maintenance set
bool ReducedService(const TFormContext& c);
} // namespace shown

// A user counter's name as stored, as the caption of its row.
template <int Byte> QString CounterName(const TFormContext& c);

// The air-filter counter is the general service interval in tenths in the reduced set.
void StoreFirstCounter(TSettingsForm& form, TControl& c, const TValue& value);
// A use box clears its bit and bits 12 to 15 of the use word, then sets its bit when ticked.
void StoreUseBit(TSettingsForm& form, TControl& c, const TValue& value);
// At most 15 characters the Windows-1251 code page holds, then a zero byte.
void StoreCounterName(TSettingsForm& form, TControl& c, const TValue& value);
void CounterNamed(TSettingsForm& form, TControl& c);

// Shows the first counter in the unit of the set in force.
void LoadMaintenancePage(TSettingsForm& form);

} // namespace tc::form
