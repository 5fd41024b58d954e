/*
 * Exercises the screen renderer by drawing into a shared canvas and checking pixels against
 * colours looked up through the same preview. Block9 builds a colour block where each role maps to
 * a distinct 16-bit word, so a pixel's colour identifies the role that painted it. Fixture owns
 * the parameters, the canvas and the settings, and CellShows compares a glyph cell bit by bit
 * against foreground and background roles. Each test draws one screen and checks its geometry:
 * cell origins, separator lines, checkerboard role swaps, bar fill and needle direction. Stored
 * layout lookups are also checked against a block whose every byte equals its own offset.
 */
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

#include "catalogues/device_caps.h"
#include "catalogues/meas_params.h"
#include "common/errors.h"
#include "common/win1251.h"
#include "preview/font_bitmaps.h"
#include "preview/preview_info_panel.h"
#include "preview/preview_layouts.h"
#include "preview/preview_screens.h"

using namespace tc;

namespace {

// A block 9 whose roles all have colours of their own: role r uses colour r + 1 of a palette of
// distinct words, in both schemes (night words differ from day ones).
QByteArray Block9(bool x4Checkerboard = false, bool x9Checkerboard = false) {
    // 424 bytes covers both schemes: scheme 1 ends at 304 + 56 = 360, so bytes past that stay
    // zero.
    QByteArray b(424, 0);
    for (int scheme = 0; scheme < 2; ++scheme) {
        // Each scheme holds 56 bytes: 16 little-endian colour words (32 bytes), then 24 role
        // bytes.
        const int at = 248 + 56 * scheme;
        for (int i = 0; i < 16; ++i) {
            // Colour i packs i + 1, a scheme marker (10 day, 20 night) and 31 - i into three
            // fields, so no two words repeat. For example, day colour 4 is 5 << 11 | 10 << 6 | 27.
            const uint16_t word = uint16_t((i + 1) << 11 | (scheme ? 20 : 10) << 6 | (31 - i));
            b[at + 2 * i] = char(word & 0xFF);
            b[at + 2 * i + 1] = char(word >> 8);
        }
        for (int r = 0; r < 24; ++r)
            b[at + 32 + r] = char((r % 15) + 1);
    }
    // Byte 9 is the four-value checkerboard flag and byte 10 the nine-value one; the six-value
    // test also reads byte 10.
    b[9] = x4Checkerboard;
    b[10] = x9Checkerboard;
    return b;
}

struct Fixture {
    // Owns every parameter FindParameter can return. Erasing an entry makes that id unknown to the
    // renderer.
    std::map<uint8_t, std::unique_ptr<TMeasParBase>> params;
    TPreviewCanvas canvas;
    TPreviewSettings settings;

    // FindParameter captures this, so a Fixture must stay where it was built and never be copied
    // or moved.
    explicit Fixture(QByteArray block9 = Block9(), int scheme = 0) {
        settings.Block9 = std::move(block9);
        settings.Scheme = scheme;
        settings.FindParameter = [this](uint8_t id) -> TMeasParBase* {
            auto it = params.find(id);
            return it == params.end() ? nullptr : it->second.get();
        };
    }
    // Defaults give a bar over 0 ... 160 with the sample at 60. The returned reference stays valid
    // until the id is erased or added again, which replaces the object.
    TMeasParBase& Add(uint8_t id, const QString& sample, int32_t value = 60) {
        auto p = std::make_unique<TMeasParBase>();
        p->Id = id;
        p->HasBar = true;
        p->Sample = value;
        p->Min = 0;
        p->Max = 160;
        p->SampleText = sample;
        p->Title = QStringLiteral("Speed");
        p->Caption1 = p->Caption2 = p->Caption3 = QStringLiteral("Cap");
        p->Unit1 = p->Unit2 = QStringLiteral("km");
        TMeasParBase& ref = *p;
        params[id] = std::move(p);
        return ref;
    }
    // A fresh preview on each call, but always over the same canvas and settings, so drawing and
    // role lookups see one state.
    TScreenPreview Preview() { return TScreenPreview(canvas, settings); }
    // Converts the scheme word for a role to screen RGB. The alpha byte is masked so it compares
    // with Px.
    QRgb Role(int role) { return TPreviewCanvas::Screen(Preview().Colour(role)) & 0xFFFFFF; }
    QRgb Px(int x, int y) { return canvas.Image.pixel(x, y) & 0xFFFFFF; }
    // Bounds are inclusive: QRect(x, y, w, h).bottom() is y + h - 1, so exactly w * h pixels are
    // counted.
    int Count(QRect r, QRgb rgb) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Px(x, y) == rgb;
        return n;
    }
    // rows: how many rows of the cell to compare, for cells whose last row a separating line covers.
    bool CellShows(const TBitmapFont& f, uint8_t code, int left, int top, int fgRole, int bgRole,
                   int rows = 0) {
        // Glyph bits are looked up through the font's code mapping, so a device code byte selects
        // the same glyph the renderer drew.
        const int glyph = GlyphIndex(f.Mode, code);
        for (int y = 0; y < (rows ? rows : f.H); ++y)
            for (int x = 0; x < f.W; ++x)
                if (Px(left + x, top + y) != Role(f.Bit(glyph, x, y) ? fgRole : bgRole)) return false;
        return true;
    }
};

