/*
 * Loads the oscilloscope records from a model and turns command-line options into a view of them.
 * LoadOscTrace refuses devices whose capabilities lack an oscilloscope, then loads the records,
 * builds the trace and checks its indices. OscViewFromArgs starts from the trace's recorded
 * scales, applies bounded overrides and takes the language and decimal point from the current text
 * style.
 */
#include "cli/osc_cli.h"

#include "catalogues/catalogue_context.h"
#include "common/errors.h"
#include "common/language.h"
#include "common/number_text.h"
#include "journals/journal_source.h"
#include "model/settings_model.h"

namespace tc::cli {

namespace {

// An absent or empty option gives fallback, and a number outside min..max throws UsageError naming
// the option and its range; for example --offset 1000 is reported as "-32 to 992".
int Option(const Args& args, const char* name, int fallback, int min, int max) {
    const QString text = args.value(QLatin1String(name), QString());
    if (text.isEmpty()) return fallback;
    const long long v = Args::Number(text, QStringLiteral("--%1").arg(QLatin1String(name)));
    if (v < min || v > max)
        throw UsageError{
            QStringLiteral("--%1 is %2 to %3, not %4").arg(QLatin1String(name)).arg(min).arg(max).arg(v)};
    return int(v);
}

} // namespace

OscTrace LoadOscTrace(TMK& model, const TCatalogueContext& catalogues) {
    if (!catalogues.Caps().HasOscilloscope)
        throw Error(tr2("В данной версии МК осцилллограф не поддерживается.",
                        "The oscilloscope is not supported in this version of the device."));
    model.LoadOscilloscopeRecords();
    const OscTrace trace = OscTraceOf(model);
    CheckOscIndices(trace);
    return trace;
}

OscView OscViewFromArgs(const OscTrace& trace, const Args& args) {
    OscView view;
    view.recordedTimeScale = trace.timeScale;
    view.timeScale = Option(args, "time-scale", trace.timeScale, 0, kOscTimeScales - 1);
    view.voltScale = Option(args, "volt-scale", trace.voltScale, 0, kOscVoltScales - 1);
    view.offset = Option(args, "offset", 0, -32, 992);
    const TextStyle style = TextStyle::Current();
    view.english = style.english;
    view.point = style.point;
    return view;
}

} // namespace tc::cli
