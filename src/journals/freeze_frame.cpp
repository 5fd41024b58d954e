// The engine freeze frame stored with a fault: its rows, labels and value texts.
#include "common/bytes.h"
#include "journals/journal_grids.h"

namespace tc {

namespace {

// Int prints the signed value, Tenths and Hundredths divide by 10 or 100 with one or two decimals,
// and the remaining kinds look up a text.
enum class FreezeValue { FuelSystemHigh, FuelSystemLow, Int, Tenths, Hundredths, SecondaryAir };

struct FreezeRow {
    int parameter; // bit in the supported set
    int offset;    // within the fault record
    FreezeValue kind;
    BiText label;
};

// The rows are in display order, not offset order: rpm at 32 comes before speed at 30, and the
// trims run 18, 20, 22, 24. Parameter 3 has two rows reading the same word, one per byte. A row is
// shown only when its parameter bit is set. With the demo data, offset 78 holding 142 shows as
// "14.2".
const FreezeRow kFreezeRows[] = {
    {3, 12, FreezeValue::FuelSystemHigh, {"Сост. топливной системы 1", "Fuel system 1 status"}},
    {3, 12, FreezeValue::FuelSystemLow, {"Сост. топливной системы 2", "Fuel system 2 status"}},
    {4, 14, FreezeValue::Int, {"Нагрузка на двигатель, %", "Calc.engine load, %"}},
    {5, 16, FreezeValue::Int, {"ТОЖ, С", "Eng.coolant temper., C"}},
    {6, 18, FreezeValue::Int, {"Краткосрочная корр.подачи топл.Б1, %", "Short term fuel trim-Bank 1, %"}},
    {8, 20, FreezeValue::Int, {"Краткосрочная корр.подачи топл.Б2, %", "Short term fuel trim-Bank 2, %"}},
    {7, 22, FreezeValue::Int, {"Долгосрочная корр.продачи топл.Б1, %", "Long term fuel trim-Bank 1, %"}},
    {9, 24, FreezeValue::Int, {"Долгосрочная корр.продачи топл.Б2, %", "Long term fuel trim-Bank 2, %"}},
    {10, 26, FreezeValue::Tenths, {"Давление топлива, кПа", "Fuel pressure, kPa"}},
    {11, 28, FreezeValue::Int, {"Давление во впускном коллекторе, кПа", "Intake manifold pressure, kPa"}},
    {12, 32, FreezeValue::Int, {"Обороты/мин", "Engine RPM"}},
    {13, 30, FreezeValue::Int, {"Скорость, км/час", "Vehicle speed, km/h"}},
    {14, 34, FreezeValue::Tenths, {"Угол опережения зажигания, ВМТ", "Timing advance"}},
    {15, 36, FreezeValue::Int, {"Температура впускного воздуха, С", "Intake air temperature, C"}},
    {16, 38, FreezeValue::Tenths, {"Массовый расход воздуха, кг/час", "MAF air flow rate, kg/h"}},
    {17, 40, FreezeValue::Int, {"Дроссель, %", "Throttle position, %"}},
    {18, 42, FreezeValue::SecondaryAir, {"Состояние вторичного воздуха", "Состояние вторичного воздуха"}},
    {20, 44, FreezeValue::Hundredths, {"Датчик кислорода 1, В", "Oxygen sensor voltage 1, V"}},
    {21, 46, FreezeValue::Hundredths, {"Датчик кислорода 2, В", "Oxygen sensor voltage 2, V"}},
    {31, 48, FreezeValue::Int, {"Время с момента запуска двигателя, с", "Run time since engine start, s"}},
    {33, 50, FreezeValue::Int, {"Пробег с вкл. лампой неиспр., км", "Distance traveled with MIL on, km"}},
    {34,
     52,
     FreezeValue::Int,
     {"Давление в топл.рампе отн.вакуума, кПа", "Fuel Rail Press.(rel.to manifold vacuum), kPa"}},
    {35, 54, FreezeValue::Tenths, {"Давление в топл.рампе (выс.диап.), кПа", "Fuel Pressure (diesel), kPa"}},
    {44, 56, FreezeValue::Int, {"Желаемый расход системы EGR, %", "Commanded EGR, %"}},
    {45, 58, FreezeValue::Int, {"Ошибка регул.расхода сис.EGR, %", "EGR Error, %"}},
    {46, 60, FreezeValue::Int, {"Жел.уровень продувки паров топлива, %", "Commanded evaporative purge, %"}},
    {48,
     62,
     FreezeValue::Int,
     {"Число прогревов двиг.с момента сброса ошибок", "# of warm-ups since codes cleared"}},
    {49,
     64,
     FreezeValue::Int,
     {"Пробег с момента сброса ошибок, км", "Distance traveled since codes cleared, km"}},
    {50, 66, FreezeValue::Int, {"Давление паров топ.в системе продувки", "Evap. System Vapor Pressure, Pa"}},
    {51, 68, FreezeValue::Int, {"Атмосферное давление, кПа", "Barometric pressure, kPa"}},
    {60, 70, FreezeValue::Int, {"Температура катализатора B1 S1, С", "Catalyst Temperature B1 S1, C"}},
    {61, 72, FreezeValue::Int, {"Температура катализатора B2 S1, С", "Catalyst Temperature B2 S1, C"}},
    {62, 74, FreezeValue::Int, {"Температура катализатора B1 S2, С", "Catalyst Temperature B1 S2, C"}},
    {63, 76, FreezeValue::Int, {"Температура катализатора B2 S2, С", "Catalyst Temperature B2 S2, C"}},
    {66, 78, FreezeValue::Tenths, {"Напряжение питания БУ, В", "Control module voltage, V"}},
    {68, 80, FreezeValue::Hundredths, {"Желаемое значение лямбда", "Command equivalence ratio"}},
    {69, 82, FreezeValue::Int, {"Отн.положение дросс.заслонки, %", "Relative throttle position, %"}},
    {70, 84, FreezeValue::Int, {"Температура внешнего воздуха, C", "Ambient air temperature, C"}},
    {76, 86, FreezeValue::Int, {"Жел. положение привода дросселя, %", "Commanded throttle actuator, %"}},
    {77, 88, FreezeValue::Int, {"Время с момента вкл.лампы неиспр., мин", "Time run with MIL on, min"}},
    {78,
     90,
     FreezeValue::Int,
     {"Время с момента сброса ошибок, мин", "Time since trouble codes cleared, min"}},
};

struct CodeText {
    int value;
    BiText text;
};

// Each status is a single bit. Zero or a combination of bits falls through to kUnknown. For
// example, 0x0202 shows "Closed loop(O2 sens)" for both systems.
const CodeText kFuelSystemTexts[] = {
    {1, {"Разомкнута(Ош.Тдв)", "Open loop(ins.eng.T)"}}, {2, {"Замкнута (ДатчО2)", "Closed loop(O2 sens)"}},
    {4, {"Разомк.(Нагр.дв.)", "Open loop(Eng.load)"}},   {8, {"Разомк.(ОшСист)", "Open loop(SysFault)"}},
    {16, {"Замкн.(ОшДатчО2)", "Closed loop(O2s Flt)"}},
};

const CodeText kSecondaryAirTexts[] = {
    {1, {"В катализатор", "Upstream of catal."}},
    {2, {"Из катализатора", "Downstream of catal"}},
    {4, {"Выключено", "Off"}},
};

// The text shown when a lookup finds no match.
const BiText kUnknown("Неизвестно", "Unknown");

// Linear search; the first matching value wins. The template keeps the table's size known at
// compile time.
template <size_t N> QString CodeLookup(const CodeText (&table)[N], int value, bool english) {
    for (const CodeText& t : table)
        if (t.value == value) return t.text.text(english);
    return kUnknown.text(english);
}

// raw carries the same bits unsigned, so the byte split and lookups see no sign extension. For
// example, -1 becomes 0xFFFF, whose high byte 255 shows Unknown.
QString FreezeValueText(const QByteArray& block12, int base, const FreezeRow& row, const TextStyle& st) {
    const int16_t value = le::i16(block12, base + row.offset);
    const uint16_t raw = uint16_t(value);
    switch (row.kind) {
    case FreezeValue::FuelSystemHigh:
        return CodeLookup(kFuelSystemTexts, raw >> 8, st.english);
    case FreezeValue::FuelSystemLow:
        return CodeLookup(kFuelSystemTexts, raw & 0xFF, st.english);
    case FreezeValue::Int:
        return QString::number(value);
    case FreezeValue::Tenths:
        return FixedText(value / 10.0, 1, st.point);
    case FreezeValue::Hundredths:
        return FixedText(value / 100.0, 2, st.point);
    // Values above a byte are unknown states, not a reason to stop the grid.
    case FreezeValue::SecondaryAir:
        return CodeLookup(kSecondaryAirTexts, raw, st.english);
    }
    // Reached only for a kind outside the enum's values.
    return QString();
}

} // namespace

TextGrid FreezeFrameGrid(const QByteArray& block12, int faultRow, const TextStyle& st) {
    // faultRow counts like the fault grid, whose row 0 holds headings, so record faultRow - 1 is
    // read.
    const FaultRecord rec = ReadFaultRecord(block12, faultRow - 1);
    TextGrid g = TextGrid::Sized(0, 2);
    // A freeze-frame code of 0 gives a two-column grid with no rows.
    if (rec.freezeFrameCode == 0) return g;
    // The first row shows the freeze-frame code in format 0 whatever the protocol's format is.
    g.cells.append(
        {BiText("Код ошибки", "Trouble code").text(st.english), FaultCodeFormat0(rec.freezeFrameCode)});
    const int base = FaultRecordOffset(faultRow - 1);
    // When parameter 3 is supported it yields two rows.
    for (const FreezeRow& row : kFreezeRows)
        if (IsParameterSupported(block12, row.parameter))
            g.cells.append({row.label.text(st.english), FreezeValueText(block12, base, row, st)});
    return g;
}

} // namespace tc
