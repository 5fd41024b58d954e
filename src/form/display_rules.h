// Hand-written parts of the display pages' plain controls: the show-mask rules, the single-parameter
// (x1) screen list built from the protocol entry, and the two half-byte choices of the brightness and
// colour-scheme control.
#pragma once

#include <QString>

#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

namespace shown {
bool ShowMaskX7Group(const TFormContext& c);  // hidden on devices with one-value screens
bool ShowMaskX7Fourth(const TFormContext& c); // "#4" has no x3 screen
bool StatsFreeFlow(const TFormContext& c);
bool StatsTaximeter(const TFormContext& c);
bool StatsGas(const TFormContext& c);
} // namespace shown

// "x3" on devices with x3 screens, "x7" elsewhere.
QString ShowMaskX7Title(const TFormContext& c);

// Box i of the x1 list: position i of the protocol entry's parameter list.
constexpr int OneValueBoxes = 40;
int OneValueBoxCount(const TFormContext& c);
template <int I> bool OneValueBoxShown(const TFormContext& c) {
    return I < OneValueBoxCount(c);
}
QString OneValueBoxCaption(const TFormContext& c, int i);
template <int I> QString OneValueBoxCaption(const TFormContext& c) {
    return OneValueBoxCaption(c, I);
}
// A hidden box is unticked whatever its bit says; its bit stays as it is.
TValue OneValueBoxLoad(const TSettingsForm& form, const TControl& c);

// Block 9 byte 372: brightness control in the low half, colour-scheme control in the high half.
TValue LowHalfLoad(const TSettingsForm& form, const TControl& c);
TValue HighHalfLoad(const TSettingsForm& form, const TControl& c);
void StoreLowHalf(TSettingsForm& form, TControl& c, const TValue& value);
void StoreHighHalf(TSettingsForm& form, TControl& c, const TValue& value);
QList<int> BrightnessDisabledItems(const TFormContext& c);

} // namespace tc::form
