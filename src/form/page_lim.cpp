// Page "Границы" (tsLim): alarm thresholds, hybrid and cargo settings, the boat's trim limits.
#include "form/limit_rules.h"
#include "form/page_tables.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {
// Lists the limit and threshold controls of the "Границы" page, most bound to addresses whose
// first argument is 5, and the cargo rows bound to addresses under 13. Many rows carry a
// visibility predicate. Some swap their range, and one its caption, through Or when another
// predicate holds. The coolant and retarder rows have empty static captions because CaptionFrom
// supplies the text.
const BiText kArrowRange[] = {{"24/80", "24/80"}, {"24", "24"}, {"80", "80"}};
// Used only by rg24VMode, which is shown under shown::Volt24 but disabled. It displays the option
// bit 11 that also decides, through the same predicate, which voltage ranges the battery spins
// offer.
const BiText kBattery[] = {{"12В", "12V"}, {"24В", "24V"}};
} // namespace

// The second argument of Int appears to scale the stored number against the shown one, matching Cm
// on the parking page. Under that reading, with 0.5 one stored unit is the 2 km/h speed step, and
// with 10 a shown 12.5 V is stored as 125. seInvTemperLimit and seTrimLowLimit both bind I8(5,
// 59), and seHVBTemperLimit and seTrimHighLimit both bind I8(5, 62). The hybrid rows and the trim
// rows therefore share storage, and editing one changes the other's stored value. The trim spins
// also run TrimLowChosen or TrimHighChosen after a change. The table is a function-local static,
// so the returned span stays valid.
std::span<const TRow> LimRows() {
    // clang-format off
    static const TRow rows[] = {
        Spin("seLiqTemperLimit", {"", ""}, Int(I16(5, 4)), Limits(30, 150))
            .CaptionFrom(CoolantCaption).Shown(shown::CoolantLimit),
        Spin("seRevolutionsLimit", {"Обороты двиг., об/мин * 100", "Engine speed, rpm*100"}, Int(I8(5, 1)), Limits(25, 80)),
        Spin("seVelocityLimit", {"Скорость, км/час", "Speed, km/h"}, Int(I8(5, 0), 0.5), Limits(40, 200, 2)),
        Spin("seStopVelocityLimit", {"Скорость  пробки, км/час", "Jam speed, km/h"}, Int(I16(5, 8)), Limits(0, 200, 2))
            .Shown(shown::JamSpeed),
        Spin("seTankLimit", {"Остаток бака, л", "Fuel rem., l"}, Int(I8(5, 2)), Limits(5, 99, 2)),
        Spin("seUaccLowLimit", {"Низкое напряжение АКБ, В", "Low batt.voltage, V"}, Int(I16(5, 6), 10),
             Limits(9.0, 13.9, 0.1, 1))
            .Or(shown::Volt24, Limits(18.0, 27.8, 0.1, 1)),
        Spin("seUaccHighLimit", {"Высокое напряжение АКБ, В", "High batt.voltage, V"}, Int(I16(5, 10), 10),
             Limits(14.0, 16.0, 0.1, 1))
            .Or(shown::Volt24, Limits(28.0, 32.0, 0.1, 1)),
        Spin("seVentTempLimit", {"Т вкл. вентилятора, С", "Fan on temper., C"}, Int(I16(5, 12)), Limits(75, 115))
            .Or(shown::Hybrid, Limits(25, 60)).Shown(shown::Fan),
        Spin("seInjTimeLimit", {"Превыш. времени впр. на ХХ ,%", "High inj.time on idle, %"}, Int(I8(5, 22)), Limits(1, 99)),
        Spin("seLiqTemperReady", {"Т прогрева двигателя, С", "Engine heat.temper, C"}, Int(I8(5, 41)), Limits(10, 110))
            .Shown(shown::WarmUp),
        Spin("seVel100", {"Разгон до, км/час", "Zero to km/h"}, Int(I16(5, 28)), Limits(40, 200, 2))
            .Or(shown::HourlyConsumption, Limits(5, 15), {"Расх 100/час", "Expense 100/h"}),
        Spin("seVel100Down", {"Торможение с, км/час", "Braking from km/h"}, Int(I16(5, 30)), Limits(40, 200, 2))
            .Shown(shown::Braking),
        Radio("rgExp100ArrowLim", {"Показ расхода/100 на стрелочн. диспл.", "Expense/100 on arrow display"},
              Item(U8(5, 46)), kArrowRange),
        Spin("seVAGSFilterLimit", {"Наполнение сажевого фильтра, %", "Diesel filter filling, %"}, Int(I8(5, 47)), Limits(5, 60))
            .Shown(shown::FilterLimit),
        Spin("seOilAKPPTemperLimit", {"Т масла АКПП, С", "AT oil temper., C"}, Int(I16(5, 52)), Limits(80, 150))
            .Shown(shown::GearboxOil),
        Spin("seOilEngTemperLimit", {"Т масла ДВС, С", "Engine  oil temper., C"}, Int(I16(5, 54)), Limits(30, 150))
            .Shown(shown::EngineOil),
        Spin("seCVTFDeteriorLim", {"Износ масла АКПП * 1000", "AT oil deterior. *1000"}, Int(I16(5, 56)), Limits(10, 100))
            .Shown(shown::GearboxWear),
        Spin("seRetarderOilTemperLimit", {"", ""}, Int(I16(5, 60)), Limits(30, 200))
            .CaptionFrom(RetarderCaption).Shown(shown::RetarderOil),
        Spin("seInvTemperLimit", {"Т инвертора", "Inverter temper., C"}, Int(I8(5, 59)), Limits(50, 120))
            .Shown(shown::Hybrid),
        Spin("seHVBTemperLimit", {"Т ВВБ", "HVB temper., C"}, Int(I8(5, 62)), Limits(40, 80))
            .Shown(shown::Hybrid),
        Spin("seAddCoolingTemper", {"Т Доп.Охл.ДВС", "Eng.add.cool.temper., C"}, Int(I8(5, 63)), Limits(90, 100))
            .Shown(shown::ExtraCooling),
        Check("cbHybridCoolHVB", {"Нагр.ВВБ", "HVB heating"}, Flag(5, 45))
            .Shown(shown::Hybrid),
        Check("cbHybrUse6VentSpeed", {"Исп. 6 скорость вент. ВВБ", "Use 6 speed HVB fan"}, Flag(5, 68))
            .Shown(shown::Hybrid),
        Spin("seHybrVentSpeedStep", {"Шаг Т при расчете скорости вент.ВВБ ", "T step on fan speed calc"}, Int(I8(5, 69)),
             Limits(1, 3))
            .Shown(shown::Hybrid),
        Spin("seTareWeight", {"Вес тары, т", "Tare weight, t"}, Int(I16(13, 0), 10), Limits(0.0, 999.9, 0.1, 1))
            .Shown(shown::Cargo),
        Spin("seCargoDens", {"Плотность груза, т/м3", "Cargo dens., t/m3"}, Int(I16(13, 2), 10), Limits(0.0, 999.9, 0.1, 1))
            .Shown(shown::Cargo),
        Spin("seTrimLowLimit", {"Нижний предел", "Low limit"}, Int(I8(5, 59)), Limits(-9, 90))
            .InGroup("gbTrim").After(TrimLowChosen),
        Spin("seTrimHighLimit", {"Верхний предел", "High limit"}, Int(I8(5, 62)), Limits(-9, 90))
            .InGroup("gbTrim").After(TrimHighChosen),
        Radio("rg24VMode", {"Режим работы с АКБ", "Use battery"}, Option(11), kBattery)
            .Shown(shown::Volt24).Disabled(),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
