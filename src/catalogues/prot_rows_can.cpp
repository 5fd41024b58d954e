// Protocol rows reached over CAN, and the option texts and sets the whole table shares.
#include "catalogues/prot_table.h"

namespace tc {

// Pairs each option text that has a Russian form, Russian first. The rows spell captions and items
// only in the English form, so a row text is paired here only when it is written exactly as the
// second string.
const std::vector<BiText>& SharedOptionTexts() {
    static const std::vector<BiText> texts = {
        {"Тип", "Type"},
        {"Тип ОБД", "OBD type"},
        {"Тип протокола", "Protocol type"},
        {"Тип ДК", "OS type"},
        {"Тип ДК2", "OS2 type"},
        {"Вариант ТОЖ", "T Coolant var."},
        {"Вариант ТОЖ/ТВВ", "T Cool/InAir var."},
        {"Вариант ШД", "ISreg var."},
        {"Тип ошибок", "Faults type"},
        {"Тип дросселя", "Throttle type"},
        {"Авто", "Auto"},
        {"Руч.", "Man."},
        {"Запрос ошибок", "Faults request"},
        {"Тип двигателя", "Engine type"},
        {"Бензин", "Petrol"},
        {"Дизель", "Diesel"},
        {"Канал включения вентилятора", "Fan control channel"},
        {"Расчет расхода", "Expense calculation"},
        {"до 92", "up92"},
        {"с 92", "fr92"},
        {"Опрос CAN раз/сек", "CAN req/sec"},
        {"ШД", "ISreg"},
        {"ЭМК", "EMV"},
        {"O2 Пер", "FrntO2"},
        {"Темп. масла АКПП", "AT oil temper."},
        {"Нет", "No"},
        {"Да", "Yes"},
        {"Круиз", "Cruis"},
        {"Все", "Total"},
        {"Двигатель", "Engine"},
    };
    // Built on the first call and kept for the program's life, so callers may hold the returned
    // reference.
    return texts;
}

// Shared by the Prius-type rows and the generic CAN row. Slot 1 sets the CAN request rate from two
// choices. Slot 4 picks the gearbox whose oil temperature is read, from 51 names with "No" first,
// so that slot's count is 51. The flag text turns HasGearboxOilTemp on for each row using the set.
const TOptionSet& OptionSetCanAt() {
    static const TOptionSet set = {
        {{1, "CAN req/sec", {"4", "1"}},
         {4,
          "AT oil temper.",
          {"No",         "Paj.Sport",  "Outlndr",    "Niss1",      "Captiva", "Toy1",    "Toy2",   "HovH5,St",
           "Niss2",      "Wrangler",   "Rexton",     "Kyr/Act",    "Niss3",   "Outl3.0", "Paj.WF", "Duster",
           "Mazda1",     "Hyund/Kia1", "Hyund/Kia2", "Mazda2",     "Mazda3",  "Subaru",  "Niss4",  "Suz1",
           "Outl16",     "Astra",      "Toy3",       "Chery",      "Kuga1",   "Niss5",   "Suz2",   "Suz3",
           "Patrt",      "Hyund/Kia3", "A13",        "A16",        "Emgrd",   "Punch",   "TCU",    "Toy4",
           "Hyund/Kia4", "Kuga2",      "Sand2",      "Hyund/Kia5", "JComm",   "U660E",   "Pg308",  "Vol60",
           "Skoda",      "Skoda2",     "Suz4"}}},
        "HasGearboxOilTemp"};
    return set;
}

// The same two slots, with only six of the longer set's slot-4 names, so slot 4 has count 6.
const TOptionSet& OptionSetCanToyota() {
    static const TOptionSet set = {{{1, "CAN req/sec", {"4", "1"}},
                                    {4, "AT oil temper.", {"No", "Toy1", "Toy2", "Toy3", "Toy4", "U660E"}}},
                                   "HasGearboxOilTemp"};
    return set;
}

// Shared with the other part of the table through the header: 21 system ids, blank-separated.
const char* const kM74CanSystems = "8 10 11 15 25 27 77 28 29 30 36 37 55 56 57 58 59 60 76 83 90";

// Slot 1 with three choices. The rows here that use it take no shared set, whose slot 1 already
// holds the CAN request rate.
const TOptionDef kFanChannel = {1, "Fan control channel", {"1", "2", "1+2"}};
// Slot 3 with six choices, used by the Ford and generic CAN rows here and exported for the rest of
// the table.
const TOptionDef kThrottleType = {3, "Throttle type", {"1", "2", "3", "4", "5", "6"}};

// The fan channel in slot 1 plus a four-name gearbox list in slot 4. The M74CAN, M74_8 and M86
// rows use it whole; like the other getters here, it is built once.
const std::vector<TOptionDef>& M74CanOptions() {
    static const std::vector<TOptionDef> options = {
        kFanChannel, {4, "AT oil temper.", {"No", "Jatco", "ZF 2180", "Niss5"}}};
    return options;
}

namespace {

// The own parameter ids of the M74CAN and M74_8 rows. The M86Pro row writes the same 11 ids out in
// full.
const char* const kM74CanParams = "17 18 25 20 33 22 23 24 36 37 19";
// The systems of the AECS D and M86Pro rows. The 17971E5 row writes the same list without the
// final 152.
const char* const kUazAecsSystems = "22 23 31 32 34 35 66 25 48 137 138 152";
// Prius3.0, Harrier and Prius3.5 share this list. Lex RX450H writes its own, without 49.
const char* const kPrius30Params = "17 18 19 24 25 27 20 22 23 36 37 44 45 46 47 48 49 52 53 54 92 93";
// The Prius 3.0 list with 36 and 37 dropped, giving 20 ids against 22.
const char* const kPrius50Params = "17 18 19 24 25 27 20 22 23 44 45 46 47 48 49 52 53 54 92 93";
// Read by TProtRow's flag grammar: four flags on and EcuFuelLevelSources set to 2. kLexRx450Flags
// is the same text without HasAirTempSource, so only the Prius3.0 and Prius5.x rows turn that flag
// on.
const char* const kPrius30Flags =
    "IsHybrid, HasAirTempSource, HasBatteryMethod, HasLightsType, EcuFuelLevelSources=2";
const char* const kLexRx450Flags = "IsHybrid, HasBatteryMethod, HasLightsType, EcuFuelLevelSources=2";

// A three-name gearbox list in slot 4 for the 17971E5, AECS D and M86Pro rows.
const TOptionDef kAtOilUaz = {4, "AT oil temper.", {"No", "Captiva", "Punch"}};

// Every row here is tagged with the CAN group through this shorthand.
constexpr auto G = TProtGroup::Can;

} // namespace

// Rows are numbered 1 to 30 in build order. The two rows numbered 28 are alternatives: the
// J1939Extended switch picks the longer one, with 11 parameter ids and systems 93 22 23, over the
// 5-id one with 22 23. One when-switch can admit several rows; ProtPrius30 gates Prius3.0, Lex
// RX450H, Harrier and Prius3.5. Rows that stop after the systems, such as the two Subaru rows and
// BRP, keep the defaults: no shared set, no options and an empty flag text, so they change no
// flags.
const std::vector<TProtRow>& ProtRowsCan() {
    // order, group, when, name, code, fault format, own params, systems,
    // shared option set, own options, flags
    // clang-format off
    static const std::vector<TProtRow> rows = {
        {1, G, "ProtM74Can", BiText::Same("M74CAN"), 11, 1, kM74CanParams, kM74CanSystems,
         nullptr, M74CanOptions(),
         "HasGearboxOilTemp, HasFanControl, HasLightsType, EcuFuelLevelSources=2"},
        {2, G, "ProtM74x8", BiText::Same("M74_8"), 7, 1, kM74CanParams, kM74CanSystems,
         nullptr, M74CanOptions(),
         "HasGearboxOilTemp, HasFanControl"},
        {3, G, "ProtM86", BiText::Same("M86"), 16, 1, "17 25 20 33 22 23 24 36 37 19",
         "55 56 57 58 59 60 61 62 63 64 65 76 83 90",
         nullptr, M74CanOptions(),
         "HasGearboxOilTemp, HasFanControl, HasLightsType, EcuFuelLevelSources=3"},
        {4, G, "ProtUaz17971", {"УАЗ 17971E5", "UAZ 17971E5"}, 18, 1, "17 18 25 20 33 22 23 24 19 37 36",
         "22 23 31 32 34 35 66 25 48 137 138",
         nullptr, {kFanChannel, kAtOilUaz},
         "HasFanControl, HasLightsType, HasGearboxOilTemp"},
        {5, G, "ProtUazAecs", {"УАЗ AECS D", "UAZ AECS D"}, 180, 1, "17 18 19 25 20 33 22 23 24 37 21 36",
         kUazAecsSystems,
         nullptr, {kAtOilUaz},
         "HasGearboxOilTemp"},
        {6, G, "ProtM86Pro", BiText::Same("M86Pro"), 181, 1, "17 18 25 20 33 22 23 24 36 37 19", kUazAecsSystems,
         nullptr, {kFanChannel, kAtOilUaz},
         "HasGearboxOilTemp, HasBatteryMethod, EcuFuelLevelSources=1"},
        {7, G, "ProtCanToyota", BiText::Same("CAN Toyota"), 12, 0, "17 18 19 24 25 27 20 22 23 36", "139 161",
         &OptionSetCanToyota(), {},
         "EcuFuelLevelSources=2"},
        {8, G, "ProtToyotaHybridA", BiText::Same("Estima20"), 230, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 50 51 53 54 92 93", "78 81 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, HasExtraCooling, EcuFuelLevelSources=2"},
        {9, G, "ProtToyotaHybridA", BiText::Same("Toyota Sai"), 234, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 53 54 92", "120 81 136 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {10, G, "ProtPrius20", BiText::Same("Prius2.0"), 231, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 52 53 54 92 93", "79 130 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, HasExtraCooling"},
        {11, G, "ProtPrius30", BiText::Same("Prius3.0"), 232, 0, kPrius30Params, "80 82 81 85 119 136 139 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {12, G, "ProtPrius30", BiText::Same("Lex RX450H"), 235, 0,
         "17 18 19 24 25 27 20 22 23 36 37 44 45 46 47 48 52 53 54 92 93", "84 81 136 139 161",
         &OptionSetCanAt(), {},
         kLexRx450Flags},
        {13, G, "ProtPrius30", BiText::Same("Harrier"), 236, 0, kPrius30Params, "121 81 136 139 161",
         &OptionSetCanAt(), {},
         kLexRx450Flags},
        {14, G, "ProtPrius30", BiText::Same("Prius3.5"), 237, 0, kPrius30Params, "134 81 136 139 161",
         &OptionSetCanAt(), {},
         kLexRx450Flags},
        {15, G, "ProtLexRx400h", BiText::Same("Lex RX400H"), 233, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 50 51 53 54 92", "115 81 136 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {16, G, "ProtPrius50", BiText::Same("Prius5.0"), 238, 0, kPrius50Params, "140 81 136 139 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {17, G, "ProtPrius50", BiText::Same("Prius5.1"), 240, 0, kPrius50Params, "142 81 136 139 151 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {18, G, "ProtPrius50", BiText::Same("Prius5.2"), 243, 0, kPrius50Params, "150 81 136 139 151 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {19, G, "ProtToyotaHybridA", BiText::Same("Camry 4.0"), 239, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 52 53 54", "141 81 136 139",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {20, G, "ProtToyotaHybridA", BiText::Same("Lex GS450H"), 241, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 51 53 54 92", "143 81 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {21, G, "ProtEstima10", BiText::Same("Estima10"), 242, 0, "17 44 45 46 47 48 49 52 53 54 92", "149 144 145",
         nullptr, {},
         "IsHybrid, HasExtraCooling"},
        {22, G, "ProtCanFord", BiText::Same("CAN Ford"), 15, 0, "17 18 19 24 25 27 20 22 23 36 37 38 39",
         "38 39 40 41 42 43 44",
         nullptr, {kThrottleType},
         "HasGearboxOilTemp, HasEngineOilTemp, HasLightsType, EcuFuelLevelSources=1"},
        {23, G, "ProtCanSubaru", BiText::Same("CAN Subaru1"), 5, 0, "17 18 19 24 25 27 20", ""},
        {24, G, "ProtCanSubaru", BiText::Same("CAN Subaru2"), 6, 0, "17 18 19 24 25 27 20 22 23 21", ""},
        {25, G, "ProtEdc16Iveco", BiText::Same("EDC16 Iveco"), 13, 1, "17 18 24 25 20 35 38", "22 23 31 32 34 35 66 77",
         nullptr, {{1, "CAN req/sec", {"4", "1"}}},
         "HasEngineOilTemp"},
        {26, G, "ProtCanGeneric and not NoCanGeneric", BiText::Same("CAN"), 1, 0, "17 18 19 24 25 27 20 22 23 36 37",
         "45 46 47 48 49 50 53 54 69 70 71 72 73 74 75 77 86 87 88 89 133 90 91 92 94 95 96 97 98 99 100 101 "
         "102 103 104 105 106 107 108 109 132 110 111 112 113 114 116 117 118 122 123 124 125 126 127 128 129 "
         "135 146 147 148 153 154 155 156 157 158 159 160 161 162 163 164",
         &OptionSetCanAt(),
         {{2, "Expense calculation", {"1", "2", "Cruis", "4", "5D", "DustD"}}, kThrottleType},
         "HasGearboxOilTemp, EcuFuelLevelSources=3"},
        {27, G, "ProtEms3125", BiText::Same("EMS3125"), 17, 0, "17 18 19 24 25 20 33 27 38 37 22 23 36",
         "61 62 63 64 65 76 83 90",
         nullptr, {{2, "Expense calculation", {"1", "2"}}, {4, "AT oil temper.", {"No", "ZF 2180", "Niss5"}}},
         "HasGearboxOilTemp, HasEngineOilTemp, EcuFuelLevelSources=2"},
        // The longer J1939 entry carries the gearbox and engine oil temperatures.
        {28, G, "ProtJ1939 and J1939Extended", BiText::Same("J1939"), 14, 5, "17 19 27 24 37 35 38 41 42 36 43",
         "93 22 23",
         nullptr, {{2, "Expense calculation", {"1", "2", "3"}}},
         "HasBatteryMethod, EcuFuelLevelSources=1, HasGearboxOilTemp, HasEngineOilTemp"},
        {28, G, "ProtJ1939 and not J1939Extended", BiText::Same("J1939"), 14, 5, "17 19 27 24 37", "22 23",
         nullptr, {{2, "Expense calculation", {"1", "2", "3"}}},
         "HasBatteryMethod, EcuFuelLevelSources=1"},
        {29, G, "ProtNmea2000", BiText::Same("NMEA2000"), 19, 5, "17 27 37 35 38 41 42", "",
         nullptr, {{1, "Engine", {"Total", "0", "1", "2", "3", "4"}}},
         "HasEngineOilTemp, HasTrim, HasBatteryMethod, EcuFuelLevelSources=1"},
        {30, G, "ProtBrp", BiText::Same("BRP"), 20, 0, "", ""},
    };
    // clang-format on
    return rows;
}

} // namespace tc
