/*
 * Builds the error raised when a write to the device stops partway, and the texts that tell the
 * user how to restore the backup. The exception's message is the Interrupted text. The reason, the
 * backup path and the cancel flag stay readable on their own, so the window can add RestoreHint
 * and RestoreButton and the command line can add RestoreCommand. Every text comes out in the
 * current language through BiText.
 */
#include "transfer/interrupted_write.h"

#include <QDir>

#include "common/language.h"

namespace tc {

TInterruptedWrite::TInterruptedWrite(const QString& reason, const QString& backupFile, bool cancelled)
    : Error(transfer_text::Interrupted(reason, backupFile)), m_reason(reason), m_backupFile(backupFile),
      m_cancelled(cancelled) {}

// Gives three lines: the reason, the warning about mixed settings, then the backup path with the
// platform's native separators.
QString transfer_text::Interrupted(const QString& reason, const QString& backupFile) {
    return reason + '\n' +
           BiText("Запись прервана: в МК теперь может быть смесь старых и новых настроек. "
                  "Прежние настройки МК сохранены в файле",
                  "The write was interrupted: the device may now hold a mix of old and new settings. "
                  "The previous device settings are saved in the file")
               .text() +
           '\n' + QDir::toNativeSeparators(backupFile);
}

QString transfer_text::RestoreHint() {
    return BiText("Подключите МК снова и нажмите «Записать резервную копию в МК», чтобы вернуть прежние "
                  "настройки.",
                  "Connect the device again and press \"Write the backup to the device\" to put the previous "
                  "settings back.")
        .text();
}

QString transfer_text::RestoreButton() {
    return BiText("Записать резервную копию в МК", "Write the backup to the device").text();
}

// The command goes on its own line, indented four spaces under the sentence.
QString transfer_text::RestoreCommand(const QString& command) {
    return BiText("Чтобы вернуть прежние настройки, подключите МК снова и выполните:",
                  "To put the previous settings back, connect the device again and run:")
               .text() +
           QStringLiteral("\n    ") + command;
}

} // namespace tc
