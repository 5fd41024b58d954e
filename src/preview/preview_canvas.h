// The 320 x 240 drawing surface on which device screens are previewed, with the device's drawing operations.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "preview/font_bitmaps.h"

namespace tc {

// Imitates the device's own drawing: every colour is a colour word, every coordinate is relative to the
// origin, text goes through opaque bitmap fonts by character cell. Pixels outside the canvas are dropped.
class TPreviewCanvas {
  public:
    static constexpr int Width = 320;
    static constexpr int Height = 240;
    TPreviewCanvas();

    QImage Image; // 24-bit

    // Drawing state, kept between calls; every preview sets what it needs.
    int OriginX = 0;
    int OriginY = 0;
    uint16_t Foreground = 0xFFFF; // lines, set glyph bits, picture pixels
    uint16_t Background = 0;      // boxes, clear glyph bits
    int LineWidth = 1;
    int TextColumn = 0;
    int TextRow = 0;
    const TBitmapFont& Font() const { return *m_font; }
    TTextMode TextMode() const { return m_mode; }

    void SetOrigin(int x, int y) {
        OriginX = x;
        OriginY = y;
    }

    void ClearCanvas(uint16_t colour); // whole canvas, origin ignored
    void ClearCanvasBlack();
    void FillBox(int w, int h); // from the origin, in the background colour
    void DrawHLine(int x1, int x2, int y);
    void DrawVLine(int x, int y1, int y2);
    // LineWidth parallel lines, the given one among them: y - width/2 ... y - width/2 + width - 1.
    void DrawThickHLine(int x1, int x2, int y);
    void DrawThickVLine(int x, int y1, int y2);
    // Non-black picture pixels paint the foreground colour; black ones leave the canvas.
    void DrawPicture(int x, int y, const QImage& picture);

    void SelectSmallText();
    void SelectLargeText();
    void SelectDigits();
    void SelectLargeDigits();

    void SetTextCell(int row, int column) {
        TextRow = row;
        TextColumn = column;
    }
    void DrawChar(uint8_t code); // one character of the device's code page at the text cell
    void DrawText(const QByteArray& text);
    void DrawText(const QString& text); // converted to the device's code page
    void DrawTextAt(int row, int column, const QByteArray& text);
    void DrawTextAt(int row, int column, const QString& text);

    // The colour a colour word shows as on the canvas.
    static QRgb Screen(uint16_t colour);

  private:
    void Plot(int x, int y, QRgb rgb); // canvas coordinates
    // Row y, or nullptr outside the canvas: looked up once per row, not per pixel.
    uchar* Row(int y);
    static void Put(uchar* row, int x, QRgb rgb); // nothing outside the canvas
    void Select(const TBitmapFont& font);

    const TBitmapFont* m_font;
    TTextMode m_mode;
};

} // namespace tc
