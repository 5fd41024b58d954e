// Page "Источники" (tsMeth): where each quantity comes from, the protocol and its sub-types, the tank.
#include "form/page_tables.h"
#include "form/source_rules.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {
// Lists the controls of the "Источники" page, which choose the protocol and its sub-types, the
// tank method and the source of each measured quantity. Item captions come either from the fixed
// arrays here or from ItemsFrom callbacks in the source rules. After hooks react to choices that
// affect other rows. The eight protocol sub-type lists come from one helper and a macro keyed by
// slot number.
const BiText kTankMode[] = {{"Калибров.2", "Calibr.2"},
                            {"Калибров.7", "Calibr.7"},
                            {"Тарирован.", "Tare"},
                            {"Некалибр.", "Not calibr."}};
// Shared by the engine-speed, petrol-expense and gas-expense radios, which all call
// EngineSourceChosen after a change.
const BiText kEcuInjector[] = {{"ЭБУ", "ECU"}, {"Форс.", "Inj"}};
const BiText kForecast[] = {{"Средн", "Aver."}, {"10 км", "10 km"}, {"Ручн.", "Man."}};
const BiText kAirAlgorithm[] = {{"Обычн.", "Norm"}, {"Динамич.", "Dyn."}};
// Gives the stored byte for each kAirAlgorithm item in the same order; here item n stores n. Keep
// it the same length as kAirAlgorithm.
constexpr int kAirAlgorithmBytes[] = {0, 1};
const BiText kLockType[] = {{"Физич.", "Phys."}, {"Вирт.", "Virt."}};
const BiText kLightsType[] = {{"Физич.", "Phys"}, {"ЭБУ", "ECU"}};
// Item 0 is the straight polarity and item 1 the inverse one, bound to option bit 10.
const BiText kLightsPolarity[] = {{"1 (Прямая)", "Straight(1)"}, {"0 (Инверсная)", "Inverse(0)"}};
// Shared by the battery-voltage, air-temperature and trim source radios, each on its own byte at
// the address with first argument 5.
const BiText kEcuSensor[] = {{"ЭБУ", "ECU"}, {"Датч.", "Sens"}};
const BiText kTemperatureLabel[] = {{"воз", "air"}, {"вод", "wat"}, {"дв.", "eng"}};
const BiText kGasVariant[] = {{"Вар.1", "Var 1"}, {"Вар.2", "Var 2"}};

// Builds a sub-type list bound to the byte at (10, byte) in gbProtTypes. Its static caption is
// empty because caption, visibility and items all come from the callbacks passed in.
TRow SubType(const char* name, int byte, QString (*caption)(const TFormContext&),
             bool (*shown)(const TFormContext&), QStringList (*items)(const TFormContext&)) {
    return List(name, {"", ""}, Item(U8(10, byte)))
        .CaptionFrom(caption)
        .Shown(shown)
        .ItemsFrom(items)
        .InGroup("gbProtTypes");
}
// Ties one slot number to the matching SubTypeCaption, SubTypeShown and SubTypeItems
// instantiations. The bytes are not contiguous: slots 0 to 3 use 12 to 15 and slots 4 to 7 use 52
// to 55.
#define TC_SUBTYPE(name, byte, slot)                                                                         \
    SubType(name, byte, SubTypeCaption<slot>, SubTypeShown<slot>, SubTypeItems<slot>)
} // namespace

