// The four bitmap fonts of the device display: cell sizes, text or digit mode, glyph bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tc {

// Text: codes 32..127 and 192..255 have glyphs; digits: a fixed set of 20 characters.
enum class TTextMode { Text, Digits };

struct TBitmapFont {
    int W = 0; // cell width, a multiple of 8
    int H = 0;
    int GlyphCount = 0;
    TTextMode Mode = TTextMode::Text;
    // Glyph g: H rows of W/8 bytes from byte g * (W/8) * H, most significant bit leftmost.
    std::vector<uint8_t> Data;

    bool Bit(int glyph, int x, int y) const {
        return Data[std::size_t((glyph * H + y) * (W / 8) + x / 8)] & (0x80 >> (x % 8));
    }
};

const TBitmapFont& SmallTextFont();   // 8 x 16, text
const TBitmapFont& LargeTextFont();   // 16 x 32, text
const TBitmapFont& DigitsFont();      // 32 x 64, digits
const TBitmapFont& LargeDigitsFont(); // 40 x 80, digits

// Glyph of a character code in the font's mode, or -1 when the character is dropped (text mode only).
int GlyphIndex(TTextMode mode, uint8_t code);

namespace fontdata {
// Generated hex glyph data in src/preview/fonts/.
extern const char* const SmallText;
extern const char* const LargeText;
extern const char* const Digits;
extern const char* const LargeDigits;
} // namespace fontdata

} // namespace tc
