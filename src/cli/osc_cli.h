// The oscilloscope trace of a settings file and the view the command line chooses, for render and osc.
#pragma once

#include "cli/cli_command.h"
#include "oscilloscope/osc_trace.h"

namespace tc {
class TMK;
class TCatalogueContext;
} // namespace tc

namespace tc::cli {

// As the viewer opens: only on devices with an oscilloscope, on the records as the image holds them.
// Throws Error, or RangeError for an index outside its table.
OscTrace LoadOscTrace(TMK& model, const TCatalogueContext& catalogues);

// The recorded scales unless --time-scale, --volt-scale or --offset choose others; the language and
// decimal point in force.
OscView OscViewFromArgs(const OscTrace& trace, const Args& args);

} // namespace tc::cli