// Matches an untouched canvas pixel once alpha is masked. Screens that leave a cell undrawn are
// expected to show this.
constexpr QRgb Black = 0;

} // namespace

class TestPreviewScreens : public QObject {
    Q_OBJECT
  private slots:
    void roleColoursComeFromTheChosenScheme() {
        Fixture day(Block9(), 0), night(Block9(), 1);
        // Block9 uses different middle fields for day and night, so any role differs between the
        // schemes.
        QVERIFY(day.Preview().Colour(0) != night.Preview().Colour(0));
        // Role 3 names colour 4 of the scheme: bytes 248 + 8, 9.
        QCOMPARE(day.Preview().Colour(3), uint16_t(5 << 11 | 10 << 6 | 27));
        // A damaged role byte still names one of the 16 colours.
        QByteArray b = Block9();
        // Role 2's byte becomes 0x13. The expected colour 3 shows only the low four bits select
        // the colour.
        b[248 + 32 + 2] = char(0x13);
        Fixture damaged(b);
        QCOMPARE(damaged.Preview().Colour(2), uint16_t(4 << 11 | 10 << 6 | 28));
        // A short block reads as zero rather than past its end.
        Fixture shortBlock(QByteArray(10, 0));
        // Ten bytes end well before the colour table at 248, so every role falls past the end.
        QCOMPARE(shortBlock.Preview().Colour(5), uint16_t(0));
    }

    void parameterScreenIgnoresAnUnknownId() {
        Fixture f;
        // A non-black fill makes the comparison meaningful: any drawing at all, even black, would
        // change the image.
        f.canvas.ClearCanvas(0x1234);
        const QImage before = f.canvas.Image.copy();
        f.Preview().ShowParameterScreen(77);
        QCOMPARE(f.canvas.Image, before);
    }

    void parameterScreenLayout() {
        Fixture f;
        TMeasParBase& p = f.Add(12, QStringLiteral(" 60"));
        p.Title = QStringLiteral("Speed,km/h");
        f.Preview().ShowParameterScreen(12);
        // The top half (rows 0 ... 119) uses role 1 and the bottom half (120 ... 239) role 3; the
        // corners of each are checked.
        QCOMPARE(f.Px(0, 0), f.Role(1));
        QCOMPARE(f.Px(319, 119), f.Role(1));
        QCOMPARE(f.Px(0, 120), f.Role(3));
        QCOMPARE(f.Px(319, 239), f.Role(3));
        // Sample centred in large digits: 3 cells of 40 from x = 100, 20 rows down.
        QVERIFY(f.CellShows(LargeDigitsFont(), ' ', 100, 20, 0, 1));
        QVERIFY(f.CellShows(LargeDigitsFont(), '6', 140, 20, 0, 1));
        QVERIFY(f.CellShows(LargeDigitsFont(), '0', 180, 20, 0, 1));
        // Title from (8, 128), range texts on the next line, the maximum ending 8 pixels from the edge.
        QVERIFY(f.CellShows(LargeTextFont(), 'S', 8, 128, 2, 3));
        QVERIFY(f.CellShows(LargeTextFont(), '0', 8, 160, 2, 3));
        // The maximum "160" takes three 16-pixel cells ending at 312, so it starts at 312 - 48 =
        // 264; its last digit is at 296.
        QVERIFY(f.CellShows(LargeTextFont(), '1', 312 - 48, 160, 2, 3));
        QVERIFY(f.CellShows(LargeTextFont(), '0', 312 - 16, 160, 2, 3));
        // Bar frame: top and bottom rows from x 8 to 312, right edge, no left edge.
        QCOMPARE(f.Count(QRect(8, 192, 305, 1), f.Role(2)), 305);
        QCOMPARE(f.Count(QRect(8, 223, 305, 1), f.Role(2)), 305);
        QCOMPARE(f.Count(QRect(312, 192, 1, 32), f.Role(2)), 32);
        QCOMPARE(f.Px(7, 200), f.Role(3));
    }

