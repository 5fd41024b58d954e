/*
 * Reads --model, --variant and --lang into a CatalogueArgs and sets the language. Out-of-range
 * numbers are usage errors, so the narrowing casts below never truncate: --model 0x10000 (65536)
 * fails instead of becoming 0.
 */
#include "cli/catalogue_args.h"

namespace tc::cli {

CatalogueArgs ReadCatalogueArgs(const Args& args) {
    CatalogueArgs out;
    long long model = Args::Number(args.value(QStringLiteral("model")), QStringLiteral("CODE"));
    if (model < 0 || model > 0xFFFF)
        throw UsageError{QStringLiteral("CODE must be 0..65535 (0x0000..0xFFFF)")};
    long long variant = Args::Number(args.value(QStringLiteral("variant")), QStringLiteral("V"));
    if (variant < 0 || variant > 255) throw UsageError{QStringLiteral("V must be 0..255")};
    out.modelCode = uint16_t(model);
    out.variant = uint8_t(variant);
    out.english = ReadLanguage(args);
    return out;
}

} // namespace tc::cli
