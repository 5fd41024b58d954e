// Exporting the oscilloscope trace: the samples as a CSV table, the screen as a PNG picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "oscilloscope/osc_trace.h"

namespace tc {

// A heading record, then one record per sample: number, milliseconds from the trigger, volts at the view's
// voltage scale, the raw byte. Numbers use the view's decimal point, texts its language.
QList<QStringList> OscSampleTable(const OscTrace& trace, const OscView& view);

// The table as a CSV file (CsvDocument), separated as spreadsheets expect beside the view's decimal point.
QByteArray OscSamplesCsv(const OscTrace& trace, const OscView& view);

// The picture as PNG bytes.
QByteArray PngBytes(const QImage& image);

} // namespace tc
