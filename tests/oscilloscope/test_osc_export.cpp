/*
 * Checks the oscilloscope export: volts per sample against the painted grid, times relative to the
 * trigger, and the sample table with its CSV form. Ramp traces give known codes at every index, so
 * each expected number can be worked out from the index alone.
 */
#include <QTest>

#include "common/csv.h"
#include "common/errors.h"
#include "oscilloscope/osc_export.h"
#include "oscilloscope/osc_trace.h"
#include "support/csv_reader.h"

using namespace tc;

namespace {

// Sample i holds code i mod 256, so a sample's index is also its expected code.
OscTrace Ramp(int range) {
    OscTrace t;
    t.timeScale = 1;
    t.voltScale = 2;
    t.range = uint8_t(range);
    for (int i = 0; i < kOscSamples; ++i)
        t.samples[size_t(i)] = uint8_t(i % 256);
    return t;
}

} // namespace

class TestOscExport : public QObject {
    Q_OBJECT
  private slots:
    // A sample's volts are what the grid reads where the painting puts it: height above the bottom line
    // in divisions of 32 pixels, times the voltage label of the scale.
    void voltsAsTheGridReadsThem_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("voltScale");
        for (int r = 0; r < kOscRanges; ++r)
            for (int v = 0; v < kOscVoltScales; ++v)
                QTest::addRow("r%d v%d", r, v) << r << v;
    }
    void voltsAsTheGridReadsThem() {
        QFETCH(int, range);
        QFETCH(int, voltScale);
        const OscTrace trace = Ramp(range);
        const double factor[kOscVoltScales] = {0.2, 0.5, 1.0}, gain[kOscVoltScales] = {1, 2, 4};
        // This is the code that reaches the full 256-pixel height. For voltage scale 2 it is 1.0 /
        // 4 × 2480 / 3 ≈ 206.67, so code 33 gives 33 × 256 / 206.67 ≈ 40.88 pixels, which is
        // 1.2774 divisions, or 12.774 V at 10 V/div.
        const double vscale = factor[voltScale] / gain[voltScale] * 2480 / 3;
        const double voltsPerDivision = OscVoltLabel(range, voltScale).trimmed().toDouble();
        for (int i : {0, 1, 100, 207, 255}) {
            const double pixels = trace.samples[size_t(i)] * 256 / vscale;
            // Adding 1.0 to both sides keeps qFuzzyCompare usable for sample 0, whose volts are
            // exactly zero.
            QVERIFY(qFuzzyCompare(1.0 + OscSampleVolts(trace, voltScale, i),
                                  1.0 + pixels / 32 * voltsPerDivision));
        }
    }

    void timesFromTheTriggerAtTheRecordedScale_data() {
        QTest::addColumn<int>("timeScale");
        QTest::addColumn<int>("sample");
        QTest::addColumn<double>("ms");
        // Time is (sample − 32) / 32 divisions times the ms/div of the scale, so sample 32 is the
        // trigger. The last row gives (1023 − 32) / 32 × 2 = 61.9375.
        QTest::newRow("trigger") << 1 << 32 << 0.0;
        QTest::newRow("one division, 1 ms/div") << 1 << 64 << 1.0;
        QTest::newRow("one sample, 0.5 ms/div") << 0 << 33 << 0.015625;
        QTest::newRow("first sample, 500 ms/div") << 9 << 0 << -500.0;
        QTest::newRow("last sample, 2 ms/div") << 2 << 1023 << 61.9375;
    }
    void timesFromTheTriggerAtTheRecordedScale() {
        QFETCH(int, timeScale);
        QFETCH(int, sample);
        QFETCH(double, ms);
        QCOMPARE(OscSampleMs(timeScale, sample), ms);
    }

    // The CSV reads back as the table, numbers with the decimal comma and fields split on ';'.
    void csvWithDecimalCommaReadsBack() {
        const OscTrace trace = Ramp(1);
        OscView view;
        // The shown and recorded scales are equal, so table times use 1 ms/div unstretched: sample
        // 0 is −32 / 32 = −1 ms and sample 33 is 1 / 32 = 0.03125 ms.
        view.recordedTimeScale = view.timeScale = 1;
        view.voltScale = 2;
        view.point = QStringLiteral(",");
        const QList<QStringList> table = OscSampleTable(trace, view);
        QCOMPARE(table.size(), 1 + kOscSamples);
        QCOMPARE(table[0], QStringList({QString::fromUtf8("Отсчёт"), QString::fromUtf8("Время, мс"),
                                        QString::fromUtf8("Напряжение, В"), QString::fromUtf8("Код")}));
        QCOMPARE(table[1], QStringList({"0", "-1", "0,0000", "0"}));
        QCOMPARE(table[1 + 33], QStringList({"33", "0,03125", "12,7742", "33"}));
        const test::TCsvRead read = test::ReadCsv(OscSamplesCsv(trace, view), ';');
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // The CSV text begins with a byte-order mark.
        QVERIFY(read.bom);
        QCOMPARE(read.records, table);
    }

    void badScaleIsRefused() {
        OscTrace trace = Ramp(0);
        trace.range = 3;
        // A range index past the table throws even with a default view.
        QVERIFY_THROWS_EXCEPTION(RangeError, OscSampleTable(trace, OscView{}));
        QVERIFY_THROWS_EXCEPTION(RangeError, OscSampleVolts(Ramp(0), 3, 0));
    }
};

QTEST_APPLESS_MAIN(TestOscExport)
#include "test_osc_export.moc"
