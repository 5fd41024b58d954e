/*
 * Builds the save and load button rows for the pages listed in kButtons, and the file dialog those
 * buttons share. CreateSettingFileButtons matches the page name against the table and makes a
 * TFileButtonRow. Each button passes its own caption as the dialog title. Choose asks for a path
 * through ChooseSettingFile and remembers that path's folder. Save then writes the form's blocks
 * under RunShowingErrors, while Load goes through RunEdit with the row's runner, so a load becomes
 * one named edit step.
 */
#include "ui/editor/setting_file_buttons_ui.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

#include "appconfig/app_settings.h"
#include "common/language.h"
#include "form/setting_files.h"
#include "form/settings_form.h"
#include "form/step_names.h"
#include "ui/common/message_boxes_ui.h"

namespace tc {

using namespace tc::form;

namespace {

// One table entry holds the page's object name, a function returning the page's setting file, and
// each button's object name with its caption in both languages.
struct TFileButtons {
    const char* page;
    const TSettingFile& (*file)();
    const char* save;
    BiText saveCaption;
    const char* load;
    BiText loadCaption;
};

// clang-format off
const TFileButtons kButtons[] = {
    {"tsOil", TankFile,
     "bOilSave", {"Сохранить настройки бака в файл", "Save tank settings to a file"},
     "bOilLoad", {"Считать настройки бака из файла", "Load tank settings from a file"}},
    {"tsTO", MaintenanceFile,
     "bTOSave", {"Сохранить настройки ТО в файл", "Save maintenance settings to a file"},
     "bTOLoad", {"Считать настройки ТО из файла", "Load maintenance settings from a file"}},
};
// clang-format on

// The row of two buttons; it remembers the folder of the last file chosen while the editor is open.
class TFileButtonRow : public QWidget {
  public:
    // m_buttons is kept by reference. This is sound here because rows are only built from entries
    // of the static kButtons table.
    TFileButtonRow(const TFileButtons& b, TSettingsForm& form, TEditRunner runner)
        : m_buttons(b), m_form(form), m_runner(std::move(runner)), m_folder(DefaultFilesFolder()) {
        // The row's object name is the page name plus "Files", so "tsOil" gives "tsOilFiles".
        setObjectName(QLatin1String(b.page) + QLatin1String("Files"));
        // Captions are picked once, in the form's language at construction; they do not follow a
        // later language change.
        const bool en = form.English();
        auto* save = new QPushButton(b.saveCaption.text(en), this);
        save->setObjectName(QLatin1String(b.save));
        auto* load = new QPushButton(b.loadCaption.text(en), this);
        load->setObjectName(QLatin1String(b.load));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(0, 8, 0, 0);
        h->addWidget(save);
        h->addWidget(load);
        h->addStretch();
        // The clicked button's caption serves as the dialog title, and on load also as the first
        // part of the undo step's name.
        connect(save, &QPushButton::clicked, this, [this, save] { Save(save->text()); });
        connect(load, &QPushButton::clicked, this, [this, load] { Load(load->text()); });
    }

  private:
    // The folder changes only when a path was chosen, so a cancel keeps the last one. It starts at
    // DefaultFilesFolder and lives as long as the row.
    QString Choose(bool saving, const QString& title) {
        const QString path = ChooseSettingFile(window(), m_buttons.file(), saving, title, m_folder);
        if (!path.isEmpty()) m_folder = QFileInfo(path).absolutePath();
        return path;
    }

    void Save(const QString& title) {
        const QString path = Choose(true, title);
        if (path.isEmpty()) return;
        // Saving only reads the context's blocks. It goes through RunShowingErrors rather than the
        // runner, so it adds no undo step and redraws nothing.
        RunShowingErrors([&] { SaveSettingFile(m_buttons.file(), *m_form.Context().blocks, path); });
    }

    void Load(const QString& title) {
        const QString path = Choose(false, title);
        if (path.isEmpty()) return;
        // The step name joins the caption with the file's name without its folder. The edit runs
        // only inside RunEdit, so the lambda's reference captures are still alive when it runs.
        RunEdit(m_runner, StepName(title, QFileInfo(path).fileName()),
                [&] { LoadSettingFile(m_buttons.file(), m_form, path); });
    }

    const TFileButtons& m_buttons;
    TSettingsForm& m_form;
    TEditRunner m_runner;
    QString m_folder;
};

} // namespace

// qstrcmp compares the C strings by content. A page not found in kButtons gets nullptr, and the
// caller shows no row.
QWidget* CreateSettingFileButtons(const char* page, TSettingsForm& form, const TEditRunner& runner) {
    for (const TFileButtons& b : kButtons)
        if (qstrcmp(page, b.page) == 0) return new TFileButtonRow(b, form, runner);
    return nullptr;
}

QString ChooseSettingFile(QWidget* parent, const TSettingFile& file, bool save, const QString& title,
                          const QString& folder) {
    QFileDialog dlg(parent, title, folder, file.filter.text());
    dlg.setObjectName(QStringLiteral("SettingFileDialog"));
    // The toolkit's own dialog: the same in every desktop, and in the program's language for its filter.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new name; opening demands an existing file.
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets the setting file's extension.
    dlg.setDefaultSuffix(QLatin1String(file.extension));
    // A cancel, or an accept with nothing selected, returns an empty string; every caller here
    // treats that as "do nothing".
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

} // namespace tc
