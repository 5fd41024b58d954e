// The arrow-dial screens: a left half-dial and a right round dial, or the right dial beside the vehicle's
// symbols.
#include <algorithm>
#include <cmath>

#include "catalogues/meas_params.h"
#include "preview/pictures.h"
#include "preview/preview_screens.h"

namespace tc {

namespace {

using namespace pictures;
using namespace colour_role;

constexpr int DialRadius = 99;
constexpr int CentreY = 119;
constexpr int LeftCentreX = 119; // the left dial is cut at its pivot: fields split at x = 120
constexpr int RightCentreX = 220;
constexpr int StripHeight = 18; // caption strip at the top, unit strip at the bottom
constexpr int LabelRadius = 81;
constexpr double Pi = 3.14159265358979323846;

// The sample in the dial's own units: engine speed is read in thousands ("x1000").
double DialValue(const TMeasParBase& p) {
    double v = p.Sample / std::pow(10.0, p.Decimals);
    if (p.ArrowUnit == QLatin1String("x1000")) v /= 1000.0;
    return v;
}

double DialFraction(const TMeasParBase& p) {
    const double span = double(p.ArrowMax) - p.ArrowMin;
    return span > 0 ? std::clamp((DialValue(p) - p.ArrowMin) / span, 0.0, 1.0) : 0.0;
}

} // namespace

void TScreenPreview::DrawDial(TMeasParBase* p, int cx, int cy, bool left) {
    TPreviewCanvas& c = m_canvas;
    const TPicturesForm& pic = PicturesForm();
    const QImage& scale = left ? pic.ScaleL : pic.ScaleR;
    const double start = left ? ScaleLStart : ScaleRStart, sweep = left ? ScaleLSweep : ScaleRSweep;
    c.SetOrigin(0, 0);
    c.Foreground = Colour(left ? LeftScale : RightScale);
    c.DrawPicture(cx - ScaleCentreX, cy - ScaleCentreY, scale);
    if (p->HasScaleMark) { // the high-consumption end of the scale stands out
        c.Foreground = Colour(HighExpenseScale);
        c.DrawPicture(cx - ScaleCentreX, cy - ScaleCentreY, ScaleSector(scale, start, sweep, 0.75, 1.0));
    }

    c.SelectSmallText();
    UseColours(left ? LeftDial : RightDial, left ? LeftScale : RightScale);
    for (int k = 0; k <= 4; ++k) {
        const QString label = QString::number(p->ArrowMin + (int64_t(p->ArrowMax) - p->ArrowMin) * k / 4);
        const double a = (start - sweep * k / 4) * Pi / 180;
        c.SetOrigin(cx + int(std::lround(LabelRadius * std::cos(a))) - DeviceLength(label) * c.Font().W / 2,
                    cy - int(std::lround(LabelRadius * std::sin(a))) - c.Font().H / 2);
        c.DrawTextAt(0, 0, label);
    }

    UseColours(TitlesBackground, TitlesColour);
    const QString value = p->SampleText.trimmed();
    c.SelectLargeText();
    if (left) // the needle sweeps all of the half-dial: the value sits in the corner below it
        DrawCentred(0, 188, 72, value);
    else
        DrawCentred(cx - DialRadius, cy + 32, 2 * DialRadius, value);

    const double angle = start - sweep * DialFraction(*p);
    c.SetOrigin(0, 0);
    c.Foreground = Colour(left ? LeftArrow : RightArrow);
    c.DrawPicture(cx - pic.Arrow.width() / 2, cy - pic.Arrow.height() / 2,
                  RotatePicture(pic.Arrow, 90 - angle));
    c.DrawPicture(cx - pic.Circle9.width() / 2, cy - pic.Circle9.height() / 2, pic.Circle9);
}

// The right-hand dial with its caption in the top strip and its unit in the bottom one, right-aligned.
void TScreenPreview::DrawRightDial(TMeasParBase* p) {
    TPreviewCanvas& c = m_canvas;
    UseColours(TitlesBackground, TitlesColour);
    c.SelectSmallText();
    c.SetOrigin(316 - DeviceLength(p->ArrowCaption) * c.Font().W, 1);
    c.DrawTextAt(0, 0, p->ArrowCaption);
    c.SetOrigin(316 - DeviceLength(p->ArrowUnit) * c.Font().W, 240 - StripHeight + 1);
    c.DrawTextAt(0, 0, p->ArrowUnit);
    DrawDial(p, RightCentreX, CentreY, false);
}

void TScreenPreview::ShowArrowScreen(uint8_t leftId, uint8_t rightId) {
    TPreviewCanvas& c = m_canvas;
    const TPicturesForm& pic = PicturesForm();
    TMeasParBase* left = Prepared(leftId);
    TMeasParBase* right = Prepared(rightId);
    c.ClearCanvas(Colour(ScalesBackground));
    c.SetOrigin(0, 0);
    c.Foreground = Colour(LeftDial);
    c.DrawPicture(LeftCentreX - DialRadius, CentreY - DialRadius, pic.Circle99);
    c.Background = Colour(ScalesBackground);
    c.SetOrigin(LeftCentreX + 1, 0);
    c.FillBox(320, 240);
    c.SetOrigin(0, 0);
    c.Foreground = Colour(RightDial);
    c.DrawPicture(RightCentreX - DialRadius, CentreY - DialRadius, pic.Circle99);

    UseColours(TitlesBackground, TitlesColour);
    for (int y : {0, 240 - StripHeight}) {
        c.SetOrigin(0, y);
        c.FillBox(320, StripHeight);
    }
    c.SelectSmallText();
    if (left) {
        c.SetOrigin(4, 1);
        c.DrawTextAt(0, 0, left->ArrowCaption);
        c.SetOrigin(4, 240 - StripHeight + 1);
        c.DrawTextAt(0, 0, left->ArrowUnit);
        DrawDial(left, LeftCentreX, CentreY, true);
    }
    if (right) DrawRightDial(right);
}

void TScreenPreview::ShowArrowPanelScreen(uint8_t rightId, TDialPanel panel) {
    TPreviewCanvas& c = m_canvas;
    const TPicturesForm& pic = PicturesForm();
    TMeasParBase* right = Prepared(rightId);
    c.ClearCanvas(Colour(ScalesBackground));
    UseColours(TitlesBackground, TitlesColour);
    for (int y : {0, 240 - StripHeight}) {
        c.SetOrigin(0, y);
        c.FillBox(320, StripHeight);
    }
    c.SetOrigin(0, 0);
    c.Foreground = Colour(RightDial);
    c.DrawPicture(RightCentreX - DialRadius, CentreY - DialRadius, pic.Circle99);
    if (right) DrawRightDial(right);

    // The vehicle's side, drawn in the caption colours on the scales' background.
    auto value = [&](uint8_t id) {
        TMeasParBase* p = Prepared(id);
        return p ? p->SampleText.trimmed() : QString();
    };
    auto caption = [&](uint8_t id) {
        TMeasParBase* p = Prepared(id);
        return p ? p->Caption1 : QString();
    };
    c.SetOrigin(0, 0);
    c.Background = Colour(ScalesBackground);
    c.Foreground = Colour(TitlesColour);
    if (panel == TDialPanel::Boat) {
        constexpr uint8_t TrimId = 91, PitchId = 55;
        constexpr int scaleTop = 24, trimX = 14, pitchX = 73;
        c.DrawPicture(trimX, scaleTop, pic.BoatScaleT);
        c.DrawPicture(pitchX, scaleTop, pic.BoatScaleC);
        c.DrawPicture(44, scaleTop + 52 - pic.BoatMotor.height() / 2, pic.BoatMotor);
        // Markers: the trim rises from the bottom, the pitch sits at zero in the middle of its scale.
        auto markerY = [&](uint8_t id) {
            TMeasParBase* p = Prepared(id);
            const double span = p ? double(p->Max) - p->Min : 0;
            const double t = span > 0 ? std::clamp((double(p->Sample) - p->Min) / span, 0.0, 1.0) : 0.0;
            return scaleTop + BoatScaleBottom - int(std::lround(t * (BoatScaleBottom - BoatScaleTop))) -
                   BoatMarkerMid;
        };
        c.Foreground = Colour(LeftDial); // the arrows' own colours are meant for a dial face
        c.DrawPicture(trimX + 27 - 40, markerY(TrimId), pic.BoatT);
        c.DrawPicture(pitchX + 4 - 1, markerY(PitchId), pic.BoatC);
        c.Foreground = Colour(TitlesColour);
        c.SelectSmallText();
        DrawCentred(trimX - 8, scaleTop + 108, 48, caption(TrimId));
        DrawCentred(pitchX - 2, scaleTop + 108, 48, caption(PitchId));
    } else {
        c.Foreground = Colour(panel == TDialPanel::Hybrid ? LeftDial : HighExpenseScale);
        c.DrawPicture(7, 22, panel == TDialPanel::Hybrid ? pic.Electro : pic.CheckEngine);
    }
    constexpr uint8_t FuelId = 8, BatteryId = 10;
    const int fuelY = panel == TDialPanel::Boat ? 160 : 132;
    c.SetOrigin(0, 0);
    c.Foreground = Colour(TitlesColour);
    c.DrawPicture(6, fuelY, pic.GasStation);
    c.SelectLargeText();
    c.SetOrigin(38, fuelY + 2);
    c.DrawTextAt(0, 0, value(FuelId));
    if (panel != TDialPanel::Boat) { // a boat's panel is full with its motor
        c.SetOrigin(0, 0);
        c.DrawPicture(4, 186, pic.Acc);
        c.SelectSmallText();
        c.SetOrigin(86, 198);
        c.DrawTextAt(0, 0, value(BatteryId));
    }
}

} // namespace tc
