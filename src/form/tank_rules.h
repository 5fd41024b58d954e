// Hand-written parts of the fuel tank page: calibration rows shown by the point count, the page load with
// its litres limits and tare-count reset, and the tare table with its read-back.
#pragma once

#include <QList>
#include <QStringList>

#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

constexpr int kTarePoints = 68;

// Row k (1 to 7) of the 7-point group is shown while the stored point count is at least k.
template <int K> bool CalibrationRow(const TFormContext& c) {
    return c.Byte(2, 36) >= K;
}

// The table's data rows for the stored points: number, litres and reading of each; one empty row when
// there are none.
QList<QStringList> TareCells(const TBlocks& blocks);

// Resets a tare count above 68 to 0, sets the litres limits to the petrol full-tank volume, shows every
// field from its bytes again and refills the tare table.
void LoadTankPage(TSettingsForm& form);

void CalibrationCountChosen(TSettingsForm& form, TControl& c);
void TareCountChosen(TSettingsForm& form, TControl& c);

// The tare table's value: one line "ROW=LITRES,READING" per edited data row. The cells given replace the
// shown ones, then every stored point is read back from the table: the digits of each cell (others
// dropped, an empty cell 0), litres into a byte and readings into 16 bits ("Range check error" when they
// do not fit, and nothing is stored); the direction flag follows the first reading.
void StoreTareTable(TSettingsForm& form, TControl& c, const TValue& value);
// The same read-back from whole rows of cell texts, as the grid holds them.
void ReadBackTareTable(TSettingsForm& form, const QList<QStringList>& cells);

// Is a reading of the first tare point above this level the "reversed" sensor direction.
constexpr int kDirectionLevel = 240;

} // namespace tc::form
