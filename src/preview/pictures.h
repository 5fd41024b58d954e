// The monochrome pictures of the screen previews (dials, scales, arrow, symbols), drawn once on first use.
#pragma once

#include <QImage>

namespace tc {

// The holder of the device's pictures, white on black (DrawPicture paints the white pixels); never shown.
// Names and sizes are the device's own.
struct TPicturesForm {
    QImage ScaleL;      // 79 x 136, left scale of the arrow screen (left half of a dial scale)
    QImage ScaleR;      // 149 x 136, right scale (270 degrees)
    QImage Circle99;    // 199 x 199, dial face with its bezel
    QImage Circle9;     // 9 x 9, arrow hub
    QImage Arrow;       // 129 x 129, needle pointing up from the centre; turned with RotatePicture
    QImage GasStation;  // 25 x 49, fuel pump
    QImage Acc;         // 79 x 41, battery
    QImage BoatMotor;   // 33 x 49, outboard motor
    QImage BoatScaleT;  // 33 x 105, trim scale
    QImage BoatT;       // 41 x 17, trim marker
    QImage BoatScaleC;  // 33 x 105, pitch scale (centre zero)
    QImage BoatC;       // 41 x 17, pitch marker
    QImage CheckEngine; // 105 x 105
    QImage Electro;     // 105 x 105, electric drive symbol
};

const TPicturesForm& PicturesForm(); // built once, on first use

// The picture turned clockwise by the angle about its centre, same size, nearest pixel (stays two-coloured).
QImage RotatePicture(const QImage& picture, double degreesClockwise);

// Only the pixels of a scale picture between two fractions of its sweep (0 at its start, 1 at its end).
QImage ScaleSector(const QImage& scale, double start, double sweep, double from, double to);

// Geometry the pictures are drawn with, for the screens that place things on them.
namespace pictures {
constexpr int ScaleCentreX = 74; // centre of the scale arcs inside ScaleL and ScaleR
constexpr int ScaleCentreY = 68;
constexpr int ScaleRadius = 68;       // outer end of the ticks
constexpr int ScaleTickInner = 58;    // inner end of the long ticks
constexpr double ScaleRStart = 225.0; // degrees, counter-clockwise from 3 o'clock: minimum end of ScaleR
constexpr double ScaleRSweep = 270.0; // clockwise from the start to the maximum end
constexpr double ScaleLStart = 270.0; // ScaleL runs from the bottom over the left to the top
constexpr double ScaleLSweep = 180.0;
constexpr int ScaleDivisions = 8; // labels at every second one give round numbers for most ranges
constexpr int NeedleLength = 56;
constexpr int BoatScaleTop = 4; // first and last tick rows of the boat scales
constexpr int BoatScaleBottom = 100;
constexpr int BoatMarkerMid = 8; // row of the marker's point
} // namespace pictures

} // namespace tc
