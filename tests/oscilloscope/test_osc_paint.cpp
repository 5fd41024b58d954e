/*
 * Checks how an oscilloscope trace is decoded from two device records and painted into a 1002 ×
 * 278 image: grey grid, yellow trace, aqua trigger-level arrows, fuchsia trigger-time marker and
 * coloured texts underneath. Traces default to 1 ms/div and voltage scale 2, and views default to
 * the same recorded scale with English texts, so each test changes only what it probes. At the
 * recorded scale, sample i lies at x = i + 32 − offset, which puts trigger sample 32 at x = 64,
 * and heights are measured up from the bottom line at y = 256.
 */
#include <QGuiApplication>
#include <QTest>

#include "common/errors.h"
#include "common/language.h"
#include "oscilloscope/osc_trace.h"

using namespace tc;

namespace {

const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kFuchsia = qRgb(255, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

OscTrace Trace(uint8_t fill = 0) {
    OscTrace t;
    t.timeScale = 1;
    t.voltScale = 2;
    t.samples.fill(fill);
    return t;
}

OscView View(int t = 1, int v = 2, int offset = 0) {
    OscView view;
    view.timeScale = t;
    view.recordedTimeScale = 1;
    view.voltScale = v;
    view.offset = offset;
    view.english = true;
    return view;
}

QRgb Px(const QImage& image, int x, int y) {
    // Alpha is forced to opaque so comparisons see only the colour.
    return image.pixel(x, y) | 0xFF000000u;
}

bool ColumnHas(const QImage& image, int x, QRgb colour) {
    // Scans the grid rows 0 to 256, where trace pixels can land.
    for (int y = 0; y < 257; ++y)
        if (Px(image, x, y) == colour) return true;
    return false;
}

} // namespace

class TestOscPaint : public QObject {
    Q_OBJECT
  private slots:
    void recordsJoinInOrder() {
        // Each record is 520 bytes. In the first, byte 0 is the time scale, bytes 4–5 a
        // little-endian signed trigger level, byte 6 the voltage scale and byte 7 the input
        // divider. In the second, byte 4 is the level in tenths and byte 7 the range. Bytes 8–519
        // of each record carry 512 samples, the first record's samples coming first.
        QByteArray a(520, 0), b(520, 0);
        a[0] = 3;
        a[4] = char(0xF6), a[5] = char(0xFF); // -10
        a[6] = 1;
        a[7] = 2;
        b[4] = 25;
        b[7] = 1;
        a[8] = 11;
        a[519] = 12;
        b[8] = 13;
        b[519] = 14;
        const OscTrace t = DecodeOscRecords(a, b);
        QCOMPARE(int(t.timeScale), 3);
        QCOMPARE(int(t.triggerLevel), -10);
        QCOMPARE(int(t.voltScale), 1);
        QCOMPARE(int(t.inputDivider), 2);
        QCOMPARE(int(t.levelTenths), 25);
        QCOMPARE(int(t.range), 1);
        QCOMPARE(int(t.samples[0]), 11);
        QCOMPARE(int(t.samples[511]), 12);
        QCOMPARE(int(t.samples[512]), 13);
        QCOMPARE(int(t.samples[1023]), 14);
        QVERIFY_THROWS_EXCEPTION(Error, DecodeOscRecords(a.left(519), b));
    }

    void indexOutsideTableRefusesToPaint_data() {
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("r");
        QTest::addColumn<QString>("message");
        QTest::newRow("time scale 10") << 10 << 0 << 0 << "time-scale index 10";
        QTest::newRow("voltage scale 3") << 0 << 3 << 0 << "voltage-scale index 3";
        QTest::newRow("range 3") << 0 << 0 << 3 << "range index 3";
    }
    void indexOutsideTableRefusesToPaint() {
        QFETCH(int, t);
        QFETCH(int, v);
        QFETCH(int, r);
        QFETCH(QString, message);
        OscTrace trace = Trace();
        trace.timeScale = uint8_t(t);
        trace.voltScale = uint8_t(v);
        trace.range = uint8_t(r);
        // The language is switched to English so the message can be matched, and set back to false
        // afterwards so later tests are unaffected.
        SetEnglish(true);
        QString text;
        try {
            CheckOscIndices(trace);
        } catch (const RangeError& e) {
            text = e.message();
        }
        SetEnglish(false);
        QVERIFY2(text.contains(message), qPrintable(text));
        OscView view = View(t, v);
        // The recorded scale is set to the same index so the view carries the bad time scale too.
        view.recordedTimeScale = t;
        QVERIFY_THROWS_EXCEPTION(RangeError, PaintOscilloscope(trace, view));
    }

