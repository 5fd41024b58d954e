/*
 * Converts between 5-bit colour components, the device's 16-bit colour word and the screen colour
 * the preview shows, and builds the default 56-byte schemes. PackColour and UnpackColour nearly
 * undo each other: packing copies green's low bit into bit 5 so the display reads a six-bit green,
 * and unpacking drops that bit again. DefaultColourScheme packs each table colour through
 * PackColour and then copies the role bytes for the chosen scheme and device kind.
 */
#include "preview/colours.h"

#include <array>

#include "common/bytes.h"
#include "common/errors.h"

namespace tc {

uint16_t PackColour(int red, int green, int blue) {
    // Masking makes out-of-range components wrap, e.g. 33 packs as 1 and -1 as 31.
    const unsigned r = unsigned(red) & 31, g = unsigned(green) & 31, b = unsigned(blue) & 31;
    // Example: (1, 3, 2) gives 2048 + 192 + 32 + 2 = 2274; bit 5 is set because green 3 is odd.
    return uint16_t(r << 11 | g << 6 | (g & 1) << 5 | b);
}

TRgb5 UnpackColour(uint16_t word) {
    return {word >> 11 & 31, word >> 6 & 31, word & 31};
}

QRgb ColourToScreen(uint16_t word) {
    const uint32_t r5 = word >> 11 & 31, g6 = word >> 5 & 63, b5 = word & 31;
    // The fixed-point multipliers stretch full scale to 255: 31 * 541052 >> 16 = 255 and 63 *
    // 266294 >> 16 = 255, while 0 stays 0.
    return qRgb(int(r5 * 541052 >> 16), int(g6 * 266294 >> 16), int(b5 * 541052 >> 16));
}

namespace {

using Colours = uint8_t[SchemeColourCount][3]; // (red, green, blue), 5 bits each

const Colours kDayColours = {{0, 0, 0},   {0, 9, 9},    {31, 13, 0}, {9, 9, 0},   {0, 0, 6},  {9, 0, 9},
                             {9, 17, 17}, {16, 16, 16}, {12, 5, 3},  {31, 0, 0},  {0, 31, 0}, {31, 31, 0},
                             {0, 0, 31},  {31, 0, 31},  {0, 31, 31}, {31, 31, 31}};

const Colours kNightColours = {{0, 0, 0},   {3, 12, 12},  {31, 13, 0},  {9, 9, 0},   {0, 0, 6},  {9, 0, 9},
                               {9, 17, 17}, {29, 29, 29}, {17, 17, 17}, {13, 0, 0},  {0, 31, 0}, {23, 23, 23},
                               {0, 0, 31},  {31, 0, 31},  {0, 31, 31},  {13, 13, 22}};

const Colours kNightHybridColours = {
    {0, 0, 0}, {0, 9, 9},  {31, 13, 0}, {9, 9, 0},    {0, 0, 6},  {9, 0, 9},   {9, 17, 17}, {16, 16, 16},
    {5, 1, 0}, {13, 0, 0}, {0, 31, 0},  {21, 21, 21}, {0, 0, 31}, {31, 0, 31}, {0, 31, 31}, {13, 13, 22}};

// Role bytes 0..22 by [scheme][hybrid]; role byte 23 is always 0.
const uint8_t kRoles[2][2][SchemeRoleCount - 1] = {
    {{15, 4, 11, 12, 15, 15, 9, 10, 15, 4, 9, 11, 0, 4, 15, 14, 13, 0, 15, 0, 0, 0, 9},
     {10, 4, 11, 12, 14, 14, 7, 11, 15, 4, 9, 11, 0, 4, 15, 14, 13, 0, 15, 0, 0, 0, 9}},
    {{7, 0, 11, 4, 3, 6, 1, 15, 6, 0, 11, 7, 0, 0, 6, 7, 11, 0, 0, 0, 0, 0, 9},
     {7, 0, 11, 0, 0, 15, 1, 12, 15, 0, 5, 11, 0, 0, 15, 11, 4, 0, 15, 0, 0, 0, 9}},
};

} // namespace

QByteArray DefaultColourScheme(int scheme, bool hybrid) {
    if (scheme < 0 || scheme > 1)
        throw RangeError(QStringLiteral("Colour scheme %1 does not exist").arg(scheme));
    // Day colours are the same for both device kinds; hybrid still picks the role row below.
    const Colours& colours = scheme == 0 ? kDayColours : hybrid ? kNightHybridColours : kNightColours;
    // Zero-filled, so the last role byte, which the loop never writes, stays 0.
    QByteArray out(ColourSchemeSize, '\0');
    for (int i = 0; i < SchemeColourCount; ++i)
        le::setU16(out, 2 * i, PackColour(colours[i][0], colours[i][1], colours[i][2]));
    for (int i = 0; i < SchemeRoleCount - 1; ++i)
        le::setU8(out, 2 * SchemeColourCount + i, kRoles[scheme][hybrid ? 1 : 0][i]);
    return out;
}

} // namespace tc
