/*
 * Holds the predicates that decide whether pages and controls of the settings form show. Each one
 * takes the form context. A predicate reads device capability flags, the protocol entry's code or
 * flags, or stored bytes. Several pairs are complementary, so exactly one of the two shows:
 * LockType and LockLevel, HourlyConsumption and Braking, and Tachometer with CarburettorPulses on
 * code 254.
 */
#include "form/visibility_rules.h"

#include "form/source_rules.h"

namespace tc::form::shown {

bool ParkingPage(const TFormContext& c) {
    return !c.Caps().NoParking;
}
bool AddSystemsPage(const TFormContext& c) {
    return c.Caps().HasAddSystems;
}
bool UniversalInputPage(const TFormContext& c) {
    return c.Caps().HasUniversalInput || c.Caps().IsBoat;
}
// For controls that are never shown.
bool Never(const TFormContext&) {
    return false;
}
bool DisplayX1Page(const TFormContext& c) {
    return c.Caps().HasDisplayX1;
}
bool DisplayX7Page(const TFormContext& c) {
    // X7 shows only when neither X3 nor X1 is present and the device does not exclude it.
    return !c.Caps().HasDisplayX3 && !c.Caps().HasDisplayX1 && !c.Caps().NoDisplayX7;
}
bool DisplayX3Page(const TFormContext& c) {
    return c.Caps().HasDisplayX3;
}
bool InfoPanelPage(const TFormContext& c) {
    return c.Caps().HasInfoPanel;
}

bool SpeedCorrection(const TFormContext& c) {
    return !c.Caps().NoSpeedCorrection;
}
bool Gas(const TFormContext& c) {
    return !c.Caps().NoGas;
}
bool GasSource(const TFormContext& c) {
    return !c.Caps().NoGas && !c.Caps().NoEngineInputs;
}
bool EngineInputs(const TFormContext& c) {
    return !c.Caps().NoEngineInputs;
}
bool AirTemperature(const TFormContext& c) {
    return !c.Caps().NoAirTemperature;
}
bool AirTemperatureMethod(const TFormContext& c) {
    return !c.Caps().NoAirTemperature && !c.Caps().HasMarineSet;
}
bool Tachometer(const TFormContext& c) {
    // Code 254 hides the tachometer, and on carburettor devices the same code shows the pulse
    // setting instead.
    return c.Code() != 254;
}
bool CarburettorPulses(const TFormContext& c) {
    return c.Caps().ProtCarburettor && c.Code() == 254;
}
bool LockType(const TFormContext& c) {
    // Lock type and start lock level exclude each other.
    return !c.Caps().HasStartLockLevel;
}
bool LockLevel(const TFormContext& c) {
    return c.OptionBit(0);
}
bool LightsSource(const TFormContext& c) {
    return c.Prot(&TProtBase::HasLightsType) && !c.Caps().NoSideLightsInput;
}
bool LightsPolarity(const TFormContext& c) {
    return !c.Caps().NoSideLightsInput;
}
bool BatterySource(const TFormContext& c) {
    return c.Prot(&TProtBase::HasBatteryMethod);
}
bool AirTemperatureSource(const TFormContext& c) {
    return c.Prot(&TProtBase::HasAirTempSource);
}
bool TrimSource(const TFormContext& c) {
    return c.Caps().IsBoat && c.Prot(&TProtBase::HasTrim);
}
bool TemperatureLabel(const TFormContext& c) {
    return c.Caps().HasUniversalInput || c.Caps().IsBoat;
}
bool LowBeam(const TFormContext& c) {
    return c.Caps().HasLowBeamControl;
}
bool SecondTank(const TFormContext& c) {
    return c.Caps().HasSecondTank;
}
bool ManualProtocol(const TFormContext& c) {
    // Byte 8 of block 10 is compared as signed with the index of Manual: with only OBD items Auto,
    // AutoOBD, Man., the stored value 2 means manual.
    return int8_t(c.Byte(10, 8)) == SelectionMethodItems(c).size() - 1;
}

bool CoolantLimit(const TFormContext& c) {
    // Also shown for code 222, or for codes 254 and 255 when byte 67 of block 4 is 2.
    return c.Prot(&TProtBase::HasCoolantTemp) || c.Code() == 222 ||
           (c.CodeIn({254, 255}) && c.Byte(4, 67) == 2);
}
bool WarmUp(const TFormContext& c) {
    return c.Prot(&TProtBase::HasCoolantTemp) || c.CodeIn({222, 223, 224});
}
bool JamSpeed(const TFormContext& c) {
    return !c.Caps().NoFreeFlowStats;
}
bool HourlyConsumption(const TFormContext& c) {
    return c.Caps().NoAccelTiming;
}
bool Braking(const TFormContext& c) {
    return !c.Caps().NoAccelTiming;
}
bool FilterLimit(const TFormContext& c) {
    return c.Code() == 82;
}
bool GearboxOil(const TFormContext& c) {
    return c.Prot(&TProtBase::HasGearboxOilTemp);
}
bool EngineOil(const TFormContext& c) {
    return c.Prot(&TProtBase::HasEngineOilTemp);
}
bool GearboxWear(const TFormContext& c) {
    return c.Code() == 1;
}
bool RetarderOil(const TFormContext& c) {
    // Code 14 needs extended J1939; codes 222 to 225 and hybrid entries always qualify.
    return (c.Code() == 14 && c.Caps().J1939Extended) || c.CodeIn({222, 223, 224, 225}) ||
           c.Prot(&TProtBase::IsHybrid);
}
bool Fan(const TFormContext& c) {
    return c.Prot(&TProtBase::HasFanControl) || c.Prot(&TProtBase::IsHybrid);
}
bool Hybrid(const TFormContext& c) {
    return c.Prot(&TProtBase::IsHybrid);
}
bool ExtraCooling(const TFormContext& c) {
    return c.Prot(&TProtBase::IsHybrid) && c.Prot(&TProtBase::HasExtraCooling);
}
bool Cargo(const TFormContext& c) {
    return c.Caps().HasCargoDensity && c.Code() == 14;
}
bool Boat(const TFormContext& c) {
    return c.Caps().IsBoat;
}
bool Volt24(const TFormContext& c) {
    return c.Caps().Is24Volt;
}

bool InjectorSource(const TFormContext& c) {
    // Any non-zero source byte among 19, 18 and 14 of block 5 makes the injector controls show.
    return c.Byte(5, 19) != 0 || c.Byte(5, 18) != 0 || c.Byte(5, 14) != 0;
}

} // namespace tc::form::shown
