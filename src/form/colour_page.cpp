/*
 * Backs the colour-scheme page. The palette grid's R, G and B spin edits read and write the 5-bit
 * components of one colour word of a scheme, and each role grid's spin edit reads and writes the
 * byte that gives the palette index for the role in the selected row. The edited scheme
 * (rgCurrColorSchemeNum) and the selected rows are looked up again on every load and store, so a
 * store lands in the scheme and row the page shows at that moment. ColoursFollow reloads the spin
 * edits after a selection changes, and InitializeColourSchemes copies the model's defaults over
 * both schemes before reloading the page.
 */
#include "form/colour_page.h"

#include "common/bytes.h"
#include "form/settings_form.h"
#include "model/edit_session.h"

namespace tc::form {

namespace {
using namespace colour_role;

// Rows of each role grid from top to bottom; each entry is the role number, which is both the
// caption index and the role byte's position within a scheme.
constexpr int kDigitRoles[] = {Colour1, Background1, Colour2, Background2, Frame, BottomPanel};
constexpr int kMenuRoles[] = {ActiveItemColour, ActiveItemBackground, HotItemNumberColour};
constexpr int kGraphRoles[] = {Axes, GraphBackground, Graph1, Graph2, GraphTitlesBackground};
constexpr int kArrowRoles[] = {ScalesBackground, TitlesColour,    LeftDial,  RightDial,
                               LeftScale,        RightScale,      LeftArrow, RightArrow,
                               TitlesBackground, HighExpenseScale};

// Captions in role-byte order.
const BiText kRoleCaptions[SchemeRoleCount] = {
    {"Цвет 1", "Color 1"},
    {"Фон 1", "Background 1"},
    {"Цвет 2", "Color 2"},
    {"Фон 2", "Background 2"},
    {"Рамка", "Frame"},
    {"Цвет активного пункта", "Active item color"},
    {"Фон активного пункта", "Active item background"},
    {"Цвет номера горячего пункта", "Hot item num.color"},
    {"Оси / Временные метки", "Axes / timestamps"},
    {"Фон графиков", "Graphic backround"},
    {"Цвет графика 1", "Graphic 1 color"},
    {"Цвет графика 2", "Graphic 2 color"},
    {"Фон подписей", "Titles backround"},
    {"Фон под шкалами", "Scales backround"},
    {"Подписи цвет", "Titles color"},
    {"Левый циферблат", "Left dial"},
    {"Правый циферблат", "Right dial"},
    {"Левая шкала", "Left scale"},
    {"Правая шкала", "Right scale"},
    {"Левая стрелка", "Left arrow"},
    {"Правая стрелка", "Right arrow"},
    {"Подписи фон", "Titles backround"},
    {"Шкала при большом расходе", "Scale on high exp."},
    {"Нижн.панель", "Bott.panel"},
};

// The command line's names: the captions repeat one text, these do not.
const char* const kRoleNames[SchemeRoleCount] = {
    "Colour1",
    "Background1",
    "Colour2",
    "Background2",
    "Frame",
    "ActiveItemColour",
    "ActiveItemBackground",
    "HotItemNumberColour",
    "Axes",
    "GraphBackground",
    "Graph1",
    "Graph2",
    "GraphTitlesBackground",
    "ScalesBackground",
    "TitlesColour",
    "LeftDial",
    "RightDial",
    "LeftScale",
    "RightScale",
    "LeftArrow",
    "RightArrow",
    "TitlesBackground",
    "HighExpenseScale",
    "BottomPanel",
};

// Looks each role of a list up in kRoleCaptions, so a grid's captions follow its row order rather
// than role-byte order; for example, the last row of kDigitRows gets BottomPanel's caption.
template <size_t N> std::array<BiText, N> Captions(const int (&roles)[N]) {
    std::array<BiText, N> rows;
    for (size_t i = 0; i < N; ++i)
        rows[i] = kRoleCaptions[roles[i]];
    return rows;
}
// kGrids holds spans over these arrays and over the role lists, so the captions are built once and
// then only referenced.
const auto kDigitRows = Captions(kDigitRoles);
const auto kMenuRows = Captions(kMenuRoles);
const auto kGraphRows = Captions(kGraphRoles);
const auto kArrowRows = Captions(kArrowRoles);

// The position in this array is the Grid template argument of RoleLoad and StoreRole, so entries 0
// to 3 must keep this order.
const TRoleGrid kGrids[] = {
    {"sgDigit", "seDigit", kDigitRoles, kDigitRows},
    {"sgMenu", "seMenu", kMenuRoles, kMenuRows},
    {"sgGraph", "seGraph", kGraphRoles, kGraphRows},
    {"sgArrow", "seArrow", kArrowRoles, kArrowRows},
};

// A missing control or a value that is not positive gives row 0, so a grid with no selection
// behaves as if its first row were chosen.
int Selected(const TSettingsForm& form, const char* grid) {
    const TControl* c = form.Find(QLatin1String(grid));
    return c && c->state.value.ToInt() > 0 ? int(c->state.value.ToInt()) : 0;
}
} // namespace

std::span<const TRoleGrid> RoleGrids() {
    return kGrids;
}

BiText RoleCaption(int role) {
    return kRoleCaptions[role];
}

const char* RoleName(int role) {
    return kRoleNames[role];
}

// Names are compared exactly and with case. Otherwise a decimal number in 0 ... SchemeRoleCount -
// 1 is accepted: "Frame" and "4" both give 4, while "24" or "x" give -1.
int RoleByName(const QString& name) {
    for (int r = 0; r < SchemeRoleCount; ++r)
        if (name == QLatin1String(kRoleNames[r])) return r;
    bool ok = false;
    const int r = name.toInt(&ok);
    return ok && r >= 0 && r < SchemeRoleCount ? r : -1;
}

// A missing control, or any value other than 1, means the day scheme 0.
int EditedScheme(const TSettingsForm& form) {
    const TControl* c = form.Find(u"rgCurrColorSchemeNum");
    return c && c->state.value.ToInt() == 1 ? 1 : 0;
}

// Each palette colour is a 16-bit little-endian word, so index i lies 2 × i bytes into the scheme;
// for example, index 3 of scheme 1 is at ColourSchemeOffset(1) + 6.
int PaletteOffset(int scheme, int index) {
    return ColourSchemeOffset(scheme) + 2 * index;
}

// The role bytes start at SchemeRolesOffset within the scheme, one byte per role.
int RoleOffset(int scheme, int role) {
    return ColourSchemeOffset(scheme) + SchemeRolesOffset + role;
}

TRgb5 PaletteColour(const TBlocks& blocks, int scheme, int index) {
    return UnpackColour(le::u16(blocks[ColourSchemeBlock], PaletteOffset(scheme, index)));
}

int RoleIndex(const TBlocks& blocks, int scheme, int role) {
    return le::u8(blocks[ColourSchemeBlock], RoleOffset(scheme, role));
}

QStringList PaletteRowItems(const TFormContext& c) {
    QStringList rows;
    const QString head = c.english ? QStringLiteral("Color #") : QStringLiteral("Цвет #");
    for (int i = 0; i < SchemeColourCount; ++i)
        rows << head + QString::number(i);
    return rows;
}

void SelectEditedScheme(TSettingsForm&, TControl&, const TValue&) {
    // Dialog state only: the control's own value is the edited scheme.
}

void SelectRow(TSettingsForm&, TControl&, const TValue&) {
    // Choosing a row stores nothing; the spin edit beside the grid follows it.
}

// Keeps a grid's selection when it reloads; an unset or negative selection becomes row 0.
TValue KeepSelection(const TSettingsForm&, const TControl& c) {
    return c.state.value.IsNone() || c.state.value.ToInt() < 0 ? TValue::Index(0) : c.state.value;
}

// All seven spin edits are reloaded whichever selection changed, so each shows the value for the
// current scheme and rows.
void ColoursFollow(TSettingsForm& form, TControl&) {
    for (const char* spin : {"seR", "seG", "seB"})
        form.Reload(form.Control(spin));
    for (const TRoleGrid& g : kGrids)
        form.Reload(form.Control(g.spin));
}

// Component 0 is red, 1 green and 2 blue.
template <int Component> TValue ComponentLoad(const TSettingsForm& form, const TControl&) {
    const TRgb5 c = PaletteColour(*form.Context().blocks, EditedScheme(form), Selected(form, "sgPalette"));
    return TValue::Number(Component == 0 ? c.Red : Component == 1 ? c.Green : c.Blue);
}

// Read-modify-write: only the chosen component changes and the other two keep their stored values.
// A value outside 0 ... 31 throws before anything is written.
template <int Component> void StoreComponent(TSettingsForm& form, TControl&, const TValue& value) {
    const long long v = value.ToInt();
    if (v < 0 || v > 31) ThrowRangeCheck();
    const int scheme = EditedScheme(form), index = Selected(form, "sgPalette");
    TRgb5 c = PaletteColour(form.Blocks(), scheme, index);
    (Component == 0 ? c.Red : Component == 1 ? c.Green : c.Blue) = int(v);
    le::setU16(form.Blocks()[ColourSchemeBlock], PaletteOffset(scheme, index), PackColour(c));
}

// Reads the palette index stored for the role in the grid's selected row.
template <int Grid> TValue RoleLoad(const TSettingsForm& form, const TControl&) {
    const TRoleGrid& g = kGrids[Grid];
    const int role = g.roles[size_t(Selected(form, g.grid))];
    return TValue::Number(RoleIndex(*form.Context().blocks, EditedScheme(form), role));
}

// The value must be a palette index from 0 to SchemeColourCount - 1; otherwise nothing is written.
template <int Grid> void StoreRole(TSettingsForm& form, TControl&, const TValue& value) {
    const long long v = value.ToInt();
    if (v < 0 || v >= SchemeColourCount) ThrowRangeCheck();
    const TRoleGrid& g = kGrids[Grid];
    const int role = g.roles[size_t(Selected(form, g.grid))];
    le::setU8(form.Blocks()[ColourSchemeBlock], RoleOffset(EditedScheme(form), role), uint8_t(v));
}

// The templates are defined only in this file, so every Component and Grid that the form's rows
// use needs an instantiation here.
template TValue ComponentLoad<0>(const TSettingsForm&, const TControl&);
template TValue ComponentLoad<1>(const TSettingsForm&, const TControl&);
template TValue ComponentLoad<2>(const TSettingsForm&, const TControl&);
template void StoreComponent<0>(TSettingsForm&, TControl&, const TValue&);
template void StoreComponent<1>(TSettingsForm&, TControl&, const TValue&);
template void StoreComponent<2>(TSettingsForm&, TControl&, const TValue&);
template TValue RoleLoad<0>(const TSettingsForm&, const TControl&);
template TValue RoleLoad<1>(const TSettingsForm&, const TControl&);
template TValue RoleLoad<2>(const TSettingsForm&, const TControl&);
template TValue RoleLoad<3>(const TSettingsForm&, const TControl&);
template void StoreRole<0>(TSettingsForm&, TControl&, const TValue&);
template void StoreRole<1>(TSettingsForm&, TControl&, const TValue&);
template void StoreRole<2>(TSettingsForm&, TControl&, const TValue&);
template void StoreRole<3>(TSettingsForm&, TControl&, const TValue&);

// Both schemes, 0 and 1, are overwritten with the model's defaults, then the day scheme is
// selected. Only controls of the tsColor page that have a load function are reloaded; their names
// are gathered in a first pass before any reload.
void InitializeColourSchemes(TSettingsForm& form) {
    const TMK& model = form.Session().Model();
    QByteArray& b = form.Blocks()[ColourSchemeBlock];
    for (int scheme = 0; scheme < 2; ++scheme)
        b.replace(ColourSchemeOffset(scheme), ColourSchemeSize, model.DefaultSchemes[size_t(scheme)]);
    form.Store(form.Control("rgCurrColorSchemeNum"), TValue::Index(0));
    std::vector<const char*> page;
    for (const TControl& c : form.Controls())
        if (qstrcmp(c.page->name, "tsColor") == 0 && c.row->load) page.push_back(c.Name());
    for (const char* name : page)
        form.Reload(form.Control(name));
}

// Unlike InitializeColourSchemes, this writes no block bytes itself: it asks the model to set its
// default schemes and selects the day scheme.
void ColourPageOpened(TSettingsForm& form) {
    form.Session().Model().SetDefaultColourSchemes();
    form.Store(form.Control("rgCurrColorSchemeNum"), TValue::Index(0));
}

} // namespace tc::form
