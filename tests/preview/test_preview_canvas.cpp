/*
 * Checks TPreviewCanvas, a 320 × 240 image painted with 16-bit colour words. It covers clearing;
 * boxes, thin lines, text and pictures placed relative to a settable origin; thick lines; and
 * glyphs from four bitmap fonts laid out in text rows and columns. Pixels are compared after
 * turning each word into its screen colour with TPreviewCanvas::Screen and dropping alpha.
 * Clipping at the canvas edge is checked by counting coloured pixels over the whole canvas.
 */
#include <QTest>

#include "preview/font_bitmaps.h"
#include "preview/pictures.h"
#include "preview/preview_canvas.h"

using namespace tc;

namespace {

constexpr uint16_t Red = 0xF800;
constexpr uint16_t Blue = 0x001F;
constexpr uint16_t White = 0xFFFF;

QRgb Px(const TPreviewCanvas& c, int x, int y) {
    // Alpha is dropped so only the red, green and blue of a pixel are compared.
    return c.Image.pixel(x, y) & 0xFFFFFF;
}
QRgb Rgb(uint16_t word) {
    // Expected pixels go through the canvas's own word-to-screen conversion, so these tests do not
    // fix the screen colour values.
    return TPreviewCanvas::Screen(word) & 0xFFFFFF;
}

// Number of pixels in the rectangle that have the colour.
int Count(const TPreviewCanvas& c, QRect r, uint16_t word) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += Px(c, x, y) == Rgb(word);
    return n;
}

// Whether the cell at (left, top) shows the glyph opaquely: set bits in fg, clear bits in bg.
bool CellShows(const TPreviewCanvas& c, const TBitmapFont& f, int glyph, int left, int top, uint16_t fg,
               uint16_t bg) {
    // Every pixel of the W × H cell must match, so any transparent or misplaced pixel fails.
    for (int y = 0; y < f.H; ++y)
        for (int x = 0; x < f.W; ++x)
            if (Px(c, left + x, top + y) != Rgb(f.Bit(glyph, x, y) ? fg : bg)) return false;
    return true;
}

int SetBits(const TBitmapFont& f, int glyph) {
    int n = 0;
    for (int y = 0; y < f.H; ++y)
        for (int x = 0; x < f.W; ++x)
            n += f.Bit(glyph, x, y);
    return n;
}

} // namespace

class TestPreviewCanvas : public QObject {
    Q_OBJECT
  private slots:
    void fontsHaveTheirCellsAndGlyphs() {
        struct F {
            const TBitmapFont& f;
            int w, h, n;
        };
        for (const F& e : {F{SmallTextFont(), 8, 16, 160}, F{LargeTextFont(), 16, 32, 160},
                           F{DigitsFont(), 32, 64, 20}, F{LargeDigitsFont(), 40, 80, 20}}) {
            QCOMPARE(e.f.W, e.w);
            QCOMPARE(e.f.H, e.h);
            QCOMPARE(e.f.GlyphCount, e.n);
            // Each glyph row takes W / 8 bytes, one bit per pixel, so the small text font is 1 ×
            // 16 × 160 = 2560 bytes.
            QCOMPARE(int(e.f.Data.size()), e.w / 8 * e.h * e.n);
            QCOMPARE(SetBits(e.f, 0), 0); // space / blank
            // Glyph 0 is blank. Digit fonts must fill glyphs 1–19 and text fonts glyphs 1–94,
            // which leaves glyph 95 unchecked.
            for (int g = 1; g < (e.n == 20 ? 20 : 95); ++g)
                QVERIFY2(SetBits(e.f, g) > 0, qPrintable(QString::number(g)));
        }
        // Every Cyrillic letter has a shape of its own.
        for (int g = 96; g < 160; ++g)
            QVERIFY(SetBits(LargeTextFont(), g) > 0);
    }

