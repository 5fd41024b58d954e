// The recorded oscilloscope trace: its two records, scale tables and the painting of the screen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

#include "model/image_layout.h"

namespace tc {

// Records A and B (OscRecordPositions, OscRecordSize) hold the trace one after the other.
constexpr int kOscSamples = 2 * OscRecordSamples;

constexpr int kOscTimeScales = 10; // t: 0 ... 9
constexpr int kOscVoltScales = 3;  // v: 0 ... 2
constexpr int kOscRanges = 3;      // r: 0 ... 2
constexpr int kOscTriggerSample = 32;
constexpr QSize kOscScreenSize(1002, 278);

struct OscTrace {
    uint8_t timeScale = 0;    // header A byte 0
    int16_t triggerLevel = 0; // header A bytes 4-5
    uint8_t voltScale = 0;    // header A byte 6
    uint8_t inputDivider = 0; // header A byte 7
    int16_t levelTenths = 0;  // header B bytes 4-5
    uint8_t range = 0;        // header B byte 7
    std::array<uint8_t, kOscSamples> samples{};
};

// Both records must hold a header and 512 samples.
OscTrace DecodeOscRecords(const QByteArray& recordA, const QByteArray& recordB);

// Throws RangeError naming the first index outside its table (t above 9, v or r above 2).
void CheckOscIndices(const OscTrace& trace);

// Time label ("0.5", "  1", ...) and its divisions per second; voltage label of (range, v).
QString OscTimeLabel(int timeScale);
int OscDivisionsPerSecond(int timeScale);
QString OscVoltLabel(int range, int voltScale);

// Sample i as the screen's grid reads it: milliseconds from the trigger sample at the recorded time scale
// (32 samples to a division), volts at the voltage scale v and the trace's range (8 divisions over
// the trace area). Both check their indices.
double OscSampleMs(int recordedTimeScale, int sample);
double OscSampleVolts(const OscTrace& trace, int voltScale, int sample);

// What the viewer shows: current scales, the scale the trace was recorded at, the scroll offset.
struct OscView {
    int timeScale = 0;
    int voltScale = 0;
    int recordedTimeScale = 0;
    int offset = 0; // samples, -32 ... 992
    bool english = false;
    QString point = QStringLiteral(".");
};

// The four texts under the grid: volts and milliseconds per division, the scroll offset in
// milliseconds, the level from record B in volts.
struct OscTexts {
    QString volts, time, offset, level;
};
OscTexts OscScreenTexts(const OscTrace& trace, const OscView& view);

// The whole screen: grid, texts, trace and the two trigger markers, on black.
// Checks every index first, so nothing is painted for a bad record.
QImage PaintOscilloscope(const OscTrace& trace, const OscView& view, QSize size = kOscScreenSize);

} // namespace tc
