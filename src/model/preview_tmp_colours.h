// TEMPORARY until the colour helpers land on main: delete before landing.
#pragma once

#include <QRgb>
#include <cstdint>

namespace tc {
inline QRgb ColourToScreen(uint16_t w) {
    int r5 = w >> 11, g6 = (w >> 5) & 63, b5 = w & 31;
    return qRgb(int(r5 * 541052LL / 65536), int(g6 * 266294LL / 65536), int(b5 * 541052LL / 65536));
}
} // namespace tc
