// The device's value grids and menu, drawn step by step as the device draws them.
#include "preview/preview_screens.h"

#include <algorithm>

#include "catalogues/meas_params.h"
#include "common/language.h"
#include "common/win1251.h"
#include "preview/colours.h"

namespace tc {

using namespace colour_role;

namespace {

// When this block 9 byte is nonzero, the four-value screen colours its cells as a checkerboard.
constexpr int X4CheckerboardByte = 9;
constexpr int X9CheckerboardByte = 10; // also the six-value screen's

// A fixed sample of the device's menu, with its trailing blanks.
constexpr BiText MenuSample[7] = {
    {"Заправлено л      0", "Refilled l        0"},  {"Теперь в баке л  50", "Now in tank l     50"},
    {"Заправка до полн.  ", "Refueling to full   "}, {"Вентилятор     Откл", "Fan              Off"},
    {"% на впрыск     Вкл", "% of injection    On"}, {"Сушка свечей       ", "Spark plugs drying  "},
    {"Сброс ЭБУ          ", "ECU reset           "},
};

} // namespace

// Counts the text's length after conversion to the device code page; every centring and right
// alignment here is computed from it.
int DeviceLength(const QString& text) {
    return int(ToDevice1251(text).size());
}

// The canvas is kept by reference, so it must outlive the preview. The settings are moved into the
// preview.
TScreenPreview::TScreenPreview(TPreviewCanvas& canvas, TPreviewSettings settings)
    : m_canvas(canvas), m_settings(std::move(settings)) {}

// Negative offsets and offsets past the block read as 0, so a short or empty block gives colour
// word 0 and checkerboards off.
uint8_t TScreenPreview::Byte(int offset) const {
    return offset >= 0 && offset < m_settings.Block9.size() ? uint8_t(m_settings.Block9[offset]) : 0;
}

// Any scheme other than 1 shows the day scheme. Each scheme starts with 16 two-byte colour words,
// and the role byte selects one of them. For example, a role byte 0x23 gives index 3, which reads
// bytes scheme + 6 and scheme + 7.
uint16_t TScreenPreview::Colour(int role) const {
    const int scheme = ColourSchemeOffset(m_settings.Scheme == 1 ? 1 : 0);
    // A role byte names one of 16 colours; a damaged one must not reach into the role bytes.
    const int index = Byte(scheme + SchemeRolesOffset + role) & 0x0F;
    // The low byte comes first; shifting binds tighter than the OR, so no extra brackets are
    // needed.
    return uint16_t(Byte(scheme + 2 * index) | Byte(scheme + 2 * index + 1) << 8);
}

// Fills and text drawn later use these two colours until they are changed again.
void TScreenPreview::UseColours(TColourRole backgroundRole, TColourRole foregroundRole) {
    m_canvas.Background = Colour(backgroundRole);
    m_canvas.Foreground = Colour(foregroundRole);
}

// With no lookup function set, every id yields nullptr. PrepareData runs on each lookup, before
// any of the parameter's texts are read.
TMeasParBase* TScreenPreview::Prepared(uint8_t id) {
    TMeasParBase* p = m_settings.FindParameter ? m_settings.FindParameter(id) : nullptr;
    if (p) p->PrepareData();
    return p;
}

// Returns before clearing when the id is not found, so the canvas keeps what it showed.
void TScreenPreview::ShowParameterScreen(uint8_t id) {
    TMeasParBase* p = m_settings.FindParameter ? m_settings.FindParameter(id) : nullptr;
    if (!p) return;
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvasBlack();
    p->PrepareData();

    UseColours(Background1, Colour1);
    c.SetOrigin(0, 0);
    c.FillBox(320, 120);
    c.SelectLargeDigits();
    c.SetOrigin((320 - DeviceLength(p->SampleText) * c.Font().W) / 2, (120 - c.Font().H) / 2);
    c.DrawTextAt(0, 0, p->SampleText);

    UseColours(Background2, Colour2);
    c.SetOrigin(0, 120);
    c.FillBox(320, 120);
    c.SelectLargeText();
    const int w = c.Font().W, h = c.Font().H;
    c.SetOrigin(w / 2, 120 + h / 4);
    c.DrawTextAt(0, 0, p->Title);
    if (!p->HasBar) return;
    // The minimum goes on the next text row at the left, and the maximum on the same row,
    // right-aligned half a character from the edge.
    c.DrawTextAt(1, 0, p->MinText);
    c.OriginX = 320 - w / 2 - DeviceLength(p->MaxText) * w;
    c.DrawTextAt(1, 0, p->MaxText);

    c.SetOrigin(w / 2, 120 + (9 * h) / 4);
    const int r = 320 - w;
    c.LineWidth = 1;
    c.DrawThickHLine(0, r, 0);
    c.DrawThickHLine(0, r, h - 1);
    c.DrawThickVLine(r, 0, h - 1);
    // An empty range or a sample outside it would divide by zero or run the fill out of its frame.
    const int64_t span = int64_t(p->Max) - p->Min;
    // The bar length is the sample's share of the range over r pixels: Min 0, Max 100 and Sample
    // 25 with r = 304 give 76.
    const int64_t fill = span > 0 ? (int64_t(p->Sample) - p->Min) * r / span : 0;
    // A sample below Min or above Max is clamped to an empty or full bar.
    const int l = int(std::clamp<int64_t>(fill, 0, r));
    for (int y = 1; y <= h - 2; ++y)
        c.DrawThickHLine(0, l, y);
}

void TScreenPreview::ShowFourValueScreen(const std::array<uint8_t, 4>& ids) {
    TPreviewCanvas& c = m_canvas;
    const bool checkerboard = Byte(X4CheckerboardByte) != 0;
    c.ClearCanvasBlack();
    for (int a = 0; a < 4; ++a) {
        TMeasParBase* p = Prepared(ids[size_t(a)]);
        if (!p) continue;
        // The cells are 160 x 120: cells 0 and 1 across the top, cells 2 and 3 across the bottom.
        const int cellX = (a % 2) * 160, cellY = (a / 2) * 120;
        // With the checkerboard on, cells 1 and 2 swap both bands' colours, so diagonal cells
        // match.
        if (checkerboard && (a == 1 || a == 2))
            UseColours(Background2, Colour2);
        else
            UseColours(Background1, Colour1);
        c.SelectDigits();
        c.SetOrigin(cellX, cellY);
        // The 161-pixel fill overlaps the column where the divider at x = 159 is drawn afterwards.
        c.FillBox(161, c.Font().H);
        c.OriginX = cellX + (160 - DeviceLength(p->SampleText) * c.Font().W) / 2;
        c.DrawTextAt(0, 0, p->SampleText);

        if (checkerboard && (a == 0 || a == 3))
            UseColours(Background1, Colour1);
        else
            UseColours(Background2, Colour2);
        c.SetOrigin(cellX, cellY + c.Font().H);
        c.FillBox(161, 120 - c.Font().H);
        c.SelectLargeText();
        c.OriginX = cellX + c.Font().W / 2;
        c.DrawTextAt(0, 0, p->Caption1);
        // The unit goes on the cell's last text row, below the caption.
        c.OriginY = cellY + 120 - c.Font().H;
        c.DrawTextAt(0, 0, p->Unit1);
    }
    c.LineWidth = 1;
    c.Foreground = Colour(Frame);
    c.SetOrigin(0, 0);
    c.DrawThickVLine(159, 0, 239);
    c.DrawThickHLine(0, 319, 119);
}

// Draws one 106 x 80 cell of a 3 x 3 grid, where cell a is in row a / 3 and column a % 3. The
// six-value screen reuses it for its small cells.
void TScreenPreview::NineValueCell(int a, uint8_t id) {
    TMeasParBase* p = Prepared(id);
    if (!p) return;
    TPreviewCanvas& c = m_canvas;
    const bool checkerboard = Byte(X9CheckerboardByte) != 0;
    const int cellX = (a % 3) * 106, cellY = (a / 3) * 80;
    // With the checkerboard on, odd cells take the second colours for the value band.
    if (checkerboard && a % 2 == 1)
        UseColours(Background2, Colour2);
    else
        UseColours(Background1, Colour1);
    c.SelectLargeText();
    c.SetOrigin(cellX, cellY);
    c.FillBox(107, (3 * c.Font().H) / 2 + 1);
    c.OriginY = cellY + c.Font().H / 4;
    c.OriginX = cellX + (106 - DeviceLength(p->SampleText) * c.Font().W) / 2;
    c.DrawTextAt(0, 0, p->SampleText);

    // Without the checkerboard, the caption band always uses the second colours; with it, the
    // caption band takes the opposite colours to the value band.
    if (!checkerboard || a % 2 == 1)
        UseColours(Background2, Colour2);
    else
        UseColours(Background1, Colour1);
    c.SelectSmallText();
    c.SetOrigin(cellX, cellY + 3 * c.Font().H);
    // The caption band starts three small-text rows down and is two rows high: the caption on the
    // first row, the unit on the second.
    c.FillBox(106, 2 * c.Font().H);
    c.OriginX = cellX + c.Font().W / 2;
    c.DrawTextAt(0, 0, p->Caption2);
    c.DrawTextAt(1, 0, p->Unit2);
}

void TScreenPreview::ShowNineValueScreen(const std::array<uint8_t, 9>& ids) {
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvasBlack();
    for (int a = 0; a < 9; ++a)
        NineValueCell(a, ids[size_t(a)]);
    c.LineWidth = 1;
    c.Foreground = Colour(Frame);
    c.SetOrigin(0, 0);
    for (int k = 1; k <= 3; ++k)
        c.DrawThickVLine((k * 319) / 3, 0, 239);
    for (int k = 1; k <= 3; ++k)
        c.DrawThickHLine(0, 319, (k * 239) / 3);
}

// ids[0] fills the 213-pixel-wide left area that spans grid cells 0, 1, 3 and 4. ids[1] ... ids[5]
// go to the remaining cells through NineValueCell.
void TScreenPreview::ShowSixValueScreen(const std::array<uint8_t, 6>& ids) {
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvasBlack();
    if (TMeasParBase* p = Prepared(ids[0])) {
        UseColours(Background1, Colour1);
        c.SetOrigin(0, 0);
        c.FillBox(213, 90);
        c.SelectLargeDigits();
        c.SetOrigin((213 - DeviceLength(p->SampleText) * c.Font().W) / 2, (90 - c.Font().H) / 2);
        c.DrawTextAt(0, 0, p->SampleText);
        // This reads the same option byte as the nine-value screen; with it on, the caption area
        // keeps the value area's colours.
        if (Byte(X9CheckerboardByte) != 0)
            UseColours(Background1, Colour1);
        else
            UseColours(Background2, Colour2);
        c.SetOrigin(0, 90);
        c.FillBox(213, 170);
        c.SelectLargeText();
        c.SetOrigin(c.Font().W / 2, 90 + 70 - 2 * c.Font().H);
        c.DrawTextAt(0, 0, p->Caption2);
        c.DrawTextAt(1, 0, p->Unit2);
    }
    constexpr int cells[5] = {2, 5, 6, 7, 8};
    for (int k = 0; k < 5; ++k)
        NineValueCell(cells[k], ids[size_t(k + 1)]);
    c.LineWidth = 1;
    c.Foreground = Colour(Frame);
    c.SetOrigin(0, 0);
    // These lines match the grid of NineValueCell: the split between cells 6 and 7, the edge of
    // the large area, and the row borders at 79 and 159.
    c.DrawThickVLine(106, 160, 239);
    c.DrawThickVLine(212, 0, 239);
    c.DrawThickHLine(213, 319, 79);
    c.DrawThickHLine(0, 319, 159);
}

void TScreenPreview::ShowSevenValueScreen(const std::array<uint8_t, 7>& ids) {
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvasBlack();
    for (int a = 0; a < 7; ++a) {
        TMeasParBase* p = Prepared(ids[size_t(a)]);
        if (!p) continue;
        c.SelectLargeText();
        // The seven rows are centred vertically, with (240 - 7 * H) / 2 rows above the first.
        c.SetOrigin(0, (240 - 7 * c.Font().H) / 2 + a * c.Font().H);
        if (a % 2 == 1)
            UseColours(Background2, Colour2);
        else
            UseColours(Background1, Colour1);
        c.FillBox(320, c.Font().H);
        c.DrawTextAt(0, 0, p->Caption3);
        c.DrawTextAt(0, 20 - DeviceLength(p->SampleText), p->SampleText);
    }
}

// Row 0 is drawn as the active item, and the other rows alternate between the two colour pairs.
void TScreenPreview::ShowMenuScreen() {
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvasBlack();
    c.SelectLargeText();
    for (int i = 0; i < 7; ++i) {
        c.SetOrigin(0, (240 - 7 * c.Font().H) / 2 + i * c.Font().H);
        if (i == 0)
            UseColours(ActiveItemBackground, ActiveItemColour);
        else if (i % 2 == 1)
            UseColours(Background2, Colour2);
        else
            UseColours(Background1, Colour1);
        c.DrawTextAt(0, 1, MenuSample[i].text(m_settings.English));
        c.Foreground = Colour(HotItemNumberColour);
        // The item number goes in column 0 in its own colour, keeping the row's background; the
        // item text starts at column 1.
        c.DrawTextAt(0, 0, QString::number(i));
    }
}

// Text wider than the width gets a negative offset and starts left of x.
void TScreenPreview::DrawCentred(int x, int y, int width, const QString& text) {
    m_canvas.SetOrigin(x + (width - DeviceLength(text) * m_canvas.Font().W) / 2, y);
    m_canvas.DrawTextAt(0, 0, text);
}

} // namespace tc
