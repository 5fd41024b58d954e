/*
 * Maps each display layout to the place of its field codes: field f of screen s is byte first +
 * stride × s + f of the layout's block, checked against the layout's screen and field counts.
 * FieldAt turns a click on a preview into a field, and FieldPopup lists the codes a field may
 * take, with the stored code ticked. PickParameter encodes a code only when the page is shown and
 * the popup offers that code. Draw feeds the stored codes to the model's screen preview in the
 * scheme being edited and returns a copy of the canvas; LayoutPreview and ColourPreview both use
 * it.
 */
#include "form/display_layouts.h"

#include <algorithm>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "form/colour_page.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/preview_model.h"
#include "preview/preview_info_panel.h"

namespace tc::form {

namespace {
// clang-format off
const TLayoutRow kLayouts[] = {
    {TLayout::X4,        "x4",        "tsParams4",   6, 4, 9,  12,  4, false, 320, 240},
    {TLayout::X7,        "x7",        "tsParams7",   4, 7, 9,  36,  7, false, 320, 240},
    {TLayout::X3,        "x3",        "tsParams3",   3, 3, 9,  36,  7, false, 320, 240},
    {TLayout::X1,        "x1",        "tsParams1",   1, 4, 9,  36,  0, false, 320, 240},
    {TLayout::Graph,     "graph",     "tsParamsG",   8, 2, 9,  64,  2, false, 320, 240},
    {TLayout::Arrows,    "arrows",    "tsParamsA",   8, 2, 9,  80,  2, false, 320, 240},
    {TLayout::X9,        "x9",        "tsParams9",   3, 9, 9,  96,  9, false, 320, 240},
    {TLayout::X6,        "x6",        "tsParams6",   2, 6, 9,  400, 6, false, 320, 240},
    {TLayout::InfoPanel, "infoPanel", "tsInfoPanel", 1, 4, 13, 4,   0, true,  80,  240},
};
// clang-format on

// The one-value panel's fixed choice; a boat adds its trim after the coolant temperature.
constexpr int kPanelCodes[] = {7, 10, 8, 17, 55, 56, 86, 87, 88, 38};
// On a boat the popup inserts this code right after code 17.
constexpr int kTrimCode = 91;
constexpr int kSpeedId = 12;

// Right-hand columns of the 3 x 3 grids reach x = 319; 319 div 106 would be a fourth column.
int GridCell(int x, int y) {
    // For example, (200, 100) gives column 1 and row 1, so cell 1 + 3 × 1 = 4; (319, 239) gives
    // cell 2 + 3 × 2 = 8.
    return std::min(x / 106, 2) + 3 * std::min(y / 80, 2);
}

// For example, field 3 of x4 screen 5 is byte 12 + 4 × 5 + 3 = 35 of block 9, and field 3 of x7
// screen 2 is byte 36 + 14 + 3 = 53.
int Offset(const TLayoutRow& l, int screen, int field) {
    return l.first + l.stride * screen + field;
}

// TRefused names the layout key and the valid range, for example "x4 screens are 0 to 5, not 6".
void CheckPlace(const TLayoutRow& l, int screen, int field) {
    if (screen < 0 || screen >= l.screens)
        throw TRefused(QStringLiteral("%1 screens are 0 to %2, not %3")
                           .arg(QLatin1String(l.key))
                           .arg(l.screens - 1)
                           .arg(screen));
    if (field < 0 || field >= l.fields)
        throw TRefused(QStringLiteral("%1 fields are 0 to %2, not %3")
                           .arg(QLatin1String(l.key))
                           .arg(l.fields - 1)
                           .arg(field));
}

// Returns null when the context has no parameter catalogue or the catalogue does not know the id.
const TMeasParBase* Param(const TFormContext& c, int id) {
    return c.params ? FindMeasuredParameter(*c.params, uint8_t(id)) : nullptr;
}

// The entry's parameters that pass `keep`, in its list order, each with a parameter object.
template <typename F> QList<TPopupEntry> EntryParams(const TFormContext& c, F keep) {
    // Without a protocol entry the list is empty; ids that have no parameter object are skipped.
    QList<TPopupEntry> entries;
    if (!c.Prot()) return entries;
    for (uint8_t id : c.Prot()->ParamIds)
        if (const TMeasParBase* p = Param(c, id); p && keep(*p)) entries << TPopupEntry{id, p->Name, false};
    return entries;
}

// Fills the first min(N, fields) codes and leaves the rest 0; each code goes through FieldCode, so
// a screen out of range throws.
template <size_t N> std::array<uint8_t, N> Ids(const TBlocks& blocks, const TLayoutRow& l, int screen) {
    std::array<uint8_t, N> ids{};
    for (size_t f = 0; f < N && int(f) < l.fields; ++f)
        ids[f] = uint8_t(FieldCode(blocks, l.layout, screen, int(f)));
    return ids;
}

// A boat takes precedence over a hybrid model.
TDialPanel PanelOf(const TDeviceCaps& caps) {
    if (caps.IsBoat) return TDialPanel::Boat;
    return caps.IsHybridModel ? TDialPanel::Hybrid : TDialPanel::Car;
}

// PreviewScheme is set first so that the drawing uses the scheme the colour page edits.
QImage Draw(TSettingsForm& form, TLayout layout, int screen, bool secondDial = false) {
    TMK& model = form.Session().Model();
    model.PreviewScheme = EditedScheme(form);
    const TFormContext& c = form.Context();
    const TBlocks& b = *c.blocks;
    const TLayoutRow& l = LayoutRow(layout);
    TScreenPreview preview = ModelScreenPreview(model);
    switch (layout) {
    case TLayout::X4:
        preview.ShowFourValueScreen(Ids<4>(b, l, screen));
        break;
    case TLayout::X7:
        preview.ShowSevenValueScreen(Ids<7>(b, l, screen));
        break;
    case TLayout::X3:
        preview.ShowThreeValueScreen(Ids<3>(b, l, screen));
        break;
    case TLayout::X1:
        // Devices without one-value screens show the speed parameter screen instead.
        if (!c.Caps().HasDisplayX1) {
            preview.ShowParameterScreen(kSpeedId);
        } else {
            // The large value is the first code of the one-value screen list, or speed when that
            // list is empty; the four small fields always come from screen 0.
            const QList<uint8_t> shown = OneValueScreenIds(b[9], c.Prot());
            preview.ShowOneValueScreen(shown.isEmpty() ? kSpeedId : shown.first(), Ids<4>(b, l, 0));
        }
        break;
    case TLayout::Graph: {
        const auto ids = Ids<2>(b, l, screen);
        preview.ShowGraphScreen(ids[0], ids[1]);
        break;
    }
    case TLayout::Arrows: {
        const auto ids = Ids<2>(b, l, screen);
        // The second dial shows only field 1, on the panel style that matches the device.
        if (secondDial)
            preview.ShowArrowPanelScreen(ids[1], PanelOf(c.Caps()));
        else
            preview.ShowArrowScreen(ids[0], ids[1]);
        break;
    }
    case TLayout::X9:
        preview.ShowNineValueScreen(Ids<9>(b, l, screen));
        break;
    case TLayout::X6:
        preview.ShowSixValueScreen(Ids<6>(b, l, screen));
        break;
    case TLayout::InfoPanel:
        preview.ShowInfoPanel(InfoPanelCodes(b[13]), InfoPanelItems(c.Caps(), c.Prot(&TProtBase::IsHybrid)));
        // Only the info panel is cropped, to its 80 x 240 size; every other layout returns the
        // whole canvas.
        return model.Canvas().Image.copy(0, 0, l.width, l.height);
    }
    return model.Canvas().Image.copy();
}
} // namespace

std::span<const TLayoutRow> Layouts() {
    return kLayouts;
}

// Indexes by enum value, so the rows of kLayouts must stay in TLayout order.
const TLayoutRow& LayoutRow(TLayout layout) {
    return kLayouts[size_t(layout)];
}

const TLayoutRow* FindLayout(const QString& key) {
    for (const TLayoutRow& l : kLayouts)
        if (key == QLatin1String(l.key)) return &l;
    return nullptr;
}

int FieldAt(TLayout layout, int x, int y) {
    const TLayoutRow& l = LayoutRow(layout);
    // Clicks outside the preview's width and height select nothing.
    if (x < 0 || y < 0 || x >= l.width || y >= l.height) return -1;
    // 240 / 7 truncates to 34 pixels.
    constexpr int band = 240 / 7; // one row of the seven-row list
    switch (layout) {
    case TLayout::X4:
        // A 2 x 2 grid of 160 x 120 cells: (200, 130) gives 1 + 2 × 1 = 3.
        return x / 160 + 2 * (y / 120);
    case TLayout::X7: {
        // Below the seventh row (y >= 7 x 34) there is no field: the next byte is another screen's.
        const int f = y / band;
        return f < 7 ? f : -1;
    }
    case TLayout::X3: {
        // Bands 0 to 4 are the large field 0, bands 5 and 6 are fields 1 and 2, and band 7 (y 238
        // and 239) gives -1; for example, y = 200 is band 5, so field 1.
        const int b = y / band;
        const int f = b > 4 ? b - 4 : 0;
        return f < 3 ? f : -1;
    }
    case TLayout::X1:
        // Only the lower part, y ≥ 138, has the four 80-pixel-wide fields 0 to 3; higher up
        // nothing is selected.
        return 7 * y >= 4 * 240 ? x / 80 : -1; // y >= 4 x 240 / 7
    case TLayout::Graph:
        // y 0 ... 89 is the upper graph, 90 ... 180 the lower one, and lower still nothing.
        return y < 90 ? 0 : y <= 180 ? 1 : -1;
    case TLayout::Arrows:
        // The left 120 pixels select field 0; the rest of the width selects field 1.
        return x < 320 - 200 ? 0 : 1;
    case TLayout::X9:
        return GridCell(x, y);
    case TLayout::X6:
        // Cells 0, 1, 3 and 4, the top-left 2 × 2 block, form the large field 0; cell 2 and the
        // bottom row hold fields 1 to 5.
        switch (GridCell(x, y)) {
        case 2:
            return 1;
        case 5:
            return 2;
        case 6:
            return 3;
        case 7:
            return 4;
        case 8:
            return 5;
        default:
            return 0;
        }
    case TLayout::InfoPanel:
        // Four 60-pixel bands over the 240-pixel height give fields 0 to 3.
        return y / 60;
    }
    return -1;
}

int FieldCode(const TBlocks& blocks, TLayout layout, int screen, int field) {
    const TLayoutRow& l = LayoutRow(layout);
    CheckPlace(l, screen, field);
    const QByteArray& b = blocks[size_t(l.block)];
    // Info-panel bytes are read as signed, so 0xFF gives -1; elsewhere the code is 0 ... 255.
    return l.isSigned ? le::i8(b, Offset(l, screen, field)) : le::u8(b, Offset(l, screen, field));
}

QList<TPopupEntry> FieldPopup(const TFormContext& c, TLayout layout, int screen, int field) {
    QList<TPopupEntry> entries;
    switch (layout) {
    // The one-value panel offers the same fixed list for every field, skipping codes the catalogue
    // lacks.
    case TLayout::X1:
        for (int code : kPanelCodes) {
            if (const TMeasParBase* p = Param(c, code)) entries << TPopupEntry{code, p->Name, false};
            if (code == 17 && c.Caps().IsBoat)
                if (const TMeasParBase* p = Param(c, kTrimCode))
                    entries << TPopupEntry{kTrimCode, p->Name, false};
        }
        break;
    case TLayout::Graph:
        // Only the lower graph can be empty: it gets code 0 ("Absent") ahead of the graphable
        // parameters.
        if (field == 1) entries << TPopupEntry{0, BiText("Отсутствует", "Absent").text(c.english), false};
        entries << EntryParams(c, [](const TMeasParBase& p) { return p.OnGraph; });
        break;
    case TLayout::Arrows: {
        // Field 0 offers parameters of arrow kind 1, and field 1 those of kind 2.
        const uint32_t kind = field == 0 ? 1 : 2;
        entries = EntryParams(c, [kind](const TMeasParBase& p) { return p.ArrowKind == kind; });
        break;
    }
    case TLayout::InfoPanel: {
        const QList<TInfoPanelItem> items = InfoPanelItems(c.Caps(), c.Prot(&TProtBase::IsHybrid));
        // Info-panel codes are positions in the item list, not parameter ids.
        for (int i = 0; i < items.size(); ++i)
            entries << TPopupEntry{i, items[i].Caption.text(c.english), false};
        break;
    }
    default:
        entries = EntryParams(c, [](const TMeasParBase&) { return true; });
        break;
    }
    // FieldCode also validates the screen and field, so a bad place throws before anything is
    // returned.
    const int current = FieldCode(*c.blocks, layout, screen, field);
    for (TPopupEntry& e : entries)
        e.checked = e.code == current;
    return entries;
}

bool LayoutShown(const TSettingsForm& form, TLayout layout) {
    const TPage* page = form.FindPage(QLatin1String(LayoutRow(layout).page));
    return page && page->visible;
}

// The checks run in this order: page visibility, place, byte range, popup membership. So a code of
// 300 on an unsigned byte fails with a RangeError before the popup is consulted, and the byte is
// written only after every check passes.
void PickParameter(TSettingsForm& form, TLayout layout, int screen, int field, int code) {
    const TLayoutRow& l = LayoutRow(layout);
    if (!LayoutShown(form, layout))
        throw TRefused(QStringLiteral("%1: the page %2 is hidden on this device")
                           .arg(QLatin1String(l.key), QLatin1String(l.page)));
    CheckPlace(l, screen, field);
    const TField byte{l.block, Offset(l, screen, field), 1, l.isSigned};
    if (code < byte.Min() || code > byte.Max()) ThrowRangeCheck();
    const QList<TPopupEntry> popup = FieldPopup(form.Context(), layout, screen, field);
    if (std::none_of(popup.begin(), popup.end(), [code](const TPopupEntry& e) { return e.code == code; }))
        throw TRefused(QStringLiteral("%1.%2.%3: the popup does not offer %4")
                           .arg(QLatin1String(l.key))
                           .arg(screen)
                           .arg(field)
                           .arg(code));
    Encode(Int(byte), form.Blocks(), TValue::Number(code));
}

QImage LayoutPreview(TSettingsForm& form, TLayout layout, int screen) {
    // Checks the screen with field 0 so that a bad screen is refused before drawing.
    CheckPlace(LayoutRow(layout), screen, 0);
    return Draw(form, layout, screen);
}

// The index follows the header's order: 0 x1, 1 x7, 2 x4, 3 x9, 4 x6, 5 x3, 6 the menu, 7 the
// graph, 8 the arrows and 9 the arrows' second dial.
QImage ColourPreview(TSettingsForm& form, int index) {
    static constexpr TLayout kShown[] = {TLayout::X1,     TLayout::X7,    TLayout::X4, TLayout::X9,
                                         TLayout::X6,     TLayout::X3,    TLayout::X4, TLayout::Graph,
                                         TLayout::Arrows, TLayout::Arrows};
    // The menu screen has no layout fields and is drawn directly.
    if (index == 6) {
        TMK& model = form.Session().Model();
        model.PreviewScheme = EditedScheme(form);
        ModelScreenPreview(model).ShowMenuScreen();
        return model.Canvas().Image.copy();
    }
    return Draw(form, kShown[index], 0, index == 9);
}

QString LayoutHelp(TLayout layout, bool english) {
    // The English help text is the same for every layout; only the Russian text differs for the
    // graph and arrow pages.
    if (english)
        return QStringLiteral("To change the displayed parameter, RIGHT-click on the appropriate part of the "
                              "corresponding display.");
    switch (layout) {
    case TLayout::Graph:
        return QStringLiteral("Для изменения отображаемого параметра щелкните ПРАВОЙ кнопкой мыши в ВЕРХНЕЙ "
                              "или НИЖНЕЙ графической части  соответствующего дисплея.");
    case TLayout::Arrows:
        return QStringLiteral("Для изменения отображаемого параметра щелкните ПРАВОЙ кнопкой мыши в ПРАВОЙ "
                              "или ЛЕВОЙ ПОЛОВИНЕ соответствующего дисплея.");
    default:
        return QStringLiteral("Для изменения отображаемого параметра щелкните ПРАВОЙ кнопкой мыши в нужной "
                              "части соответствующего дисплея.");
    }
}

} // namespace tc::form
