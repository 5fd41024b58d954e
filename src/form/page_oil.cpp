// Page "Бак" (tsOil): the fuel-level sensor's calibration as 2 points, up to 7 points or a tare table.
#include "form/page_tables.h"
#include "form/tank_rules.h"

namespace tc::form {

namespace {
// Lists the fuel-level sensor calibration controls in three groups: a two-point table, a table of
// up to seven points and a tare table. All are bound to addresses whose first argument is 2 or 3.
// The seven-point rows come from two helpers that place reading k and litres k at fixed strides.
// Each point is shown by a CalibrationRow predicate keyed by its one-based number. Changing the
// point count or the tare length runs a hook from the tank rules.
const BiText kSlope[] = {{"Обратный", "Rev"}, {"Прямой", "Dir"}, {"Авто", "Auto"}};
// Column headings of the sgTarir table: point number, litres and sensor units.
const BiText kTareHeadings[] = {BiText::Same("#"), {"литры", "litres"}, {"уе", "CU"}};

// The slope is the device's finding, shown for reference: loading it stores nothing.
void NeverStored(TSettingsForm&, TControl&, const TValue&) {}

// Range of raw sensor readings, shared by the two-point rows and the seven-point rows.
constexpr TLimits kReading = Limits(0, 2000);
// Litres follow the petrol full-tank volume when the page loads; this is the widest it can be.
constexpr TLimits kLitres = Limits(0, 2040);

// Reading k (0 to 6) binds the 16-bit value at (2, 8 + 2k). k = 0 gives 8 and k = 6 gives 20, so
// the readings end just before the litres at 22.
TRow Reading7(const char* name, const char* label, int k) {
    return Spin(name, BiText::Same(label), Int(I16(2, 8 + 2 * k)), kReading).InGroup("gbOilCalibr7");
}
// Litres k binds (2, 22 + 2k), from 22 to 34, which stops just before the point count at (2, 36).
TRow Litres7(const char* name, const char* label, int k) {
    return Spin(name, BiText::Same(label), Int(I16(2, 22 + 2 * k)), kLitres).InGroup("gbOilCalibr7");
}
} // namespace

// seTarirLeng and sgTarir both bind U8(3, 2). The count commits on every change so TareCountChosen
// can resize the table at once, while the table commits on exit through StoreTareTable. The
// count's upper limit is kTarePoints. The slope radio is disabled and paired with NeverStored, so
// loading it writes nothing back. The span points at a function-local static.
std::span<const TRow> OilRows() {
    // clang-format off
    static const TRow rows[] = {
        Spin("seOil6L", BiText::Same("1"), Int(I16(2, 0)), kReading).InGroup("gbOilCalibr2"),
        Spin("seLit6L", BiText::Same("1"), Int(I16(2, 2)), kLitres).InGroup("gbOilCalibr2"),
        Spin("seOil43L", BiText::Same("2"), Int(I16(2, 4)), kReading).InGroup("gbOilCalibr2"),
        Spin("seLit43L", BiText::Same("2"), Int(I16(2, 6)), kLitres).InGroup("gbOilCalibr2"),
        Spin("seOilCalibrQuant", {"Кол-во точек", "Points qnt"}, Int(U8(2, 36)), Limits(0, 7))
            .InGroup("gbOilCalibr7").After(CalibrationCountChosen),
        Reading7("seOilCalibrResArr0", "1", 0).Shown(CalibrationRow<1>),
        Reading7("seOilCalibrResArr1", "2", 1).Shown(CalibrationRow<2>),
        Reading7("seOilCalibrResArr2", "3", 2).Shown(CalibrationRow<3>),
        Reading7("seOilCalibrResArr3", "4", 3).Shown(CalibrationRow<4>),
        Reading7("seOilCalibrResArr4", "5", 4).Shown(CalibrationRow<5>),
        Reading7("seOilCalibrResArr5", "6", 5).Shown(CalibrationRow<6>),
        Reading7("seOilCalibrResArr6", "7", 6).Shown(CalibrationRow<7>),
        Litres7("seOilCalibrLitArr0", "1", 0).Shown(CalibrationRow<1>),
        Litres7("seOilCalibrLitArr1", "2", 1).Shown(CalibrationRow<2>),
        Litres7("seOilCalibrLitArr2", "3", 2).Shown(CalibrationRow<3>),
        Litres7("seOilCalibrLitArr3", "4", 3).Shown(CalibrationRow<4>),
        Litres7("seOilCalibrLitArr4", "5", 4).Shown(CalibrationRow<5>),
        Litres7("seOilCalibrLitArr5", "6", 5).Shown(CalibrationRow<6>),
        Litres7("seOilCalibrLitArr6", "7", 6).Shown(CalibrationRow<7>),
        Spin("seTarirLeng", {"Количество точек тарировки", "Tare points qnt"}, Int(U8(3, 2)), Limits(0, kTarePoints))
            .InGroup("gbTare").CommitOn(TCommit::OnChange).After(TareCountChosen),
        TRow{"sgTarir", TKind::Table, {"Тарированный", "Tare"}, Int(U8(3, 2)), TCommit::OnExit, {}, kTareHeadings}
            .InGroup("gbTare").StoredBy(StoreTareTable),
        Check("cbTarirFlagFinish", {"Тарировка проведена", "Tare finished"}, Flag(3, 1)).InGroup("gbTare"),
        Radio("rgTarirIncline", {"Наклон ДУТ (справочно)", "FLS slope"}, Item(U8(3, 7)), kSlope)
            .Disabled().StoredBy(NeverStored),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
