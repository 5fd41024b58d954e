/*
 * Turns a decoded oscilloscope trace into export data: a table with one heading row and 1024
 * sample rows, the same table as CSV bytes, and a picture as PNG bytes.
 */
#include "oscilloscope/osc_export.h"

#include <QBuffer>

#include "common/csv.h"
#include "common/language.h"
#include "common/number_text.h"

namespace tc {

namespace {

const BiText kHeadings[4] = {
    {"Отсчёт", "Sample"}, {"Время, мс", "Time, ms"}, {"Напряжение, В", "Voltage, V"}, {"Код", "Raw"}};

// Sample times are multiples of 1/64 ms: the shortest exact decimal, never an exponent.
QString TimeText(double ms, const QString& point) {
    // Six decimals hold every multiple of 1/64 ms exactly. Sample 33 at 2000 divisions per second
    // gives 0.015625, and -1.000000 trims to -1.
    QString text = QString::number(ms, 'f', 6);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text.replace('.', point);
}

} // namespace

QList<QStringList> OscSampleTable(const OscTrace& trace, const OscView& view) {
    // Checked first, so a bad index throws before any row is built.
    CheckOscIndices(trace);
    QList<QStringList> rows;
    QStringList head;
    for (const BiText& h : kHeadings)
        head << h.text(view.english);
    rows << head;
    for (int i = 0; i < kOscSamples; ++i)
        rows << QStringList{QString::number(i), TimeText(OscSampleMs(view.recordedTimeScale, i), view.point),
                            FixedText(OscSampleVolts(trace, view.voltScale, i), 4, view.point),
                            QString::number(trace.samples[size_t(i)])};
    return rows;
}

QByteArray OscSamplesCsv(const OscTrace& trace, const OscView& view) {
    return CsvDocument(OscSampleTable(trace, view), CsvSeparatorFor(view.point));
}

QByteArray PngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into png.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace tc
