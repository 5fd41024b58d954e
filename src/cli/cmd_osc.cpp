// tripconf-cli osc: the recorded oscilloscope trace of a settings file as a CSV table of its samples or as
// the viewer's picture.
#include "cli/cli_command.h"
#include "cli/osc_cli.h"
#include "common/files.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "oscilloscope/osc_export.h"

namespace tc::cli {

namespace {

int Run(const Args& args) {
    const QString path = args.positional(0, QStringLiteral("FILE.ordvp"));
    // The file is taken first, so a missing file is reported before the check for extra positional
    // arguments.
    if (args.positional().size() > 1) throw UsageError{QStringLiteral("one settings file at a time")};
    const QString format = args.value(QStringLiteral("format"), QStringLiteral("csv"));
    if (format != QLatin1String("csv") && format != QLatin1String("png"))
        throw UsageError{QStringLiteral("the format must be csv or png, not \"%1\"").arg(format)};
    // A picture on a terminal helps nobody.
    const QString out = format == QLatin1String("png") ? args.value(QStringLiteral("o"))
                                                       : args.value(QStringLiteral("o"), QString());
    // The language is set before the trace is loaded, so its texts are built in that language.
    ReadLanguage(args);

    TMK model;
    LoadModelFromFile(model, path);
    TEditSession session(model, TEditKind::Settings);
    // The session supplies the catalogue context for the trace, in the same way the editor opens
    // the file.
    const OscTrace trace = LoadOscTrace(model, session.Context());
    // The view reads the scale and offset options; the CSV and the picture both use it, so they
    // agree.
    const OscView view = OscViewFromArgs(trace, args);
    const QByteArray bytes = format == QLatin1String("png") ? PngBytes(PaintOscilloscope(trace, view))
                                                            : OscSamplesCsv(trace, view);
    if (out.isEmpty())
        OutBytes(bytes);
    else
        WriteFileAtomically(out, bytes, QStringLiteral("cannot write %1: %2"));
    return 0;
}

const bool registered = Register({"osc",
                                  "osc FILE.ordvp [--format csv|png] [--lang en|ru] [--time-scale T] "
                                  "[--volt-scale V] [--offset N] [-o OUT]  (png needs -o; csv: "
                                  "sample, ms from the trigger, volts at the voltage scale, raw byte)",
                                  Run});

} // namespace

} // namespace tc::cli
