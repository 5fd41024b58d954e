// Page "Разное" (tsDivers): screen types, output speed, brightness and colour-scheme control, title and
// names flags, arrow dynamics, switch-on times, consumption limit and the show masks of every screen.
#include "form/display_rules.h"
#include "form/page_tables.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {
// Builds the static row table for the "Разное" page, where every row pairs a control name and
// bilingual caption with a binding whose first address argument is 9. Radio rows take their item
// captions from the constant arrays declared first. Two helpers build the repeated checkboxes that
// each toggle one bit of a screen's show mask. DiversRows returns the table as a span. Some rows
// add visibility predicates or load and store hooks that live in the included rule headers.
const BiText kOneTwo[] = {BiText::Same("1"), BiText::Same("2")};
const BiText kSpeed[] = {BiText::Same("1"), BiText::Same("2"), BiText::Same("3"), BiText::Same("4")};
const BiText kDayNight[] = {{"День", "Day"}, {"Ночь", "Night"}};
// Two items only because rgDispShowArrowMeth_0 binds through Mask to bit 0 of the byte at (9,
// 371), so the radio picks one of a single bit's two states.
const BiText kDynamics[] = {{"Данные", "Data"}, {"Сглаживать", "Smooth"}};
// Pairs with kDynamics: rgDispShowArrowMeth_1 owns bit 1 of the same byte at (9, 371), so the two
// radios share that byte without touching each other's bit.
const BiText kProgressBar[] = {{"Макс.", "Max"}, {"Границы", "Limits"}};
// Shared by rgIntenseMeth and rgColorMeth, which both bind the byte at (9, 372). One goes through
// the low-half load and store hooks and the other through the high-half ones, so each radio keeps
// its choice in its own half of that byte. Only the brightness radio also gets
// BrightnessDisabledItems.
const BiText kControl[] = {{"Руч.", "Man."}, {"Время", "Time"}, {"Габар.", "P.lights"}};

// ShowMask indexes this array by bit, so it only accepts bits 0 to 7. The captions are one-based:
// bit 0 shows "#1".
const BiText kNumbers[] = {BiText::Same("#1"), BiText::Same("#2"), BiText::Same("#3"), BiText::Same("#4"),
                           BiText::Same("#5"), BiText::Same("#6"), BiText::Same("#7"), BiText::Same("#8")};

// Builds one show-mask checkbox for a screen group. For example, ShowMask("cbShowDisp_4_2", 380,
// 2, "gbShowDisp4") gives a box captioned "#3" that toggles bit 2 of the 16-bit value at (9, 380)
// and sits in group gbShowDisp4.
TRow ShowMask(const char* name, int byte, int bit, const char* group) {
    // The group name must match an entry of kGroups in FormGroups, and bit must stay within
    // kNumbers.
    return Check(name, kNumbers[bit], Mask(U16(9, byte), bit)).InGroup(group);
}
// Works like ShowMask, but the word at (9, 390) and the group gbShowDispS are fixed and the
// caption is passed in. The statistics rows use bits 0 to 8, past the eight captions of kNumbers.
// Those bits still fit the 16-bit mask.
TRow Stats(const char* name, int bit, const BiText& caption) {
    // Bits 4 to 8 of this word are further gated by the StatsFreeFlow, StatsTaximeter and StatsGas
    // predicates at the call sites.
    return Check(name, caption, Mask(U16(9, 390), bit)).InGroup("gbShowDispS");
}
} // namespace

