/*
 * Draws every preview picture once with QPainter as white shapes on black and hands them out
 * through a single shared TPicturesForm; it also derives turned and partial versions of those
 * pictures pixel by pixel. Each picture function opens a Sketch, paints on it and finishes with
 * Done, which ends the painter before the image is returned. Scale and ScaleSector share one
 * centre and one angle convention, degrees counter-clockwise from 3 o'clock, so a sector cut from
 * a scale lines up with its ticks.
 */
#include "preview/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace tc {

namespace {

using namespace pictures;

constexpr double Pi = 3.14159265358979323846;

// Aliased white drawing on black keeps every picture two-coloured.
struct Sketch {
    // image is declared before p, so it is constructed before the constructor body starts painting
    // on it.
    QImage image;
    QPainter p;
    // RGB32 is the layout DrawPicture and the pixel routines below read directly.
    Sketch(int w, int h) : image(w, h, QImage::Format_RGB32) {
        image.fill(Qt::black);
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
    }
    // Flat caps and miter joins keep line ends square, with no rounded pixels past the end points.
    void Pen(double width) { p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)); }
    void NoPen() { p.setPen(Qt::NoPen); }
    void Fill(const QRectF& r, QColor c = Qt::white) { p.fillRect(r, c); }
    void Polygon(std::initializer_list<QPointF> pts, double scale = 1, QPointF shift = {}) {
        QPolygonF poly;
        for (QPointF pt : pts)
            poly << pt * scale + shift;
        p.drawPolygon(poly);
    }
    // Ends the painter so the image is no longer being painted on when it is returned; the sketch
    // takes no drawing after this.
    QImage Done() {
        p.end();
        return image;
    }
};

QPointF Polar(double cx, double cy, double r, double degrees) {
    const double a = degrees * Pi / 180.0;
    // Subtracting the sine turns the counter-clockwise angle into image rows, which grow downward:
    // 90 degrees points up.
    return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

// Ticks on an arc: long ones at the divisions, short ones halfway, and the arc itself.
QImage Scale(int w, int h, double start, double sweep) {
    Sketch s(w, h);
    // The half pixel puts the centre in the middle of pixel (74, 68) rather than on its corner.
    const double cx = ScaleCentreX + 0.5, cy = ScaleCentreY + 0.5;
    // With 8 divisions k runs 0..16, giving 17 ticks: even k are the 9 long ones, odd k the short
    // ones between them.
    for (int k = 0; k <= 2 * ScaleDivisions; ++k) {
        // Ticks advance clockwise from the start angle; for ScaleR, k = 16 gives 225 - 270 = -45,
        // the lower right.
        const double a = start - sweep * k / (2 * ScaleDivisions);
        const bool major = k % 2 == 0;
        s.Pen(major ? 3 : 1.5);
        // Short ticks begin 4 pixels further out, at radius 62 instead of 58.
        s.p.drawLine(Polar(cx, cy, major ? ScaleTickInner : ScaleTickInner + 4, a),
                     Polar(cx, cy, ScaleRadius, a));
    }
    s.Pen(2);
    s.p.setBrush(Qt::NoBrush);
    const double r = ScaleRadius - 0.5;
    // QPainter arcs take sixteenths of a degree and run counter-clockwise, so the arc begins at
    // the scale's far end, start - sweep, and covers the sweep back to the start.
    s.p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), int((start - sweep) * 16), int(sweep * 16));
    return s.Done();
}

QImage Disc(int size, int bezelGap) {
    Sketch s(size, size);
    s.p.drawEllipse(QRectF(0, 0, size, size));
    // With a gap of 0, as for the 9-pixel hub, the disc stays plain.
    if (bezelGap > 0) { // a dark circle inside the edge reads as the dial's bezel
        s.Pen(2);
        s.p.setPen(QPen(Qt::black, 2));
        s.p.setBrush(Qt::NoBrush);
        s.p.drawEllipse(QRectF(bezelGap, bezelGap, size - 2 * bezelGap, size - 2 * bezelGap));
    }
    return s.Done();
}

QImage Needle() {
    Sketch s(129, 129);
    // 64.5 is the middle of pixel 64, the pixel RotatePicture turns a 129-pixel square about, so
    // the needle's pivot stays put when turned.
    const double c = 64.5;
    // The needle tapers from 7 pixels wide at the pivot to 2 at its tip NeedleLength above, with a
    // 12-pixel tail below the pivot.
    s.Polygon({{c - 3.5, c},
               {c - 1, c - NeedleLength},
               {c + 1, c - NeedleLength},
               {c + 3.5, c},
               {c + 2.5, c + 12},
               {c - 2.5, c + 12}});
    return s.Done();
}

