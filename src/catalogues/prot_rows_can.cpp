// Protocol rows reached over CAN, and the option texts and sets the whole table shares.
#include "catalogues/prot_table.h"

namespace tc {

const std::vector<TSharedText>& SharedOptionTexts() {
    static const std::vector<TSharedText> texts = {
        {"Type", "Тип"},
        {"OBD type", "Тип ОБД"},
        {"Protocol type", "Тип протокола"},
        {"OS type", "Тип ДК"},
        {"OS2 type", "Тип ДК2"},
        {"T Coolant var.", "Вариант ТОЖ"},
        {"T Cool/InAir var.", "Вариант ТОЖ/ТВВ"},
        {"ISreg var.", "Вариант ШД"},
        {"Faults type", "Тип ошибок"},
        {"Throttle type", "Тип дросселя"},
        {"Auto", "Авто"},
        {"Man.", "Руч."},
        {"Faults request", "Запрос ошибок"},
        {"Engine type", "Тип двигателя"},
        {"Petrol", "Бензин"},
        {"Diesel", "Дизель"},
        {"Fan control channel", "Канал включения вентилятора"},
        {"Expense calculation", "Расчет расхода"},
        {"up92", "до 92"},
        {"fr92", "с 92"},
        {"CAN req/sec", "Опрос CAN раз/сек"},
        {"ISreg", "ШД"},
        {"EMV", "ЭМК"},
        {"FrntO2", "O2 Пер"},
        {"AT oil temper.", "Темп. масла АКПП"},
        {"No", "Нет"},
        {"Yes", "Да"},
        {"Cruis", "Круиз"},
        {"Total", "Все"},
        {"Engine", "Двигатель"},
    };
    return texts;
}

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

const TOptionSet& OptionSetCanToyota() {
    static const TOptionSet set = {{{1, "CAN req/sec", {"4", "1"}},
                                    {4, "AT oil temper.", {"No", "Toy1", "Toy2", "Toy3", "Toy4", "U660E"}}},
                                   "HasGearboxOilTemp"};
    return set;
}

const char* const kM74CanSystems = "8 10 11 15 25 27 77 28 29 30 36 37 55 56 57 58 59 60 76 83 90";

const TOptionDef kFanChannel = {1, "Fan control channel", {"1", "2", "1+2"}};
const TOptionDef kThrottleType = {3, "Throttle type", {"1", "2", "3", "4", "5", "6"}};

const std::vector<TOptionDef>& M74CanOptions() {
    static const std::vector<TOptionDef> options = {
        kFanChannel, {4, "AT oil temper.", {"No", "Jatco", "ZF 2180", "Niss5"}}};
    return options;
}

namespace {

const char* const kM74CanParams = "17 18 25 20 33 22 23 24 36 37 19";
const char* const kUazAecsSystems = "22 23 31 32 34 35 66 25 48 137 138 152";
const char* const kPrius30Params = "17 18 19 24 25 27 20 22 23 36 37 44 45 46 47 48 49 52 53 54 92 93";
const char* const kPrius50Params = "17 18 19 24 25 27 20 22 23 44 45 46 47 48 49 52 53 54 92 93";
const char* const kPrius30Flags =
    "IsHybrid, HasAirTempSource, HasBatteryMethod, HasLightsType, EcuFuelLevelSources=2";
const char* const kLexRx450Flags = "IsHybrid, HasBatteryMethod, HasLightsType, EcuFuelLevelSources=2";

const TOptionDef kAtOilUaz = {4, "AT oil temper.", {"No", "Captiva", "Punch"}};

constexpr auto G = TProtGroup::Can;

} // namespace

const std::vector<TProtRow>& ProtRowsCan() {
    // order, group, when, name (en, ru), code, fault format, own params, systems,
    // shared option set, own options, flags
    // clang-format off
    static const std::vector<TProtRow> rows = {
        {1, G, "ProtM74Can", "M74CAN", nullptr, 11, 1, kM74CanParams, kM74CanSystems,
         nullptr, M74CanOptions(),
         "HasGearboxOilTemp, HasFanControl, HasLightsType, EcuFuelLevelSources=2"},
        {2, G, "ProtM74x8", "M74_8", nullptr, 7, 1, kM74CanParams, kM74CanSystems,
         nullptr, M74CanOptions(),
         "HasGearboxOilTemp, HasFanControl"},
        {3, G, "ProtM86", "M86", nullptr, 16, 1, "17 25 20 33 22 23 24 36 37 19",
         "55 56 57 58 59 60 61 62 63 64 65 76 83 90",
         nullptr, M74CanOptions(),
         "HasGearboxOilTemp, HasFanControl, HasLightsType, EcuFuelLevelSources=3"},
        {4, G, "ProtUaz17971", "UAZ 17971E5", "УАЗ 17971E5", 18, 1, "17 18 25 20 33 22 23 24 19 37 36",
         "22 23 31 32 34 35 66 25 48 137 138",
         nullptr, {kFanChannel, kAtOilUaz},
         "HasFanControl, HasLightsType, HasGearboxOilTemp"},
        {5, G, "ProtUazAecs", "UAZ AECS D", "УАЗ AECS D", 180, 1, "17 18 19 25 20 33 22 23 24 37 21 36",
         kUazAecsSystems,
         nullptr, {kAtOilUaz},
         "HasGearboxOilTemp"},
        {6, G, "ProtM86Pro", "M86Pro", nullptr, 181, 1, "17 18 25 20 33 22 23 24 36 37 19", kUazAecsSystems,
         nullptr, {kFanChannel, kAtOilUaz},
         "HasGearboxOilTemp, HasBatteryMethod, EcuFuelLevelSources=1"},
        {7, G, "ProtCanToyota", "CAN Toyota", nullptr, 12, 0, "17 18 19 24 25 27 20 22 23 36", "139 161",
         &OptionSetCanToyota(), {},
         "EcuFuelLevelSources=2"},
        {8, G, "ProtToyotaHybridA", "Estima20", nullptr, 230, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 50 51 53 54 92 93", "78 81 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, HasExtraCooling, EcuFuelLevelSources=2"},
        {9, G, "ProtToyotaHybridA", "Toyota Sai", nullptr, 234, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 53 54 92", "120 81 136 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {10, G, "ProtPrius20", "Prius2.0", nullptr, 231, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 52 53 54 92 93", "79 130 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, HasExtraCooling"},
        {11, G, "ProtPrius30", "Prius3.0", nullptr, 232, 0, kPrius30Params, "80 82 81 85 119 136 139 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {12, G, "ProtPrius30", "Lex RX450H", nullptr, 235, 0,
         "17 18 19 24 25 27 20 22 23 36 37 44 45 46 47 48 52 53 54 92 93", "84 81 136 139 161",
         &OptionSetCanAt(), {},
         kLexRx450Flags},
        {13, G, "ProtPrius30", "Harrier", nullptr, 236, 0, kPrius30Params, "121 81 136 139 161",
         &OptionSetCanAt(), {},
         kLexRx450Flags},
        {14, G, "ProtPrius30", "Prius3.5", nullptr, 237, 0, kPrius30Params, "134 81 136 139 161",
         &OptionSetCanAt(), {},
         kLexRx450Flags},
        {15, G, "ProtLexRx400h", "Lex RX400H", nullptr, 233, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 50 51 53 54 92", "115 81 136 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {16, G, "ProtPrius50", "Prius5.0", nullptr, 238, 0, kPrius50Params, "140 81 136 139 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {17, G, "ProtPrius50", "Prius5.1", nullptr, 240, 0, kPrius50Params, "142 81 136 139 151 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {18, G, "ProtPrius50", "Prius5.2", nullptr, 243, 0, kPrius50Params, "150 81 136 139 151 161",
         &OptionSetCanAt(), {},
         kPrius30Flags},
        {19, G, "ProtToyotaHybridA", "Camry 4.0", nullptr, 239, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 52 53 54", "141 81 136 139",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {20, G, "ProtToyotaHybridA", "Lex GS450H", nullptr, 241, 0,
         "17 18 19 24 25 27 20 22 23 36 44 45 46 47 48 49 51 53 54 92", "143 81 139 161",
         &OptionSetCanToyota(), {},
         "IsHybrid, EcuFuelLevelSources=2"},
        {21, G, "ProtEstima10", "Estima10", nullptr, 242, 0, "17 44 45 46 47 48 49 52 53 54 92", "149 144 145",
         nullptr, {},
         "IsHybrid, HasExtraCooling"},
        {22, G, "ProtCanFord", "CAN Ford", nullptr, 15, 0, "17 18 19 24 25 27 20 22 23 36 37 38 39",
         "38 39 40 41 42 43 44",
         nullptr, {kThrottleType},
         "HasGearboxOilTemp, HasEngineOilTemp, HasLightsType, EcuFuelLevelSources=1"},
        {23, G, "ProtCanSubaru", "CAN Subaru1", nullptr, 5, 0, "17 18 19 24 25 27 20", ""},
        {24, G, "ProtCanSubaru", "CAN Subaru2", nullptr, 6, 0, "17 18 19 24 25 27 20 22 23 21", ""},
        {25, G, "ProtEdc16Iveco", "EDC16 Iveco", nullptr, 13, 1, "17 18 24 25 20 35 38", "22 23 31 32 34 35 66 77",
         nullptr, {{1, "CAN req/sec", {"4", "1"}}},
         "HasEngineOilTemp"},
        {26, G, "ProtCanGeneric and not NoCanGeneric", "CAN", nullptr, 1, 0, "17 18 19 24 25 27 20 22 23 36 37",
         "45 46 47 48 49 50 53 54 69 70 71 72 73 74 75 77 86 87 88 89 133 90 91 92 94 95 96 97 98 99 100 101 "
         "102 103 104 105 106 107 108 109 132 110 111 112 113 114 116 117 118 122 123 124 125 126 127 128 129 "
         "135 146 147 148 153 154 155 156 157 158 159 160 161 162 163 164",
         &OptionSetCanAt(),
         {{2, "Expense calculation", {"1", "2", "Cruis", "4", "5D", "DustD"}}, kThrottleType},
         "HasGearboxOilTemp, EcuFuelLevelSources=3"},
        {27, G, "ProtEms3125", "EMS3125", nullptr, 17, 0, "17 18 19 24 25 20 33 27 38 37 22 23 36",
         "61 62 63 64 65 76 83 90",
         nullptr, {{2, "Expense calculation", {"1", "2"}}, {4, "AT oil temper.", {"No", "ZF 2180", "Niss5"}}},
         "HasGearboxOilTemp, HasEngineOilTemp, EcuFuelLevelSources=2"},
        // The longer J1939 entry carries the gearbox and engine oil temperatures.
        {28, G, "ProtJ1939 and J1939Extended", "J1939", nullptr, 14, 5, "17 19 27 24 37 35 38 41 42 36 43",
         "93 22 23",
         nullptr, {{2, "Expense calculation", {"1", "2", "3"}}},
         "HasBatteryMethod, EcuFuelLevelSources=1, HasGearboxOilTemp, HasEngineOilTemp"},
        {28, G, "ProtJ1939 and not J1939Extended", "J1939", nullptr, 14, 5, "17 19 27 24 37", "22 23",
         nullptr, {{2, "Expense calculation", {"1", "2", "3"}}},
         "HasBatteryMethod, EcuFuelLevelSources=1"},
        {29, G, "ProtNmea2000", "NMEA2000", nullptr, 19, 5, "17 27 37 35 38 41 42", "",
         nullptr, {{1, "Engine", {"Total", "0", "1", "2", "3", "4"}}},
         "HasEngineOilTemp, HasTrim, HasBatteryMethod, EcuFuelLevelSources=1"},
        {30, G, "ProtBrp", "BRP", nullptr, 20, 0, "", ""},
    };
    // clang-format on
    return rows;
}

} // namespace tc