    void gridAndBackground() {
        const QImage img = PaintOscilloscope(Trace(), View());
        // Grid lines fall every 32 pixels from x = 0 and y = 0. The vertical lines stop at 992,
        // while the horizontal ones run to column 1001, and row 258 below the grid is background.
        QCOMPARE(img.size(), QSize(1002, 278));
        for (int y : {0, 32, 224, 257})
            QCOMPARE(Px(img, 500, y), kGrey);
        QCOMPARE(Px(img, 1001, 128), kGrey); // horizontal lines reach the last column
        for (int x : {0, 32, 992})
            QCOMPARE(Px(img, x, 100), kGrey);
        QCOMPARE(Px(img, 33, 100), kBlack);
        QCOMPARE(Px(img, 1001, 100), kBlack);
        QCOMPARE(Px(img, 500, 258), kBlack);
    }

    void zeroSampleLiesOnBottomLine() {
        const QImage img = PaintOscilloscope(Trace(0), View());
        QCOMPARE(Px(img, 32, 256), kYellow); // sample 0 at x = 32 with offset 0
        // Zero codes draw along y = 256 across the visible samples; x = 31, left of sample 0,
        // shows only the grid.
        QCOMPARE(Px(img, 990, 256), kYellow);
        QCOMPARE(Px(img, 31, 256), kGrey);
    }

    void fullScaleSamples_data() {
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("y");
        QTest::newRow("207 on the top line") << 207 << 0;
        QTest::newRow("206 just below") << 206 << 1;
    }
    void fullScaleSamples() {
        QFETCH(int, sample);
        QFETCH(int, y);
        // At voltage scale 2, y = 256 − code × 256 / 206.67, which comes out at row 0 for 207
        // (256.4 pixels) and row 1 for 206 (255.2 pixels). Each sample lands on a single row.
        const QImage img = PaintOscilloscope(Trace(uint8_t(sample)), View(1, 2));
        QCOMPARE(Px(img, 300, y), kYellow);
        QVERIFY(Px(img, 300, y + 1) != kYellow);
        QVERIFY(y == 0 || Px(img, 300, y - 1) != kYellow);
    }

    void zoomTwoStretchesAroundTrigger() {
        OscTrace t = Trace(0);
        t.samples[33] = 100; // y = 132 with v = 2
        const QImage one = PaintOscilloscope(t, View(1));
        QCOMPARE(Px(one, 65, 132), kYellow);
        QVERIFY(!ColumnHas(one, 66, kYellow) || Px(one, 66, 132) != kYellow);
        const QImage two = PaintOscilloscope(t, View(0)); // recorded at t = 1, shown at t = 0
        // Shown at 0.5 ms/div from a 1 ms/div record, each sample takes two pixels measured from
        // the trigger at x = 64, so sample 33 moves from x = 65 to 66.
        QCOMPARE(Px(two, 66, 132), kYellow);
        QCOMPARE(Px(two, 64, 256), kFuchsia); // trigger sample stays at x = 64
        QCOMPARE(Px(two, 68, 256), kYellow);  // sample 34 two pixels per sample further
        QVERIFY(Px(two, 65, 132) != kYellow);
    }

    void scrollToStart() {
        OscTrace t = Trace(0);
        t.samples[0] = 100;
        // Offset −32 moves sample 0 to x = 64, with no trace to its left.
        const QImage img = PaintOscilloscope(t, View(1, 2, -32));
        QCOMPARE(Px(img, 64, 132), kYellow);
        QVERIFY(!ColumnHas(img, 63, kYellow));
    }

    void scrollToEnd() {
        // Offset 992 puts the last sample, 1023, at x = 1023 + 32 − 992 = 63, so only columns 0–63
        // show trace.
        const QImage img = PaintOscilloscope(Trace(100), View(1, 2, 992));
        for (int x = 0; x <= 63; ++x)
            QCOMPARE(Px(img, x, 132), kYellow);
        for (int x = 64; x < img.width(); ++x)
            QVERIFY2(!ColumnHas(img, x, kYellow), qPrintable(QString::number(x)));
    }

