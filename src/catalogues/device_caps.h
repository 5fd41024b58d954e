// The program-wide device capability set and model name, filled from (model code, hardware variant).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tc {

// clang-format off
#define TC_CAPABILITY_FLAGS(X)                                                                                  \
    X(HasCan) X(HasJ1850) X(NoCanGeneric) X(NoVagEcus) X(Obd2EnhancedOnly) X(J1939Extended) X(HasDisplayX1)     \
    X(HasDisplayX3) X(NoDisplayX7) X(NoParkType) X(NoParking) X(NoVoice) X(NoAirTemperature)                    \
    X(HasLowBeamControl) X(NoSpeedSensorSource) X(HasGpsSpeed) X(HasNmeaSpeed) X(NoSpeedCorrection)             \
    X(NoEngineInputs) X(NoGas) X(HasSecondTank) X(NoFuelLevelSensor) X(HasUniversalInput) X(HasAccelerometer)   \
    X(HasAddSystems) X(HasCargoDensity) X(Is24Volt) X(HasTaximeter) X(HasOscilloscope) X(NoServiceCounters)     \
    X(HasStartLockLevel) X(SpeedLastItemNeedsLock) X(NoFreeFlowStats) X(NoSideLightsAlarm)                      \
    X(NoSideLightsInput) X(HasVariatorTemp) X(IsBoat) X(HasMarineSet) X(NoAccelTiming) X(IsHybridModel)         \
    X(HasInfoPanel)

#define TC_PROTOCOL_SWITCHES(X)                                                                                 \
    X(ProtM74Can) X(ProtM74x8) X(ProtM86) X(ProtUaz17971) X(ProtUazAecs) X(ProtM86Pro) X(ProtCanToyota)         \
    X(ProtToyotaHybridA) X(ProtEstima10) X(ProtPrius20) X(ProtPrius30) X(ProtPrius50) X(ProtLexRx400h)          \
    X(ProtCanFord) X(ProtEdc16Iveco) X(ProtCanGeneric) X(ProtJ1939) X(ProtChrysler) X(ProtToyotaObd1)           \
    X(ProtMikas) X(ProtDaewoo) X(ProtNissanAveo) X(ProtMikas103) X(ProtCorvet) X(ProtJanuary) X(ProtMikas76)    \
    X(ProtM74) X(ProtBoschM797) X(ProtUaz1797) X(ProtSonata) X(ProtBoschTiggo) X(ProtSubaru) X(ProtRenault)     \
    X(ProtVag) X(ProtMitsu3) X(ProtObd2) X(ProtToyotaKLine) X(ProtToyota1) X(ProtDaihatsu) X(ProtMitsuKLine)    \
    X(ProtOpel) X(ProtSsangYong) X(ProtMitsu4) X(ProtConsult) X(ProtHonda) X(ProtSuzuki) X(ProtObdPwm)          \
    X(ProtUniversal) X(ProtCarburettor) X(ProtEms3125) X(ProtDelphi) X(ProtDelphi1) X(ProtNmea2000) X(ProtBrp)  \
    X(ProtYamaha) X(ProtYamaha2018) X(ProtSuzukiMarine) X(ProtHondaMarine) X(ProtEvinrude) X(ProtCanSubaru)     \
    X(ProtHidea)
// clang-format on

struct TDeviceCaps {
#define TC_DECLARE_FLAG(name) bool name = false;
    TC_CAPABILITY_FLAGS(TC_DECLARE_FLAG)
    TC_PROTOCOL_SWITCHES(TC_DECLARE_FLAG)
#undef TC_DECLARE_FLAG
    QString ModelName;

    void Clear() {
        *this = TDeviceCaps();
    }
    // Names of every flag and switch that is set, in declaration order.
    QStringList SetNames() const;
    // Sets a flag or switch by name; false when the name is unknown.
    bool Set(const QString& name, bool value);

    using FlagPtr = bool TDeviceCaps::*;
    // The member behind a flag or switch name, nullptr when the name is unknown.
    static FlagPtr Flag(QStringView name);

    bool operator==(const TDeviceCaps&) const = default;
};

// The set and ModelName the model table gives this device; empty for a device the table does not know.
TDeviceCaps DeviceCapsFor(uint16_t modelCode, uint8_t hardwareVariant);
// True when the model table has a row for the code, whatever the variant.
bool IsKnownModelCode(uint16_t modelCode);

} // namespace tc
