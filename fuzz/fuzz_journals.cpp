// A settings file's bytes through the journals viewer's grids ("journals"). The first byte chooses the
// language (bit 0) and the output form (bit 1); the rest is the file.
#include "fuzz/fuzz_support.h"

using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QString in = WriteScratch(QStringLiteral("in.ordvp"), Bytes(data + 1, size - 1));
    RunCli({QStringLiteral("journals"), in, QStringLiteral("--lang"),
            data[0] & 1 ? QStringLiteral("en") : QStringLiteral("ru"), QStringLiteral("--format"),
            data[0] & 2 ? QStringLiteral("tsv") : QStringLiteral("json")});
    return 0;
}
