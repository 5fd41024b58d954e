// Hand-written parts of the corrections and sources pages: item lists built from the device and the
// protocol entry, the protocol page, and what some commits do to other controls.
#pragma once

#include <QStringList>

#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

QStringList SpeedSourceItems(const TFormContext& c);
QList<int> SpeedSourceDisabledItems(const TFormContext& c);
QStringList SelectionMethodItems(const TFormContext& c);
QStringList ProtocolItems(const TFormContext& c);
QStringList TankMethodItems(const TFormContext& c);
QStringList LockLevelItems(const TFormContext& c);

// The protocol entry's option slot: caption (empty when unused), shown, item names.
template <int Slot> QString SubTypeCaption(const TFormContext& c);
template <int Slot> bool SubTypeShown(const TFormContext& c);
template <int Slot> QStringList SubTypeItems(const TFormContext& c);

// On SpeedLastItemNeedsLock devices a physical lock may not go with the last speed source.
void SpeedSourceChosen(TSettingsForm& form, TControl& c);
void LockTypeChosen(TSettingsForm& form, TControl& c);
// The injector polarity and tachometer follow the engine-speed, petrol-flow and gas-flow sources.
void EngineSourceChosen(TSettingsForm& form, TControl& c);
void InjectorRuleOnOpening(TSettingsForm& form);
void LightsTypeChosen(TSettingsForm& form, TControl& c);
void SelectionMethodChosen(TSettingsForm& form, TControl& c);
void TankMethodChosen(TSettingsForm& form, TControl& c);
// Leaving the protocol list: a different entry becomes current with its sub-types cleared; the protocol
// page is reloaded either way.
void StoreProtocol(TSettingsForm& form, TControl& c, const TValue& value);

} // namespace tc::form