// The table is a function-local static built on the first call, so the returned span stays valid
// for the rest of the program. The two radios on byte 372 must both stay bound to Item(U8(9, 372))
// for their half-byte hooks to split it. Each show-mask group pairs one address with one group
// name: 380 x4, 382 x9, 384 x7, 412 x6, 386 graphics, 388 arrows.
std::span<const TRow> DiversRows() {
    // clang-format off
    static const TRow rows[] = {
        Radio("sgDispVar4", {"Тип х4", "x4 type"}, Item(U8(9, 9)), kOneTwo),
        Radio("sgDispVar9", {"Тип х9", "x9 type"}, Item(U8(9, 10)), kOneTwo),
        Radio("rgDispSpeed", {"Скорость вывода информации, раз/сек", "Information output speed, time/sec"},
              Item(U8(9, 123)), kSpeed),
        Radio("rgActiveColorScheme", {"Цветовая схема в руч. режиме", "Color scheme in manual mode"},
              Item(U8(9, 360)), kDayNight),
        Spin("seIntense0", {"Яркость подсветки (День)", "Backlight brightness (Day)"}, Int(U8(9, 364)), Limits(0, 4)),
        Spin("seIntense1", {"Яркость подсветки (Ночь)", "Backlight brightness (Night)"}, Int(U8(9, 365)), Limits(0, 4)),
        Check("cbDispShowTitle", {"Заставка показывать", "Show title"}, Flag(9, 370)),
        Radio("rgDispShowArrowMeth_0", {"Динамика (При показе стрелок)", "Dynamics (when showing arrows)"},
              Mask(U8(9, 371), 0), kDynamics),
        Radio("rgDispShowArrowMeth_1", {"Прогрессбар", "Progressbar"}, Mask(U8(9, 371), 1), kProgressBar),
        Radio("rgIntenseMeth", {"Управление яркостью дисплея", "Display brightness control"}, Item(U8(9, 372)), kControl)
            .LoadedBy(LowHalfLoad).StoredBy(StoreLowHalf).DisabledItems(BrightnessDisabledItems),
        Radio("rgColorMeth", {"Управление цветовой схемой", "Display color scheme control"}, Item(U8(9, 372)), kControl)
            .LoadedBy(HighHalfLoad).StoredBy(StoreHighHalf),
        Check("cbShowDispName", {"Подпись дисп. показывать", "Show display names"}, Flag(9, 375)),
        TimeField("meIntenseDayTime", {"Время вкл. ДНЕВНОЙ яркости", "Day brightness on time"}, TimeOfDay(9, 376)),
        TimeField("meIntenseNightTime", {"Время вкл. НОЧНОЙ яркости", "Night brightness on time"}, TimeOfDay(9, 378)),
        Spin("seExpPBLim", {"Мновенный расход Предел, л/час ", "Mom.Fuel Cns Limit, l/h"}, Int(I16(9, 416)),
             Limits(3, 99)),

        ShowMask("cbShowDisp_4_0", 380, 0, "gbShowDisp4"),
        ShowMask("cbShowDisp_4_1", 380, 1, "gbShowDisp4"),
        ShowMask("cbShowDisp_4_2", 380, 2, "gbShowDisp4"),
        ShowMask("cbShowDisp_4_3", 380, 3, "gbShowDisp4"),
        ShowMask("cbShowDisp_4_4", 380, 4, "gbShowDisp4"),
        ShowMask("cbShowDisp_4_5", 380, 5, "gbShowDisp4"),
        ShowMask("cbShowDisp_9_0", 382, 0, "gbShowDisp9"),
        ShowMask("cbShowDisp_9_1", 382, 1, "gbShowDisp9"),
        ShowMask("cbShowDisp_9_2", 382, 2, "gbShowDisp9"),
        ShowMask("cbShowDisp_7_0", 384, 0, "gbShowDisp7"),
        ShowMask("cbShowDisp_7_1", 384, 1, "gbShowDisp7"),
        ShowMask("cbShowDisp_7_2", 384, 2, "gbShowDisp7"),
        ShowMask("cbShowDisp_7_3", 384, 3, "gbShowDisp7").Shown(shown::ShowMaskX7Fourth),
        ShowMask("cbShowDisp_6_0", 412, 0, "gbShowDisp6"),
        ShowMask("cbShowDisp_6_1", 412, 1, "gbShowDisp6"),
        ShowMask("cbShowDisp_G_0", 386, 0, "gbShowDispG"),
        ShowMask("cbShowDisp_G_1", 386, 1, "gbShowDispG"),
        ShowMask("cbShowDisp_G_2", 386, 2, "gbShowDispG"),
        ShowMask("cbShowDisp_G_3", 386, 3, "gbShowDispG"),
        ShowMask("cbShowDisp_G_4", 386, 4, "gbShowDispG"),
        ShowMask("cbShowDisp_G_5", 386, 5, "gbShowDispG"),
        ShowMask("cbShowDisp_G_6", 386, 6, "gbShowDispG"),
        ShowMask("cbShowDisp_G_7", 386, 7, "gbShowDispG"),
        ShowMask("cbShowDisp_A_0", 388, 0, "gbShowDispA"),
        ShowMask("cbShowDisp_A_1", 388, 1, "gbShowDispA"),
        ShowMask("cbShowDisp_A_2", 388, 2, "gbShowDispA"),
        ShowMask("cbShowDisp_A_3", 388, 3, "gbShowDispA"),
        ShowMask("cbShowDisp_A_4", 388, 4, "gbShowDispA"),
        ShowMask("cbShowDisp_A_5", 388, 5, "gbShowDispA"),
        ShowMask("cbShowDisp_A_6", 388, 6, "gbShowDispA"),
        ShowMask("cbShowDisp_A_7", 388, 7, "gbShowDispA"),
        Stats("cbShowDisp_S_0", 0, {"Поездка", "Trip"}),
        Stats("cbShowDisp_S_1", 1, {"Сброс 1", "Reset1"}),
        Stats("cbShowDisp_S_2", 2, {"Сброс 2", "Reset2"}),
        Stats("cbShowDisp_S_3", 3, {"Общие", "Total"}),
        Stats("cbShowDisp_S_4", 4, {"В пробках", "In jams"}).Shown(shown::StatsFreeFlow),
        Stats("cbShowDisp_S_5", 5, {"Без пробок", "In traffic"}).Shown(shown::StatsFreeFlow),
        Stats("cbShowDisp_S_6", 6, {"Таксометр", "Taximeter"}).Shown(shown::StatsTaximeter),
        Stats("cbShowDisp_S_7", 7, {"Бензин", "Petrol"}).Shown(shown::StatsGas),
        Stats("cbShowDisp_S_8", 8, {"Газ", "Gas"}).Shown(shown::StatsGas),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