// cbProtocol commits only when focus leaves it, and its value is written through StoreProtocol. It
// is shown only under shown::ManualProtocol, which follows the selection method list above it.
// cbTankMeth, rgVelocityMeth, rgLockType and rgGabarType run hooks after a change, and their
// dependent rows follow from those hooks and their predicates. rgGasMeth is always disabled, so it
// only displays its byte. The span points at a function-local static and stays valid.
std::span<const TRow> MethRows() {
    // clang-format off
    static const TRow rows[] = {
        List("cbProtocolSelectMeth", {"Способ опр. протокола", "Protocol definition"}, Item(I8(10, 8)))
            .ItemsFrom(SelectionMethodItems).After(SelectionMethodChosen),
        List("cbProtocol", {"Протокол", "Protocol"}, Item(U16(10, 4)))
            .ItemsFrom(ProtocolItems).Shown(shown::ManualProtocol).CommitOn(TCommit::OnExit).StoredBy(StoreProtocol),
        TC_SUBTYPE("cbProtTypeMain", 12, 0),
        TC_SUBTYPE("cbProtTypeAdd1", 13, 1),
        TC_SUBTYPE("cbProtTypeAdd2", 14, 2),
        TC_SUBTYPE("cbProtTypeAdd3", 15, 3),
        TC_SUBTYPE("cbProtTypeAdd4", 52, 4),
        TC_SUBTYPE("cbProtTypeAdd5", 53, 5),
        TC_SUBTYPE("cbProtTypeAdd6", 54, 6),
        TC_SUBTYPE("cbProtTypeAdd7", 55, 7),
        List("cbTankMode", {"Бак", "Tank"}, Item(U8(2, 37)), kTankMode),
        List("cbTankMeth", {"Бак тип", "Tank type"}, Item(U8(2, 38)))
            .ItemsFrom(TankMethodItems).After(TankMethodChosen),
        Check("cbUseTank2", {"Использовать бак 2", "Use tank 2"}, Option(6))
            .Shown(shown::SecondTank),
        Spin("seTankContFull", {"Полный бак (бензин), л", "Full tank (petrol), l"}, Int(I16(2, 44)), Limits(16, 2040)),
        Spin("seGazContFull", {"Полный бак (газ), л", "Full tank (gas), l"}, Int(I16(2, 56)), Limits(10, 300))
            .Shown(shown::Gas),
        Radio("rgVelocityMeth", {"Скорость", "Speed"}, Item(U8(5, 17)))
            .ItemsFrom(SpeedSourceItems).DisabledItems(SpeedSourceDisabledItems).After(SpeedSourceChosen),
        Radio("rgRevolutionsMeth", {"Обороты", "Engine speed"}, Item(U8(5, 19)), kEcuInjector)
            .Shown(shown::EngineInputs).After(EngineSourceChosen),
        Radio("rgExpenseMeth", {"Расход бензина", "Petrol expense"}, Item(U8(5, 18)), kEcuInjector)
            .Shown(shown::EngineInputs).After(EngineSourceChosen),
        Radio("rgGasMeth", {"Расход газа", "Gas expense"}, Item(U8(5, 14)), kEcuInjector)
            .Shown(shown::GasSource).Disabled().After(EngineSourceChosen),
        Radio("rgPrognozMeth", {"Прогноз пробега", "Mileage progn."}, Item(U8(5, 16)), kForecast),
        Spin("seK100Manual", {"К-т потреб. топлива (Р/100 руч.)", "Expense/100 manual coef."}, Int(I16(2, 42), 10),
             Limits(1.0, 99.9, 0.1, 1)),
        Check("cbGasOil", {"Включить режим Газ/Бензин", "Gas/Petrol mode on"}, Option(8))
            .Shown(shown::Gas),
        Check("cbLightsOn", {"Включить управление ближним светом", "Low beam conrtrol on"}, Option(7))
            .Shown(shown::LowBeam),
        Radio("rgAirTemperMeth", {"Алгоритм измерения Т воздуха", "Air temper.measurement algor."},
              Lookup(U8(5, 15), kAirAlgorithmBytes, 1), kAirAlgorithm)
            .Shown(shown::AirTemperatureMethod),
        Radio("rgLockType", {"Замок зажигания", "Ignition lock"}, Option(0), kLockType)
            .Shown(shown::LockType).After(LockTypeChosen),
        Radio("rgLockTypeLevel", {"Уровень виртуального замка", "Ignition lock level"}, Item(U8(10, 11), 1))
            .ItemsFrom(LockLevelItems).Shown(shown::LockLevel),
        Radio("rgGabarType", {"Габариты", "Parking lights"}, Option(5), kLightsType)
            .Shown(shown::LightsSource).After(LightsTypeChosen),
        Radio("rgGabarInvPol", {"Полярность входа Габариты", "Park.lights level"}, Option(10), kLightsPolarity)
            .Shown(shown::LightsPolarity),
        Radio("rgUaccMeth", {"Напряжение аккумулятора", "Battery voltage"}, Item(U8(5, 58)), kEcuSensor)
            .Shown(shown::BatterySource),
        Radio("rgAirTemperGetMeth", {"Твоздуха", "Air temper."}, Item(U8(5, 65)), kEcuSensor)
            .Shown(shown::AirTemperatureSource),
        Radio("sgTrimMeth", {"Трим", "Trim"}, Item(U8(5, 45)), kEcuSensor)
            .Shown(shown::TrimSource),
        Radio("rgAirWaterShow", {"Подпись температуры", "Temperature signature"}, Item(U8(4, 67)), kTemperatureLabel)
            .Shown(shown::TemperatureLabel),
        Check("cbCorrTankByAcc", {"Компенсац. Uбс", "Compens. V batt."}, OptionInverted(15)),
        Radio("rgGasCalcExp", {"Расход ГБО", "Gas eq.cons."}, Option(17), kGasVariant)
            .Shown(shown::Gas),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