    void parameterScreenBar_data() {
        QTest::addColumn<int>("sample");
        // The inside spans 304 columns. The expectations show one column filled even at the
        // minimum, and the count capped at 304 at and above the maximum.
        QTest::addColumn<int>("filledColumns"); // of the bar's inside, x 8 ... 311
        QTest::newRow("minimum: empty") << 0 << 1;
        QTest::newRow("middle") << 80 << 153; // L = 80 * 304 / 160 = 152
        QTest::newRow("maximum: full") << 160 << 304;
        QTest::newRow("below the range stays inside") << -50 << 1;
        QTest::newRow("above the range stays inside") << 400 << 304;
    }
    void parameterScreenBar() {
        QFETCH(int, sample);
        QFETCH(int, filledColumns);
        Fixture f;
        f.Add(12, QStringLiteral("60"), sample);
        f.Preview().ShowParameterScreen(12);
        // Filled columns run from x 8 rightwards; the rest of the inside must be the background
        // role.
        QCOMPARE(f.Count(QRect(8, 193, 304, 30), f.Role(2)), 30 * filledColumns);
        QCOMPARE(f.Count(QRect(8 + filledColumns, 193, 304 - filledColumns, 30), f.Role(3)),
                 30 * (304 - filledColumns));
        QCOMPARE(f.Count(QRect(0, 193, 8, 30), f.Role(2)), 0); // nothing left of the frame
    }

    void parameterScreenWithoutBar() {
        Fixture f;
        f.Add(7, QStringLiteral("60")).HasBar = false;
        f.Preview().ShowParameterScreen(7);
        // The bar area and the range line below row 160 stay plain background when HasBar is
        // false.
        QCOMPARE(f.Count(QRect(0, 160, 320, 80), f.Role(3)), 320 * 80);
    }

    void parameterScreenWithAnEmptyRange() {
        Fixture f;
        TMeasParBase& p = f.Add(12, QStringLiteral("60"), 5);
        p.Min = p.Max = 5;
        f.Preview().ShowParameterScreen(12);
        // With Min equal to Max the bar still draws and fills one column (30 pixels).
        QCOMPARE(f.Count(QRect(8, 193, 304, 30), f.Role(2)), 30);
    }

