#include "cli/catalogue_args.h"

#include "common/language.h"

namespace tc::cli {

CatalogueArgs ReadCatalogueArgs(const Args& args) {
    CatalogueArgs out;
    long long model = Args::Number(args.value(QStringLiteral("model")), QStringLiteral("CODE"));
    if (model < 0 || model > 0xFFFF)
        throw UsageError{QStringLiteral("CODE must be 0..65535 (0x0000..0xFFFF)")};
    long long variant = Args::Number(args.value(QStringLiteral("variant")), QStringLiteral("V"));
    if (variant < 0 || variant > 255) throw UsageError{QStringLiteral("V must be 0..255")};
    QString lang = args.value(QStringLiteral("lang"), QStringLiteral("ru"));
    if (lang != QLatin1String("en") && lang != QLatin1String("ru"))
        throw UsageError{QStringLiteral("LANG must be en or ru, not \"%1\"").arg(lang)};
    out.modelCode = uint16_t(model);
    out.variant = uint8_t(variant);
    out.english = lang == QLatin1String("en");
    SetEnglish(out.english);
    return out;
}

} // namespace tc::cli
