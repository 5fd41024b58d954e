/*
 * Implements the preview canvas's drawing on a 24-bit image, three bytes per pixel in red, green,
 * blue order. Each operation turns its colour word into a screen colour through Screen, finds rows
 * with Row and writes pixels with Put, so clipping to the canvas happens in those two helpers.
 * Fonts are held as a pointer to the shared static fonts, with the text mode copied alongside by
 * Select.
 */
#include "preview/preview_canvas.h"

#include <algorithm>
#include <cstring>

#include "common/win1251.h"
#include "preview/colours.h"

namespace tc {

TPreviewCanvas::TPreviewCanvas()
    : Image(Width, Height, QImage::Format_RGB888), m_font(&SmallTextFont()), m_mode(TTextMode::Text) {
    Image.fill(Qt::black);
}

QRgb TPreviewCanvas::Screen(uint16_t colour) {
    return ColourToScreen(colour);
}

uchar* TPreviewCanvas::Row(int y) {
    return y < 0 || y >= Height ? nullptr : Image.scanLine(y);
}

void TPreviewCanvas::Put(uchar* row, int x, QRgb rgb) {
    if (!row || x < 0 || x >= Width) return;
    // RGB888 rows hold three bytes per pixel, so column x starts at byte 3 * x.
    uchar* p = row + 3 * x;
    p[0] = uchar(qRed(rgb));
    p[1] = uchar(qGreen(rgb));
    p[2] = uchar(qBlue(rgb));
}

void TPreviewCanvas::Plot(int x, int y, QRgb rgb) {
    Put(Row(y), x, rgb);
}

void TPreviewCanvas::ClearCanvas(uint16_t colour) {
    Image.fill(QColor(Screen(colour)));
}

void TPreviewCanvas::ClearCanvasBlack() {
    ClearCanvas(0);
}

void TPreviewCanvas::FillBox(int w, int h) {
    // Only the right and bottom edges are cut here; a negative origin is handled by the left clamp
    // below and by Row returning nullptr for rows above the canvas.
    if (OriginY + h > Height) h = Height - OriginY;
    if (OriginX + w > Width) w = Width - OriginX;
    const QRgb rgb = Screen(Background);
    // One row drawn pixel by pixel, the others copied from it.
    const int left = std::max(OriginX, 0);
    const int right = OriginX + w; // one past the last column
    // Nothing is drawn when the box is empty or lies wholly outside the canvas columns, and a zero
    // or negative height skips the loop.
    if (right <= left) return;
    uchar* first = nullptr;
    for (int j = 0; j < h; ++j) {
        uchar* row = Row(OriginY + j);
        if (!row) continue;
        // Each later row copies the first visible row's clipped span with one memcpy, the same
        // pixels drawing it again would give.
        if (first) {
            std::memcpy(row + 3 * left, first + 3 * left, size_t(3 * (right - left)));
            continue;
        }
        for (int x = left; x < right; ++x)
            Put(row, x, rgb);
        first = row;
    }
}

void TPreviewCanvas::DrawHLine(int x1, int x2, int y) {
    const QRgb rgb = Screen(Foreground);
    uchar* row = Row(OriginY + y);
    // The ends may come in either order and both are drawn, so DrawHLine(5, 2, y) fills columns
    // 2..5.
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        Put(row, OriginX + x, rgb);
}

void TPreviewCanvas::DrawVLine(int x, int y1, int y2) {
    const QRgb rgb = Screen(Foreground);
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        Plot(OriginX + x, OriginY + y, rgb);
}

void TPreviewCanvas::DrawThickHLine(int x1, int x2, int y) {
    // For LineWidth 3 at y = 10 the rows are 9, 10, 11; width 2 gives 9 and 10, with the extra
    // line before y.
    const int first = y - LineWidth / 2;
    for (int k = 0; k < LineWidth; ++k)
        DrawHLine(x1, x2, first + k);
}

void TPreviewCanvas::DrawThickVLine(int x, int y1, int y2) {
    const int first = x - LineWidth / 2;
    for (int k = 0; k < LineWidth; ++k)
        DrawVLine(first + k, y1, y2);
}

void TPreviewCanvas::DrawPicture(int x, int y, const QImage& picture) {
    const QImage pic =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const QRgb rgb = Screen(Foreground);
    for (int j = 0; j < pic.height(); ++j) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pic.constScanLine(j));
        uchar* row = Row(OriginY + y + j);
        for (int i = 0; i < pic.width(); ++i)
            if (line[i] & 0xFFFFFF) Put(row, OriginX + x + i, rgb);
    }
}

void TPreviewCanvas::Select(const TBitmapFont& font) {
    m_font = &font;
    m_mode = font.Mode;
}

void TPreviewCanvas::SelectSmallText() {
    Select(SmallTextFont());
}
void TPreviewCanvas::SelectLargeText() {
    Select(LargeTextFont());
}
void TPreviewCanvas::SelectDigits() {
    Select(DigitsFont());
}
void TPreviewCanvas::SelectLargeDigits() {
    Select(LargeDigitsFont());
}

void TPreviewCanvas::DrawChar(uint8_t code) {
    const TBitmapFont& f = *m_font;
    // Only whole cells are drawn: the small font has 40 columns by 15 rows, so column 40 or row 15
    // draws nothing and does not advance.
    if (TextColumn >= Width / f.W || TextRow >= Height / f.H) return;
    const int glyph = GlyphIndex(m_mode, code);
    // A dropped text character does not advance the column either, so the characters after it
    // close up.
    if (glyph < 0) return;
    const QRgb fg = Screen(Foreground), bg = Screen(Background);
    const int left = OriginX + TextColumn * f.W, top = OriginY + TextRow * f.H;
    for (int y = 0; y < f.H; ++y) {
        uchar* row = Row(top + y);
        for (int x = 0; x < f.W; ++x)
            Put(row, left + x, f.Bit(glyph, x, y) ? fg : bg);
    }
    ++TextColumn;
}

void TPreviewCanvas::DrawText(const QByteArray& text) {
    for (char c : text)
        DrawChar(uint8_t(c));
}

void TPreviewCanvas::DrawText(const QString& text) {
    DrawText(ToDevice1251(text));
}

void TPreviewCanvas::DrawTextAt(int row, int column, const QByteArray& text) {
    SetTextCell(row, column);
    DrawText(text);
}

void TPreviewCanvas::DrawTextAt(int row, int column, const QString& text) {
    SetTextCell(row, column);
    DrawText(text);
}

} // namespace tc
