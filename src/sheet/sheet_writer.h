// The settings sheet as a file: XHTML or PDF by the file's extension, and on any paged device (a printer).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QPagedPaintDevice;

namespace tc::form {
class TSettingsForm;
}

namespace tc::sheet {

struct TSheetInfo;

enum class TSheetFormat { Html, Pdf };

// .html, .htm or .pdf, in any case; nothing for another name.
std::optional<TSheetFormat> SheetFormatFor(const QString& path);
// The message for a name SheetFormatFor does not take.
QString UnknownSheetFormat(const QString& path);

// Lays the sheet out on the device's pages, numbered, and paints them.
void PaintSheet(const QString& html, const QString& title, QPagedPaintDevice& device);

// The sheet on A4 pages.
QByteArray SheetPdf(const QString& html, const QString& title);

// The form's sheet written atomically in the format the name asks for; Error for another name or a failed
// write, and nothing is written then.
void WriteSheet(form::TSettingsForm& form, const TSheetInfo& info, const QString& path);

} // namespace tc::sheet
