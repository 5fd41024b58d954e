/*
 * Builds the journals viewer's text grids from raw blocks. The trip and tank journals come from
 * block 6 and are priced with its stored prices. Statistics per counter group come from block 0,
 * and the fault list and freeze frames from block 12. Seconds, metres and millilitres become
 * hours, km, litres, km/h and averages, with labels and the decimal point taken from TextStyle. A
 * zero time or distance shows dashes instead of a division.
 */
#include "journals/journal_grids.h"

#include "common/rounding.h"

namespace tc {

namespace {

const BiText kJournalHeadings[9] = {
    BiText::Same("#"),
    {"Дата и время записи", "Date and time of rec."},
    {"Время в пути", "Travel time"},
    {"Пробег, км", "Mileage, km"},
    {"Расход топлива, л", "Fuel expense, l"},
    {"Ср. скорость, км/час", "Av. speed, km/h"},
    {"Ср. расход на 100 км", "Av. expense per 100 km"},
    {"Ср. расход в час", "Av. expense per hour"},
    {"Стоимость", "Cost"},
};

const BiText kStatLabels[6] = {
    {"Время", "Time"},
    {"Пробег, км", "Mileage,m"},
    {"Расход, л", "Expense, l"},
    {"Ср.скорость, км/час", "Av.speed, km/h"},
    {"Ср.расход, л/100", "Av.exp., l/100"},
    {"Ср.расход, л/час", "Av.exp., l/h"},
};

const BiText kFaultHeadings[3] = {BiText::Same("#"), {"Время", "Time"}, {"Код ошибки", "Trouble code"}};

void FillJournalRow(TextGrid& g, int row, const JournalRecord& rec, const Prices& prices,
                    const TextStyle& st) {
    // F adds petrol and gas. For example, 1800 s, 20000 m and 1600 ml give 20.000 km, 1.600 l, 40
    // km/h, 8.0 per 100 km and 3.20 per hour.
    const double T = rec.seconds, D = rec.metres, F = double(rec.petrolMl) + double(rec.gasMl);
    const uint32_t m = rec.seconds / 60;
    // Clock hours wrap at 24: minutes 1500 show as "01:00".
    g.set(row, 1,
          QStringLiteral("%1:%2   %3.%4")
              .arg(TwoDigit((rec.minutes / 60) % 24), TwoDigit(rec.minutes % 60))
              .arg(rec.day)
              .arg(TwoDigit(rec.month)));
    // Travel time is h:mm with unbounded hours: 5400 s gives "1:30".
    g.set(row, 2, QStringLiteral("%1:%2").arg(m / 60).arg(TwoDigit(m % 60)));
    g.set(row, 3, FixedText(D / 1000, 3, st.point));
    g.set(row, 4, FixedText(F / 1000, 3, st.point));
    // Speed is a whole number, rounded half to even.
    g.set(row, 5, T == 0 ? QStringLiteral("---") : QString::number(RoundHalfEven(D * 3.6 / T)));
    g.set(row, 6, D == 0 ? QStringLiteral("---") : FixedText(F * 100 / D, 1, st.point));
    g.set(row, 7, T == 0 ? QStringLiteral("---") : FixedText(F * 3.6 / T, 2, st.point));
    // The prices are in tenths per unit, hence the final / 10. For example, 1.6 l of petrol at 520
    // costs 83.2.
    const double cost = (D / 1000 * prices.perKm + rec.petrolMl / 1000.0 * prices.petrolPerLitre +
                         rec.gasMl / 1000.0 * prices.gasPerLitre + T / 360 * prices.perHour) /
                        10;
    g.set(row, 8, FixedText(cost, 1, st.point));
}

} // namespace

TextGrid JournalGrid(const QByteArray& block6, Journal journal, const TextStyle& st) {
    // 22 rows by 9 columns, with the first row and column fixed.
    TextGrid g = TextGrid::Sized(kJournalRecords + 1, 9, 1, 1);
    for (int c = 0; c < 9; ++c)
        g.set(0, c, kJournalHeadings[c].text(st.english));
    const Prices prices = ReadPrices(block6);
    for (int i = 0; i < kJournalRecords; ++i) {
        const int row = i + 1;
        // Record 0 is labelled "Last", and later records are labelled by their index.
        g.set(row, 0, i == 0 ? BiText("Посл.", "Last").text(st.english) : QString::number(i));
        const JournalRecord rec = ReadJournalRecord(block6, journal, i);
        // An empty record shows "Empty" in the date column and leaves the other cells as Sized
        // made them.
        if (rec.empty())
            g.set(row, 1, BiText("Пусто", "Empty").text(st.english));
        else
            FillJournalRow(g, row, rec, prices, st);
    }
    return g;
}

TextGrid StatisticsGrid(const QByteArray& block0, int group, const TextStyle& st) {
    const StatCounters s = ReadStatCounters(block0, group);
    // For example, demo group 0 with 5518551 s shows "1532:55". With an initial 12000 km it shows
    // 110620.000 km.
    const double T = s.seconds, D = s.metres, F = double(s.petrolMl) + double(s.gasMl);
    const QString dash = QStringLiteral("-----");
    const QString values[6] = {
        QStringLiteral("%1:%2").arg(s.seconds / 3600).arg(TwoDigit((s.seconds / 60) % 60)),
        // A negative initial mileage is shown as it stands rather than stopping the grids.
        FixedText((double(s.initialKm) * 1000 + D) / 1000, 3, st.point),
        FixedText(F / 1000, 3, st.point),
        T == 0 ? dash : FixedText(D * 3.6 / T, 1, st.point),
        D == 0 ? dash : FixedText(F * 100 / D, 1, st.point),
        T == 0 ? dash : FixedText(F * 3.6 / T, 1, st.point),
    };
    TextGrid g = TextGrid::Sized(6, 2);
    for (int r = 0; r < 6; ++r) {
        g.set(r, 0, kStatLabels[r].text(st.english));
        g.set(r, 1, values[r]);
    }
    return g;
}

TextGrid FaultGrid(const QByteArray& block12, const FaultCodeContext& context, const TextStyle& st) {
    TextGrid g = TextGrid::Sized(kFaultRecords + 1, 3, 1, 1);
    for (int c = 0; c < 3; ++c)
        g.set(0, c, kFaultHeadings[c].text(st.english));
    for (int n = 0; n < kFaultRecords; ++n) {
        const int row = n + 1;
        // Column 0 counts from 0, unlike the journals' "Last".
        g.set(row, 0, QString::number(n));
        const FaultRecord rec = ReadFaultRecord(block12, n);
        // Empty records leave the time and code cells blank.
        if (rec.empty()) continue;
        // Hours are not reduced modulo 24 here, unlike the trip journals.
        g.set(row, 1,
              QStringLiteral("%1:%2 %3.%4")
                  .arg(rec.minutes / 60)
                  .arg(TwoDigit(rec.minutes % 60))
                  .arg(rec.day)
                  .arg(TwoDigit(rec.month)));
        g.set(row, 2, FaultCodeText(rec.code, context));
    }
    return g;
}

JournalGrids BuildJournalGrids(const JournalBlocks& blocks, const FaultCodeContext& context,
                               const TextStyle& style) {
    JournalGrids g;
    g.trip = JournalGrid(blocks.block6, Journal::Trip, style);
    g.tank = JournalGrid(blocks.block6, Journal::Tank, style);
    for (int i = 0; i < kStatGroups; ++i)
        g.statistics[i] = StatisticsGrid(blocks.block0, i, style);
    g.faults = FaultGrid(blocks.block12, context, style);
    // Freeze frame n belongs to fault row n + 1, which is record n.
    for (int n = 0; n < kFaultRecords; ++n)
        g.freezeFrames[n] = FreezeFrameGrid(blocks.block12, n + 1, style);
    return g;
}

} // namespace tc
