/*
 * Turns the generated hex glyph strings into bitmap fonts, each built once on its first request
 * and kept for the program's life, and maps character codes to glyph numbers for either mode.
 */
#include "preview/font_bitmaps.h"

#include <QByteArray>
#include <QtGlobal>

namespace tc {

namespace {

TBitmapFont Decode(const char* hex, int w, int h, int glyphs, TTextMode mode) {
    QByteArray bytes = QByteArray::fromHex(QByteArray(hex));
    // The data is generated with the sizes below; a mismatch is a broken build, not a user error.
    const qsizetype expected = qsizetype(w / 8) * h * glyphs;
    // qFatal ends the program, so a font with the wrong byte count never reaches Bit, which does
    // no bounds checks.
    if (bytes.size() != expected)
        qFatal("font data of %dx%d holds %lld bytes, expected %lld", w, h, qlonglong(bytes.size()),
               qlonglong(expected));
    TBitmapFont f;
    f.W = w;
    f.H = h;
    f.GlyphCount = glyphs;
    f.Mode = mode;
    f.Data.assign(bytes.begin(), bytes.end());
    return f;
}

// Digit-mode characters in glyph order; glyph 0 is the blank.
constexpr char DigitChars[] = "\0+-.:0123456789TDNPR";

} // namespace

const TBitmapFont& SmallTextFont() {
    static const TBitmapFont f = Decode(fontdata::SmallText, 8, 16, 160, TTextMode::Text);
    return f;
}

const TBitmapFont& LargeTextFont() {
    static const TBitmapFont f = Decode(fontdata::LargeText, 16, 32, 160, TTextMode::Text);
    return f;
}

const TBitmapFont& DigitsFont() {
    static const TBitmapFont f = Decode(fontdata::Digits, 32, 64, 20, TTextMode::Digits);
    return f;
}

const TBitmapFont& LargeDigitsFont() {
    static const TBitmapFont f = Decode(fontdata::LargeDigits, 40, 80, 20, TTextMode::Digits);
    return f;
}

int GlyphIndex(TTextMode mode, uint8_t code) {
    if (mode == TTextMode::Digits) {
        // sizeof counts the terminating zero, so g runs 1..19 over the non-blank characters; any
        // other code, 0 included, falls back to the blank glyph 0.
        for (int g = 1; g < int(sizeof DigitChars) - 1; ++g)
            if (uint8_t(DigitChars[g]) == code) return g;
        return 0;
    }
    if (code < 32 || (code >= 128 && code <= 191)) return -1;
    // Text glyphs are packed without the gap: 'A' (65) is glyph 33, 192 is glyph 96 and 255 is
    // glyph 159, matching the 160 glyphs.
    return code <= 127 ? code - 32 : code - 96;
}

} // namespace tc
