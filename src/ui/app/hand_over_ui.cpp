// A settings file named on a later start: handed to the running copy, or why that copy did not take it.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "appconfig/app_settings.h"
#include "appconfig/single_instance.h"
#include "common/language.h"
#include "ui/app/main_window.h"
#include "ui/common/message_boxes_ui.h"

namespace tc {

namespace {

const BiText kNotOpened("Файл %1 не открыт.", "The file %1 was not opened.");

// By THandOver, past Accepted.
const BiText kWhy[] = {
    {"Программа уже запущена и сейчас обменивается с МК. Дождитесь конца обмена и откройте файл снова.",
     "The program is already running and is talking to the device. Wait until it has finished and open the "
     "file again."},
    {"Программа уже запущена, и в ней открыто окно. Закройте его и откройте файл снова.",
     "The program is already running and has a window open. Close it and open the file again."},
    {"Программа уже запущена, но не отвечает.", "The program is already running but does not answer."},
};

} // namespace

THandOver TMainForm::TakeHandedFile(const QString& path) {
    BringForward();
    if (path.isEmpty()) return THandOver::Accepted;
    if (m_busy || !m_started) return THandOver::Busy;
    // The editor, a viewer or a question works on the settings in hand: replacing them under it is not safe.
    if (QApplication::activeModalWidget()) return THandOver::InDialog;
    // After the answer: the unsaved-changes question must not keep the later copy waiting.
    QTimer::singleShot(0, this, [this, path] { OpenSettingsFile(path); });
    return THandOver::Accepted;
}

bool TMainForm::HandFileToRunningCopy(const QString& path) const {
    const THandOver answer = m_instance->HandOver(path);
    if (answer == THandOver::Accepted) return true;
    // The running copy owns the settings file: read it only, and only when it is there.
    const QString settings = m_env.settingsPath.isEmpty() ? AppSettingsPath() : m_env.settingsPath;
    bool english = false;
    if (QFileInfo::exists(settings)) {
        try {
            english = TAppSettings(settings).ReadBool(QStringLiteral("Common"),
                                                      QStringLiteral("EnglishVersion"), false);
        } catch (const std::exception&) {
        }
    }
    SetEnglish(english);
    const QString text =
        kNotOpened.text().arg(QDir::toNativeSeparators(path)) + '\n' + kWhy[int(answer) - 1].text();
    // Also for a start from a terminal or a launcher that keeps a log.
    std::fputs(qPrintable(text + '\n'), stderr);
    ShowError(text);
    return false;
}

} // namespace tc
