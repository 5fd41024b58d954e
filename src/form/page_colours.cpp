// Page "Цветовые схемы" (tsColor): the scheme being edited, the palette with its red, green and blue, and
// the four role grids with their palette-index spin edits.
#include "form/colour_page.h"
#include "form/page_tables.h"

namespace tc::form {

namespace {
const BiText kDayNight[] = {{"День", "Day"}, {"Ночь", "Night"}};

// A grid row chosen by the user: nothing stored, the spin edits follow.
TRow RowChoice(const char* name, const BiText& caption, std::span<const BiText> rows) {
    return List(name, caption, Item(U8(9, 0)), rows)
        .LoadedBy(KeepSelection)
        .StoredBy(SelectRow)
        .After(ColoursFollow);
}
template <int Component> TRow ComponentSpin(const char* name, const BiText& caption) {
    return Spin(name, caption, Int(U16(9, 0)), Limits(0, 31))
        .LoadedBy(ComponentLoad<Component>)
        .StoredBy(StoreComponent<Component>)
        .CommitOn(TCommit::OnChange);
}
template <int Grid> TRow RoleSpin() {
    const TRoleGrid& g = RoleGrids()[Grid];
    return Spin(g.spin, {"Цвет #", "Color #"}, Int(U8(9, 0)), Limits(0, 15))
        .LoadedBy(RoleLoad<Grid>)
        .StoredBy(StoreRole<Grid>)
        .CommitOn(TCommit::OnChange);
}
} // namespace

std::span<const TRow> ColourRows() {
    // clang-format off
    static const TRow rows[] = {
        // Loads from the manual-mode scheme, as the editor takes it on opening, but never stores there.
        Radio("rgCurrColorSchemeNum", {"Цветовая схема", "Color scheme"}, Item(U8(9, 360)), kDayNight)
            .StoredBy(SelectEditedScheme).After(ColoursFollow),
        RowChoice("sgPalette", {"Палитра", "Palette"}, {}).ItemsFrom(PaletteRowItems),
        ComponentSpin<0>("seR", {"Красный", "Red"}),
        ComponentSpin<1>("seG", {"Зеленый", "Green"}),
        ComponentSpin<2>("seB", {"Синий", "Blue"}),
        RowChoice("sgDigit", {"Цифровые дисплеи", "Digital displays"}, RoleGrids()[0].rows), RoleSpin<0>(),
        RowChoice("sgMenu", {"Меню", "Menu"}, RoleGrids()[1].rows),  RoleSpin<1>(),
        RowChoice("sgGraph", {"Графики", "Graphics"}, RoleGrids()[2].rows), RoleSpin<2>(),
        RowChoice("sgArrow", {"Стрелочный дисплей", "Arrow display"}, RoleGrids()[3].rows), RoleSpin<3>(),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
