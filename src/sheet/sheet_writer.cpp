/*
 * Turns the sheet's HTML into a file or printed pages. WriteSheet picks the format from the file
 * name and builds the HTML with SheetHtml, then writes it as UTF-8 or renders it to PDF through
 * SheetPdf. SheetPdf hands the layout to PaintSheet, which uses QTextDocument.
 */
#include "sheet/sheet_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

#include "common/errors.h"
#include "common/files.h"
#include "form/settings_form.h"
#include "sheet/settings_sheet.h"

namespace tc::sheet {

std::optional<TSheetFormat> SheetFormatFor(const QString& path) {
    // Only the last suffix counts, in any case: "Sheet.PDF" gives Pdf, while "a.htm.bak" or a name
    // with no suffix gives nothing.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return TSheetFormat::Html;
    if (suffix == QLatin1String("pdf")) return TSheetFormat::Pdf;
    return std::nullopt;
}

QString UnknownSheetFormat(const QString& path) {
    return QStringLiteral("the sheet is written as .html or .pdf, not \"%1\"")
        .arg(QFileInfo(path).fileName());
}

void PaintSheet(const QString& html, const QString& title, QPagedPaintDevice& device) {
    QTextDocument doc;
    doc.setMetaInformation(QTextDocument::DocumentTitle, title);
    doc.setHtml(html);
    // Without a page size of its own the document takes the device's pages, with margins and page numbers.
    doc.print(&device);
}

QByteArray SheetPdf(const QString& html, const QString& title) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("tripconf"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(300);
        PaintSheet(html, title, writer);
    }
    return pdf;
}

void WriteSheet(form::TSettingsForm& form, const TSheetInfo& info, const QString& path) {
    const std::optional<TSheetFormat> format = SheetFormatFor(path);
    // The name is checked before any HTML or pictures are made, so a bad name fails at once.
    if (!format) throw Error(UnknownSheetFormat(path));
    const QString html = SheetHtml(form, info);
    const QByteArray bytes =
        *format == TSheetFormat::Html ? html.toUtf8() : SheetPdf(html, SheetTitle(info, form.English()));
    WriteFileAtomically(path, bytes, QStringLiteral("cannot write %1: %2"));
}

} // namespace tc::sheet
