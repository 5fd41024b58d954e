// A settings file's bytes through one preview screen ("render"): the first byte chooses the screen kind, the
// second its number (or parameter id), the third the scheme and the language; the rest is the file.
#include <array>

#include "cli/cmd_render.h"
#include "common/errors.h"
#include "fuzz/fuzz_support.h"

using namespace tc::fuzz;

namespace {

struct TKind {
    const char* name;
    int numbers; // screens numbered 1..numbers; 0: no number; 256: a parameter id
};

// More numbers than any device has, so the refusal of a screen a device lacks is reached too.
constexpr std::array<TKind, 12> Kinds{{
    {"param", 256},
    {"x4", 8},
    {"x6", 8},
    {"x7", 8},
    {"x9", 8},
    {"x3", 8},
    {"x1", 8},
    {"graph", 8},
    {"arrows", 8},
    {"arrows2", 8},
    {"menu", 0},
    {"info-panel", 0},
}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const TKind& kind = Kinds[data[0] % Kinds.size()];
    QString screen = QLatin1String(kind.name);
    // x1 without a number is its own case: the first one-value screen.
    if (kind.numbers == 256)
        screen += ':' + QString::number(data[1]);
    else if (kind.numbers > 0 && !(kind.name == std::string_view("x1") && data[1] == 0))
        screen += ':' + QString::number(data[1] % kind.numbers + 1);
    const QString in = WriteScratch(QStringLiteral("in.ordvp"), Bytes(data + 3, size - 3));
    try {
        tc::cli::RenderImage(tc::cli::Args(
            {in, QStringLiteral("--screen"), screen, QStringLiteral("--scheme"),
             data[2] & 1 ? QStringLiteral("night") : QStringLiteral("day"), QStringLiteral("--lang"),
             data[2] & 2 ? QStringLiteral("en") : QStringLiteral("ru")}));
    } catch (const tc::Error&) {
    } catch (const tc::cli::UsageError&) {
    }
    return 0;
}
