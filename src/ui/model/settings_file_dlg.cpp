/*
 * Reads and writes the settings file through file dialogs chosen by the four virtual hooks, which
 * can be replaced to drive the flows without windows. Saving picks a name, asks its own overwrite
 * question, then writes. Loading reads the file into a separate contents object, checks whether it
 * looks like a settings file, and asks before using a doubtful one; only then is the model
 * replaced. Each flow records the chosen name before anything can fail, so the next dialog starts
 * there even after a No or an error.
 */
#include "ui/model/settings_file_dlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "appconfig/last_folder.h"
#include "common/errors.h"
#include "common/language.h"
#include "model/plausibility.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "ui/common/message_boxes_ui.h"

namespace tc {

namespace {
const BiText kFilter("Файлы настроек (*.ordvp)", "Settings files (*.ordvp)");
const char* const kSuffix = "ordvp";

// %1 takes the file's path in native separators; %2 takes the bullet list built by
// ImplausibleQuestion.
const BiText
    kImplausible("Файл %1 не похож на файл настроек МК:\n%2\n\nВсё равно открыть его вместо настроек, "
                 "которые сейчас в программе?",
                 "The file %1 does not look like a device settings file:\n%2\n\nOpen it anyway in "
                 "place of the settings the program holds now?");
const BiText kMoreReasons("… и ещё %1", "… and %1 more");
// A box taller than the screen hides its buttons; the command line's info lists them all.
constexpr int kReasonsShown = 8;

// With 11 reasons, the first 8 become bullet lines and one last line reads "… and 3 more"; with 8
// or fewer, every reason is listed and no count line is added.
QString ImplausibleQuestion(const QString& name, const TPlausibility& p) {
    const QStringList reasons = p.Texts(IsEnglish());
    QStringList lines;
    for (qsizetype i = 0; i < reasons.size() && i < kReasonsShown; ++i)
        lines << QStringLiteral("• ") + reasons[i];
    if (reasons.size() > kReasonsShown) lines << kMoreReasons.text().arg(reasons.size() - kReasonsShown);
    return kImplausible.text().arg(QDir::toNativeSeparators(name), lines.join('\n'));
}
} // namespace

QString TSettingsFileDlg::StartFolder(const QString& last) const {
    // The folder of the last chosen file is returned without checking that it still exists.
    if (!last.isEmpty()) return QFileInfo(last).absolutePath();
    // The folder any file dialog used last, in this run or the one before.
    const QString shared = LastFileFolder();
    // The shared folder is used only while it is still a folder; otherwise this falls back to the
    // start folder set by SetStartFolder.
    return !shared.isEmpty() && QFileInfo(shared).isDir() ? shared : m_startFolder;
}

QString TSettingsFileDlg::ChooseSaveName() {
    QFileDialog dlg(m_parent, QString(), StartFolder(m_lastSave), kFilter.text());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // A typed name without an extension gets ".ordvp", so a name like "car" is saved as
    // "car.ordvp".
    dlg.setDefaultSuffix(QString::fromLatin1(kSuffix));
    // The overwrite question is ours, in the program's language.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    // Only the file name is preselected; the folder comes from StartFolder.
    if (!m_lastSave.isEmpty()) dlg.selectFile(QFileInfo(m_lastSave).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

QString TSettingsFileDlg::ChooseOpenName() {
    QFileDialog dlg(m_parent, QString(), StartFolder(m_lastOpen), kFilter.text());
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the dialog accept only a file that is already there.
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QString::fromLatin1(kSuffix));
    if (!m_lastOpen.isEmpty()) dlg.selectFile(QFileInfo(m_lastOpen).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

bool TSettingsFileDlg::AskYesNo(const QString& text) {
    return tc::AskYesNo(text);
}

void TSettingsFileDlg::ShowError(const QString& text) {
    tc::ShowError(text);
}

bool TSettingsFileDlg::SaveSettingsFile(const TMK& model) {
    const QString name = ChooseSaveName();
    if (name.isEmpty()) return false;
    // This is recorded before the overwrite question, so even after a No the next save dialog
    // offers the same file.
    m_lastSave = name;
    SetLastFileFolder(name);
    if (QFileInfo::exists(name) &&
        !AskYesNo(tr2("Файл уже существует. Переписать?", "The file already exists. Rewrite it?")))
        return false;
    return RunShowingErrors([&] { SaveModelToFile(model, name); },
                            [this](const QString& text) { ShowError(text); });
}

TLoadResult TSettingsFileDlg::LoadSettingsFile(TMK& model) {
    const QString name = ChooseOpenName();
    if (name.isEmpty()) return TLoadResult::Cancelled;
    return LoadSettingsFile(model, name);
}

TLoadResult TSettingsFileDlg::LoadSettingsFile(TMK& model, const QString& name) {
    m_lastOpen = name;
    SetLastFileFolder(name);
    auto showError = [this](const QString& text) { ShowError(text); };
    // Read and looked at aside, so that a No leaves the settings in hand as they are.
    TSettingsFileContents contents;
    // A read error is shown through ShowError and gives Failed before the model is touched.
    if (!RunShowingErrors([&] { contents = ReadSettingsFile(name); }, showError)) return TLoadResult::Failed;
    const TPlausibility plausibility = CheckPlausibility(contents.ModelCode, contents.Image);
    // Old or unusual files must stay loadable: the user decides.
    if (!plausibility.Plausible() && !AskYesNo(ImplausibleQuestion(name, plausibility)))
        return TLoadResult::Cancelled;
    // The contents are moved into the model here, so they cannot be used after this call.
    const bool loaded =
        RunShowingErrors([&] { LoadModelFromContents(model, std::move(contents), name); }, showError);
    return loaded ? TLoadResult::Loaded : TLoadResult::Failed;
}

} // namespace tc
