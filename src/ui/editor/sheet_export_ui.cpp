/*
 * Writes the settings sheet of the form to a PDF or HTML file or to a printer, and builds the
 * editor button that starts either. Export chains Suggested, ChooseExportName, a format check, an
 * overwrite question and sheet::WriteSheet. The name it wrote is kept in m_last, so the next
 * Suggested starts there. ChooseExportName, AskYesNo and ShowError are virtual, so a subclass can
 * answer them without windows. The button calls its exporter function at each pick, so it uses
 * whichever TSheetExport is current at that moment.
 */
#include "ui/editor/sheet_export_ui.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

#include "appconfig/last_folder.h"
#include "common/errors.h"
#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_writer.h"
#include "ui/common/message_boxes_ui.h"

#ifdef TRIPCONF_HAS_PRINT
#include <QPrintDialog>
#include <QPrinter>
#endif

namespace tc {

namespace {
const BiText kButton("Печать / экспорт…", "Print / Export…");
const BiText kExport("Сохранить в PDF или HTML…", "Save as PDF or HTML…");
const BiText kPrint("Печать…", "Print…");
const BiText kFilter("Документ PDF (*.pdf);;Страница HTML (*.html *.htm)",
                     "PDF document (*.pdf);;HTML page (*.html *.htm)");
const BiText kReplace("Файл %1 уже существует. Заменить?", "The file %1 already exists. Replace it?");
} // namespace

// The order of preference is: the last file this object wrote, then a PDF beside the model's file,
// then settings.pdf in the last folder or in Documents. For example, "/data/car.v2.cfg" gives
// "/data/car.v2.pdf", because completeBaseName drops only the last suffix.
QString TSheetExport::Suggested(form::TSettingsForm& form) const {
    if (!m_last.isEmpty()) return m_last;
    // Beside the settings file and named after it, so the sheet and the file it describes stay together.
    const QString file = form.Session().Model().FileName;
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    QString folder = LastFileFolder();
    // A remembered folder that is empty or no longer a directory falls back to the user's
    // Documents location.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QStringLiteral("settings.pdf"));
}

QString TSheetExport::ChooseExportName(const QString& suggested) {
    // The dialog opens in the suggested path's folder; the next lines preselect the suggested
    // file's name.
    QFileDialog dlg(m_parent, kButton.text(), QFileInfo(suggested).absolutePath(), kFilter.text());
    dlg.setObjectName(QStringLiteral("SheetExportDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // Overwriting is asked for in Export through AskYesNo and kReplace, so it is not asked twice.
    dlg.setOption(QFileDialog::DontConfirmOverwrite); // asked in the program's language
    dlg.selectFile(QFileInfo(suggested).fileName());
    // The comparison ignores case, so ".html", ".htm" and ".HTML" all select the second filter,
    // the HTML one; value(1) gives an empty filter if that index is missing.
    if (QFileInfo(suggested).suffix().startsWith(QLatin1String("htm"), Qt::CaseInsensitive))
        dlg.selectNameFilter(dlg.nameFilters().value(1));
    // A name typed without an extension takes the chosen filter's.
    auto suffix = [&dlg] {
        // Any filter other than the PDF one counts as HTML.
        return dlg.selectedNameFilter().contains(QLatin1String("*.pdf")) ? "pdf" : "html";
    };
    dlg.setDefaultSuffix(QLatin1String(suffix()));
    // The connection lives on the stack dialog and dies with it, so capturing dlg by reference
    // stays valid for as long as exec runs.
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                     [&dlg, suffix] { dlg.setDefaultSuffix(QLatin1String(suffix())); });
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

bool TSheetExport::AskYesNo(const QString& text) {
    return tc::AskYesNo(text);
}

void TSheetExport::ShowError(const QString& text) {
    tc::ShowError(text);
}

bool TSheetExport::Export(form::TSettingsForm& form) {
    const QString name = ChooseExportName(Suggested(form));
    if (name.isEmpty()) return false;
    // The kind is judged from the name alone. A name like "sheet.txt" is refused with a message,
    // and nothing is written.
    if (!sheet::SheetFormatFor(name)) {
        ShowError(sheet::UnknownSheetFormat(name));
        return false;
    }
    // The path is shown with the platform's separators. Saying no cancels the whole export.
    if (QFileInfo::exists(name) && !AskYesNo(kReplace.text().arg(QDir::toNativeSeparators(name))))
        return false;
    // Errors go to the virtual ShowError, so a subclass sees them too. The result tells whether
    // the write ran without an error.
    const bool written = RunShowingErrors([&] { sheet::WriteSheet(form, sheet::SheetInfoFor(form), name); },
                                          [this](const QString& text) { ShowError(text); });
    // Only a successful write updates m_last and the app-wide last folder, so a failed name is not
    // suggested again.
    if (written) {
        m_last = name;
        SetLastFileFolder(name);
    }
    return written;
}

// Decided at build time by TRIPCONF_HAS_PRINT. CreateSheetButton uses it to decide whether the
// print entry exists.
bool TSheetExport::CanPrint() {
#ifdef TRIPCONF_HAS_PRINT
    return true;
#else
    return false;
#endif
}

bool TSheetExport::Print(form::TSettingsForm& form) {
#ifdef TRIPCONF_HAS_PRINT
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, m_parent);
    dlg.setObjectName(QStringLiteral("SheetPrintDialog"));
    // A cancelled print dialog returns false and renders nothing.
    if (dlg.exec() != QDialog::Accepted) return false;
    return RunShowingErrors(
        [&] {
            const sheet::TSheetInfo info = sheet::SheetInfoFor(form);
            // The sheet is produced as HTML and painted onto the chosen printer, with a title that
            // depends on the form's language.
            sheet::PaintSheet(sheet::SheetHtml(form, info), sheet::SheetTitle(info, form.English()), printer);
        },
        [this](const QString& text) { ShowError(text); });
#else
    (void)form;
    // Builds without printing always return false; the cast only marks form as used.
    return false;
#endif
}

QPushButton* CreateSheetButton(form::TSettingsForm& form, const std::function<TSheetExport&()>& exporter,
                               QWidget* parent) {
    const bool en = form.English();
    auto* button = new QPushButton(kButton.text(en), parent);
    button->setObjectName(QStringLiteral("bPrintSheet"));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("pmPrintSheet"));
    QAction* save = menu->addAction(kExport.text(en));
    save->setObjectName(QStringLiteral("aSheetExport"));
    // form is captured by reference and must outlive the button. exporter is copied and called
    // again at every trigger.
    QObject::connect(save, &QAction::triggered, button, [&form, exporter] { exporter().Export(form); });
    // With printing, the button pops up a menu of both actions. Without it, the menu is never
    // attached, stays owned by the button, and a plain click triggers the export action directly.
    if (TSheetExport::CanPrint()) {
        QAction* print = menu->addAction(kPrint.text(en));
        print->setObjectName(QStringLiteral("aSheetPrint"));
        QObject::connect(print, &QAction::triggered, button, [&form, exporter] { exporter().Print(form); });
        button->setMenu(menu);
    } else {
        QObject::connect(button, &QPushButton::clicked, save, &QAction::trigger);
    }
    return button;
}

} // namespace tc