    void fourValueScreen_data() {
        QTest::addColumn<bool>("checkerboard");
        QTest::addColumn<QList<int>>("valueRoles");   // background role of the value area, cells 0 ... 3
        QTest::addColumn<QList<int>>("captionRoles"); // of the caption area
        QTest::newRow("plain") << false << QList<int>{1, 1, 1, 1} << QList<int>{3, 3, 3, 3};
        // With the flag set, cells 1 and 2 swap their value background to role 3, and cells 0 and
        // 3 swap their caption background to role 1.
        QTest::newRow("checkerboard") << true << QList<int>{1, 3, 3, 1} << QList<int>{1, 3, 3, 1};
    }
    void fourValueScreen() {
        QFETCH(bool, checkerboard);
        QFETCH(QList<int>, valueRoles);
        QFETCH(QList<int>, captionRoles);
        Fixture f(Block9(checkerboard));
        for (uint8_t id : {1, 2, 3, 4})
            f.Add(id, QStringLiteral(" 47"));
        f.Preview().ShowFourValueScreen({1, 2, 3, 4});
        for (int a = 0; a < 4; ++a) {
            // Cells are 160 by 120 in reading order: cell a is in column a % 2 and row a / 2.
            const int x = (a % 2) * 160, y = (a / 2) * 120;
            // Text in an area uses the role one below its background: 0 on 1, 2 on 3.
            const int fg = valueRoles[a] - 1;
            QCOMPARE(f.Px(x + 2, y + 2), f.Role(valueRoles[a]));
            QCOMPARE(f.Px(x + 2, y + 117), f.Role(captionRoles[a]));
            // Three digit cells centred from x + 32; captions from x + 8 at y + 64, units at y + 88 over the
            // caption's last 8 rows.
            QVERIFY(f.CellShows(DigitsFont(), '4', x + 64, y, fg, valueRoles[a]));
            QVERIFY(
                f.CellShows(LargeTextFont(), 'C', x + 8, y + 64, captionRoles[a] - 1, captionRoles[a], 24));
            QVERIFY(
                f.CellShows(LargeTextFont(), 'k', x + 8, y + 88, captionRoles[a] - 1, captionRoles[a], 31));
        }
        // Separators are column 159 and row 119 in role 4, drawn over the cell boxes.
        QCOMPARE(f.Count(QRect(159, 0, 1, 240), f.Role(4)), 240);
        QCOMPARE(f.Count(QRect(0, 119, 320, 1), f.Role(4)), 320);
    }

    void fourValueScreenLeavesAMissingCellBlack() {
        Fixture f;
        f.Add(1, QStringLiteral("1"));
        // Id 99 has no parameter, so cell 1 is skipped; ids may repeat, as 1 shows in cells 0, 2
        // and 3.
        f.Preview().ShowFourValueScreen({1, 99, 1, 1});
        // Cell 0's boxes are 161 wide and reach into column 160.
        QCOMPARE(f.Count(QRect(161, 0, 159, 119), Black), 159 * 119);
        QVERIFY(f.Px(160, 2) != Black);
    }

    void nineValueScreen_data() {
        QTest::addColumn<bool>("checkerboard");
        QTest::newRow("plain") << false;
        QTest::newRow("checkerboard") << true;
    }
    void nineValueScreen() {
        QFETCH(bool, checkerboard);
        Fixture f(Block9(false, checkerboard));
        for (uint8_t id = 1; id <= 9; ++id)
            f.Add(id, QStringLiteral("12"));
        f.Preview().ShowNineValueScreen({1, 2, 3, 4, 5, 6, 7, 8, 9});
        for (int a = 0; a < 9; ++a) {
            // Cells are 106 wide and 80 tall, in reading order by column a % 3 and row a / 3.
            const int x = (a % 3) * 106, y = (a / 3) * 80;
            const bool odd = a % 2 == 1;
            // With the flag set, odd cells take role 3 for their value and keep role 3 for their
            // caption. Even cells take role 1 for both. Without it every value is on 1 and every
            // caption on 3.
            const int value = checkerboard && odd ? 3 : 1;
            const int caption = !checkerboard || odd ? 3 : 1;
            QCOMPARE(f.Px(x + 2, y + 2), f.Role(value));
            QCOMPARE(f.Px(x + 2, y + 77), f.Role(caption));
            // "12" in 16-pixel cells is 32 wide; (106 - 32) / 2 = 37.
            QVERIFY(f.CellShows(LargeTextFont(), '1', x + 37, y + 8, value - 1, value));
            QVERIFY(f.CellShows(SmallTextFont(), 'C', x + 4, y + 48, caption - 1, caption));
            // 15 rows: the small font's last row at y + 79 lies under the separating line.
            QVERIFY(f.CellShows(SmallTextFont(), 'k', x + 4, y + 64, caption - 1, caption, 15));
        }
        // Column 319 is the right edge, not 318, because the third column is 107 wide.
        for (int x : {106, 212, 319})
            QCOMPARE(f.Count(QRect(x, 0, 1, 240), f.Role(4)), 240);
        for (int y : {79, 159, 239})
            QCOMPARE(f.Count(QRect(0, y, 320, 1), f.Role(4)), 320);
    }

