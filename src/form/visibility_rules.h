// When the controls and pages of the settings editor are shown: one predicate per line of the rules.
#pragma once

#include "form/form_context.h"

namespace tc::form::shown {

// Pages.
bool ParkingPage(const TFormContext& c);
bool AddSystemsPage(const TFormContext& c);
bool UniversalInputPage(const TFormContext& c);
bool Never(const TFormContext& c);
bool DisplayX1Page(const TFormContext& c);
bool DisplayX7Page(const TFormContext& c);
bool DisplayX3Page(const TFormContext& c);
bool InfoPanelPage(const TFormContext& c);

// Corrections and sources.
bool SpeedCorrection(const TFormContext& c);
bool Gas(const TFormContext& c);
bool GasSource(const TFormContext& c);
bool EngineInputs(const TFormContext& c);
bool AirTemperature(const TFormContext& c);
bool AirTemperatureMethod(const TFormContext& c);
bool Tachometer(const TFormContext& c);
bool CarburettorPulses(const TFormContext& c);
bool LockType(const TFormContext& c);
bool LockLevel(const TFormContext& c);
bool LightsSource(const TFormContext& c);
bool LightsPolarity(const TFormContext& c);
bool BatterySource(const TFormContext& c);
bool AirTemperatureSource(const TFormContext& c);
bool TrimSource(const TFormContext& c);
bool TemperatureLabel(const TFormContext& c);
bool LowBeam(const TFormContext& c);
bool SecondTank(const TFormContext& c);
bool ManualProtocol(const TFormContext& c);

// Limits.
bool CoolantLimit(const TFormContext& c);
bool WarmUp(const TFormContext& c);
bool JamSpeed(const TFormContext& c);
bool HourlyConsumption(const TFormContext& c);
bool Braking(const TFormContext& c);
bool FilterLimit(const TFormContext& c);
bool GearboxOil(const TFormContext& c);
bool EngineOil(const TFormContext& c);
bool GearboxWear(const TFormContext& c);
bool RetarderOil(const TFormContext& c);
bool Fan(const TFormContext& c);
bool Hybrid(const TFormContext& c);
bool ExtraCooling(const TFormContext& c);
bool Cargo(const TFormContext& c);
bool Boat(const TFormContext& c);
bool Volt24(const TFormContext& c);

// The injector wire is a source of engine speed, petrol flow or gas flow.
bool InjectorSource(const TFormContext& c);

} // namespace tc::form::shown
