// A settings file's bytes through loading and the header summary ("tripconf-cli info").
#include "fuzz/fuzz_support.h"

using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCli({QStringLiteral("info"), WriteScratch(QStringLiteral("in.ordvp"), Bytes(data, size))});
    return 0;
}
