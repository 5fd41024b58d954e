// A plain settings image with a model code (first two bytes) through "import-image", then the made file
// through "info"; the made file must give back the same code and image. The image is not scrambled here, so
// the fuzzer sees the header as the loader does.
#include <QFile>

#include "fuzz/fuzz_support.h"
#include "model/settings_file.h"

using namespace tc::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint16_t code = uint16_t(data[0] | data[1] << 8);
    const QByteArray image = Bytes(data + 2, size - 2);
    const QString made = Scratch(QStringLiteral("made.ordvp"));
    QFile::remove(made);
    RunCli({QStringLiteral("import-image"), WriteScratch(QStringLiteral("image.bin"), image),
            QStringLiteral("--model"), QString::number(code), made});
    if (!QFile::exists(made)) return 0;
    const tc::TSettingsFileContents back = tc::ReadSettingsFile(made);
    if (back.ModelCode != code || back.Image != image)
        qFatal("the imported file does not give the image back");
    RunCli({QStringLiteral("info"), made});
    return 0;
}
