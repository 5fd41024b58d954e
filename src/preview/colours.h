// The device display's 16-bit colour word, its conversions and the default day/night colour schemes.
#pragma once

#include <QByteArray>
#include <QRgb>
#include <cstdint>

namespace tc {

// Colour components as the program works with them: 5 bits each.
struct TRgb5 {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    friend bool operator==(const TRgb5&, const TRgb5&) = default;
};

// red . 2048 + green . 64 + (green mod 2) . 32 + blue, each component taken modulo 32.
uint16_t PackColour(int red, int green, int blue);
inline uint16_t PackColour(const TRgb5& c) {
    return PackColour(c.Red, c.Green, c.Blue);
}
// Bits 15-11, 10-6 and 4-0; bit 5 (the repeated green bit) is dropped.
TRgb5 UnpackColour(uint16_t word);
// The PC colour the display shows for a word (green read with all six bits), opaque.
QRgb ColourToScreen(uint16_t word);

// A scheme: 16 colour words, then 24 role bytes (numbers of the colour each screen element uses).
constexpr int SchemeColourCount = 16;
constexpr int SchemeRoleCount = 24;
constexpr int SchemeRolesOffset = 2 * SchemeColourCount;              // role r at scheme byte 32 + r
constexpr int ColourSchemeSize = SchemeRolesOffset + SchemeRoleCount; // 56

// Settings block 9 holds scheme 0 (day) at bytes 248-303 and scheme 1 (night) at 304-359.
constexpr int ColourSchemeBlock = 9;
constexpr int ColourSchemeOffset(int scheme) {
    return 248 + ColourSchemeSize * scheme;
}

namespace colour_role {
// The screen element each role byte colours, in role-byte order (the order of the editor's colour pages).
enum TColourRole : int {
    // digital screens
    Colour1,
    Background1,
    Colour2,
    Background2,
    Frame,
    // menu
    ActiveItemColour,
    ActiveItemBackground,
    HotItemNumberColour,
    // graphs
    Axes,
    GraphBackground,
    Graph1,
    Graph2,
    GraphTitlesBackground,
    // arrow screens
    ScalesBackground,
    TitlesColour,
    LeftDial,
    RightDial,
    LeftScale,
    RightScale,
    LeftArrow,
    RightArrow,
    TitlesBackground,
    HighExpenseScale,
    // digital screens
    BottomPanel,
};
} // namespace colour_role
using colour_role::TColourRole;
static_assert(colour_role::BottomPanel + 1 == SchemeRoleCount);

// Default scheme 0 (day) or 1 (night) for a hybrid or an ordinary device, 56 bytes as stored in block 9.
QByteArray DefaultColourScheme(int scheme, bool hybrid);

} // namespace tc
