/*
 * Derives a device's capability set and model name from a static table keyed by model code and
 * hardware variant. Each row lists, as comma-separated text, the flags and protocol switches to
 * turn on and the flags to turn off. On first use every row is parsed into member pointers, and an
 * unknown name throws from that first use. DeviceCapsFor then takes, among one code's rows, the
 * catch-all row and the first row fitting the variant, and applies them in that order to a
 * default-constructed set. IsKnownModelCode reads the raw table only, so it neither parses nor
 * throws.
 */
#include <QList>
#include <algorithm>
#include <iterator>
#include <vector>

#include "catalogues/device_caps.h"
#include "common/errors.h"

namespace tc {

namespace {

// The variant argument is a uint8_t, 0 to 255, so this negative value never equals it;
// DeviceCapsFor tests for it explicitly. Among a code's rows the first that is kAny or equals the
// variant wins, so a kAny row placed before exact rows of the same code would hide them.
constexpr int kAny = -1;      // the row holds for every variant of the code
// Such a row is never the match. DeviceCapsFor keeps it aside, wherever it stands among the code's
// rows, and applies it first for every variant of the code, listed or not. A listed variant
// therefore gets the union of this row's names and its own. An unlisted variant gets only this
// row's flags, no switches and an empty ModelName. If one code had several such rows, the last one
// would win.
constexpr int kAnyOther = -2; // set before the variant is looked at: all that a variant not listed gets

// One row per (model code, variant). Names are the flags and switches that end up set; "clears" are
// flags taken away again after everything else.
struct TModelRow {
    // Compared exactly with the model code asked for; several rows share a code, one per variant.
    uint16_t code;
    // An int rather than a uint8_t, so it can hold kAny and kAnyOther next to the real variants 0
    // to 255.
    int variant;
    // Latin-1 text, copied into ModelName only from the matched row. A kAnyOther row's name is
    // never read, and an empty name leaves ModelName empty even on a match.
    const char* name;
    // Blanks around each name are trimmed and empty parts skipped. Every name must be one that
    // TDeviceCaps::Flag knows.
    const char* caps;
    // Parsed like caps and merged into the same list of members to set, since switches are plain
    // bool members of TDeviceCaps too.
    const char* switches;
    // Most rows leave this out. These are applied after every set, including those of the
    // kAnyOther row: code 0x0A01 variant 10 drops the HasTaximeter and HasOscilloscope that its
    // catch-all row turned on.
    const char* clears = "";
};

// clang-format off
const TModelRow kModelRows[] = {
    {0x0001, 0, "ZX-01",
     "HasCan, HasJ1850",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtCanFord, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, "
     "ProtChrysler, ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, "
     "ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, ProtMitsu3, ProtObd2, "
     "ProtToyotaKLine, ProtToyota1, ProtMitsuKLine, ProtOpel, ProtSsangYong, ProtConsult, ProtHonda, "
     "ProtSuzuki, ProtUniversal"},
    {0x0001, 1, "ZX-01_R",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtDaewoo, ProtMikas103, "
     "ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2, ProtUniversal"},
    {0x0001, 2, "ZX-01_E",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanFord, ProtNissanAveo, ProtRenault, ProtVag, ProtOpel"},
    {0x0001, 3, "ZX-01_A",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanToyota, ProtToyotaObd1, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtToyotaKLine, ProtToyota1, "
     "ProtDaihatsu, ProtMitsuKLine, ProtSsangYong, ProtMitsu4, ProtConsult, ProtHonda, ProtSuzuki"},
    {0x0001, 4, "ZX-01_RV",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtDaewoo, ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0001, 5, "ZX-01_RG",
     "NoCanGeneric, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, ProtMikas103, ProtMikas76, "
     "ProtUaz1797"},
    {0x0001, 7, "ZX-01_O",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanGeneric, ProtChrysler, ProtMitsu3, ProtObd2, ProtUniversal"},
    {0x0003, 0, "ZX-02",
     "HasCan, HasJ1850",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtCanFord, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, "
     "ProtChrysler, ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, "
     "ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, ProtMitsu3, ProtObd2, "
     "ProtToyotaKLine, ProtToyota1, ProtMitsuKLine, ProtOpel, ProtSsangYong, ProtConsult, ProtHonda, "
     "ProtSuzuki, ProtUniversal"},
    {0x0003, 1, "ZX-02_R",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtDaewoo, ProtMikas103, "
     "ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2, ProtUniversal"},
    {0x0003, 2, "ZX-02_E",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanFord, ProtNissanAveo, ProtRenault, ProtVag, ProtOpel"},
    {0x0003, 3, "ZX-02_A",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanToyota, ProtToyotaObd1, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtToyotaKLine, ProtToyota1, "
     "ProtDaihatsu, ProtMitsuKLine, ProtSsangYong, ProtMitsu4, ProtConsult, ProtHonda, ProtSuzuki"},
    {0x0003, 4, "ZX-02_RV",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtDaewoo, ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0003, 5, "ZX-02_RG",
     "NoCanGeneric, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, ProtMikas103, ProtMikas76, "
     "ProtUaz1797"},
    {0x0003, 7, "ZX-02_O",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanGeneric, ProtChrysler, ProtMitsu3, ProtObd2, ProtUniversal"},
    {0x0101, 0, "ZX-03",
     "HasCan, HasJ1850",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtCanFord, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, "
     "ProtChrysler, ProtMikas, ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, "
     "ProtBoschM797, ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, "
     "ProtMitsu3, ProtObd2, ProtToyotaKLine, ProtToyota1, ProtMitsuKLine, ProtOpel, ProtSsangYong, "
     "ProtConsult, ProtHonda, ProtSuzuki, ProtUniversal, ProtCanSubaru"},
    {0x0101, 1, "ZX-03_R",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtDaewoo, ProtMikas103, "
     "ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2, ProtUniversal"},
    {0x0101, 2, "ZX-03_E",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanFord, ProtNissanAveo, ProtRenault, ProtVag, ProtOpel"},
    {0x0101, 3, "ZX-03_A",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanToyota, ProtToyotaObd1, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtToyotaKLine, ProtToyota1, "
     "ProtDaihatsu, ProtMitsuKLine, ProtSsangYong, ProtMitsu4, ProtConsult, ProtHonda, ProtSuzuki"},
    {0x0101, 4, "ZX-03_RV",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtDaewoo, ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0101, 5, "ZX-03_RG",
     "NoCanGeneric, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas103, ProtCorvet, ProtMikas76, "
     "ProtUaz1797"},
    {0x0101, 7, "ZY-03_O",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanGeneric, ProtChrysler, ProtMitsu3, ProtObd2, ProtUniversal"},
    {0x0103, 0, "ZX-04",
     "HasCan, HasJ1850",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtCanFord, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, "
     "ProtChrysler, ProtMikas, ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, "
     "ProtBoschM797, ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, "
     "ProtMitsu3, ProtObd2, ProtToyotaKLine, ProtToyota1, ProtMitsuKLine, ProtOpel, ProtSsangYong, "
     "ProtConsult, ProtHonda, ProtSuzuki, ProtUniversal"},
    {0x0103, 1, "ZX-04_R",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtDaewoo, ProtMikas103, "
     "ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2, ProtUniversal"},
    {0x0103, 2, "ZX-04_E",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanFord, ProtNissanAveo, ProtRenault, ProtVag, ProtOpel"},
    {0x0103, 3, "ZX-04_A",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanToyota, ProtToyotaObd1, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtToyotaKLine, ProtToyota1, "
     "ProtDaihatsu, ProtMitsuKLine, ProtSsangYong, ProtMitsu4, ProtConsult, ProtHonda, ProtSuzuki"},
    {0x0103, 4, "ZX-04_RV",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtDaewoo, ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0103, 5, "ZX-04_RG",
     "NoCanGeneric, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas103, ProtCorvet, ProtMikas76, "
     "ProtUaz1797"},
    {0x0103, 7, "ZY-04_O",
     "HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanGeneric, ProtChrysler, ProtMitsu3, ProtObd2, ProtUniversal"},
    {0x0104, kAny, "ZX-05",
     "HasCan, HasJ1850, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtCanFord, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, "
     "ProtChrysler, ProtToyotaObd1, ProtMikas, ProtDaewoo, ProtNissanAveo, ProtMikas103, ProtJanuary, "
     "ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, "
     "ProtRenault, ProtVag, ProtMitsu3, ProtObd2, ProtToyotaKLine, ProtToyota1, ProtDaihatsu, "
     "ProtMitsuKLine, ProtOpel, ProtSsangYong, ProtMitsu4, ProtConsult, ProtHonda, ProtSuzuki, "
     "ProtUniversal"},
    {0x0105, 6, "ZX-04_H",
     "HasCan, HasAddSystems, HasTaximeter, HasOscilloscope, IsHybridModel",
     "ProtCanToyota, ProtToyotaHybridA, ProtEstima10, ProtPrius20, ProtPrius30, ProtPrius50, "
     "ProtLexRx400h, ProtCanGeneric"},
    {0x0201, kAny, "ZQ-01",
     "NoParkType, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0202, kAny, "ZQ-02",
     "NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0301, kAny, "ZQ-03",
     "NoParkType, NoVoice, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0302, kAny, "ZQ-04",
     "NoVoice, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0401, kAny, "ZQ-05",
     "NoVoice, NoVagEcus, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtMikas, ProtDaewoo, ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, "
     "ProtBoschM797, ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, ProtObd2, "
     "ProtUniversal"},
    {0x0501, kAny, "ZP-01",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtDaewoo, "
     "ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, "
     "ProtSonata, ProtBoschTiggo, ProtRenault, ProtObd2, ProtSsangYong, ProtUniversal"},
    {0x0511, 0, "ZP-02",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtDaewoo, "
     "ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, "
     "ProtSonata, ProtBoschTiggo, ProtRenault, ProtObd2, ProtSsangYong, ProtObdPwm, ProtUniversal, "
     "ProtCanSubaru"},
    {0x0511, 1, "ZP-02_R",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter",
     "ProtM74Can, ProtM86, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtDaewoo, ProtMikas103, "
     "ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2, ProtObdPwm, "
     "ProtUniversal"},
    {0x0511, 2, "ZP-02_E",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter",
     "ProtCanToyota, ProtNissanAveo, ProtSonata, ProtBoschTiggo, ProtRenault, ProtSsangYong"},
    {0x0511, 4, "ZP-02_RV",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter",
     "ProtM74Can, ProtM86, ProtDaewoo, ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0511, 5, "ZP-02_RG",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter",
     "ProtUaz17971, ProtEdc16Iveco, ProtMikas, ProtMikas103, ProtCorvet, ProtMikas76, ProtUaz1797"},
    {0x0511, 7, "ZP-02_O",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter",
     "ProtCanGeneric, ProtObd2, ProtObdPwm, ProtUniversal"},
    {0x0512, 6, "ZP-02_H",
     "NoVoice, HasCan, HasAddSystems, HasTaximeter, IsHybridModel",
     "ProtCanToyota, ProtToyotaHybridA, ProtEstima10, ProtPrius20, ProtPrius30, ProtPrius50, "
     "ProtLexRx400h, ProtCanGeneric, ProtObdPwm"},
    {0x0601, kAny, "ZQ-06",
     "NoVoice, NoAirTemperature, HasLowBeamControl, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, "
     "HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0681, kAny, "ZQ-07",
     "NoVoice, NoAirTemperature, HasLowBeamControl, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, HasCan, "
     "HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74x8, ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0701, kAny, "ZQ-08",
     "NoAirTemperature, HasLowBeamControl, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, HasAddSystems, "
     "HasTaximeter, HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0781, kAny, "ZQ-09",
     "NoAirTemperature, HasLowBeamControl, NoSpeedSensorSource, NoGas, Obd2EnhancedOnly, HasCan, "
     "HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74x8, ProtJanuary, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0801, 0, "ZQ-10",
     "NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasOscilloscope",
     "ProtUaz17971, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, ProtMikas103, "
     "ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2"},
    {0x0801, 1, "ZQ-10_R",
     "NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtMikas103, ProtCorvet, ProtJanuary, ProtMikas76, "
     "ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2"},
    {0x0801, 2, "ZQ-10_E",
     "NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtCanToyota, ProtCorvet"},
    {0x0801, kAnyOther, "",
     "NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasOscilloscope",
     ""},
    {0x0801, 4, "ZQ-10_RV",
     "NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0801, 5, "ZQ-10_RG",
     "NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, NoCanGeneric, HasCan, HasAddSystems, "
     "HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, ProtMikas103, ProtMikas76, "
     "ProtUaz1797"},
    {0x0801, 6, "ZQ-10_O",
     "NoVoice, HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtCanGeneric, ProtObd2"},
    {0x0901, 0, "ZQ-11",
     "HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasOscilloscope",
     "ProtUaz17971, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, ProtMikas103, "
     "ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2"},
    {0x0901, 1, "ZQ-11_R",
     "HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtMikas103, ProtCorvet, ProtJanuary, ProtMikas76, "
     "ProtM74, ProtBoschM797, ProtUaz1797, ProtObd2"},
    {0x0901, 2, "ZQ-11_E",
     "HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtCanToyota, ProtCorvet"},
    {0x0901, kAnyOther, "",
     "HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasOscilloscope",
     ""},
    {0x0901, 4, "ZQ-11_RV",
     "HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0901, 5, "ZQ-11_RG",
     "HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, NoCanGeneric, HasCan, HasAddSystems, "
     "HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, ProtMikas103, ProtMikas76, "
     "ProtUaz1797"},
    {0x0901, 6, "ZQ-11_O",
     "HasLowBeamControl, NoSpeedSensorSource, HasSecondTank, HasCan, HasAddSystems, HasTaximeter, "
     "HasOscilloscope",
     "ProtCanGeneric, ProtObd2"},
    {0x0A01, 0, "ZQ-12",
     "NoVoice, NoSpeedSensorSource, NoVagEcus, HasCan, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, "
     "ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtRenault, "
     "ProtVag, ProtObd2, ProtSsangYong"},
    {0x0A01, 1, "ZQ-12_R",
     "NoVoice, NoSpeedSensorSource, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtMikas103, ProtCorvet, "
     "ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0A01, 2, "ZQ-12_E",
     "NoVoice, NoSpeedSensorSource, NoVagEcus, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanToyota, ProtNissanAveo, ProtRenault, ProtVag, ProtSsangYong"},
    {0x0A01, kAnyOther, "",
     "NoVoice, NoSpeedSensorSource, HasTaximeter, HasOscilloscope",
     ""},
    {0x0A01, 4, "ZQ-12_RV",
     "NoVoice, NoSpeedSensorSource, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0A01, 5, "ZQ-12_RG",
     "NoVoice, NoSpeedSensorSource, NoCanGeneric, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas103, ProtCorvet, ProtMikas76, "
     "ProtUaz1797"},
    {0x0A01, 6, "ZQ-12_O",
     "NoVoice, NoSpeedSensorSource, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanGeneric, ProtObd2"},
    {0x0A01, 10, "ZQ-12_W",
     "NoVoice, NoSpeedSensorSource, HasUniversalInput, NoParking, NoGas, NoVagEcus, HasCan",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtToyotaObd1, "
     "ProtMikas, ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, "
     "ProtRenault, ProtVag, ProtObd2, ProtSsangYong, ProtUniversal",
     /* clears */ "HasTaximeter, HasOscilloscope"},
    {0x0B01, 0, "ZQ-13",
     "NoSpeedSensorSource, NoVagEcus, HasCan, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtCanToyota, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas, "
     "ProtNissanAveo, ProtMikas103, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtRenault, "
     "ProtVag, ProtObd2, ProtSsangYong"},
    {0x0B01, 1, "ZQ-13_R",
     "NoSpeedSensorSource, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtEdc16Iveco, ProtCanGeneric, ProtMikas, ProtMikas103, ProtCorvet, "
     "ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, ProtObd2"},
    {0x0B01, 2, "ZQ-13_E",
     "NoSpeedSensorSource, NoVagEcus, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanToyota, ProtNissanAveo, ProtRenault, ProtVag, ProtSsangYong"},
    {0x0B01, kAnyOther, "",
     "NoSpeedSensorSource, HasTaximeter, HasOscilloscope",
     ""},
    {0x0B01, 4, "ZQ-13_RV",
     "NoSpeedSensorSource, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtM74Can, ProtM86, ProtJanuary, ProtM74, ProtBoschM797, ProtEms3125"},
    {0x0B01, 5, "ZQ-13_RG",
     "NoSpeedSensorSource, NoCanGeneric, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtUaz17971, ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtMikas103, ProtCorvet, ProtMikas76, "
     "ProtUaz1797"},
    {0x0B01, 6, "ZQ-13_O",
     "NoSpeedSensorSource, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope",
     "ProtCanGeneric, ProtObd2"},
    {0x0C01, 0, "ZQ-12_WS",
     "NoVoice, NoSpeedSensorSource, NoParking, NoGas, HasAddSystems, NoServiceCounters, HasVariatorTemp",
     "ProtBoschTiggo, ProtDelphi, ProtDelphi1"},
    {0x0C01, kAnyOther, "",
     "NoVoice, NoSpeedSensorSource",
     ""},
    {0x0D01, kAny, "ZQ-14",
     "NoVoice, NoAirTemperature, NoSpeedSensorSource, NoEngineInputs, NoParking, NoGas, NoFreeFlowStats, "
     "NoSideLightsAlarm, NoSideLightsInput, NoCanGeneric, HasCan, HasAddSystems, NoServiceCounters, "
     "HasDisplayX3, HasAccelerometer, NoFuelLevelSensor, HasStartLockLevel",
     "ProtCanGeneric, ProtJ1939, ProtCorvet, ProtBoschTiggo, ProtUniversal, ProtDelphi, ProtDelphi1, "
     "ProtBrp"},
    {0x0E01, kAny, "ZQ-15",
     "HasDisplayX1, NoVoice, SpeedLastItemNeedsLock, NoParking, NoGas, NoFreeFlowStats, NoSideLightsAlarm, "
     "NoSideLightsInput, NoCanGeneric, HasCan, HasGpsSpeed, NoServiceCounters, HasAccelerometer, IsBoat, "
     "HasMarineSet, NoAccelTiming, NoSpeedCorrection",
     "ProtCanGeneric, ProtJ1939, ProtCorvet, ProtUniversal, ProtCarburettor, ProtDelphi, ProtNmea2000, "
     "ProtYamaha, ProtYamaha2018, ProtSuzukiMarine, ProtHondaMarine, ProtEvinrude, ProtHidea"},
    {0x0F01, kAny, "ZQ-16",
     "HasDisplayX1, NoVoice, NoAirTemperature, NoSpeedSensorSource, NoEngineInputs, NoParking, NoGas, "
     "NoFreeFlowStats, NoSideLightsAlarm, NoSideLightsInput, NoCanGeneric, HasCan, HasAddSystems, "
     "NoServiceCounters, HasAccelerometer, NoFuelLevelSensor, HasStartLockLevel, HasMarineSet, "
     "NoAccelTiming, NoSpeedCorrection, HasNmeaSpeed",
     "ProtCanGeneric, ProtJ1939, ProtCorvet, ProtUniversal, ProtCarburettor, ProtDelphi, ProtNmea2000, "
     "ProtYamaha, ProtYamaha2018, ProtSuzukiMarine, ProtHondaMarine, ProtHidea"},
    {0x1001, kAny, "ZQ-17",
     "HasDisplayX1, NoVoice, SpeedLastItemNeedsLock, NoParking, NoGas, NoFreeFlowStats, NoSideLightsAlarm, "
     "NoSideLightsInput, NoCanGeneric, HasCan, HasGpsSpeed, NoServiceCounters, HasAccelerometer, IsBoat, "
     "HasMarineSet, NoAccelTiming, NoSpeedCorrection",
     "ProtCanGeneric, ProtJ1939, ProtCorvet, ProtUniversal, ProtCarburettor, ProtDelphi, ProtNmea2000, "
     "ProtYamaha, ProtYamaha2018, ProtHondaMarine, ProtEvinrude, ProtHidea"},
    {0x8001, kAny, "",
     "HasSecondTank, HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope, HasInfoPanel",
     "ProtM74Can, ProtM86, ProtUaz17971, ProtUazAecs, ProtM86Pro, ProtCanToyota, ProtCanFord, "
     "ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtChrysler, ProtToyotaObd1, ProtMikas, ProtDaewoo, "
     "ProtNissanAveo, ProtMikas103, ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, "
     "ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, ProtMitsu3, ProtObd2, "
     "ProtToyotaKLine, ProtToyota1, ProtDaihatsu, ProtMitsuKLine, ProtOpel, ProtSsangYong, ProtMitsu4, "
     "ProtConsult, ProtHonda, ProtSuzuki, ProtUniversal, ProtEms3125, ProtNmea2000, ProtCanSubaru"},
    {0x8002, kAny, "",
     "HasSecondTank, HasCan, HasJ1850, J1939Extended, Is24Volt, HasAddSystems, HasCargoDensity, "
     "NoDisplayX7, HasTaximeter, HasOscilloscope, HasInfoPanel",
     "ProtM74Can, ProtM86, ProtUaz17971, ProtUazAecs, ProtM86Pro, ProtCanToyota, ProtCanFord, "
     "ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtChrysler, ProtToyotaObd1, ProtMikas, ProtDaewoo, "
     "ProtNissanAveo, ProtMikas103, ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, "
     "ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, ProtMitsu3, ProtObd2, "
     "ProtToyotaKLine, ProtToyota1, ProtDaihatsu, ProtMitsuKLine, ProtOpel, ProtSsangYong, ProtMitsu4, "
     "ProtConsult, ProtHonda, ProtSuzuki, ProtUniversal, ProtEms3125, ProtNmea2000, ProtCanSubaru"},
    {0x8003, kAny, "",
     "HasSecondTank, HasCan, HasAddSystems, HasTaximeter, HasOscilloscope, IsHybridModel, HasInfoPanel",
     "ProtCanToyota, ProtToyotaHybridA, ProtEstima10, ProtPrius20, ProtPrius30, ProtPrius50, "
     "ProtLexRx400h, ProtCanGeneric"},
    {0x8004, kAny, "",
     "HasSecondTank, HasCan, HasJ1850, HasAddSystems, HasTaximeter, HasOscilloscope, HasInfoPanel",
     "ProtM74Can, ProtM86, ProtUaz17971, ProtUazAecs, ProtM86Pro, ProtCanToyota, ProtCanFord, "
     "ProtEdc16Iveco, ProtCanGeneric, ProtJ1939, ProtChrysler, ProtToyotaObd1, ProtMikas, ProtDaewoo, "
     "ProtNissanAveo, ProtMikas103, ProtCorvet, ProtJanuary, ProtMikas76, ProtM74, ProtBoschM797, "
     "ProtUaz1797, ProtSonata, ProtBoschTiggo, ProtSubaru, ProtRenault, ProtVag, ProtMitsu3, ProtObd2, "
     "ProtToyotaKLine, ProtToyota1, ProtDaihatsu, ProtMitsuKLine, ProtOpel, ProtSsangYong, ProtMitsu4, "
     "ProtConsult, ProtHonda, ProtSuzuki, ProtUniversal, ProtEms3125, ProtNmea2000, ProtCanSubaru"},
    {0x8005, kAny, "",
     "HasDisplayX1, NoVoice, NoParking, NoGas, NoSideLightsAlarm, NoCanGeneric, HasCan, HasGpsSpeed, "
     "NoServiceCounters, HasAccelerometer, IsBoat, HasMarineSet, NoAccelTiming, HasInfoPanel",
     "ProtCanGeneric, ProtJ1939, ProtCorvet, ProtUniversal, ProtCarburettor, ProtDelphi, ProtNmea2000, "
     "ProtYamaha, ProtYamaha2018, ProtSuzukiMarine, ProtHondaMarine, ProtEvinrude, ProtHidea"},
    {0x8006, kAny, "",
     "HasDisplayX1, NoVoice, NoParking, NoGas, NoSideLightsAlarm, NoCanGeneric, HasCan, HasGpsSpeed, "
     "NoServiceCounters, HasAccelerometer, IsBoat, HasMarineSet, NoAccelTiming, HasInfoPanel",
     "ProtCanGeneric, ProtJ1939, ProtCorvet, ProtUniversal, ProtCarburettor, ProtDelphi, ProtNmea2000, "
     "ProtYamaha, ProtYamaha2018, ProtSuzukiMarine, ProtHondaMarine, ProtEvinrude, ProtHidea"},
};
// clang-format on

std::vector<TDeviceCaps::FlagPtr> ParseNames(const char* list) {
    // Flags come back in the order they are listed; a list with no names yields none.
    std::vector<TDeviceCaps::FlagPtr> flags;
    // QString::split with SkipEmptyParts drops empty pieces such as one after a trailing comma, so
    // "A, B," gives two names.
    for (const QString& part : QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Trimming removes the space after each comma; Flag compares case-sensitively, so the
        // spelling must match the member exactly.
        TDeviceCaps::FlagPtr flag = TDeviceCaps::Flag(part.trimmed());
        // An unknown name aborts the whole parse instead of being skipped, so no row is ever
        // applied with a name missing; the Error quotes the trimmed name.
        if (!flag)
            throw Error(QStringLiteral("Unknown capability \"%1\" in the model table").arg(part.trimmed()));
        flags.push_back(flag);
    }
    return flags;
}

// Every name of the table resolved once, so a misspelt name shows on the first build for any model.
struct TCompiledRow {
    // Points into the static kModelRows, so it stays valid for the life of the program.
    const TModelRow* row;
    // Members to set true: the caps names followed by the switches. Their order does not matter,
    // because each one only sets true.
    std::vector<TDeviceCaps::FlagPtr> set;
    // Members set false once all sets have run, taken from the clears column.
    std::vector<TDeviceCaps::FlagPtr> clear;
};

// Parses the whole table the first time any lookup needs it and returns the same vector
// afterwards.
const std::vector<TCompiledRow>& CompiledRows() {
    // A function-local static is initialised once, and concurrent first callers wait for it. If a
    // name throws, initialisation does not complete, so the next call parses again and throws
    // again.
    static const std::vector<TCompiledRow> rows = [] {
        // Rows are built into a local, so the static holds nothing until every row has parsed.
        std::vector<TCompiledRow> out;
        // Declaration order is kept, so compiled row i belongs to kModelRows row i and first-match
        // order stays that of the table.
        for (const TModelRow& row : kModelRows) {
            // Both caps and clears are parsed here; a failure in any row stops the whole table
            // from being built.
            TCompiledRow c{&row, ParseNames(row.caps), ParseNames(row.clears)};
            // Switches are appended after the caps into the same set list.
            for (auto flag : ParseNames(row.switches))
                c.set.push_back(flag);
            // Moved, so the flag vectors are not copied again.
            out.push_back(std::move(c));
        }
        return out;
    }();
    return rows;
}

// Writes through member pointers and never resets a flag except through the clear list. Flags set
// by an earlier Apply on the same caps therefore survive unless this row clears them.
void Apply(const TCompiledRow& row, TDeviceCaps& caps) {
    // Every caps and switch name of the row becomes true; a flag already true stays true.
    for (auto flag : row.set)
        caps.*flag = true;
    // Runs after the sets, so a name listed both among the sets and in clears ends false.
    for (auto flag : row.clear)
        caps.*flag = false;
}

} // namespace

// A known code whose variant has no row of its own, no kAny row and no kAnyOther row, e.g. 0x0001
// with variant 6, also gets the all-false set, though IsKnownModelCode is true for it.
TDeviceCaps DeviceCapsFor(uint16_t modelCode, uint8_t hardwareVariant) {
    // Default construction gives every flag false and an empty ModelName; only Apply and the name
    // copy change it.
    TDeviceCaps caps;
    // The code's kAnyOther row, if any.
    const TCompiledRow* before = nullptr;
    // The first row of the code whose variant is kAny or equal to the one asked for.
    const TCompiledRow* match = nullptr;
    // The loop never stops early, so a kAnyOther row placed after the matching row is still found.
    for (const TCompiledRow& c : CompiledRows()) {
        // Rows of other codes are skipped, so a code's rows need not be adjacent in the table.
        if (c.row->code != modelCode) continue;
        // Checked before the match test, so the catch-all row can never become the match; the
        // uint8_t argument, promoted to int, never equals either negative marker.
        if (c.row->variant == kAnyOther)
            before = &c;
        else if (!match && (c.row->variant == kAny || c.row->variant == hardwareVariant))
            match = &c;
    }
    // Applied before the match, so the match's sets only add to it while its clears can remove its
    // flags. Code 0x0801 with variant 3 has no row of its own, so only this runs: NoVoice,
    // HasLowBeamControl, NoSpeedSensorSource, HasSecondTank and HasOscilloscope are set, with no
    // switch and no name.
    if (before) Apply(*before, caps);
    // Without a match the catch-all flags, if any, are all the result holds, and ModelName stays
    // empty.
    if (match) {
        // For code 0x0801 with variant 0 this adds HasCan and thirteen protocol switches to the
        // catch-all's five flags.
        Apply(*match, caps);
        // Only the matched row names the model.
        caps.ModelName = QString::fromLatin1(match->row->name);
    }
    // Each call builds a fresh value, so a caller may change the result freely.
    return caps;
}

// Reads kModelRows directly rather than CompiledRows, so it never starts the parse or meets its
// exception. It is true for any code with a row, even one whose rows cover only some variants or
// carry an empty name.
bool IsKnownModelCode(uint16_t modelCode) {
    // A linear scan over the raw table that stops at the first row with the code.
    return std::any_of(std::begin(kModelRows), std::end(kModelRows),
                       [&](const TModelRow& row) { return row.code == modelCode; });
}

} // namespace tc