QImage FuelPump() {
    Sketch s(25, 49);
    s.Fill(QRectF(0, 4, 17, 42));            // column
    s.Fill(QRectF(3, 9, 11, 11), Qt::black); // dial window
    s.Fill(QRectF(0, 45, 21, 4));            // base
    s.Fill(QRectF(17, 14, 3, 3));            // hose from the column ...
    s.Fill(QRectF(21, 10, 3, 30));           // ... down the side ...
    s.Fill(QRectF(17, 37, 5, 3));            // ... and back
    s.Fill(QRectF(18, 4, 3, 8));             // nozzle hung on the column
    s.Fill(QRectF(18, 4, 6, 3));
    return s.Done();
}

QImage Battery() {
    Sketch s(79, 41);
    s.Fill(QRectF(10, 0, 14, 7));
    s.Fill(QRectF(55, 0, 14, 7));
    s.Pen(4);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawRect(QRectF(2, 8, 75, 31));
    s.NoPen();
    s.Fill(QRectF(11, 22, 13, 4)); // minus
    s.Fill(QRectF(55, 22, 14, 4)); // plus
    s.Fill(QRectF(60, 17, 4, 14));
    return s.Done();
}

QImage BoatMotorPicture() {
    Sketch s(33, 49);
    s.p.drawRoundedRect(QRectF(3, 0, 27, 15), 5, 5); // cowling
    s.Polygon({{8, 14}, {25, 14}, {22, 21}, {11, 21}});
    s.Fill(QRectF(13, 21, 7, 18));                                 // shaft
    s.Fill(QRectF(5, 37, 23, 3));                                  // anti-ventilation plate
    s.Polygon({{12, 40}, {21, 40}, {21, 45}, {16, 48}, {12, 45}}); // gearcase and skeg
    s.Fill(QRectF(22, 40, 3, 7));                                  // propeller
    s.Fill(QRectF(25, 38, 3, 11));
    return s.Done();
}

// A vertical scale; the line on the side the marker comes from, ticks toward the other side.
QImage BoatScale(bool lineOnRight, bool centreMark) {
    Sketch s(33, 105);
    const int lineX = lineOnRight ? 27 : 4;
    s.Fill(QRectF(lineX, BoatScaleTop, 2, BoatScaleBottom - BoatScaleTop + 1));
    const int steps = 12;
    for (int k = 0; k <= steps; ++k) {
        // The 12 steps split rows 4..100 into 8-pixel spacing, so ticks fall on rows 4, 12, ...,
        // 100.
        const int y = BoatScaleTop + (BoatScaleBottom - BoatScaleTop) * k / steps;
        // Even steps get 14-pixel ticks and odd ones 8; with centreMark the middle step, k = 6 at
        // row 52, gets a 24 by 3 mark for zero.
        const int len = (centreMark && k == steps / 2) ? 24 : (k % 2 == 0 ? 14 : 8);
        const int h = (centreMark && k == steps / 2) ? 3 : 2;
        // Ticks reach away from the line: leftward from it when it is on the right, rightward past
        // its 2-pixel width otherwise.
        s.Fill(QRectF(lineOnRight ? lineX - len : lineX + 2, y - h / 2, len, h));
    }
    return s.Done();
}

QImage BoatMarker(bool pointRight) {
    Sketch s(41, 17);
    // The point sits on the centre of row BoatMarkerMid, the row the dial screens subtract to put
    // the point on a tick.
    const double m = BoatMarkerMid + 0.5;
    if (pointRight)
        s.Polygon({{0, m - 5}, {26, m - 5}, {40, m}, {26, m + 5}, {0, m + 5}});
    else
        s.Polygon({{41, m - 5}, {15, m - 5}, {1, m}, {15, m + 5}, {41, m + 5}});
    return s.Done();
}

