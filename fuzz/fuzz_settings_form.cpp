// A settings file's bytes through the settings blocks and the editor's form: every control as it opens
// ("fields"), then open-and-OK and save ("edit").
#include "fuzz/fuzz_support.h"

using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = WriteScratch(QStringLiteral("in.ordvp"), Bytes(data, size));
    RunCli({QStringLiteral("fields"), in, QStringLiteral("--lang"), QStringLiteral("ru")});
    RunCli({QStringLiteral("edit"), in, QStringLiteral("-o"), Scratch(QStringLiteral("out.ordvp"))});
    return 0;
}
