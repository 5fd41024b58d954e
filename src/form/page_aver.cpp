// Page "Средние" (tsAver): trip options, prices and the statistics reset periods.
#include "form/page_tables.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {

// "Ручн." and every day count 1 to 99; with `prohibited` "Запр." first.
QStringList MakePeriods(bool english, bool prohibited) {
    // The list holds 100 items, or 101 with the prohibited entry. Index 0 is "Ручн." without it,
    // and index 1 is day 1; with it, index 0 is "Запр." and the manual entry moves to 1.
    QStringList items;
    if (prohibited) items << BiText{"Запр.", "Proh."}.text(english);
    items << BiText{"Ручн.", "Man."}.text(english);
    for (int d = 1; d <= 99; ++d)
        items << QString::number(d);
    return items;
}

// Made once per language and kind: every opening and every refill asks for them.
QStringList Periods(const TFormContext& c, bool prohibited) {
    // Built on the first call, once for each language and kind. The bools index the array as 0 or
    // 1, and the list is returned as an implicitly shared copy.
    static const QStringList lists[2][2] = {{MakePeriods(false, false), MakePeriods(false, true)},
                                            {MakePeriods(true, false), MakePeriods(true, true)}};
    return lists[c.english][prohibited];
}
QStringList Period1Items(const TFormContext& c) {
    return Periods(c, false);
}
QStringList Period2Items(const TFormContext& c) {
    return Periods(c, true);
}

} // namespace

// The rows are built on the first call and the span points into the static array, so it stays
// valid. The three reset-period lists commit on leaving the control; the gas price and the
// gas-only reset period are shown only where shown::Gas holds.
std::span<const TRow> AverRows() {
    // clang-format off
    static const TRow rows[] = {
        Spin("seTripMinStop", {"Непрерывание поезки, мин", "continuous trips"}, Int(I16(6, 10), 0.2), Limits(0, 995, 5)),
        Check("cbTripJournAuto", {"Автоматическая запись в журнал поездок", "automatic recording in the trip log"},
              Flag(6, 9)),
        Check("cbTripShowFlag", {"Показ поездки", "showing the trip"}, Flag(6, 8)),
        Spin("sePriceTime", {"Время, 1час", "Time, 1h"}, Int(I16(6, 2)), Limits(0, 999))
            .InGroup("gbPrices"),
        Spin("sePricePath", {"Пробег, 1км", "Path,1km"}, Int(I16(6, 4), 10), Limits(0.0, 99.9, 0.1, 1))
            .InGroup("gbPrices"),
        Spin("sePriceExpense", {"Бензин, 1л", "Petrol,1l"}, Int(I16(6, 0), 10), Limits(0.0, 99.9, 0.1, 1))
            .InGroup("gbPrices"),
        Spin("sePriceGas", {"Газ, 1л", "Gas,1l"}, Int(I16(6, 6), 10), Limits(0.0, 99.9, 0.1, 1))
            .InGroup("gbPrices").Shown(shown::Gas),
        List("cbResetPeriod0", {"1", "1"}, Item(U8(0, 104)))
            .ItemsFrom(Period1Items).CommitOn(TCommit::OnExit).InGroup("gbResetPeriods"),
        List("cbResetPeriod1", {"2", "2"}, Item(I8(0, 105), -1))
            .ItemsFrom(Period2Items).CommitOn(TCommit::OnExit).InGroup("gbResetPeriods"),
        List("cbResetPeriodOnly", {"Г/Б", "G/P"}, Item(I8(0, 134), -1))
            .ItemsFrom(Period2Items).CommitOn(TCommit::OnExit).InGroup("gbResetPeriods").Shown(shown::Gas),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
