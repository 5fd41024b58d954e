/*
 * Turns a fixed catalogue of device menu functions into the items one device offers, each with a
 * caption in the current language, a key and a 16-bit code. Each row carries a code scheme and a
 * presence test on the capability set. Rows whose test fails are skipped without shifting any
 * other code. Codes up to 32 are fixed or depend on speech output, and later codes are offsets
 * from a base placed just after the speech items. A row with a count expands into a numbered
 * series with consecutive codes.
 */
#include "catalogues/menu_items.h"

#include "catalogues/device_caps.h"
#include "common/language.h"

namespace tc {

namespace {

// A code is fixed, depends on speech output, or is an offset from the base B that follows the speech items.
struct Code {
    // Code used when the device has speech output, that is, when NoVoice is false.
    int withSpeech;
    // Code used when NoVoice is set.
    int withoutSpeech;
    // When true, both numbers are offsets added to the base chosen in MenuItemsFor.
    bool fromBase;
};
// A fixed code ignores both the speech setting and the base.
constexpr Code Fixed(int code) {
    return {code, code, false};
}
// Voice(31, 30) gives 31 with speech and 30 without. Without speech it takes code 30, which the
// volume item leaves free because that item exists only with speech.
constexpr Code Voice(int withSpeech, int withoutSpeech) {
    return {withSpeech, withoutSpeech, false};
}
// B(0) is 33 with speech and 31 without.
constexpr Code B(int offset) {
    return {offset, offset, true};
}
// With speech, the items at 30, 31 and 32 all exist, so offsets start at 33. Without speech, only
// the sound-off item remains, at 30, so offsets start at 31.
constexpr int kBaseWithSpeech = 33;
constexpr int kBaseWithoutSpeech = 31;

// Journal rows: the slot number right-aligned in four characters, then five blanks and the date mask.
constexpr BiText kSlotCaption = {};
constexpr BiText kDateMask = {"ММ:ЧЧ ДД.ММ", "MM:HH DD.MM"};
// Same width as a slot row: a four-character label stands where the right-aligned slot number
// goes, so both rows are 20 characters long.
constexpr BiText kLastCaption = {"Пoс.     ММ:ЧЧ ДД.ММ", "Last     MM:HH DD.MM"};

using Condition = bool (*)(const TDeviceCaps&);
// Each condition reads only the capability set, and a row is listed only when its condition
// returns true.
bool Always(const TDeviceCaps&) {
    return true;
}
bool Mikas(const TDeviceCaps& c) {
    return c.ProtMikas;
}
bool AccelTiming(const TDeviceCaps& c) {
    return !c.NoAccelTiming;
}
// This condition gates the volume item at 30 and the auto-repeat item at 32. That is why the base
// and the sound-off code both move when NoVoice is set.
bool Speech(const TDeviceCaps& c) {
    return !c.NoVoice;
}
bool AirTemperature(const TDeviceCaps& c) {
    return !c.NoAirTemperature;
}
// Never true together with AirTemperature, so apHoloMenu and LightsOnMenu, which share offset 4,
// never both appear. Without air temperature and without low-beam control neither appears, and
// offset 4 stays unused.
bool LowBeamInsteadOfIce(const TDeviceCaps& c) {
    return c.NoAirTemperature && c.HasLowBeamControl;
}
bool SideLightsAlarm(const TDeviceCaps& c) {
    return !c.NoSideLightsAlarm;
}
bool FreeFlowStats(const TDeviceCaps& c) {
    return !c.NoFreeFlowStats;
}
bool Taximeter(const TDeviceCaps& c) {
    return c.HasTaximeter;
}
bool Parking(const TDeviceCaps& c) {
    return !c.NoParking;
}
bool Gas(const TDeviceCaps& c) {
    return !c.NoGas;
}
// Hybrid models get none of these blocks even when HasAddSystems is set. AddSystemsCan
// additionally needs HasCan.
bool AddSystems(const TDeviceCaps& c) {
    return c.HasAddSystems && !c.IsHybridModel;
}
bool AddSystemsCan(const TDeviceCaps& c) {
    return c.HasAddSystems && c.HasCan && !c.IsHybridModel;
}
bool CargoDensity(const TDeviceCaps& c) {
    return c.HasCargoDensity;
}

// One catalogue entry. Rows appear in ascending code order, and a series row stands for count
// items.
struct Row {
    const char* key; // "%1" is the slot number of a series
    Code code;       // of the first slot in a series
    BiText caption;
    Condition present;
    int count = 1; // a series has slots 1..count with consecutive codes
};

// clang-format off
const Row kRows[] = {
    {"VirtLockMenu", Fixed(1), {"Вирт. замок Вкл/Откл", "Virtual Lock On/Off"}, Always},
    {"FullTankMenu", Fixed(2), {"Заправка до полн.", "Refuel.until full"}, Always},
    {"ToTankMenu", Fixed(3), {"Заправлено л", "Fueled l"}, Always},
    {"InTankMenu", Fixed(4), {"Теперь в баке л", "Now in tank l"}, Always},
    {"VentOnMenu", Fixed(5), {"Вентилятор Вкл/Откл", "Fan On/Off"}, Always},
    {"PrognozMenu", Fixed(6), {"Прогн.проб.Экон", "MileProgn.Econ"}, Always},
    {"InjTimeHHMenu", Fixed(7), {"% на впрыск", "% for inject."}, Always},
    {"ExpenseHHMenu", Fixed(8), {"% Расход", "% Expense"}, Always},
    {"CorrUOZMenu", Fixed(9), {"Поправка УОЗ", "IgnAngCorr"}, Mikas},
    {"EBUResetMenu", Fixed(10), {"Сброс ЭБУ", "ECU reset"}, Always},
    {"CandleDryMenu", Fixed(11), {"Сушка свечей", "Spark plugs drying"}, Always},
    {"TankMethMenu", Fixed(12), {"Бак тип Расчетный/ДУТ/ДУТ ЭБУ", "Tank type Calculated/FLS/ECU FLS"}, Always},
    {"LiqTemperLimitMenu", Fixed(13), {"Граница ТОЖ", "T cool.lim"}, Always},
    {"RevolutionsLimitMenu", Fixed(14), {"Граница Обор.", "Eng.speed lim"}, Always},
    {"VelocityLimitMenu", Fixed(15), {"Граница Скор.", "Speed lim"}, Always},
    {"TankLimitMenu", Fixed(16), {"Ост.бака", "Fuel rem."}, Always},
    {"VentTempLimitMenu", Fixed(17), {"T Вкл.вент.", "T fan on"}, Always},
    {"InjTimeLimitMenu", Fixed(18), {"Впрыск/Расх %", "Inj/expense %"}, Always},
    {"LiqTemperReadyMenu", Fixed(19), {"Прогрев ДВС", "Engine heat."}, Always},
    {"Vel100Menu", Fixed(20), {"Разгон до", "Zero to"}, AccelTiming},
    {"Vel100DownMenu", Fixed(21), {"Тормож. с", "Brak.from"}, AccelTiming},
    {"Exp100ArrowLimMenu", Fixed(22), {"P/100 стрелки", "Arrows Exp/100"}, Always},
    {"WakeTimeMenu", Fixed(23), {"Будильник", "Alarm"}, Always},
    {"WakeActiveMenu", Fixed(24), {"Будильник Акт./Пас.", "Alarm Act./Pas."}, Always},
    {"Intense0Menu", Fixed(25), {"Яркость/День", "Brightn./Day"}, Always},
    {"Intense1Menu", Fixed(26), {"Яркость/Ночь", "Brightn./Night"}, Always},
    {"DispShowArrowMethMenu", Fixed(27), {"Динамика Сглаживать/Данные", "Dynamics Smooth/Data"}, Always},
    {"MeasParamsHistoryFlagMenu", Fixed(28), {"Обратный отсчет", "Countdown"}, Always},
    {"AlarmPermJournMenu", Fixed(29), {"Журнал предупр.", "Warnings log"}, Always},
    {"SoundVolumeMenu", Fixed(30), {"Громкость", "Volume"}, Speech},
    {"FlagSoundMenu", Voice(31, 30), {"Откл.звук", "Sound off"}, Always},
    {"SayParamPeriodMenu", Fixed(32), {"Автоповтор", "Auto-repeat"}, Speech},
    {"apVelMenu", B(0), {"Превыш.скорость", "High speed"}, Always},
    {"AlarmVelSecNoSayMaxMenu", B(1), {"Скор.прореж.", "Speed thinning"}, Always},
    {"apRevMenu", B(2), {"Превыш.обороты", "High eng.speed"}, Always},
    {"apTankMenu", B(3), {"Остаток бака", "Fuel rem."}, Always},
    {"apHoloMenu", B(4), {"Гололед", "Glaze ice"}, AirTemperature},
    {"LightsOnMenu", B(4), {"Упр.Бл.Свет", "LowBeamCntr"}, LowBeamInsteadOfIce},
    {"apEconomMenu", B(5), {"Эконометр", "Econometer"}, Always},
    {"apGabarMenu", B(6), {"Габариты", "Park.lights"}, SideLightsAlarm},
    {"apLightsMenu", B(7), {"Ближн.Свет", "Low beam"}, SideLightsAlarm},
    {"apTankFullMenu", B(8), {"Полный бак", "Full tank"}, Always},
    {"apInjTimeMenu", B(9), {"%Впрыск/расход", "%Inj/Exp"}, Always},
    {"apErrorMenu", B(10), {"Неисправность", "Fault"}, Always},
    {"apLiqTempHighMenu", B(11), {"Перегрев ОЖ", "Coolant overheat"}, Always},
    {"apLiqTempReadyMenu", B(12), {"Прогрев ДВС", "Eng.heating"}, Always},
    {"InitTripParamsMenu", B(13), {"Сброс Поездка", "Reset trip"}, Always},
    {"InitReset0ParamsMenu", B(14), {"Сброс Сброс1", "Reset Reset1"}, Always},
    {"InitReset1ParamsMenu", B(15), {"Сброс Cброс2", "Reset Reset2"}, Always},
    {"InitStopParamsMenu", B(16), {"Сброс Пробки", "Reset Jams"}, Always},
    {"InitNoStopParamsMenu", B(17), {"Сброс БезПробок", "Reset Traffic"}, FreeFlowStats},
    {"TripMinStopMenu", B(18), {"Непрер.Поездки", "Continuous trip"}, FreeFlowStats},
    {"TripJournMenu", B(19), {"Журнал поездок", "Trip log"}, Always},
    {"ContinueTripMenu", B(20), {"Продолжить", "Continue"}, Always},
    {"WriteTripMenu", B(21), {"Записать", "Save"}, Always},
    {"WriteTrip%1Menu", B(22), kSlotCaption, Always, 20},
    {"ViewTripMenu", B(42), {"Просмотреть", "View"}, Always},
    {"ViewTrip0Menu", B(43), kLastCaption, Always},
    {"ViewTrip%1Menu", B(44), kSlotCaption, Always, 20},
    {"TankJournMenu", B(64), {"Журнал заправок", "Petrol log"}, Always},
    {"ViewTank0Menu", B(65), kLastCaption, Always},
    {"ViewTank%1Menu", B(66), kSlotCaption, Always, 20},
    {"TaxStartFinishMenu", B(86), {"Включить/Выключить такс-р", "Turn on/off taximeter"}, Taximeter},
    {"TaxTarifDNMenu", B(87), {"Тариф День/Ночь", "Rate Day/Night"}, Taximeter},
    {"TaxTarifNumMenu", B(88), {"Тариф 1/2/3/4/5", "Rate 1/2/3/4/5"}, Taximeter},
    {"TaxClearAllSumMenu", B(89), {"Всего", "Total"}, Taximeter},
    {"TaxFlagMinMenu", B(90), {"Подача/Минималка", "Delivery/Minimum payment"}, Taximeter},
    {"TaxTarifStartMenu", B(91), {"Стоим.подачи", "Deliv.cost"}, Taximeter},
    {"TaxTarifSumMinMenu", B(92), {"Стоим.миним.", "Min.paiment"}, Taximeter},
    {"TaxTimeTarif0DayMenu", B(93), {"Тар.1 Д 1мин", "Rate1 D 1min"}, Taximeter},
    {"TaxPathTarif0DayMenu", B(94), {"Тар.1 Д 1км", "Rate1 D 1km"}, Taximeter},
    {"TaxTimeTarif0NightMenu", B(95), {"Тар.1 Н 1мин", "Rate1 N 1min"}, Taximeter},
    {"TaxPathTarif0NightMenu", B(96), {"Тар.1 Н 1км", "Rate1 N 1km"}, Taximeter},
    {"TaxTimeTarif1DayMenu", B(97), {"Тар.2 Д 1мин", "Rate2 D 1min"}, Taximeter},
    {"TaxPathTarif1DayMenu", B(98), {"Тар.2 Д 1км", "Rate2 D 1km"}, Taximeter},
    {"TaxTimeTarif1NightMenu", B(99), {"Тар.2 Н 1мин", "Rate2 N 1min"}, Taximeter},
    {"TaxPathTarif1NightMenu", B(100), {"Тар.2 Н 1км", "Rate2 N 1km"}, Taximeter},
    {"TaxTimeTarif2DayMenu", B(101), {"Тар.3 Д 1мин", "Rate3 D 1min"}, Taximeter},
    {"TaxPathTarif2DayMenu", B(102), {"Тар.3 Д 1км", "Rate3 D 1km"}, Taximeter},
    {"TaxTimeTarif2NightMenu", B(103), {"Тар.3 Н 1мин", "Rate3 N 1min"}, Taximeter},
    {"TaxPathTarif2NightMenu", B(104), {"Тар.3 Н 1км", "Rate3 N 1km"}, Taximeter},
    {"TaxTimeTarif3DayMenu", B(105), {"Тар.4 Д 1мин", "Rate4 D 1min"}, Taximeter},
    {"TaxPathTarif3DayMenu", B(106), {"Тар.4 Д 1км", "Rate4 D 1km"}, Taximeter},
    {"TaxTimeTarif3NightMenu", B(107), {"Тар.4 Н 1мин", "Rate4 N 1min"}, Taximeter},
    {"TaxPathTarif3NightMenu", B(108), {"Тар.4 Н 1км", "Rate4 N 1km"}, Taximeter},
    {"TaxTimeTarif4DayMenu", B(109), {"Тар.5 Д 1мин", "Rate5 D 1min"}, Taximeter},
    {"TaxPathTarif4DayMenu", B(110), {"Тар.5 Д 1км", "Rate5 D 1km"}, Taximeter},
    {"TaxTimeTarif4NightMenu", B(111), {"Тар.5 Н 1мин", "Rate5 N 1min"}, Taximeter},
    {"TaxPathTarif4NightMenu", B(112), {"Тар.5 Н 1км", "Rate5 N 1km"}, Taximeter},
    {"ParkOffMenu", B(113), {"Кратковр.откл.", "Short shutdown"}, Parking},
    {"ParkUseMenu_0", B(114), {"Парктроник Вкл/Откл", "Parktronic On/Off"}, Parking},
    {"ParkSenseMenu_0", B(115), {"Чувствит.", "Sensitivity"}, Parking},
    {"ParkSpeedMenu_0", B(116), {"Быстродействие", "Operat.speed"}, Parking},
    {"ParkBeepTypeMenu", B(117), {"Тип озвуч.", "Sound type"}, Parking},
    {"ParkAlwaysOnMenu", B(118), {"Отключать Авто/Нет", "Disable Auto/No"}, Parking},
    {"ParkUseMenu_1", B(119), {"П.Парктроник Вкл/Откл", "F.Parktronic On/Off"}, Parking},
    {"ParkForwConstOffMenu", B(120), {"Режим работы Вкл/Вкл3с/ДвЗад", "Work mode On/On 3s/R.mov"}, Parking},
    {"ParkSenseMenu_1", B(121), {"П.Чувствит.", "F.Sensitivity"}, Parking},
    {"ParkSpeedMenu_1", B(122), {"П.Быстродействие", "F.Operat.speed"}, Parking},
    {"InitResetOnlyGasParamsMenu", B(123), {"Сброс Газ", "Reset Gas"}, Gas},
    {"IntenseDayTimeMenu", B(124), {"День", "Day"}, Always},
    {"IntenseNightTimeMenu", B(125), {"Ночь", "Night"}, Always},
    {"ErrorsMenu", B(126), {"Ошибки ЭБУ", "ECU trouble codes"}, Always},
    {"BlocksABS9Menu", B(127), {"ABS 8/9", "ABS 8/9"}, AddSystems},
    {"BlocksElPakNMenu", B(128), {"Электропак.Норма", "El.package Norma"}, AddSystems},
    {"BlocksElPakUAZMenu", B(129), {"Электропакет УАЗ", "El.package uaz"}, AddSystems},
    {"BlocksClimatUAZMenu", B(130), {"Пульт клим.уст.УАЗ", " Climat cntr.UAZ"}, AddSystems},
    {"EBUInitMenu", B(131), {"Инициализация ЭБУ", "ECU initialization"}, Always},
    {"BlocksABS9UMenu", B(132), {"ABS 9U", "ABS 9U"}, AddSystems},
    {"InitResetOnlyOilParamsMenu", B(133), {"Сброс Бенз", "Reset Petrol"}, Gas},
    {"BlocksBoschESP9Menu", B(134), {"Bosch ESP9", "Bosch ESP9"}, AddSystemsCan},
    {"BlocksBoschESP91Menu", B(135), {"Bosch ABS/ESP9", "Bosch ABS/ESP9"}, AddSystemsCan},
    {"BlocksBoschABSESP9Menu", B(136), {"Bosch ESP9.1", "Bosch ESP9.1"}, AddSystemsCan},
    {"FullGasTankMenu", B(137), {"Запр.Газ до полн.", "Ref.gas until full"}, Gas},
    {"ToGasTankMenu", B(138), {"Заправ.Газ л", "Refuel.gas l"}, Gas},
    {"InGasTankMenu", B(139), {"Теперь газа л", "Now gas l"}, Gas},
    {"TareWeightMenu", B(140), {"Вес тары,т", "Tare weight,t"}, CargoDensity},
    {"CargoDensMenu", B(141), {"Плотн.гр,т/м3", "CargoDens.t/m3"}, CargoDensity},
};
// clang-format on

QString SlotCaption(int slot, bool english) {
    // Example: slot 7 in English gives "   7     MM:HH DD.MM".
    return QString::number(slot).rightJustified(4, QLatin1Char(' ')) + QStringLiteral("     ") +
           kDateMask.text(english);
}

} // namespace

// Items come out in kRows order, with each series contributing its slots in ascending order.
std::vector<TMKMenuItem> MenuItemsFor(const TDeviceCaps& caps) {
    const bool english = IsEnglish();
    // The base depends only on speech output, so every offset code shifts by two between voiced
    // and voiceless devices.
    const int base = caps.NoVoice ? kBaseWithoutSpeech : kBaseWithSpeech;
    std::vector<TMKMenuItem> items;
    for (const Row& row : kRows) {
        if (!row.present(caps)) continue; // its code stays free: later codes do not move
        // Example: apTankMenu, at B(3), gives 36 with speech and 34 without. Fixed and Voice codes
        // are used as written.
        const int first =
            (caps.NoVoice ? row.code.withoutSpeech : row.code.withSpeech) + (row.code.fromBase ? base : 0);
        if (row.count == 1) {
            // The largest code in the catalogue is 33 + 141 = 174, so the narrowing cast keeps the
            // value.
            items.push_back({row.caption.text(english), QString::fromLatin1(row.key), uint16_t(first)});
            continue;
        }
        // Example with speech: WriteTrip%1Menu at B(22) yields WriteTrip1Menu to WriteTrip20Menu
        // with codes 55 to 74, and ViewTripMenu at B(42) then starts at 75. Every slot gets the
        // generated caption, not the row's own caption.
        for (int slot = 1; slot <= row.count; ++slot)
            items.push_back({SlotCaption(slot, english), QString::fromLatin1(row.key).arg(slot),
                             uint16_t(first + slot - 1)});
    }
    return items;
}

} // namespace tc
