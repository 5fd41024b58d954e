/*
 * Checks the 16-bit colour words: packing 5-bit red, green and blue, unpacking them again,
 * widening them to screen colours, and the byte layout of the default colour schemes, compared
 * with tables written out separately here.
 */
#include <QTest>
#include <vector>

#include "common/bytes.h"
#include "preview/colours.h"

using namespace tc;

namespace {

struct Scheme {
    // Three values per colour, 48 in all, in colour order.
    std::vector<int> rgb;   // red, green, blue of colours 0..15
    std::vector<int> roles; // role bytes 0..22
};

// The default schemes written out again, apart from the program's own tables.
Scheme Expected(int scheme, bool hybrid) {
    // clang-format off
    if (scheme == 0)
        return {{0, 0, 0,  0, 9, 9,  31, 13, 0,  9, 9, 0,  0, 0, 6,  9, 0, 9,  9, 17, 17,  16, 16, 16,
                 12, 5, 3,  31, 0, 0,  0, 31, 0,  31, 31, 0,  0, 0, 31,  31, 0, 31,  0, 31, 31,  31, 31, 31},
                hybrid ? std::vector<int>{10, 4, 11, 12, 14, 14, 7, 11, 15, 4, 9, 11, 0, 4, 15, 14, 13, 0, 15, 0, 0, 0, 9}
                       : std::vector<int>{15, 4, 11, 12, 15, 15, 9, 10, 15, 4, 9, 11, 0, 4, 15, 14, 13, 0, 15, 0, 0, 0, 9}};
    // Any scheme other than 0 takes the second pair of tables.
    if (hybrid)
        return {{0, 0, 0,  0, 9, 9,  31, 13, 0,  9, 9, 0,  0, 0, 6,  9, 0, 9,  9, 17, 17,  16, 16, 16,
                 5, 1, 0,  13, 0, 0,  0, 31, 0,  21, 21, 21,  0, 0, 31,  31, 0, 31,  0, 31, 31,  13, 13, 22},
                {7, 0, 11, 0, 0, 15, 1, 12, 15, 0, 5, 11, 0, 0, 15, 11, 4, 0, 15, 0, 0, 0, 9}};
    return {{0, 0, 0,  3, 12, 12,  31, 13, 0,  9, 9, 0,  0, 0, 6,  9, 0, 9,  9, 17, 17,  29, 29, 29,
             17, 17, 17,  13, 0, 0,  0, 31, 0,  23, 23, 23,  0, 0, 31,  31, 0, 31,  0, 31, 31,  13, 13, 22},
            {7, 0, 11, 4, 3, 6, 1, 15, 6, 0, 11, 7, 0, 0, 6, 7, 11, 0, 0, 0, 0, 0, 9}};
    // clang-format on
}

} // namespace

class TestColours : public QObject {
    Q_OBJECT
  private slots:
    void pack_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("word");
        QTest::newRow("white") << 31 << 31 << 31 << 0xFFFF;
        // Green fills six bits with its own low bit repeated below: 1 becomes 3, shifted to bits
        // 5–10 as 0x0060, while 30 becomes 60, which is 0x0780.
        QTest::newRow("green low bit repeated") << 0 << 1 << 0 << 0x0060;
        QTest::newRow("even green") << 0 << 30 << 0 << 0x0780;
        QTest::newRow("red") << 31 << 0 << 0 << 0xF800;
        QTest::newRow("blue") << 0 << 0 << 31 << 0x001F;
        QTest::newRow("black") << 0 << 0 << 0 << 0;
        // Each channel is taken modulo 32: 32, 33 and 63 give 0, 1 and 31, and −1, −32 and −31
        // give 31, 0 and 1.
        QTest::newRow("inputs modulo 32") << 32 << 33 << 63 << 0x007F;
        QTest::newRow("negative modulo 32") << -1 << -32 << -31 << 0xF801;
    }
    void pack() {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(int, word);
        QCOMPARE(PackColour(r, g, b), uint16_t(word));
    }

    void unpackReversesPackForEveryColour() {
        // All 32768 triples are checked; QFAIL names the first one that comes back different.
        for (int r = 0; r < 32; ++r)
            for (int g = 0; g < 32; ++g)
                for (int b = 0; b < 32; ++b) {
                    const TRgb5 back = UnpackColour(PackColour(r, g, b));
                    if (back != TRgb5{r, g, b})
                        QFAIL(qPrintable(QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b)));
                }
        // Bit 5 does not take part in the 5-bit green.
        QCOMPARE(UnpackColour(0x0020), (TRgb5{0, 0, 0}));
    }

    void toScreen_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
        QTest::newRow("white") << 0xFFFF << QColor(255, 255, 255);
        QTest::newRow("pure red") << 0xF800 << QColor(255, 0, 0);
        QTest::newRow("six-bit green full") << 0x07E0 << QColor(0, 255, 0);
        QTest::newRow("only bit 5") << 0x0020 << QColor(0, 4, 0);
        QTest::newRow("blue full") << 0x001F << QColor(0, 0, 255);
        // The expected channels repeat a value's top bits below it: 5-bit 16 gives 128 + 4 = 132,
        // and green 16, packed as six bits 32, gives 128 + 2 = 130.
        QTest::newRow("ones") << int(PackColour(1, 1, 1)) << QColor(8, 12, 8);
        QTest::newRow("mid grey") << int(PackColour(16, 16, 16)) << QColor(132, 130, 132);
    }
    void toScreen() {
        QFETCH(int, word);
        QFETCH(QColor, colour);
        QCOMPARE(QColor(ColourToScreen(uint16_t(word))), colour);
        // Screen colours come back with full alpha.
        QCOMPARE(qAlpha(ColourToScreen(uint16_t(word))), 255);
    }

    void defaultSchemes_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("hybrid");
        QTest::newRow("day") << 0 << false;
        QTest::newRow("day hybrid") << 0 << true;
        QTest::newRow("night") << 1 << false;
        QTest::newRow("night hybrid") << 1 << true;
    }
    void defaultSchemes() {
        QFETCH(int, scheme);
        QFETCH(bool, hybrid);
        const Scheme want = Expected(scheme, hybrid);
        const QByteArray got = DefaultColourScheme(scheme, hybrid);
        // The scheme is 56 bytes: 16 little-endian colour words at bytes 0–31, 23 role bytes at
        // 32–54 and a zero byte at 55.
        QCOMPARE(got.size(), 56);
        for (int i = 0; i < 16; ++i) {
            const int* c = &want.rgb[size_t(3 * i)];
            QCOMPARE(le::u16(got, 2 * i), PackColour(c[0], c[1], c[2]));
        }
        for (int i = 0; i < 23; ++i)
            QCOMPARE(int(le::u8(got, 32 + i)), want.roles[size_t(i)]);
        QCOMPARE(int(le::u8(got, 55)), 0);
    }
};

QTEST_GUILESS_MAIN(TestColours)
#include "test_colours.moc"
