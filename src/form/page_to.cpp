// Page "ТО" (tsTO): maintenance counters with their use boxes, user counters' names, dates, engine hours.
#include "form/maint_rules.h"
#include "form/page_tables.h"

namespace tc::form {

namespace {
// Each counter's spin box accepts 0..99. The first row's Or swaps in other limits (0.0 to 9.9) and
// another caption where shown::ReducedService holds.
constexpr TLimits kCounter = Limits(0, 99);

// `byte` is the offset of a signed byte in block 4. The seven counters take bytes 0..6 in table
// order.
TRow Counter(const char* name, const BiText& caption, int byte) {
    return Spin(name, caption, Int(I8(4, byte)), kCounter);
}
// A use box is one bit of the 16-bit word at block 4 byte 116. The table uses bits 0..9. The box
// commits when focus leaves it and goes through StoreUseBit, not a plain write.
TRow Use(const char* name, const BiText& caption, int bit) {
    return Check(name, caption, Mask(U16(4, 116), bit)).CommitOn(TCommit::OnExit).StoredBy(StoreUseBit);
}
// A counter name is 16 bytes of text in block 4, starting at `byte`, and has no caption of its
// own. It is stored through StoreCounterName and followed by CounterNamed. The three names sit at
// 68, 84 and 100, so each ends where the next begins (68 + 16 = 84).
TRow Name(const char* name, int byte) {
    return TextField(name, {"", ""}, Text(4, byte, 16)).StoredBy(StoreCounterName).After(CounterNamed);
}
} // namespace

// A user counter's spin box and use box take their caption from CounterName<N>, with the same
// offset N as its name row. After the counters come the two dates (block 4 bytes 8 and 12) and the
// engine-hour limit (16-bit at byte 122), with use bits 7, 8 and 9.
std::span<const TRow> ToRows() {
    // clang-format off
    static const TRow rows[] = {
        Counter("seAirFiltCntK", {"Замена.возд.ф.", "Air filt.repl."}, 0)
            .Or(shown::ReducedService, Limits(0.0, 9.9, 0.1, 1), {"ТО тыс.км", "TS th.km"}).StoredBy(StoreFirstCounter),
        Use("cbAirFiltCntK", {"Замена.возд.ф.", "Air filt.repl."}, 0).Shown(shown::ServiceCounters),
        Counter("seKPPOilCntK", {"Замена мас.КПП", "Gearbox oil ch"}, 1).Shown(shown::ServiceCounters),
        Use("cbKPPOilCntK", {"Замена мас.КПП", "Gearbox oil ch"}, 1).Shown(shown::ServiceCounters),
        Name("eForsTOCntK", 68).CaptionFrom(CounterName<68>).Shown(shown::ServiceCounters),
        Counter("seForsTOCntK", {"", ""}, 2).CaptionFrom(CounterName<68>).Shown(shown::ServiceCounters),
        Use("cbForsTOCntK", {"", ""}, 2).CaptionFrom(CounterName<68>).Shown(shown::ServiceCounters),
        Name("eGRMStrapCntK", 84).CaptionFrom(CounterName<84>).Shown(shown::ServiceCounters),
        Counter("seGRMStrapCntK", {"", ""}, 3).CaptionFrom(CounterName<84>).Shown(shown::ServiceCounters),
        Use("cbGRMStrapCntK", {"", ""}, 3).CaptionFrom(CounterName<84>).Shown(shown::ServiceCounters),
        Counter("seCoolLiqCntK", {"Замена охл.жидк.", "Coolant repl."}, 4).Shown(shown::ServiceCounters),
        Use("cbCoolLiqCntK", {"Замена охл.жидк.", "Coolant repl."}, 4).Shown(shown::ServiceCounters),
        Counter("seEngOilCntK", {"Замена масла дв.", "Eng.oil change"}, 5).Shown(shown::ServiceCounters),
        Use("cbEngOilCntK", {"Замена масла дв.", "Eng.oil change"}, 5).Shown(shown::ServiceCounters),
        Name("eCandleCntK", 100).CaptionFrom(CounterName<100>).Shown(shown::ServiceCounters),
        Counter("seCandleCntK", {"", ""}, 6).CaptionFrom(CounterName<100>).Shown(shown::ServiceCounters),
        Use("cbCandleCntK", {"", ""}, 6).CaptionFrom(CounterName<100>).Shown(shown::ServiceCounters),
        DateField("deTO", {"Дата след.ТО", "TS date"}, Date(4, 8)),
        Use("cbTO", {"Дата след.ТО", "TS date"}, 7),
        DateField("deOSAGO", {"Дата опл.ОСАГО", "Insurance"}, Date(4, 12)).Shown(shown::ServiceCounters),
        Use("cbOSAGO", {"Дата опл.ОСАГО", "Insurance"}, 8).Shown(shown::ServiceCounters),
        Spin("seMotoHourLim", {"Моточасы", "Eng.hours"}, Int(I16(4, 122)), Limits(0, 3000)),
        Use("cbMotoHour", {"Моточасы", "Eng.hours"}, 9),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
