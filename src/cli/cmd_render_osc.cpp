// tripconf-cli render --screen osc: the oscilloscope viewer's picture of the recorded trace.
#include "catalogues/catalogue_context.h"
#include "cli/cmd_render.h"
#include "common/errors.h"
#include "common/language.h"
#include "common/number_text.h"
#include "journals/journal_source.h"
#include "model/settings_model.h"
#include "oscilloscope/osc_trace.h"

namespace tc::cli {

namespace {

int Option(const Args& args, const char* name, int fallback, int min, int max) {
    const QString text = args.value(QLatin1String(name), QString());
    if (text.isEmpty()) return fallback;
    const long long v = Args::Number(text, QStringLiteral("--%1").arg(QLatin1String(name)));
    if (v < min || v > max)
        throw UsageError{
            QStringLiteral("--%1 is %2 to %3, not %4").arg(QLatin1String(name)).arg(min).arg(max).arg(v)};
    return int(v);
}

// As the viewer opens: only on devices with an oscilloscope, on the records as the image holds them,
// at the recorded scales unless the options choose others.
QImage DrawOsc(const TRenderRequest& r) {
    if (!r.Catalogues.Caps().HasOscilloscope)
        throw Error(tr2("В данной версии МК осцилллограф не поддерживается.",
                        "The oscilloscope is not supported in this version of the device."));
    r.Model.LoadOscilloscopeRecords();
    const OscTrace trace = OscTraceOf(r.Model);
    CheckOscIndices(trace);
    OscView view;
    view.recordedTimeScale = trace.timeScale;
    view.timeScale = Option(r.Options, "time-scale", trace.timeScale, 0, kOscTimeScales - 1);
    view.voltScale = Option(r.Options, "volt-scale", trace.voltScale, 0, kOscVoltScales - 1);
    view.offset = Option(r.Options, "offset", 0, -32, 992);
    const TextStyle style = TextStyle::Current();
    view.english = style.english;
    view.point = style.point;
    return PaintOscilloscope(trace, view);
}

const bool registered = RegisterRenderScreen({"osc", "", DrawOsc});

} // namespace

} // namespace tc::cli
