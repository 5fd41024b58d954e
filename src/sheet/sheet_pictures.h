// The pictures a page of the settings sheet shows: the previews of a layout page's screens.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace tc::form {
class TSettingsForm;
struct TPageRow;
} // namespace tc::form

namespace tc::sheet {

struct TSheetPicture {
    QString caption; // "#2", or empty for a page of one screen
    QImage image;
    int width; // on the sheet, in CSS pixels
};

// Every screen of the page's layout as the editor draws it; none for a page without one.
QList<TSheetPicture> PagePictures(form::TSettingsForm& form, const form::TPageRow& page);

} // namespace tc::sheet
