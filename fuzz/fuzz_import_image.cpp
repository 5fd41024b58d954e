// A plain settings image with a model code through "import-image", then the made file through "info" and the
// editor's form ("fields"). The image is not scrambled here, so the fuzzer sees the header as the loader
// does.
#include <QFile>

#include "fuzz/fuzz_support.h"

using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const QString code = QString::number(data[0] | data[1] << 8);
    const QString image = WriteScratch(QStringLiteral("image.bin"), Bytes(data + 2, size - 2));
    const QString made = Scratch(QStringLiteral("made.ordvp"));
    QFile::remove(made);
    RunCli({QStringLiteral("import-image"), image, QStringLiteral("--model"), code, made});
    if (!QFile::exists(made)) return 0;
    RunCli({QStringLiteral("info"), made});
    RunCli({QStringLiteral("fields"), made, QStringLiteral("--lang"), QStringLiteral("en")});
    return 0;
}
