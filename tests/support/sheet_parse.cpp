/*
 * Reads the sheet's markup as XML in one stream pass, tracking element depth so that content under
 * an element with data-control is filed under that name. Table body rows become lists of cell
 * texts, and elements of class page give the page headings. Every img is decoded from its base64
 * PNG data URI. Reading stops at the first XML error, and what was read until then is returned.
 */
#include "support/sheet_parse.h"

#include <QXmlStreamReader>

namespace tc::test {

namespace {

QImage DataUriImage(const QString& src) {
    const QString head = QStringLiteral("data:image/png;base64,");
    // Any other source gives a null image, which is still appended so that images stay in step
    // with the img elements.
    if (!src.startsWith(head)) return {};
    return QImage::fromData(QByteArray::fromBase64(src.mid(head.size()).toLatin1()), "PNG");
}

} // namespace

TParsedSheet ParseSheet(const QString& html) {
    TParsedSheet s;
    QXmlStreamReader xml(html);
    QString control, cell;
    int depth = 0, controlDepth = -1;
    bool inCell = false, inHead = false, inHeading = false;
    QString heading;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView tag = xml.name();
            const QString name = xml.attributes().value(QLatin1String("data-control")).toString();
            if (!name.isEmpty()) {
                control = name;
                controlDepth = depth;
                s.order << name;
                // Creates the entry, so a control without rows still appears in rows.
                s.rows[name];
            }
            if (tag == QLatin1String("thead")) inHead = true;
            if (tag == QLatin1String("tr") && !control.isEmpty() && !inHead)
                s.rows[control].append(QStringList());
            if ((tag == QLatin1String("td") || tag == QLatin1String("th")) && !control.isEmpty() && !inHead) {
                inCell = true;
                cell.clear();
            }
            // The heading collects text from descendants until a th or h2 end tag.
            if (xml.attributes().value(QLatin1String("class")) == QLatin1String("page")) {
                inHeading = true;
                heading.clear();
            }
            if (tag == QLatin1String("img")) {
                const QString src = xml.attributes().value(QLatin1String("src")).toString();
                s.images << DataUriImage(src);
                s.sources << src;
            }
        } else if (xml.isEndElement()) {
            const QStringView tag = xml.name();
            if (inCell && (tag == QLatin1String("td") || tag == QLatin1String("th"))) {
                s.rows[control].last() << cell;
                inCell = false;
            }
            if (tag == QLatin1String("thead")) inHead = false;
            if (inHeading && (tag == QLatin1String("th") || tag == QLatin1String("h2"))) {
                s.pages << heading;
                inHeading = false;
            }
            // Only the latest named control is tracked; when it closes, later content belongs to
            // no control, even inside an outer one.
            if (depth == controlDepth) {
                control.clear();
                controlDepth = -1;
            }
            --depth;
        } else if (xml.isCharacters()) {
            if (inCell) cell += xml.text();
            if (inHeading) heading += xml.text();
            // Cell and heading text is included here as well.
            s.text += xml.text();
        }
    }
    s.wellFormed = !xml.hasError();
    s.error = xml.errorString();
    return s;
}

} // namespace tc::test