    void sixValueScreen_data() { nineValueScreen_data(); }
    void sixValueScreen() {
        QFETCH(bool, checkerboard);
        Fixture f(Block9(false, checkerboard));
        for (uint8_t id = 1; id <= 6; ++id)
            f.Add(id, QStringLiteral("12"));
        f.Preview().ShowSixValueScreen({1, 2, 3, 4, 5, 6});
        QCOMPARE(f.Px(2, 2), f.Role(1));
        // The large cell spans columns 0 ... 212. "12" in 40-pixel digits is 80 wide, hence x 66.
        QVERIFY(f.CellShows(LargeDigitsFont(), '1', 66, 5, 0, 1)); // (213 - 80) / 2
        // The large cell counts as cell 0, an even cell, so the checkerboard gives its caption
        // role 1.
        const int caption = checkerboard ? 1 : 3;
        QCOMPARE(f.Px(2, 235), f.Role(caption));
        QVERIFY(f.CellShows(LargeTextFont(), 'C', 8, 96, caption - 1, caption));
        QVERIFY(f.CellShows(LargeTextFont(), 'k', 8, 128, caption - 1, caption, 31));
        // The small cells sit in cells 2, 5, 6, 7, 8 of the nine-value grid.
        for (int a : {2, 5, 6, 7, 8}) {
            const int value = checkerboard && a % 2 == 1 ? 3 : 1;
            QVERIFY(
                f.CellShows(LargeTextFont(), '1', (a % 3) * 106 + 37, (a / 3) * 80 + 8, value - 1, value));
        }
        // Column 106 divides only the bottom row of small cells (y 160 ... 239); inside the large
        // cell it is absent.
        QCOMPARE(f.Count(QRect(106, 160, 1, 80), f.Role(4)), 80);
        QVERIFY(f.Px(106, 100) != f.Role(4));
        QCOMPARE(f.Count(QRect(212, 0, 1, 240), f.Role(4)), 240);
        // Row 79 separates only the two right-hand small cells, x 213 ... 319.
        QCOMPARE(f.Count(QRect(213, 79, 107, 1), f.Role(4)), 107);
        QVERIFY(f.Px(100, 79) != f.Role(4));
        QCOMPARE(f.Count(QRect(0, 159, 320, 1), f.Role(4)), 320);
    }

    void sevenValueScreen() {
        Fixture f;
        for (uint8_t id = 1; id <= 7; ++id)
            f.Add(id, QStringLiteral("1234"));
        f.params.erase(4); // row 3 stays black
        f.Preview().ShowSevenValueScreen({1, 2, 3, 4, 5, 6, 7});
        // Seven rows of 32 start at y 8, leaving black bands at rows 0 ... 7 and 232 ... 239.
        QCOMPARE(f.Count(QRect(0, 0, 320, 8), Black), 320 * 8);
        QCOMPARE(f.Count(QRect(0, 232, 320, 8), Black), 320 * 8);
        for (int a = 0; a < 7; ++a) {
            const int y = 8 + 32 * a;
            if (a == 3) {
                QCOMPARE(f.Count(QRect(0, y, 320, 32), Black), 320 * 32);
                continue;
            }
            // Rows alternate backgrounds 1 and 3, and every pixel is either that background or its
            // text role.
            const int bg = a % 2 ? 3 : 1;
            QCOMPARE(f.Count(QRect(0, y, 320, 32), f.Role(bg)) +
                         f.Count(QRect(0, y, 320, 32), f.Role(bg - 1)),
                     320 * 32);
            QVERIFY(f.CellShows(LargeTextFont(), 'C', 0, y, bg - 1, bg));
            // Values are right-aligned in 16-pixel cells over 20 columns. "1234" ends at cell 19
            // (x 304), so its '1' is at x 256.
            QVERIFY(f.CellShows(LargeTextFont(), '4', 304, y, bg - 1, bg)); // value ends in column 19
            QVERIFY(f.CellShows(LargeTextFont(), '1', 256, y, bg - 1, bg));
        }
    }

