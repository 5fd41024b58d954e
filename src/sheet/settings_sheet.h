// The printable settings sheet: every visible page of the settings form with its controls' captions and
// values as the editor shows them, and the screen layouts as pictures, in one well-formed XHTML document.
#pragma once

#include <QDateTime>
#include <QString>

namespace tc::form {
class TSettingsForm;
}

namespace tc::sheet {

// What the sheet's heading names.
struct TSheetInfo {
    QString model;  // the device model as the catalogue names it
    QString file;   // the settings file, empty when the settings are in no file
    QDateTime made; // when the sheet was made
};

// The model and file of the form's settings, made now unless told otherwise.
TSheetInfo SheetInfoFor(form::TSettingsForm& form, const QDateTime& made = QDateTime::currentDateTime());

// "Device settings sheet — MODEL"
QString SheetTitle(const TSheetInfo& info, bool english);

// The sheet in the form's language. Drawing the pictures uses the model's preview canvas; the form and
// its settings are left as they are. Each control row and grid carries data-control="NAME".
QString SheetHtml(form::TSettingsForm& form, const TSheetInfo& info);

} // namespace tc::sheet