    void glyphIndexes_data() {
        QTest::addColumn<bool>("digits");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("glyph");
        QTest::newRow("space") << false << 32 << 0;
        // Text codes 32–127 map to code − 32 and codes 192–255 to code − 96; control codes and
        // 128–191 give −1.
        QTest::newRow("A") << false << 65 << 33;
        QTest::newRow("DEL") << false << 127 << 95;
        QTest::newRow("Cyrillic A") << false << 192 << 96;
        QTest::newRow("Cyrillic ya") << false << 255 << 159;
        QTest::newRow("control") << false << 31 << -1;
        QTest::newRow("128") << false << 128 << -1;
        QTest::newRow("191") << false << 191 << -1;
        QTest::newRow("plus") << true << int('+') << 1;
        QTest::newRow("minus") << true << int('-') << 2;
        QTest::newRow("point") << true << int('.') << 3;
        QTest::newRow("colon") << true << int(':') << 4;
        QTest::newRow("0") << true << int('0') << 5;
        QTest::newRow("9") << true << int('9') << 14;
        QTest::newRow("T") << true << int('T') << 15;
        QTest::newRow("R") << true << int('R') << 19;
        // In digit mode an unmapped character gives glyph 0, the blank.
        QTest::newRow("letter A") << true << int('A') << 0;
        QTest::newRow("lower t") << true << int('t') << 0;
        QTest::newRow("space") << true << int(' ') << 0;
    }
    void glyphIndexes() {
        QFETCH(bool, digits);
        QFETCH(int, code);
        QFETCH(int, glyph);
        QCOMPARE(GlyphIndex(digits ? TTextMode::Digits : TTextMode::Text, uint8_t(code)), glyph);
    }

