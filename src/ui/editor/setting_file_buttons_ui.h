// The tank and maintenance pages' buttons: save the page's settings file, load one into the open editor.
#pragma once

#include <QString>

#include "ui/editor/edit_runner_ui.h"

class QWidget;

namespace tc::form {
class TSettingsForm;
struct TSettingFile;
} // namespace tc::form

namespace tc {

// The save and load buttons of `page` in a row; nullptr for a page without a settings file. Saving writes
// what the form holds; loading goes through `runner`, so the page shows what the file brought.
QWidget* CreateSettingFileButtons(const char* page, form::TSettingsForm& form, const TEditRunner& runner);

// The file dialog the buttons open, named "SettingFileDialog"; `folder` is where it starts. Empty when
// cancelled.
QString ChooseSettingFile(QWidget* parent, const form::TSettingFile& file, bool save, const QString& title,
                          const QString& folder);

} // namespace tc
