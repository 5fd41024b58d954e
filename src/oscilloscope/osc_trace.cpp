/*
 * Decodes the two oscilloscope records into one trace, converts sample indices and values into
 * milliseconds and volts through fixed scale tables, and paints the viewer's screen. The
 * conversion and painting functions range-check their table indices first, throwing RangeError
 * with text in both languages. Painting draws a 32-pixel grid, the texts below it, the trace as
 * pixel-exact lines and the two trigger markers, with positions from the same tables the numeric
 * conversions use.
 */
#include "oscilloscope/osc_trace.h"

#include <QPainter>
#include <cmath>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "common/number_text.h"
#include "common/rounding.h"

namespace tc {

namespace {

struct TimeScale {
    const char* label; // ms per division, with its leading blanks
    int divisionsPerSecond;
};
// divisionsPerSecond is 1000 divided by the label's milliseconds, so 0.5 ms/div gives 2000. Labels
// are padded to three characters so the texts line up.
const TimeScale kTimeScales[kOscTimeScales] = {{"0.5", 2000}, {"  1", 1000}, {"  2", 500}, {"  5", 200},
                                               {" 10", 100},  {" 20", 50},   {" 50", 20},  {"100", 10},
                                               {"200", 5},    {"500", 2}};

struct VoltScale {
    const char* labels[kOscRanges]; // by range r
    int factorTenths;               // volts per division at range 0, in tenths
    int gain;
};
// A label is the range 0 voltage times kRangeMultiplier[r], so v = 0 reads 0.2, 2 and 20 volts per
// division.
const VoltScale kVoltScales[kOscVoltScales] = {
    {{"0.2", "  2", " 20"}, 2, 1}, {{"0.5", "  5", " 50"}, 5, 2}, {{"  1", " 10", "100"}, 10, 4}};

const int kRangeMultiplier[kOscRanges] = {1, 10, 100}; // 1 / divider factor

const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kFuchsia = qRgb(255, 0, 255);
const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kYellow = qRgb(255, 255, 0);

int Nearest(double x) {
    return int(RoundHalfEven(x));
}

void CheckIndex(int value, int count, const char* ru, const char* en) {
    // The message shows the value and the last valid index: a time scale of 12 reads as outside 0
    // … 9.
    if (value < 0 || value >= count) throw RangeError(BiText(ru, en).text().arg(value).arg(count - 1));
}

// Pixel-exact lines; the end point is drawn unless `lastExcluded`.
class Plotter {
  public:
    explicit Plotter(QImage& image) : m_image(image) {}
    void line(int x0, int y0, int x1, int y1, QRgb colour, bool lastExcluded = false) {
        // Integer line stepping over all directions: err starts at dx + dy with dy negative, and
        // the doubled error decides whether x, y or both advance.
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            const bool last = x0 == x1 && y0 == y1;
            if (last && lastExcluded) return;
            plot(x0, y0, colour);
            if (last) return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

  private:
    void plot(int x, int y, QRgb colour) {
        if (x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height()) m_image.setPixel(x, y, colour);
    }
    QImage& m_image;
};

void CheckScales(int timeScale, int voltScale, int range) {
    CheckIndex(timeScale, kOscTimeScales,
               "Данные осциллографа: индекс масштаба времени %1 вне диапазона 0 … %2.",
               "Oscilloscope data: the time-scale index %1 is outside 0 … %2.");
    CheckIndex(voltScale, kOscVoltScales,
               "Данные осциллографа: индекс масштаба напряжения %1 вне диапазона 0 … %2.",
               "Oscilloscope data: the voltage-scale index %1 is outside 0 … %2.");
    CheckIndex(range, kOscRanges, "Данные осциллографа: индекс диапазона %1 вне диапазона 0 … %2.",
               "Oscilloscope data: the range index %1 is outside 0 … %2.");
}

} // namespace

OscTrace DecodeOscRecords(const QByteArray& recordA, const QByteArray& recordB) {
    le::Check(recordA, 0, OscRecordSize);
    le::Check(recordB, 0, OscRecordSize);
    OscTrace t;
    t.timeScale = le::u8(recordA, 0);
    t.triggerLevel = le::i16(recordA, 4);
    t.voltScale = le::u8(recordA, 6);
    t.inputDivider = le::u8(recordA, 7);
    t.levelTenths = le::i16(recordB, 4);
    t.range = le::u8(recordB, 7);
    for (int i = 0; i < OscRecordSamples; ++i) {
        // Record A supplies samples 0 .. 511 and record B 512 .. 1023, each read after its header.
        t.samples[i] = uint8_t(recordA[OscRecordHeaderSize + i]);
        t.samples[OscRecordSamples + i] = uint8_t(recordB[OscRecordHeaderSize + i]);
    }
    return t;
}

void CheckOscIndices(const OscTrace& trace) {
    CheckScales(trace.timeScale, trace.voltScale, trace.range);
}

QString OscTimeLabel(int timeScale) {
    CheckIndex(timeScale, kOscTimeScales, "Индекс масштаба времени %1 вне диапазона 0 … %2.",
               "The time-scale index %1 is outside 0 … %2.");
    return QString::fromLatin1(kTimeScales[timeScale].label);
}

int OscDivisionsPerSecond(int timeScale) {
    // Called only for its range check; the label is discarded.
    OscTimeLabel(timeScale); // range check
    return kTimeScales[timeScale].divisionsPerSecond;
}

QString OscVoltLabel(int range, int voltScale) {
    CheckIndex(voltScale, kOscVoltScales, "Индекс масштаба напряжения %1 вне диапазона 0 … %2.",
               "The voltage-scale index %1 is outside 0 … %2.");
    CheckIndex(range, kOscRanges, "Индекс диапазона %1 вне диапазона 0 … %2.",
               "The range index %1 is outside 0 … %2.");
    return QString::fromLatin1(kVoltScales[voltScale].labels[range]);
}

double OscSampleMs(int recordedTimeScale, int sample) {
    // There are 32 samples to a division. Sample 0 at 1000 divisions per second gives (0 - 32) *
    // 1000 / 32 / 1000 = -1 ms.
    return (sample - kOscTriggerSample) * 1000.0 / 32 / OscDivisionsPerSecond(recordedTimeScale);
}

double OscSampleVolts(const OscTrace& trace, int voltScale, int sample) {
    OscVoltLabel(trace.range, voltScale); // range checks
    const VoltScale& vs = kVoltScales[voltScale];
    // Painting puts a sample s at s * 256 / VScale pixels above the bottom line, 32 pixels to a division
    // of (factor / divider) volts; VScale = factor / gain * 2480 / 3, so the factor cancels out.
    return trace.samples.at(size_t(sample)) * 24.0 * vs.gain * kRangeMultiplier[trace.range] / 2480;
}

OscTexts OscScreenTexts(const OscTrace& trace, const OscView& view) {
    const bool en = view.english;
    const int recordedDps = OscDivisionsPerSecond(view.recordedTimeScale);
    OscTexts t;
    t.volts = OscVoltLabel(trace.range, view.voltScale) + BiText("В/д", "V/div").text(en);
    t.time = OscTimeLabel(view.timeScale) + BiText("мс/д", "ms/div").text(en);
    t.offset = FixedText(view.offset * 312.5 / recordedDps, 1, view.point) + BiText("мс", "ms").text(en);
    t.level = FixedText(trace.levelTenths * kRangeMultiplier[trace.range] / 10.0, 1, view.point) +
              BiText("В", "V").text(en);
    return t;
}

QImage PaintOscilloscope(const OscTrace& trace, const OscView& view, QSize size) {
    // The shown and the recorded time scale both index the tables below, so both are checked; the
    // trace's own scale fields are not used for painting.
    CheckScales(view.timeScale, view.voltScale, trace.range);
    CheckScales(view.recordedTimeScale, view.voltScale, trace.range);
    const int recordedDps = OscDivisionsPerSecond(view.recordedTimeScale);
    const int dps = kTimeScales[view.timeScale].divisionsPerSecond;
    const VoltScale& vs = kVoltScales[view.voltScale];
    // Ratios of the table's integers: the same values as the seconds per division would give, exactly.
    const double zoom = double(dps) / recordedDps;
    const double vscale = vs.factorTenths / 10.0 / vs.gain * 2480 / 3;

    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi, so the 10-point font has its usual pixel size
    image.setDotsPerMeterY(3780);
    image.fill(Qt::black);
    const int W = image.width();
    Plotter p(image);

    // Nine lines at y = 256, 224, ..., 0 mark eight 32-pixel divisions, and the line at 257
    // doubles the bottom edge.
    for (int k = 0; k <= 8; ++k)
        p.line(0, 256 - 32 * k, W - 1, 256 - 32 * k, kGrey);
    p.line(0, 257, W - 1, 257, kGrey);
    p.line(0, -1, W - 1, -1, kGrey);
    for (int k = 0; k <= W / 32; ++k)
        p.line(32 * k, 0, 32 * k, 256, kGrey);

    {
        const OscTexts texts = OscScreenTexts(trace, view);
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPointSize(10);
        painter.setFont(font);
        auto text = [&](int x, QRgb colour, const QString& s) {
            painter.setPen(QColor(colour));
            painter.drawText(QRect(x, 258, W - x, size.height()), Qt::AlignLeft | Qt::AlignTop, s);
        };
        text(10, kWhite, texts.volts);
        text(100, kWhite, texts.time);
        text(200, kFuchsia, texts.offset);
        text(300, kAqua, texts.level);
    }

    // With no offset and zoom 1, the trigger sample 32 sits at x = 64 and sample 0 at x = 32.
    auto xAt = [&](int i) { return Nearest((i - kOscTriggerSample - view.offset) * zoom + 64); };
    // Example at v = 0: sample 100 gives 256 - 154.8, drawn at y = 101.
    auto yAt = [&](int i) { return Nearest(256 - trace.samples[i] * 256 / vscale); };
    for (int i = 0; i + 1 < kOscSamples; ++i) {
        const int x0 = xAt(i), x1 = xAt(i + 1);
        // Segments lying wholly left or right of the image are skipped; Plotter clips the rest.
        if (x1 >= 0 && x0 < W) p.line(x0, yAt(i), x1, yAt(i + 1), kYellow);
    }

    // At v = 0, a trigger level of 10 gives 10 * 256 / 0.2 / 80 = 160 pixels above the bottom,
    // which is y = 96.
    const int yT = Nearest(256 - trace.triggerLevel * 256 / (vs.factorTenths / 10.0) / 80);
    const int arrow[7][2] = {{0, 4}, {1, 3}, {-1, 3}, {2, 2}, {-2, 2}, {3, 1}, {-3, 1}}; // {dy, length}
    for (const auto& a : arrow) {
        // Leaving out the end point makes each row exactly its length. Rows of 4, 3, 3, 2, 2, 1
        // and 1 pixels form an arrow at each edge.
        p.line(0, yT + a[0], a[1], yT + a[0], kAqua, true);
        p.line(W - 1, yT + a[0], W - 1 - a[1], yT + a[0], kAqua, true);
    }

    // This is the same x that xAt gives the trigger sample, so the marker follows scrolling and
    // zoom.
    const int xT = Nearest(64 - view.offset * zoom);
    for (int d = -3; d <= 3; ++d)
        p.line(xT + d, 256, xT + d, 252 + std::abs(d), kFuchsia);
    return image;
}

} // namespace tc
