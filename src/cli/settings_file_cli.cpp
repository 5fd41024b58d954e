/*
 * Reads a settings file and checks whether its model code and image are plausible. When they are
 * not, it writes the warning and each reason to standard error but still returns the contents, so
 * the command goes on.
 */
#include "cli/settings_file_cli.h"

#include <QDir>

#include "cli/cli_command.h"
#include "common/language.h"
#include "model/plausibility.h"
#include "model/settings_model.h"

namespace tc::cli {

namespace {
const BiText kWarning("предупреждение: %1 не похож на файл настроек МК:",
                      "warning: %1 does not look like a device settings file:");
} // namespace

TSettingsFileContents ReadSettingsFileWarning(const QString& path, const Args& args) {
    TSettingsFileContents contents = ReadSettingsFile(path);
    const TPlausibility p = CheckPlausibility(contents.ModelCode, contents.Image);
    if (!p.Plausible()) {
        // Only the exact value "en" selects English; any other value or no --lang gives Russian,
        // whatever the program-wide flag says.
        const bool english = args.value(QStringLiteral("lang"), QString()) == QLatin1String("en");
        QString text = kWarning.text(english).arg(QDir::toNativeSeparators(path)) + '\n';
        for (const QString& reason : p.Texts(english))
            text += QStringLiteral("  - ") + reason + '\n';
        Err(text);
    }
    return contents;
}

void LoadModelFromFileWarning(TMK& model, const QString& path, const Args& args) {
    LoadModelFromContents(model, ReadSettingsFileWarning(path, args), path);
}

} // namespace tc::cli