    void menuScreen_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("row1"); // as drawn, from column 1
        // Row 1 as the test expects it drawn from column 1; the trailing value is right-aligned
        // within the 19 columns.
        QTest::newRow("ru") << false << QString::fromUtf8("Теперь в баке л  50");
        QTest::newRow("en: the 20th character has no column")
            << true << QStringLiteral("Now in tank l     5");
    }
    void menuScreen() {
        QFETCH(bool, english);
        QFETCH(QString, row1);
        Fixture f;
        f.settings.English = english;
        f.Preview().ShowMenuScreen();
        QCOMPARE(f.Count(QRect(0, 0, 320, 8), Black), 320 * 8);
        for (int i = 0; i < 7; ++i) {
            const int y = 8 + 32 * i;
            // Row 0 is highlighted on role 6; other rows alternate 1 and 3. Row digits are always
            // drawn in role 7.
            const int bg = i == 0 ? 6 : i % 2 ? 3 : 1;
            QVERIFY(f.CellShows(LargeTextFont(), uint8_t('0' + i), 0, y, 7, bg));
        }
        QVERIFY(f.CellShows(LargeTextFont(), english ? 'R' : 0xC7, 16, 8, 5, 6)); // highlighted row
        // The expected text goes through the same device encoding the renderer uses, so each byte
        // names a glyph.
        const QByteArray text = ToDevice1251(row1);
        for (int k = 0; k < text.size(); ++k)
            QVERIFY(f.CellShows(LargeTextFont(), uint8_t(text[k]), 16 * (k + 1), 40, 2, 3));
    }

    void infoPanelStaysInItsStrip() {
        Fixture f;
        const QList<TInfoPanelItem> items =
            InfoPanelItems(DeviceCapsFor(0x8003, 0), true); // a hybrid with the panel
        f.Add(13, QStringLiteral("2000"));
        // Codes per field: 2 shows parameter 13, -1 and 100 show nothing, 0 is not checked.
        f.Preview().ShowInfoPanel({2, -1, 100, 0}, items);
        // The panel takes only the left 80 columns; column 79 is its frame in role 4.
        QCOMPARE(f.Count(QRect(80, 0, 240, 240), Black), 240 * 240);
        QCOMPARE(f.Count(QRect(79, 0, 1, 240), f.Role(4)), 240);
        // "2000" is four 16-pixel cells (64), and (80 - 64) / 2 = 8.
        QVERIFY(f.CellShows(LargeTextFont(), '2', 8, 24, 0, 1)); // "2000" centred in 80
        // Negative and unknown codes leave only the field's background.
        QCOMPARE(f.Count(QRect(0, 60, 79, 59), f.Role(3)), 79 * 59);
        QCOMPARE(f.Count(QRect(0, 120, 79, 59), f.Role(1)), 79 * 59);
    }

    void infoPanelItemsFollowTheDevice_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("hybridEntry");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::newRow("car with gas") << 0x8001 << false << 12 << QString::fromUtf8("ГазБенз");
        QTest::newRow("hybrid") << 0x8003 << true << 17 << QString::fromUtf8("Т ЭлДв");
        QTest::newRow("boat without gas") << 0x8005 << false << 17 << QString::fromUtf8("Дифф.");
    }
    void infoPanelItemsFollowTheDevice() {
        QFETCH(int, model);
        QFETCH(bool, hybridEntry);
        QFETCH(int, count);
        QFETCH(QString, last);
        const QList<TInfoPanelItem> items = InfoPanelItems(DeviceCapsFor(uint16_t(model), 0), hybridEntry);
        QCOMPARE(items.size(), count);
        QCOMPARE(items.last().Caption.text(false), last);
        // Item 12 of the hybrid list shows that English captions differ from the default text.
        if (model == 0x8003) QCOMPARE(items[12].Caption.text(true), QStringLiteral("EngSpEl"));
    }

    void dialNeedlePointsAtTheSample_data() {
        QTest::addColumn<int>("sample");
        QTest::addColumn<QString>("unit");
        // Measured with y upwards, so checks below negate the sine because image rows grow
        // downward.
        QTest::addColumn<double>("angle"); // degrees, counter-clockwise from 3 o'clock
        // The dial sweeps 270 degrees clockwise from 225 at ArrowMin to -45 at ArrowMax.
        QTest::newRow("minimum") << 0 << QString() << 225.0;
        QTest::newRow("middle") << 80 << QString() << 90.0;
        QTest::newRow("maximum") << 160 << QString() << -45.0;
        // With the x1000 unit a sample of 2000 reads as 2 on a 0 ... 8 dial, a quarter of the
        // sweep: 225 - 67.5 = 157.5 degrees.
        QTest::newRow("engine speed in thousands") << 2000 << QStringLiteral("x1000") << 225.0 - 270 * 0.25;
    }
    void dialNeedlePointsAtTheSample() {
        QFETCH(int, sample);
        QFETCH(QString, unit);
        QFETCH(double, angle);
        Fixture f;
        TMeasParBase& p = f.Add(12, QStringLiteral("60"), sample);
        p.ArrowMin = 0;
        p.ArrowMax = unit.isEmpty() ? 160 : 8;
        p.ArrowUnit = unit;
        f.Preview().ShowArrowScreen(0, 12);
        // Points at radii 20, 35 and 50 from the hub at (220, 119) must all be in the needle's
        // role 20.
        const double a = angle * 3.14159265358979 / 180;
        const QRgb needle = f.Role(20);
        for (int r : {20, 35, 50})
            QCOMPARE(f.Px(220 + int(std::lround(r * std::cos(a))), 119 - int(std::lround(r * std::sin(a)))),
                     needle);
        // And nowhere on the opposite side.
        QVERIFY(f.Px(220 - int(std::lround(40 * std::cos(a))), 119 + int(std::lround(40 * std::sin(a)))) !=
                needle);
    }

    void graphWithoutSecondParameterDrawsNoSecondTrace() {
        Fixture f;
        f.Add(12, QStringLiteral("60"));
        f.Preview().ShowGraphScreen(12, 0);
        // Id 0 as the second parameter means none. The upper plot, roughly x 42 ... 319 and y 19
        // ... 88, still gets the first trace in role 10.
        QVERIFY(f.Count(QRect(42, 19, 278, 70), f.Role(10)) > 100); // the upper trace
        QCOMPARE(f.Count(QRect(0, 90, 320, 91), f.Role(11)), 0);
    }

    void storedLayouts() {
        QByteArray b(424, 0);
        // Every byte equals its offset, so each returned id reveals where the layout read it.
        for (int i = 0; i < b.size(); ++i)
            b[i] = char(i);
        // x4 screen 5 reads offsets 32 ... 35; with four per screen, screen 1 starts at 16.
        QCOMPARE(StoredLayoutIds(b, *FindStoredLayout("x4"), 5), (QList<uint8_t>{32, 33, 34, 35}));
        QCOMPARE(StoredLayoutIds(b, *FindStoredLayout("x3"), 2), (QList<uint8_t>{50, 51, 52}));
        QCOMPARE(StoredLayoutIds(b, *FindStoredLayout("x1"), 0), (QList<uint8_t>{36, 37, 38, 39}));
        QCOMPARE(StoredLayoutIds(b, *FindStoredLayout("x6"), 1),
                 (QList<uint8_t>{150, 151, 152, 153, 154, 155}));
        QCOMPARE(StoredLayoutIds(b, *FindStoredLayout("arrows"), 7), (QList<uint8_t>{94, 95}));
        // There is no five-value layout, so the lookup yields null.
        QVERIFY(!FindStoredLayout("x5"));
        // Screen 3 is out of range for x9 and throws rather than returning ids.
        QVERIFY_THROWS_EXCEPTION(RangeError, StoredLayoutIds(b, *FindStoredLayout("x9"), 3));
        // Eighteen bytes end inside x4 screen 1 (offsets 16 ... 19): offsets 18 and 19 read as 0.
        QCOMPARE(StoredLayoutIds(QByteArray(18, 1), *FindStoredLayout("x4"), 1),
                 (QList<uint8_t>{1, 1, 0, 0}));
    }
};

QTEST_MAIN(TestPreviewScreens)
#include "test_preview_screens.moc"
