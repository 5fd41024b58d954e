// The settings sheet read back from its markup, for the tests of the sheet and of the editor's export.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tc::test {

// What the sheet shows, read back from its markup.
struct TParsedSheet {
    bool wellFormed = false;
    QString error;
    QStringList pages;                       // texts of the page headings
    QStringList order;                       // data-control names as they come
    QHash<QString, QList<QStringList>> rows; // a control's rows of cells (heading rows left out)
    QList<QImage> images;
    QSet<QString> sources; // distinct pictures
    QString text;          // every text, for searching
};

// Also when the markup is not well-formed: wellFormed and error say so.
TParsedSheet ParseSheet(const QString& html);

} // namespace tc::test
