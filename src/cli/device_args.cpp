/*
 * Parses the --model, --variant and --lang options the catalogue commands share, turning any bad
 * value into a usage error before the global language flag and device capabilities are set from
 * them.
 */
#include "cli/device_args.h"

#include "catalogues/device_caps.h"
#include "cli/cli_command.h"
#include "common/language.h"

namespace tc::cli {

namespace {
// The option as a number from 0 to max, or a usage error naming it; for example --variant 256
// fails against 0xFF.
long long InRange(const Args& args, const QString& name, long long max) {
    const long long v = Args::Number(args.value(name), QStringLiteral("--") + name);
    if (v < 0 || v > max)
        throw UsageError{QStringLiteral("--%1 must be between 0 and %2, not %3").arg(name).arg(max).arg(v)};
    return v;
}
} // namespace

DeviceArgs SelectDevice(const Args& args) {
    DeviceArgs d;
    d.modelCode = uint16_t(InRange(args, QStringLiteral("model"), 0xFFFF));
    d.variant = uint8_t(InRange(args, QStringLiteral("variant"), 0xFF));
    // Without --lang the language is Russian.
    const QString lang = args.value(QStringLiteral("lang"), QStringLiteral("ru"));
    if (lang != QLatin1String("en") && lang != QLatin1String("ru"))
        throw UsageError{QStringLiteral("--lang must be en or ru, not \"%1\"").arg(lang)};
    d.english = lang == QLatin1String("en");
    // Global state is touched only after all three options pass, so a usage error leaves it
    // unchanged.
    SetEnglish(d.english);
    FillDeviceCaps(d.modelCode, d.variant);
    return d;
}

} // namespace tc::cli
