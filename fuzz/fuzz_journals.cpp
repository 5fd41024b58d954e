// A settings file's bytes through the journals viewer's grids, in both languages and both output forms.
#include "fuzz/fuzz_support.h"

using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = WriteScratch(QStringLiteral("in.ordvp"), Bytes(data, size));
    RunCli({QStringLiteral("journals"), in, QStringLiteral("--lang"), QStringLiteral("ru"),
            QStringLiteral("--format"), QStringLiteral("json")});
    RunCli({QStringLiteral("journals"), in, QStringLiteral("--lang"), QStringLiteral("en"),
            QStringLiteral("--format"), QStringLiteral("tsv")});
    return 0;
}