QImage CheckEnginePicture() {
    Sketch s(105, 105);
    s.Pen(6);
    s.p.setBrush(Qt::NoBrush);
    // Engine outline on a 4-pixel grid: oil cap, block, intake on the left, fan housing on the right.
    QPolygonF outline;
    // Grid points are multiplied by 4 and moved 8 pixels down, e.g. (5, 11) lands at (20, 52).
    for (QPointF pt :
         {QPointF(5, 11), {8, 11},  {8, 8},   {12, 8},  {12, 6},  {9, 6},  {9, 4},  {17, 4},  {17, 6},
          {14, 6},        {14, 8},  {18, 8},  {20, 10}, {22, 10}, {22, 8}, {24, 8}, {24, 19}, {22, 19},
          {22, 17},       {20, 17}, {17, 21}, {10, 21}, {8, 19},  {8, 16}, {5, 16}})
        outline << pt * 4 + QPointF(0, 8);
    // Repeating the first point closes the outline, since drawPolyline does not join its ends.
    outline << QPointF(5 * 4, 11 * 4 + 8);
    s.p.drawPolyline(outline);
    s.Pen(5);
    s.p.drawLine(QPointF(3 * 4, 10 * 4 + 8), QPointF(3 * 4, 17 * 4 + 8)); // intake pipe end
    s.p.drawLine(QPointF(3 * 4, 13.5 * 4 + 8), QPointF(5 * 4, 13.5 * 4 + 8));
    return s.Done();
}

QImage ElectroPicture() {
    Sketch s(105, 105);
    s.Pen(6);
    s.p.setBrush(Qt::NoBrush);
    s.p.drawEllipse(QRectF(4, 4, 97, 97));
    s.NoPen();
    s.p.setBrush(Qt::white);
    s.Polygon({{60, 14}, {30, 60}, {50, 60}, {42, 92}, {76, 44}, {56, 44}, {70, 14}});
    return s.Done();
}

TPicturesForm Build() {
    TPicturesForm p;
    p.ScaleL = Scale(79, 136, ScaleLStart, ScaleLSweep);
    p.ScaleR = Scale(149, 136, ScaleRStart, ScaleRSweep);
    p.Circle99 = Disc(199, 5);
    p.Circle9 = Disc(9, 0);
    p.Arrow = Needle();
    p.GasStation = FuelPump();
    p.Acc = Battery();
    p.BoatMotor = BoatMotorPicture();
    p.BoatScaleT = BoatScale(true, false);
    p.BoatT = BoatMarker(true);
    p.BoatScaleC = BoatScale(false, true);
    p.BoatC = BoatMarker(false);
    p.CheckEngine = CheckEnginePicture();
    p.Electro = ElectroPicture();
    return p;
}

} // namespace

const TPicturesForm& PicturesForm() {
    // A function-local static is built on the first call only, and C++ makes that first
    // initialisation thread-safe.
    static const TPicturesForm pictures = Build();
    return pictures;
}

QImage RotatePicture(const QImage& picture, double degreesClockwise) {
    // Converting first lets pixel() and scanLine read one known 32-bit layout whatever the input
    // format.
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    const double a = degreesClockwise * Pi / 180.0, c = std::cos(a), s = std::sin(a);
    // Turning happens about the middle pixel: for a 129-pixel square that is (64, 64).
    const double cx = (src.width() - 1) / 2.0, cy = (src.height() - 1) / 2.0;
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double dx = x - cx, dy = y - cy;
            // Each output pixel looks back into the source by the opposite turn and takes the
            // nearest pixel, so no new colours appear and the output has no holes; pixels that map
            // outside the source stay black, which clips the corners.
            const int sx = int(std::lround(cx + dx * c + dy * s));
            const int sy = int(std::lround(cy - dx * s + dy * c));
            if (sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height()) line[x] = src.pixel(sx, sy);
        }
    }
    return out;
}

QImage ScaleSector(const QImage& scale, double start, double sweep, double from, double to) {
    QImage out = scale.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double angle =
                std::atan2(ScaleCentreY + 0.5 - (y + 0.5), x + 0.5 - (ScaleCentreX + 0.5)) * 180 / Pi;
            // The inner fmod can be negative, so adding 360 and taking fmod again brings start -
            // angle into 0..360; dividing by the sweep gives the position along the scale. For
            // ScaleR a pixel at 3 o'clock gives 225 / 270 = 0.83 and one at the lower right 270 /
            // 270 = 1.
            const double along = std::fmod(std::fmod(start - angle, 360.0) + 360.0, 360.0) / sweep;
            // Pixels in the gap outside the sweep come out above 1 and are cleared too, e.g.
            // straight below the ScaleR centre gives 315 / 270 = 1.17.
            if (along < from || along > to) line[x] = qRgb(0, 0, 0);
        }
    }
    return out;
}

} // namespace tc
