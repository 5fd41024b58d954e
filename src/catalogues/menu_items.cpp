#include "catalogues/menu_items.h"

#include "catalogues/device_caps.h"
#include "common/language.h"

namespace tc {

std::vector<TMKMenuItem> MenuItemCatalogue;

namespace {

// A code is fixed, depends on speech output, or is an offset from the base B that follows the speech items.
struct Code {
    int withSpeech;
    int withoutSpeech;
    bool fromBase;
};
constexpr Code Fixed(int code) {
    return {code, code, false};
}
constexpr Code Voice(int withSpeech, int withoutSpeech) {
    return {withSpeech, withoutSpeech, false};
}
constexpr Code B(int offset) {
    return {offset, offset, true};
}
constexpr int kBaseWithSpeech = 33;
constexpr int kBaseWithoutSpeech = 31;

struct EnRu {
    const char* en;
    const char* ru;
};
// Journal rows: the slot number right-aligned in four characters, then five blanks and the date mask.
constexpr EnRu kSlotCaption = {nullptr, nullptr};
constexpr EnRu kLastCaption = {"Last     MM:HH DD.MM", "Пoс.     ММ:ЧЧ ДД.ММ"};

using Condition = bool (*)(const TDeviceCaps&);
bool Always(const TDeviceCaps&) {
    return true;
}
bool Mikas(const TDeviceCaps& c) {
    return c.ProtMikas;
}
bool AccelTiming(const TDeviceCaps& c) {
    return !c.NoAccelTiming;
}
bool Speech(const TDeviceCaps& c) {
    return !c.NoVoice;
}
bool AirTemperature(const TDeviceCaps& c) {
    return !c.NoAirTemperature;
}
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
bool AddSystems(const TDeviceCaps& c) {
    return c.HasAddSystems && !c.IsHybridModel;
}
bool AddSystemsCan(const TDeviceCaps& c) {
    return c.HasAddSystems && c.HasCan && !c.IsHybridModel;
}
bool CargoDensity(const TDeviceCaps& c) {
    return c.HasCargoDensity;
}

struct Row {
    const char* key; // "%1" is the slot number of a series
    Code code;       // of the first slot in a series
    EnRu caption;
    Condition present;
    int count = 1; // a series has slots 1..count with consecutive codes
};

// clang-format off
const Row kRows[] = {
    {"VirtLockMenu", Fixed(1), {"Virtual Lock On/Off", "Вирт. замок Вкл/Откл"}, Always},
    {"FullTankMenu", Fixed(2), {"Refuel.until full", "Заправка до полн."}, Always},
    {"ToTankMenu", Fixed(3), {"Fueled l", "Заправлено л"}, Always},
    {"InTankMenu", Fixed(4), {"Now in tank l", "Теперь в баке л"}, Always},
    {"VentOnMenu", Fixed(5), {"Fan On/Off", "Вентилятор Вкл/Откл"}, Always},
    {"PrognozMenu", Fixed(6), {"MileProgn.Econ", "Прогн.проб.Экон"}, Always},
    {"InjTimeHHMenu", Fixed(7), {"% for inject.", "% на впрыск"}, Always},
    {"ExpenseHHMenu", Fixed(8), {"% Expense", "% Расход"}, Always},
    {"CorrUOZMenu", Fixed(9), {"IgnAngCorr", "Поправка УОЗ"}, Mikas},
    {"EBUResetMenu", Fixed(10), {"ECU reset", "Сброс ЭБУ"}, Always},
    {"CandleDryMenu", Fixed(11), {"Spark plugs drying", "Сушка свечей"}, Always},
    {"TankMethMenu", Fixed(12), {"Tank type Calculated/FLS/ECU FLS", "Бак тип Расчетный/ДУТ/ДУТ ЭБУ"}, Always},
    {"LiqTemperLimitMenu", Fixed(13), {"T cool.lim", "Граница ТОЖ"}, Always},
    {"RevolutionsLimitMenu", Fixed(14), {"Eng.speed lim", "Граница Обор."}, Always},
    {"VelocityLimitMenu", Fixed(15), {"Speed lim", "Граница Скор."}, Always},
    {"TankLimitMenu", Fixed(16), {"Fuel rem.", "Ост.бака"}, Always},
    {"VentTempLimitMenu", Fixed(17), {"T fan on", "T Вкл.вент."}, Always},
    {"InjTimeLimitMenu", Fixed(18), {"Inj/expense %", "Впрыск/Расх %"}, Always},
    {"LiqTemperReadyMenu", Fixed(19), {"Engine heat.", "Прогрев ДВС"}, Always},
    {"Vel100Menu", Fixed(20), {"Zero to", "Разгон до"}, AccelTiming},
    {"Vel100DownMenu", Fixed(21), {"Brak.from", "Тормож. с"}, AccelTiming},
    {"Exp100ArrowLimMenu", Fixed(22), {"Arrows Exp/100", "P/100 стрелки"}, Always},
    {"WakeTimeMenu", Fixed(23), {"Alarm", "Будильник"}, Always},
    {"WakeActiveMenu", Fixed(24), {"Alarm Act./Pas.", "Будильник Акт./Пас."}, Always},
    {"Intense0Menu", Fixed(25), {"Brightn./Day", "Яркость/День"}, Always},
    {"Intense1Menu", Fixed(26), {"Brightn./Night", "Яркость/Ночь"}, Always},
    {"DispShowArrowMethMenu", Fixed(27), {"Dynamics Smooth/Data", "Динамика Сглаживать/Данные"}, Always},
    {"MeasParamsHistoryFlagMenu", Fixed(28), {"Countdown", "Обратный отсчет"}, Always},
    {"AlarmPermJournMenu", Fixed(29), {"Warnings log", "Журнал предупр."}, Always},
    {"SoundVolumeMenu", Fixed(30), {"Volume", "Громкость"}, Speech},
    {"FlagSoundMenu", Voice(31, 30), {"Sound off", "Откл.звук"}, Always},
    {"SayParamPeriodMenu", Fixed(32), {"Auto-repeat", "Автоповтор"}, Speech},
    {"apVelMenu", B(0), {"High speed", "Превыш.скорость"}, Always},
    {"AlarmVelSecNoSayMaxMenu", B(1), {"Speed thinning", "Скор.прореж."}, Always},
    {"apRevMenu", B(2), {"High eng.speed", "Превыш.обороты"}, Always},
    {"apTankMenu", B(3), {"Fuel rem.", "Остаток бака"}, Always},
    {"apHoloMenu", B(4), {"Glaze ice", "Гололед"}, AirTemperature},
    {"LightsOnMenu", B(4), {"LowBeamCntr", "Упр.Бл.Свет"}, LowBeamInsteadOfIce},
    {"apEconomMenu", B(5), {"Econometer", "Эконометр"}, Always},
    {"apGabarMenu", B(6), {"Park.lights", "Габариты"}, SideLightsAlarm},
    {"apLightsMenu", B(7), {"Low beam", "Ближн.Свет"}, SideLightsAlarm},
    {"apTankFullMenu", B(8), {"Full tank", "Полный бак"}, Always},
    {"apInjTimeMenu", B(9), {"%Inj/Exp", "%Впрыск/расход"}, Always},
    {"apErrorMenu", B(10), {"Fault", "Неисправность"}, Always},
    {"apLiqTempHighMenu", B(11), {"Coolant overheat", "Перегрев ОЖ"}, Always},
    {"apLiqTempReadyMenu", B(12), {"Eng.heating", "Прогрев ДВС"}, Always},
    {"InitTripParamsMenu", B(13), {"Reset trip", "Сброс Поездка"}, Always},
    {"InitReset0ParamsMenu", B(14), {"Reset Reset1", "Сброс Сброс1"}, Always},
    {"InitReset1ParamsMenu", B(15), {"Reset Reset2", "Сброс Cброс2"}, Always},
    {"InitStopParamsMenu", B(16), {"Reset Jams", "Сброс Пробки"}, Always},
    {"InitNoStopParamsMenu", B(17), {"Reset Traffic", "Сброс БезПробок"}, FreeFlowStats},
    {"TripMinStopMenu", B(18), {"Continuous trip", "Непрер.Поездки"}, FreeFlowStats},
    {"TripJournMenu", B(19), {"Trip log", "Журнал поездок"}, Always},
    {"ContinueTripMenu", B(20), {"Continue", "Продолжить"}, Always},
    {"WriteTripMenu", B(21), {"Save", "Записать"}, Always},
    {"WriteTrip%1Menu", B(22), kSlotCaption, Always, 20},
    {"ViewTripMenu", B(42), {"View", "Просмотреть"}, Always},
    {"ViewTrip0Menu", B(43), kLastCaption, Always},
    {"ViewTrip%1Menu", B(44), kSlotCaption, Always, 20},
    {"TankJournMenu", B(64), {"Petrol log", "Журнал заправок"}, Always},
    {"ViewTank0Menu", B(65), kLastCaption, Always},
    {"ViewTank%1Menu", B(66), kSlotCaption, Always, 20},
    {"TaxStartFinishMenu", B(86), {"Turn on/off taximeter", "Включить/Выключить такс-р"}, Taximeter},
    {"TaxTarifDNMenu", B(87), {"Rate Day/Night", "Тариф День/Ночь"}, Taximeter},
    {"TaxTarifNumMenu", B(88), {"Rate 1/2/3/4/5", "Тариф 1/2/3/4/5"}, Taximeter},
    {"TaxClearAllSumMenu", B(89), {"Total", "Всего"}, Taximeter},
    {"TaxFlagMinMenu", B(90), {"Delivery/Minimum payment", "Подача/Минималка"}, Taximeter},
    {"TaxTarifStartMenu", B(91), {"Deliv.cost", "Стоим.подачи"}, Taximeter},
    {"TaxTarifSumMinMenu", B(92), {"Min.paiment", "Стоим.миним."}, Taximeter},
    {"TaxTimeTarif0DayMenu", B(93), {"Rate1 D 1min", "Тар.1 Д 1мин"}, Taximeter},
    {"TaxPathTarif0DayMenu", B(94), {"Rate1 D 1km", "Тар.1 Д 1км"}, Taximeter},
    {"TaxTimeTarif0NightMenu", B(95), {"Rate1 N 1min", "Тар.1 Н 1мин"}, Taximeter},
    {"TaxPathTarif0NightMenu", B(96), {"Rate1 N 1km", "Тар.1 Н 1км"}, Taximeter},
    {"TaxTimeTarif1DayMenu", B(97), {"Rate2 D 1min", "Тар.2 Д 1мин"}, Taximeter},
    {"TaxPathTarif1DayMenu", B(98), {"Rate2 D 1km", "Тар.2 Д 1км"}, Taximeter},
    {"TaxTimeTarif1NightMenu", B(99), {"Rate2 N 1min", "Тар.2 Н 1мин"}, Taximeter},
    {"TaxPathTarif1NightMenu", B(100), {"Rate2 N 1km", "Тар.2 Н 1км"}, Taximeter},
    {"TaxTimeTarif2DayMenu", B(101), {"Rate3 D 1min", "Тар.3 Д 1мин"}, Taximeter},
    {"TaxPathTarif2DayMenu", B(102), {"Rate3 D 1km", "Тар.3 Д 1км"}, Taximeter},
    {"TaxTimeTarif2NightMenu", B(103), {"Rate3 N 1min", "Тар.3 Н 1мин"}, Taximeter},
    {"TaxPathTarif2NightMenu", B(104), {"Rate3 N 1km", "Тар.3 Н 1км"}, Taximeter},
    {"TaxTimeTarif3DayMenu", B(105), {"Rate4 D 1min", "Тар.4 Д 1мин"}, Taximeter},
    {"TaxPathTarif3DayMenu", B(106), {"Rate4 D 1km", "Тар.4 Д 1км"}, Taximeter},
    {"TaxTimeTarif3NightMenu", B(107), {"Rate4 N 1min", "Тар.4 Н 1мин"}, Taximeter},
    {"TaxPathTarif3NightMenu", B(108), {"Rate4 N 1km", "Тар.4 Н 1км"}, Taximeter},
    {"TaxTimeTarif4DayMenu", B(109), {"Rate5 D 1min", "Тар.5 Д 1мин"}, Taximeter},
    {"TaxPathTarif4DayMenu", B(110), {"Rate5 D 1km", "Тар.5 Д 1км"}, Taximeter},
    {"TaxTimeTarif4NightMenu", B(111), {"Rate5 N 1min", "Тар.5 Н 1мин"}, Taximeter},
    {"TaxPathTarif4NightMenu", B(112), {"Rate5 N 1km", "Тар.5 Н 1км"}, Taximeter},
    {"ParkOffMenu", B(113), {"Short shutdown", "Кратковр.откл."}, Parking},
    {"ParkUseMenu_0", B(114), {"Parktronic On/Off", "Парктроник Вкл/Откл"}, Parking},
    {"ParkSenseMenu_0", B(115), {"Sensitivity", "Чувствит."}, Parking},
    {"ParkSpeedMenu_0", B(116), {"Operat.speed", "Быстродействие"}, Parking},
    {"ParkBeepTypeMenu", B(117), {"Sound type", "Тип озвуч."}, Parking},
    {"ParkAlwaysOnMenu", B(118), {"Disable Auto/No", "Отключать Авто/Нет"}, Parking},
    {"ParkUseMenu_1", B(119), {"F.Parktronic On/Off", "П.Парктроник Вкл/Откл"}, Parking},
    {"ParkForwConstOffMenu", B(120), {"Work mode On/On 3s/R.mov", "Режим работы Вкл/Вкл3с/ДвЗад"}, Parking},
    {"ParkSenseMenu_1", B(121), {"F.Sensitivity", "П.Чувствит."}, Parking},
    {"ParkSpeedMenu_1", B(122), {"F.Operat.speed", "П.Быстродействие"}, Parking},
    {"InitResetOnlyGasParamsMenu", B(123), {"Reset Gas", "Сброс Газ"}, Gas},
    {"IntenseDayTimeMenu", B(124), {"Day", "День"}, Always},
    {"IntenseNightTimeMenu", B(125), {"Night", "Ночь"}, Always},
    {"ErrorsMenu", B(126), {"ECU trouble codes", "Ошибки ЭБУ"}, Always},
    {"BlocksABS9Menu", B(127), {"ABS 8/9", "ABS 8/9"}, AddSystems},
    {"BlocksElPakNMenu", B(128), {"El.package Norma", "Электропак.Норма"}, AddSystems},
    {"BlocksElPakUAZMenu", B(129), {"El.package uaz", "Электропакет УАЗ"}, AddSystems},
    {"BlocksClimatUAZMenu", B(130), {" Climat cntr.UAZ", "Пульт клим.уст.УАЗ"}, AddSystems},
    {"EBUInitMenu", B(131), {"ECU initialization", "Инициализация ЭБУ"}, Always},
    {"BlocksABS9UMenu", B(132), {"ABS 9U", "ABS 9U"}, AddSystems},
    {"InitResetOnlyOilParamsMenu", B(133), {"Reset Petrol", "Сброс Бенз"}, Gas},
    {"BlocksBoschESP9Menu", B(134), {"Bosch ESP9", "Bosch ESP9"}, AddSystemsCan},
    {"BlocksBoschESP91Menu", B(135), {"Bosch ABS/ESP9", "Bosch ABS/ESP9"}, AddSystemsCan},
    {"BlocksBoschABSESP9Menu", B(136), {"Bosch ESP9.1", "Bosch ESP9.1"}, AddSystemsCan},
    {"FullGasTankMenu", B(137), {"Ref.gas until full", "Запр.Газ до полн."}, Gas},
    {"ToGasTankMenu", B(138), {"Refuel.gas l", "Заправ.Газ л"}, Gas},
    {"InGasTankMenu", B(139), {"Now gas l", "Теперь газа л"}, Gas},
    {"TareWeightMenu", B(140), {"Tare weight,t", "Вес тары,т"}, CargoDensity},
    {"CargoDensMenu", B(141), {"CargoDens.t/m3", "Плотн.гр,т/м3"}, CargoDensity},
};
// clang-format on

QString SlotCaption(int slot, bool english) {
    return QString::number(slot).rightJustified(4, QLatin1Char(' ')) + QStringLiteral("     ") +
           (english ? QStringLiteral("MM:HH DD.MM") : QStringLiteral("ММ:ЧЧ ДД.ММ"));
}

} // namespace

std::vector<TMKMenuItem> MenuItemsFor(const TDeviceCaps& caps) {
    const bool english = IsEnglish();
    const int base = caps.NoVoice ? kBaseWithoutSpeech : kBaseWithSpeech;
    std::vector<TMKMenuItem> items;
    for (const Row& row : kRows) {
        if (!row.present(caps)) continue; // its code stays free: later codes do not move
        const int first =
            (caps.NoVoice ? row.code.withoutSpeech : row.code.withSpeech) + (row.code.fromBase ? base : 0);
        if (row.count == 1) {
            const char* text = english ? row.caption.en : row.caption.ru;
            items.push_back({QString::fromUtf8(text), QString::fromLatin1(row.key), uint16_t(first)});
            continue;
        }
        for (int slot = 1; slot <= row.count; ++slot)
            items.push_back({SlotCaption(slot, english), QString::fromLatin1(row.key).arg(slot),
                             uint16_t(first + slot - 1)});
    }
    return items;
}

void BuildMenuItemCatalogue() {
    MenuItemCatalogue = MenuItemsFor(DeviceCaps);
}

const TMKMenuItem* FindMenuItemByKey(const QString& key) {
    for (const auto& item : MenuItemCatalogue)
        if (item.Key == key) return &item;
    return nullptr;
}

const TMKMenuItem* FindMenuItemByCode(uint16_t code) {
    for (const auto& item : MenuItemCatalogue)
        if (item.Code == code) return &item;
    return nullptr;
}

} // namespace tc
