// Page "Унив.вход/Трим" (tsUniMeas): the universal analogue input, its name and its two calibration points.
#include "form/page_tables.h"
#include "form/unimeas_rules.h"

namespace tc::form {

// Each calibration point pairs a shown value (bytes 56 and 58, -180..2500) with an ADC reading
// (bytes 52 and 54, 0..1023). Only the readings go through StoreCalibrationReading. The switch and
// the 7-byte name from byte 60 appear only where UniversalInputSwitch allows.
std::span<const TRow> UniMeasRows() {
    // clang-format off
    static const TRow rows[] = {
        Check("cbUseUniMeas", {"Использовать", "Use"}, Flag(4, 7))
            .Shown(UniversalInputSwitch),
        TextField("eUniMeasStr", {"Название", "Name"}, Text(4, 60, 7))
            .Shown(UniversalInputSwitch),
        Spin("seUniMeasDat0", {"Мин", "Min"}, Int(I16(4, 56)), Limits(-180, 2500))
            .InGroup("gbUniMeas"),
        Spin("seUniMeasADC0", {"Мин", "Min"}, Int(I16(4, 52)), Limits(0, 1023))
            .InGroup("gbUniMeas").StoredBy(StoreCalibrationReading),
        Spin("seUniMeasDat1", {"Макс", "Max"}, Int(I16(4, 58)), Limits(-180, 2500))
            .InGroup("gbUniMeas"),
        Spin("seUniMeasADC1", {"Макс", "Max"}, Int(I16(4, 54)), Limits(0, 1023))
            .InGroup("gbUniMeas").StoredBy(StoreCalibrationReading),
    };
    // clang-format on
    return rows;
}

// The padding puts the ADC word at the same column in both languages: "Показания" plus 8 spaces
// and "Data" plus 13 spaces are both 17 characters.
BiText UniMeasHeading() {
    return {"  #           Показания        АЦП", "  #           Data             ADC"};
}

} // namespace tc::form
