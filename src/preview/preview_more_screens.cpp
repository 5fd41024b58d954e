// The one-value, three-value and graph screens and the additional panel, in the manner of the value grids.
#include <algorithm>
#include <cmath>

#include "catalogues/meas_params.h"
#include "preview/preview_info_panel.h"
#include "preview/preview_screens.h"

namespace tc {

using namespace colour_role;

namespace {

// 4 * 240 / 7 = 137 with integer division, so the large value gets rows 0 ... 136 and the panel
// the remaining 103 rows.
constexpr int X1PanelTop = 4 * 240 / 7; // the editor takes clicks from here down as panel fields
// 240 / 7 = 34. The large value takes five bands (170 rows) and the two list rows take one band
// each, which ends at row 237.
constexpr int X3Band = 240 / 7;         // rows of the x3 screen, as the editor divides it

// Keeps the first `columns` characters; shorter text is returned whole.
QString Fit(const QString& text, int columns) {
    return text.left(columns);
}

} // namespace

// Each of the four panel fields is filled with the panel colour even when its id finds no
// parameter. The large value and its title appear only when the main id is found.
void TScreenPreview::ShowOneValueScreen(uint8_t id, const std::array<uint8_t, 4>& panelIds) {
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvasBlack();
    UseColours(Background1, Colour1);
    c.SetOrigin(0, 0);
    c.FillBox(320, X1PanelTop);
    if (TMeasParBase* p = Prepared(id)) {
        c.SelectLargeDigits();
        DrawCentred(0, 6, 320, p->SampleText.trimmed());
        c.SelectLargeText();
        DrawCentred(0, 94, 320, Fit(p->Title, 20));
    }
    for (int f = 0; f < 4; ++f) {
        const int x = 80 * f;
        UseColours(BottomPanel, Colour2);
        c.SetOrigin(x, X1PanelTop);
        c.FillBox(80, 240 - X1PanelTop);
        TMeasParBase* p = Prepared(panelIds[size_t(f)]);
        if (!p) continue;
        c.SelectSmallText();
        DrawCentred(x, X1PanelTop + 6, 80, Fit(p->Caption1, 10));
        DrawCentred(x, X1PanelTop + 76, 80, Fit(p->Unit1, 10));
        // The caption and unit are drawn in Colour2, then the value is switched to Colour1 on the
        // same panel background.
        c.Foreground = Colour(Colour1);
        c.SelectLargeText();
        DrawCentred(x, X1PanelTop + 32, 80, Fit(p->SampleText.trimmed(), 5));
    }
    c.LineWidth = 1;
    c.Foreground = Colour(Frame);
    c.SetOrigin(0, 0);
    c.DrawThickHLine(0, 319, X1PanelTop);
    // 80 * k - 1 puts each divider on the last column of the field to its left: x = 79, 159 and
    // 239.
    for (int k = 1; k <= 3; ++k)
        c.DrawThickVLine(80 * k - 1, X1PanelTop, 239);
}

// A missing parameter leaves its area black, but the two divider lines are still drawn.
void TScreenPreview::ShowThreeValueScreen(const std::array<uint8_t, 3>& ids) {
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvasBlack();
    const int top = 5 * X3Band;
    if (TMeasParBase* p = Prepared(ids[0])) {
        UseColours(Background1, Colour1);
        c.SetOrigin(0, 0);
        c.FillBox(320, top);
        c.SelectLargeDigits();
        DrawCentred(0, 14, 320, p->SampleText);
        c.SelectLargeText();
        DrawCentred(0, 112, 320, Fit(p->Title, 20));
    }
    for (int f = 1; f <= 2; ++f) {
        TMeasParBase* p = Prepared(ids[size_t(f)]);
        if (!p) continue;
        const int y = top + (f - 1) * X3Band;
        // The first list row uses the second background and the second row uses the first, so the
        // two rows differ in colour.
        if (f % 2 == 1)
            UseColours(Background2, Colour2);
        else
            UseColours(Background1, Colour1);
        c.SetOrigin(0, y);
        c.FillBox(320, X3Band);
        c.SelectLargeText();
        c.OriginY = y + 1;
        c.DrawTextAt(0, 0, p->Caption3);
        // The value ends at position 20, counting characters in the device's code page: a
        // 5-character value starts at 15.
        c.DrawTextAt(0, 20 - DeviceLength(p->SampleText), p->SampleText);
    }
    c.LineWidth = 1;
    c.Foreground = Colour(Frame);
    c.SetOrigin(0, 0);
    // The dividers lie on the last rows of the large value and of the first list row: y = 169 and
    // 203.
    c.DrawThickHLine(0, 319, top - 1);
    c.DrawThickHLine(0, 319, top + X3Band - 1);
}

void TScreenPreview::ShowGraphScreen(uint8_t upperId, uint8_t lowerId) {
    TPreviewCanvas& c = m_canvas;
    c.ClearCanvas(Colour(GraphBackground));
    constexpr int title = 18, axisX = 41, timeTop = 182; // range labels left of the axis
    const uint8_t ids[2] = {upperId, lowerId};
    const int bands[2][2] = {{0, 89}, {90, 180}}; // the editor's click bands
    for (int g = 0; g < 2; ++g) {
        const int top = bands[g][0], bottom = bands[g][1];
        // Id 0 skips the lookup, so that graph gets its title bar and axes but no texts or trace.
        TMeasParBase* p = ids[g] ? Prepared(ids[g]) : nullptr;
        UseColours(GraphTitlesBackground, g == 0 ? Graph1 : Graph2);
        c.SetOrigin(0, top);
        c.FillBox(320, title);
        c.SelectSmallText();
        if (p) {
            c.SetOrigin(4, top + 1);
            c.DrawTextAt(0, 0, Fit(p->LongCaption, 30));
            const QString value = p->SampleText.trimmed();
            // Right-aligns the value so that it ends at x = 316, measured in device characters
            // times the font width.
            c.SetOrigin(316 - DeviceLength(value) * c.Font().W, top + 1);
            c.DrawTextAt(0, 0, value);
        }
        // Axes with the range at the left, then a made-up trace around the sample.
        const int plotTop = top + title + 1, plotBottom = bottom - 1;
        c.SetOrigin(0, 0);
        c.LineWidth = 1;
        c.Foreground = Colour(Axes);
        c.DrawVLine(axisX, plotTop, plotBottom);
        c.DrawHLine(axisX, 319, plotBottom);
        for (int x = 40; x < 320; x += 40)
            c.DrawVLine(x, plotBottom - 3, plotBottom);
        if (!p) continue;
        c.Background = Colour(GraphBackground);
        // The range labels end one pixel left of the axis: the maximum at the top of the plot, the
        // minimum at its bottom.
        c.SetOrigin(axisX - 1 - DeviceLength(p->MaxText) * c.Font().W, plotTop);
        c.DrawTextAt(0, 0, p->MaxText);
        c.SetOrigin(axisX - 1 - DeviceLength(p->MinText) * c.Font().W, plotBottom - c.Font().H);
        c.DrawTextAt(0, 0, p->MinText);
        const double span = double(p->Max) - p->Min;
        // A range of zero or less has no scale, so the labels stay but no trace is drawn.
        if (span <= 0) continue;
        c.SetOrigin(0, 0);
        c.Foreground = Colour(g == 0 ? Graph1 : Graph2);
        c.LineWidth = 2;
        const int height = plotBottom - plotTop - 3;
        int previous = 0;
        for (int x = axisX + 2; x < 320; ++x) {
            // The wave stays within -1 ... 1; shifting its phase by g makes the two graphs differ.
            const double wave = 0.6 * std::sin(x / 23.0 + g) + 0.4 * std::sin(x / 7.0 + 2 * g);
            // The value moves at most a tenth of the span away from the sample and is then clamped
            // into the range: with Min 0, Max 100 and Sample 50 it stays within 45 ... 55.
            const double v = std::clamp(p->Sample + span * wave / 10, double(p->Min), double(p->Max));
            // Min maps to plotBottom - 2 and Max to height rows above it. In the upper band
            // plotTop is 19 and plotBottom 88, so Max lands on y = 20.
            const int y = plotBottom - 2 - int(std::lround((v - p->Min) / span * height));
            // A vertical segment joins each column to the previous column's row, so the trace has
            // no gaps; the first column draws only its own point.
            c.DrawThickVLine(x, x == axisX + 2 ? y : previous, y);
            previous = y;
        }
    }
    // The time axis: marks every 40 pixels, a label every 80.
    UseColours(GraphTitlesBackground, Axes);
    c.SetOrigin(0, timeTop);
    c.FillBox(320, 240 - timeTop);
    c.SelectSmallText();
    for (int k = 0; k < 4; ++k) {
        c.SetOrigin(axisX + 80 * k - 20, timeTop + 4);
        // The labels read 10:00, 10:15, 10:30 and 10:45, starting at x = 21, 101, 181 and 261.
        c.DrawTextAt(0, 0, QStringLiteral("10:%1").arg(15 * k, 2, 10, QLatin1Char('0')));
    }
}

void TScreenPreview::ShowInfoPanel(const std::array<int8_t, 4>& codes, const QList<TInfoPanelItem>& items) {
    TPreviewCanvas& c = m_canvas;
    constexpr int width = 80, field = 60;
    c.ClearCanvasBlack();
    for (int f = 0; f < 4; ++f) {
        const int y = field * f;
        if (f % 2 == 1)
            UseColours(Background2, Colour2);
        else
            UseColours(Background1, Colour1);
        c.SetOrigin(0, y);
        c.FillBox(width, field);
        const int code = codes[size_t(f)];
        // A negative code, or one at or past the item count, keeps its filled background but gets
        // no text.
        if (code < 0 || code >= items.size()) continue;
        const TInfoPanelItem& item = items[code];
        // An item's sample is used unless it has a parameter id that is found, in which case the
        // parameter's sample replaces it.
        QString value = item.Sample.text(m_settings.English);
        if (item.ParamId)
            if (TMeasParBase* p = Prepared(item.ParamId)) value = p->SampleText.trimmed();
        c.SelectSmallText();
        // Limits the caption to width / 8 = 10 characters; the large value below is limited to
        // width / 16 = 5.
        DrawCentred(0, y + 5, width, Fit(item.Caption.text(m_settings.English), width / 8));
        c.SelectLargeText();
        DrawCentred(0, y + 24, width, Fit(value, width / 16));
    }
    c.LineWidth = 1;
    c.Foreground = Colour(Frame);
    c.SetOrigin(0, 0);
    for (int k = 1; k <= 3; ++k)
        c.DrawThickHLine(0, width - 1, field * k - 1);
    // The right border sits on the panel's last column, x = 79.
    c.DrawThickVLine(width - 1, 0, 239);
}

} // namespace tc
