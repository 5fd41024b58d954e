// Page "Дисплеи х1" (tsParams1): which single-parameter screens are shown, one box per position of the
// protocol entry's parameter list, on a 64-bit mask.
#include "form/display_rules.h"
#include "form/page_tables.h"

namespace tc::form {

namespace {
template <int I> TRow OneValueBox(const char* name) {
    return Check(name, {"", ""}, Mask(U64(9, 392), I))
        .Shown(OneValueBoxShown<I>)
        .CaptionFrom(OneValueBoxCaption<I>)
        .LoadedBy(OneValueBoxLoad);
}
#define TC_BOX(i) OneValueBox<i>("cbShowDisp_1_" #i)
} // namespace

std::span<const TRow> Params1Rows() {
    static const TRow rows[] = {
        TC_BOX(0),  TC_BOX(1),  TC_BOX(2),  TC_BOX(3),  TC_BOX(4),  TC_BOX(5),  TC_BOX(6),  TC_BOX(7),
        TC_BOX(8),  TC_BOX(9),  TC_BOX(10), TC_BOX(11), TC_BOX(12), TC_BOX(13), TC_BOX(14), TC_BOX(15),
        TC_BOX(16), TC_BOX(17), TC_BOX(18), TC_BOX(19), TC_BOX(20), TC_BOX(21), TC_BOX(22), TC_BOX(23),
        TC_BOX(24), TC_BOX(25), TC_BOX(26), TC_BOX(27), TC_BOX(28), TC_BOX(29), TC_BOX(30), TC_BOX(31),
        TC_BOX(32), TC_BOX(33), TC_BOX(34), TC_BOX(35), TC_BOX(36), TC_BOX(37), TC_BOX(38), TC_BOX(39),
    };
    static_assert(std::size(rows) == OneValueBoxes);
    return rows;
}

} // namespace tc::form
