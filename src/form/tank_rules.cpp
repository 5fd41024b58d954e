/*
 * Handles the fuel tank page. Its tare table is stored in block 3: the point count in byte 2, the
 * litres bytes from byte 8, the signed 16-bit readings from byte 144, and the direction flag in
 * byte 6. LoadTankPage limits the litres fields to the tank volume in block 2, reloads every
 * control of the page and rebuilds the table rows. An edit to the table goes through
 * StoreTareTable, which replaces the edited cells and hands them to ReadBackTareTable.
 * ReadBackTareTable checks every cell before it writes anything, then loads the page again.
 */
#include "form/tank_rules.h"

#include "common/bytes.h"
#include "form/settings_form.h"

namespace tc::form {

namespace {

// Fields whose upper limit follows the full-tank volume.
const char* const kLitres[] = {"seLit6L",
                               "seLit43L",
                               "seOilCalibrLitArr0",
                               "seOilCalibrLitArr1",
                               "seOilCalibrLitArr2",
                               "seOilCalibrLitArr3",
                               "seOilCalibrLitArr4",
                               "seOilCalibrLitArr5",
                               "seOilCalibrLitArr6"};

// The digits of a cell as a number; an empty cell is 0. Anything past `max` does not fit.
long long CellNumber(const QString& text, long long max) {
    // Only digits count: "1a2" gives 12 and "-5" gives 5. With max 255, "300" throws at its third
    // digit.
    long long v = 0;
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) continue;
        v = v * 10 + (ch.unicode() - '0');
        if (v > max) ThrowRangeCheck();
    }
    return v;
}

int TareCount(const TBlocks& blocks) {
    // The point count byte is used without bounds; callers clamp it.
    return uint8_t(blocks[3][2]);
}

} // namespace

QList<QStringList> TareCells(const TBlocks& blocks) {
    // Clamped to 68, so rows stay within the stored arrays.
    const int count = std::min(TareCount(blocks), kTarePoints);
    if (count == 0) return {QStringList{QString(), QString(), QString()}};
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows << QStringList{QString::number(i + 1), QString::number(le::u8(blocks[3], 8 + i)),
                            QString::number(le::i16(blocks[3], 144 + 2 * i))};
    return rows;
}

void LoadTankPage(TSettingsForm& form) {
    TBlocks& blocks = form.Blocks();
    // The reset is written into the blocks, not only into what is shown.
    if (TareCount(blocks) > kTarePoints) blocks[3][2] = 0;
    // Signed 16-bit volume at byte 44 of block 2.
    const double volume = le::i16(blocks[2], 44);
    for (const char* name : kLitres) {
        TControl& c = form.Control(name);
        form.SetLimits(c, Limits(0, volume));
    }
    // Every control of the tank page is reloaded from its bytes; tables also get fresh rows.
    QList<const char*> names;
    for (const TControl& c : form.Controls())
        if (qstrcmp(c.page->name, "tsOil") == 0) names << c.Name();
    for (const char* name : names) {
        TControl& c = form.Control(name);
        form.ReloadValue(c);
        if (c.row->kind == TKind::Table) c.state.rows = TareCells(blocks);
    }
    form.ReevaluatePage("tsOil");
}

void CalibrationCountChosen(TSettingsForm& form, TControl&) {
    form.ReevaluatePage("tsOil");
}

void TareCountChosen(TSettingsForm& form, TControl&) {
    // The count sets the number of table rows, so the whole page is reloaded.
    LoadTankPage(form);
}

void ReadBackTareTable(TSettingsForm& form, const QList<QStringList>& cells) {
    TBlocks& blocks = form.Blocks();
    const int count = std::min(TareCount(blocks), kTarePoints);
    // Every cell is read before anything is stored, so a cell that does not fit changes nothing.
    QList<std::pair<int, int>> points;
    for (int i = 0; i < count; ++i) {
        // Rows missing from `cells` read as empty, so as 0.
        const QStringList row = i < cells.size() ? cells[i] : QStringList();
        const int litres = int(CellNumber(row.value(1), 255));
        const int reading = int(CellNumber(row.value(2), 32767));
        points << std::pair{litres, reading};
    }
    for (int i = 0; i < count; ++i) {
        blocks[3][8 + i] = char(points[i].first);
        le::setI16(blocks[3], 144 + 2 * i, int16_t(points[i].second));
    }
    // A first reading of 241 sets the flag to 1; 240 sets it to 0.
    if (count > 0) blocks[3][6] = char(points[0].second > kDirectionLevel ? 1 : 0);
    LoadTankPage(form);
}

void StoreTareTable(TSettingsForm& form, TControl& c, const TValue& value) {
    // Starts from the shown rows, so rows not named in the edit keep their text.
    QList<QStringList> cells = c.state.rows;
    const QString name = QLatin1String(c.Name());
    for (const QString& line : value.ToText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        bool ok = false;
        // Needs a number before '='; "=5,6" and a line without '=' are refused.
        const int row = eq > 0 ? line.left(eq).trimmed().toInt(&ok) : 0;
        if (!ok || row < 1 || row > cells.size())
            throw TRefused(QStringLiteral("%1 has no data row \"%2\" (rows 1 to %3)")
                               .arg(name, eq > 0 ? line.left(eq) : line)
                               .arg(cells.size()));
        const QStringList parts = line.mid(eq + 1).split(QLatin1Char(','));
        if (parts.size() != 2)
            throw TRefused(QStringLiteral("%1 takes ROW=LITRES,READING, not \"%2\"").arg(name, line));
        // "2=40,120" puts "40" in row 2's litres cell and "120" in its reading cell.
        cells[row - 1][1] = parts[0];
        cells[row - 1][2] = parts[1];
    }
    ReadBackTareTable(form, cells);
}

} // namespace tc::form