    void fillBoxIsClippedAtTheCanvasEdge() {
        TPreviewCanvas c;
        c.ClearCanvas(Blue);
        c.Background = Red;
        c.SetOrigin(300, 230);
        // FillBox paints Background from the origin; at (300, 230) a 50 × 50 box keeps only 20 ×
        // 10 = 200 pixels.
        c.FillBox(50, 50);
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 20 * 10);
        QCOMPARE(Count(c, QRect(300, 230, 20, 10), Red), 200);
        QCOMPARE(Px(c, 299, 239), Rgb(Blue));
        // Nothing wrapped round to the next line or the top.
        QCOMPARE(Px(c, 0, 0), Rgb(Blue));
        c.SetOrigin(-5, -5); // a box starting off the canvas paints only what is on it
        c.FillBox(10, 10);
        // From (−5, −5) only the 5 × 5 corner that lies on the canvas is painted.
        QCOMPARE(Count(c, QRect(0, 0, 10, 10), Red), 25);
    }

    void clearIgnoresTheOrigin() {
        TPreviewCanvas c;
        c.SetOrigin(100, 100);
        c.ClearCanvas(Red);
        // Every pixel is painted despite the origin at (100, 100).
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 320 * 240);
        QCOMPARE(Px(c, 0, 0), qRgb(255, 0, 0) & 0xFFFFFF);
        c.ClearCanvasBlack();
        QCOMPARE(Px(c, 319, 239), QRgb(0));
    }

    void linesRunBothWaysFromTheOrigin() {
        TPreviewCanvas c;
        c.Foreground = White;
        c.SetOrigin(10, 20);
        c.DrawHLine(5, 2, 1); // x1 > x2 draws the same line
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), White), 4);
        // With the origin at (10, 20), columns 2–5 of row 1 land at x 12–15, y 21.
        QCOMPARE(Count(c, QRect(12, 21, 4, 1), White), 4);
        c.ClearCanvasBlack();
        // The arguments are x and then two y bounds in either order: rows −1 to 3 land on y 19–23.
        c.DrawVLine(0, 3, -1);
        QCOMPARE(Count(c, QRect(10, 19, 1, 5), White), 5);
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), White), 5);
    }

    void thickLinesSitAboveAndLeftOfTheirPosition_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("first"); // first row / column relative to the given one
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << -1;
        QTest::newRow("3") << 3 << -1;
        // The band starts width / 2 before the given row or column, so width 4 covers rows 98–101
        // around row 100.
        QTest::newRow("4") << 4 << -2;
    }
    void thickLinesSitAboveAndLeftOfTheirPosition() {
        QFETCH(int, width);
        QFETCH(int, first);
        TPreviewCanvas c;
        c.Foreground = Red;
        c.LineWidth = width;
        c.DrawThickHLine(10, 20, 100);
        // Both ends are drawn, so x 10 to 20 is 11 pixels per row.
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 11 * width);
        QCOMPARE(Count(c, QRect(10, 100 + first, 11, width), Red), 11 * width);
        c.ClearCanvasBlack();
        c.DrawThickVLine(50, 30, 39);
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 10 * width);
        QCOMPARE(Count(c, QRect(50 + first, 30, width, 10), Red), 10 * width);
    }

    void linesOffTheCanvasAreDropped() {
        TPreviewCanvas c;
        c.Foreground = Red;
        c.LineWidth = 2;
        c.DrawThickHLine(-10, 400, 0); // rows -1 and 0: only row 0 is on the canvas
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 320);
        c.ClearCanvasBlack();
        c.DrawThickVLine(320, 0, 239); // columns 319 and 320
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 240);
    }

    void glyphsAreOpaque() {
        TPreviewCanvas c;
        c.ClearCanvas(White);
        c.Foreground = Red;
        c.Background = Blue;
        c.SelectLargeText();
        c.SetOrigin(3, 5);
        c.DrawTextAt(1, 2, QByteArray("A"));
        const TBitmapFont& f = LargeTextFont();
        // DrawTextAt takes the row and then the column: row 1, column 2 at origin (3, 5) is the 16
        // × 32 cell at (35, 37).
        QVERIFY(CellShows(c, f, 'A' - 32, 3 + 2 * 16, 5 + 32, Red, Blue));
        // Exactly the cell was painted.
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), White), 320 * 240 - 16 * 32);
        // After drawing, TextColumn is the next free column and TextRow the row just written.
        QCOMPARE(c.TextColumn, 3);
        QCOMPARE(c.TextRow, 1);
    }

    void cyrillicTextUsesTheDeviceCodePage() {
        TPreviewCanvas c;
        c.Foreground = White;
        c.Background = Blue;
        c.SelectSmallText();
        c.DrawTextAt(0, 0, QString::fromUtf8("Жя"));
        // The UTF-8 text is converted to the single-byte codes 0xC6 and 0xFF, which are glyphs
        // 0xC6 − 96 and 0xFF − 96 of the small font, drawn 8 pixels apart.
        QVERIFY(CellShows(c, SmallTextFont(), 0xC6 - 96, 0, 0, White, Blue));
        QVERIFY(CellShows(c, SmallTextFont(), 0xFF - 96, 8, 0, White, Blue));
    }

    void charactersPastTheLastColumnOrRowAreDropped() {
        TPreviewCanvas c;
        c.Foreground = White;
        c.Background = Red;
        c.SelectLargeText(); // 20 columns, 7 rows
        c.DrawTextAt(0, 19, QByteArray("AB"));
        QVERIFY(CellShows(c, LargeTextFont(), 'A' - 32, 304, 0, White, Red));
        QCOMPARE(c.TextColumn, 20); // B neither drawn nor counted
        QCOMPARE(Count(c, QRect(0, 0, 304, 240), Red) + Count(c, QRect(0, 0, 304, 240), White), 0);
        c.ClearCanvasBlack();
        // Row 7 is past the last row: nothing is drawn and the column is not advanced.
        c.DrawTextAt(7, 0, QByteArray("A"));
        QCOMPARE(c.TextColumn, 0);
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 0);
        // Past the canvas by origin: drawn as far as the canvas goes.
        c.SetOrigin(310, 0);
        // Column 0 at origin x 310 paints the 10 pixel columns still on the canvas and still
        // counts as drawn.
        c.DrawTextAt(0, 0, QByteArray("A"));
        QCOMPARE(c.TextColumn, 1);
        QVERIFY(Count(c, QRect(310, 0, 10, 32), Red) > 0);
    }

    void textModeDropsControlAndUpperLatinCodes() {
        TPreviewCanvas c;
        c.Foreground = White;
        c.Background = Red;
        c.SelectSmallText();
        c.DrawTextAt(0, 0,
                     QByteArray("\x01"
                                "A\x85\xBF"
                                "B"));
        // Codes that give glyph −1 are skipped without taking a column, so B lands in column 1 at
        // x = 8.
        QCOMPARE(c.TextColumn, 2);
        QVERIFY(CellShows(c, SmallTextFont(), 'A' - 32, 0, 0, White, Red));
        QVERIFY(CellShows(c, SmallTextFont(), 'B' - 32, 8, 0, White, Red));
        QCOMPARE(Count(c, QRect(16, 0, 304, 240), Red), 0);
    }

    void digitModeDrawsBlanksForOtherCharacters() {
        TPreviewCanvas c;
        c.ClearCanvas(White);
        c.Foreground = Red;
        c.Background = Blue;
        c.SelectDigits();
        c.DrawTextAt(0, 0, QByteArray("A x5D"));
        // Unmapped characters still take a column and are drawn as blank cells in the background
        // colour.
        QCOMPARE(c.TextColumn, 5);
        const TBitmapFont& f = DigitsFont();
        QCOMPARE(Count(c, QRect(0, 0, 3 * 32, 64), Blue), 3 * 32 * 64); // 'A', ' ', 'x': blank cells
        QVERIFY(CellShows(c, f, 10, 96, 0, Red, Blue));                 // '5'
        QVERIFY(CellShows(c, f, 16, 128, 0, Red, Blue));                // 'D'
        c.SelectLargeDigits();                                          // 8 columns, 3 rows
        c.DrawTextAt(2, 7, QByteArray("-:"));
        // Large digits are 40 × 80, so row 2, column 7 is at (280, 160), where the minus, glyph 2,
        // is drawn. The colon falls past the last column and is dropped, leaving TextColumn at 8.
        QVERIFY(CellShows(c, LargeDigitsFont(), 2, 280, 160, Red, Blue));
        QCOMPARE(c.TextColumn, 8);
    }

    void picturesPaintOnlyTheirLitPixels() {
        QImage pic(3, 2, QImage::Format_RGB32);
        pic.fill(Qt::black);
        pic.setPixel(0, 0, qRgb(255, 255, 255));
        pic.setPixel(2, 1, qRgb(10, 0, 0)); // any non-black pixel counts
        TPreviewCanvas c;
        c.ClearCanvas(Blue);
        c.Foreground = Red;
        c.SetOrigin(100, 50);
        // Only non-black picture pixels take Foreground, placed from the origin plus (4, 5); black
        // ones leave the blue canvas as it was.
        c.DrawPicture(4, 5, pic);
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 2);
        QCOMPARE(Px(c, 104, 55), Rgb(Red));
        QCOMPARE(Px(c, 106, 56), Rgb(Red));
        c.SetOrigin(0, 0);
        // The picture's lit pixel at (0, 0) lands at (318, 239), while its other lit pixel would
        // land at (320, 240) and falls off, giving three red pixels in all.
        c.DrawPicture(318, 239, pic); // clipped: only (318, 239) is on the canvas
        QCOMPARE(Count(c, QRect(0, 0, 320, 240), Red), 3);
    }

    void picturesHaveTheirSizes() {
        const TPicturesForm& p = PicturesForm();
        const QList<QPair<QImage, QSize>> sizes = {
            {p.ScaleL, {79, 136}},       {p.ScaleR, {149, 136}},    {p.Circle99, {199, 199}},
            {p.Circle9, {9, 9}},         {p.Arrow, {129, 129}},     {p.GasStation, {25, 49}},
            {p.Acc, {79, 41}},           {p.BoatMotor, {33, 49}},   {p.BoatScaleT, {33, 105}},
            {p.BoatT, {41, 17}},         {p.BoatScaleC, {33, 105}}, {p.BoatC, {41, 17}},
            {p.CheckEngine, {105, 105}}, {p.Electro, {105, 105}}};
        for (const auto& [image, size] : sizes) {
            QCOMPARE(image.size(), size);
            // Two-coloured and not empty.
            int lit = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    QRgb px = image.pixel(x, y) & 0xFFFFFF;
                    QVERIFY(px == 0 || px == 0xFFFFFF);
                    lit += px != 0;
                }
            QVERIFY(lit > 0);
        }
    }

    void rotatingTheNeedleKeepsItsPivot() {
        const QImage& arrow = PicturesForm().Arrow;
        // Rotation is about the centre (64, 64) of the 129 × 129 needle: the lit point 44 pixels
        // above it at (64, 20) moves to (108, 64), 44 pixels to the right.
        QImage quarter = RotatePicture(arrow, 90); // pointing up -> pointing right
        QCOMPARE(quarter.size(), arrow.size());
        QVERIFY(qGray(arrow.pixel(64, 20)) > 0);
        QVERIFY(qGray(quarter.pixel(108, 64)) > 0);
        QCOMPARE(qGray(quarter.pixel(64, 20)), 0);
    }
};

QTEST_MAIN(TestPreviewCanvas)
#include "test_preview_canvas.moc"
