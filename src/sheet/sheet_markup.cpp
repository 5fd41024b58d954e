/*
 * Builds an XHTML document as one string. Begin writes the doctype and head and opens the body;
 * Open, Element, Text and Empty append to it; End closes the body and html and hands the text
 * over. Open pushes each tag name on m_open and Close pops it, so elements close in reverse order
 * and End needs all but body and html already closed. Every text and attribute value passes
 * through Escaped.
 */
#include "sheet/sheet_markup.h"

#include <QBuffer>

#include "common/errors.h"

namespace tc::sheet {

// Keeps a high surrogate only together with the low one after it. Drops lone surrogates, U+FFFE,
// U+FFFF and controls below 0x20 except tab and newline, then escapes markup: "a\x01<b" becomes
// "a&lt;b".
QString Escaped(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += ch;
            clean += text[++i];
            continue;
        }
        if (ch.isSurrogate() || ch == QChar(0xFFFE) || ch == QChar(0xFFFF)) continue;
        if (ch.unicode() < 0x20 && ch != QLatin1Char('\t') && ch != QLatin1Char('\n')) continue;
        clean += ch;
    }
    return clean.toHtmlEscaped();
}

QString PngDataUri(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A picture that cannot be encoded throws Error rather than yielding a URI with no data.
    if (!image.save(&buffer, "PNG")) throw Error(QStringLiteral("cannot encode a picture of the sheet"));
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

void TMarkup::Begin(const QString& lang, const QString& title, const QString& style) {
    m_text = QStringLiteral("<!DOCTYPE html>\n");
    Open("html",
         {{"xmlns", QStringLiteral("http://www.w3.org/1999/xhtml")}, {"lang", lang}, {"xml:lang", lang}});
    Open("head");
    Empty("meta", {{"charset", QStringLiteral("utf-8")}});
    Element("title", title);
    Element("style", style);
    Close("head");
    Open("body");
}

void TMarkup::Tag(const char* tag, TAttributes attributes, bool empty) {
    m_text += QLatin1Char('<') + QLatin1String(tag);
    // An attribute with an empty value is left out altogether, so {"lang", ""} writes no lang
    // attribute.
    for (const auto& [name, value] : attributes)
        if (!value.isEmpty()) m_text += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), Escaped(value));
    m_text += empty ? QStringLiteral("/>") : QStringLiteral(">");
}

void TMarkup::Open(const char* tag, TAttributes attributes) {
    Tag(tag, attributes, false);
    m_open << QLatin1String(tag);
    m_text += QLatin1Char('\n');
}

void TMarkup::Close(const char* tag) {
    // Elements close in the order they opened; anything else is a fault of the sheet's code.
    Q_ASSERT(!m_open.isEmpty() && m_open.last() == QLatin1String(tag));
    m_open.removeLast();
    m_text += QStringLiteral("</%1>\n").arg(QLatin1String(tag));
}

void TMarkup::Element(const char* tag, const QString& text, TAttributes attributes) {
    // Element opens and closes in one call and leaves m_open untouched.
    Tag(tag, attributes, false);
    m_text += Escaped(text) + QStringLiteral("</%1>\n").arg(QLatin1String(tag));
}

void TMarkup::Text(const QString& text) {
    m_text += Escaped(text);
}

void TMarkup::Empty(const char* tag, TAttributes attributes) {
    Tag(tag, attributes, true);
    m_text += QLatin1Char('\n');
}

QString TMarkup::End() {
    Close("body");
    Close("html");
    return std::exchange(m_text, {});
}

} // namespace tc::sheet
