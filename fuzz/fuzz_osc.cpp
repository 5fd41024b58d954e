// A settings file's bytes through the oscilloscope viewer's trace and picture ("render --screen osc").
#include "cli/cmd_render.h"
#include "common/errors.h"
#include "fuzz/fuzz_support.h"

using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = WriteScratch(QStringLiteral("in.ordvp"), Bytes(data, size));
    try {
        tc::cli::RenderImage(tc::cli::Args({in, QStringLiteral("--screen"), QStringLiteral("osc")}));
    } catch (const tc::Error&) {
    }
    return 0;
}
