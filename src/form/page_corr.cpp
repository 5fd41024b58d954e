// Page "Поправки" (tsCorr): calibration corrections, counter start values, injector settings.
#include "form/page_tables.h"
#include "form/source_rules.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {
// The order gives the radio's item index, which is stored as the byte at block 5, byte 20.
const BiText kPolarity[] = {{"+", "+"}, {"-", "-"}};
const BiText kTachometer[] = {{"1", "1"}, {"2", "2"}, {"4", "4"}};
// Maps the tachometer radio's index to the pulse count it stands for: index 2 means 4 pulses, as
// in kTachometer's captions.
constexpr int kTachometerPulses[] = {1, 2, 4};
} // namespace

// The rows are built on the first call; the span refers to the static array. Where Int has a
// divisor, the limits step by its inverse: the battery correction steps by 0.1 with divisor 10,
// and the carburettor pulses step by 0.5 with divisor 2. The start mileage and start time are
// 32-bit fields in block 0, and the rows with Shown appear only where their test holds.
std::span<const TRow> CorrRows() {
    // clang-format off
    static const TRow rows[] = {
        Spin("seVelocityCorr", {"Скорость, %", "Speeed, %"}, Percent(5, 36), Limits(-99.0, 999.9, 0.1, 1))
            .Shown(shown::SpeedCorrection),
        Spin("seExpenseCorr", {"Расхода бензина, %", "Petrol expense, %"}, Percent(5, 32), Limits(-99.0, 999.9, 0.1, 1)),
        Spin("seGazExpenseCorr", {"Расход газа, %", "Gas expense, %"}, Percent(5, 48), Limits(-99.0, 999.9, 0.1, 1))
            .Shown(shown::Gas),
        Spin("seAirTemperCorr", {"Температура воздуха, С", "Air temper., C"}, Int(I8(5, 23)), Limits(-20, 20))
            .Shown(shown::AirTemperature),
        Spin("seAccCorr", {"Напряжение АКБ, В", "Battery voltage, V"}, Int(I8(5, 40), 10), Limits(-0.7, 0.7, 0.1, 1)),
        Spin("seTimeCorr", {"Время (секунд в сутки)", "Tume (sec. per day)"}, Int(I8(5, 3)), Limits(-30, 30)),
        Spin("seAllPathStart", {"Начальный пробег, км", "initial mileage, km"}, Int(I32(0, 100)), Limits(0, 999999)),
        Spin("seAllTimeStart", {"Начальное вр. раб, час", "Initial time, h"}, Int(I32(0, 160)), Limits(0, 99999)),
        Radio("rgForsPosFlag", {"Полярность форсунки", "Polarity"}, Item(U8(5, 20)), kPolarity)
            .Shown(ByHand),
        Radio("rgForsCoef", {"Тахометр", "Tachometer"}, Lookup(U8(5, 21), kTachometerPulses, 2), kTachometer)
            .Shown(shown::Tachometer),
        Spin("seForsCoefCarb", {"Имп. на оборот", "Pulses by rev."}, Int(I8(5, 64), 2), Limits(0.5, 12.0, 0.5, 1))
            .Shown(shown::CarburettorPulses),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
