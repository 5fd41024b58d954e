// A small writer of well-formed XHTML: elements opened and closed in order, texts and attributes escaped.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace tc::sheet {

using TAttributes = std::initializer_list<std::pair<const char*, QString>>;

class TMarkup {
  public:
    // The document's head: language, title and style sheet; the body opens.
    void Begin(const QString& lang, const QString& title, const QString& style);
    void Open(const char* tag, TAttributes attributes = {});
    void Close(const char* tag);
    // <tag>text</tag>
    void Element(const char* tag, const QString& text, TAttributes attributes = {});
    void Text(const QString& text);
    // <tag/>
    void Empty(const char* tag, TAttributes attributes = {});
    // Closes the body and the document.
    QString End();

  private:
    void Tag(const char* tag, TAttributes attributes, bool empty);

    QString m_text;
    QStringList m_open;
};

// Text fit for XML: markup characters escaped, characters XML cannot hold (device bytes below 0x20, lone
// surrogates) dropped.
QString Escaped(const QString& text);

// data:image/png;base64,...
QString PngDataUri(const QImage& image);

} // namespace tc::sheet
