// tripconf-cli render --screen osc: the oscilloscope viewer's picture of the recorded trace.
#include "cli/cmd_render.h"
#include "cli/osc_cli.h"

namespace tc::cli {

namespace {

QImage DrawOsc(const TRenderRequest& r) {
    const OscTrace trace = LoadOscTrace(r.Model, r.Catalogues);
    return PaintOscilloscope(trace, OscViewFromArgs(trace, r.Options));
}

const bool registered = RegisterRenderScreen({"osc", "", DrawOsc});

} // namespace

} // namespace tc::cli