    void triggerLevelArrows() {
        OscTrace t = Trace(0);
        t.triggerLevel = 35; // 256 - 35 × 256 / 1.0 / 80 = 144
        const QImage img = PaintOscilloscope(t, View());
        const int W = img.width();
        for (int x = 0; x <= 3; ++x)
            QCOMPARE(Px(img, x, 144), kAqua);
        QCOMPARE(Px(img, 4, 144), kBlack);
        for (int x = W - 4; x < W; ++x)
            QCOMPARE(Px(img, x, 144), kAqua);
        QCOMPARE(Px(img, W - 5, 144), kBlack);
        // The arrow narrows below and above the level row: x 0–1 at y = 142 and only x = 0 at y =
        // 147, with nothing at 140 or 148.
        QCOMPARE(Px(img, 0, 147), kAqua);
        QCOMPARE(Px(img, 1, 147), kBlack);
        QCOMPARE(Px(img, 1, 142), kAqua);
        QCOMPARE(Px(img, 2, 142), kBlack);
        QVERIFY(Px(img, 0, 148) != kAqua);
        QVERIFY(Px(img, 0, 140) != kAqua);
    }

    void triggerTimeMarker() {
        const QImage img = PaintOscilloscope(Trace(0), View(1, 2, 32)); // xT = 64 - 32 = 32
        // The marker tip sits at (xT, 252), and each column away from xT starts one row lower: 2
        // columns off at 254, 3 at 255, and 4 columns off there is nothing even at 256.
        QCOMPARE(Px(img, 32, 252), kFuchsia);
        QVERIFY(Px(img, 32, 251) != kFuchsia);
        QCOMPARE(Px(img, 29, 255), kFuchsia);
        QVERIFY(Px(img, 29, 254) != kFuchsia);
        QCOMPARE(Px(img, 34, 254), kFuchsia);
        QVERIFY(Px(img, 34, 253) != kFuchsia);
        QVERIFY(Px(img, 28, 256) != kFuchsia);
    }

    void screenTexts_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("texts");
        // Ranges 0, 1 and 2 give 1, 10 and 100 V/div, and the same 25 tenths of a volt read 2.5,
        // 25.0 and 250.0 V. An offset of ±32 pixels reads ±10.0 ms at a recorded 1 ms/div.
        QTest::newRow("english at start")
            << true << 0 << 0 << QStringList{"  1V/div", "  1ms/div", "0.0ms", "2.5V"};
        QTest::newRow("english one division on")
            << true << 32 << 1 << QStringList{" 10V/div", "  1ms/div", "10.0ms", "25.0V"};
        QTest::newRow("russian") << false << -32 << 2
                                 << QStringList{QString::fromUtf8("100В/д"), QString::fromUtf8("  1мс/д"),
                                                QString::fromUtf8("-10.0мс"), QString::fromUtf8("250.0В")};
    }
    void screenTexts() {
        QFETCH(bool, english);
        QFETCH(int, offset);
        QFETCH(int, range);
        QFETCH(QStringList, texts);
        OscTrace t = Trace();
        t.range = uint8_t(range);
        t.levelTenths = 25;
        OscView view = View(1, 2, offset);
        view.english = english;
        const OscTexts got = OscScreenTexts(t, view);
        QCOMPARE(QStringList({got.volts, got.time, got.offset, got.level}), texts);

        // Each text is drawn in its colour in its own place under the grid.
        const QImage img = PaintOscilloscope(t, view);
        auto colourIn = [&](int x0, int x1, QRgb colour) {
            for (int y = 258; y < img.height(); ++y)
                for (int x = x0; x < x1; ++x)
                    if (Px(img, x, y) == colour) return true;
            return false;
        };
        // Volts and then time are drawn in white, the offset in fuchsia and the level in aqua,
        // each within its own 100-pixel band, and no white appears in the left 10 pixels.
        QVERIFY(colourIn(10, 100, qRgb(255, 255, 255)));
        QVERIFY(colourIn(100, 200, qRgb(255, 255, 255)));
        QVERIFY(colourIn(200, 300, kFuchsia));
        QVERIFY(colourIn(300, 400, kAqua));
        QVERIFY(!colourIn(0, 10, qRgb(255, 255, 255)));
    }

    void offsetTextFollowsRecordedScale() {
        OscView view = View(0, 2, 32); // recorded at 1 ms/div, now shown at 0.5
        // The offset text uses the recorded 1 ms/div, so it stays 10.0 ms, while the time text
        // shows the displayed 0.5 ms/div.
        QCOMPARE(OscScreenTexts(Trace(), view).offset, QStringLiteral("10.0ms"));
        QCOMPARE(OscScreenTexts(Trace(), view).time, QStringLiteral("0.5ms/div"));
        view.point = ",";
        QCOMPARE(OscScreenTexts(Trace(), view).offset, QStringLiteral("10,0ms"));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts for the texts
    TestOscPaint test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_osc_paint.moc"
