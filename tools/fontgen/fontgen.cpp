// Generates the device preview's four bitmap fonts as hex data for src/preview/fonts/.
//
// Text fonts come from the Terminus console fonts (8 x 16 and 16 x 32 cells, Cyrillic included);
// the digit fonts are DejaVu Sans Mono Bold outlines stretched into tall cells and thresholded,
// which reads like the device's big numerals. Run it again only to change the look.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <zlib.h>

namespace {

const char* const TerminusSmall = "/usr/share/consolefonts/Uni2-TerminusBold16.psf.gz";
const char* const TerminusLarge = "/usr/share/consolefonts/Uni2-TerminusBold32x16.psf.gz";
const char* const DejaVuMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// Characters of the digit fonts in glyph order; glyph 0 stays blank.
const char DigitOrder[] = " +-.:0123456789TDNPR";

struct Bitmap {
    int w = 0, h = 0;
    std::vector<uint8_t> bytes; // h rows of w/8 bytes, most significant bit leftmost
    bool bit(int x, int y) const { return bytes[size_t(y * (w / 8) + x / 8)] & (0x80 >> (x % 8)); }
    void set(int x, int y) { bytes[size_t(y * (w / 8) + x / 8)] |= uint8_t(0x80 >> (x % 8)); }
};

struct PsfFont {
    int width = 0, height = 0, rowBytes = 0, charSize = 0;
    QByteArray glyphs;
    std::map<char32_t, int> unicode;
};

QByteArray ReadGzip(const char* path) {
    gzFile f = gzopen(path, "rb");
    if (!f) qFatal("cannot open %s", path);
    QByteArray out;
    char buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        out.append(buf, n);
    gzclose(f);
    return out;
}

uint32_t U32(const QByteArray& d, int off) {
    return uint8_t(d[off]) | uint8_t(d[off + 1]) << 8 | uint8_t(d[off + 2]) << 16 |
           uint32_t(uint8_t(d[off + 3])) << 24;
}

PsfFont LoadPsf(const char* path) {
    QByteArray d = ReadGzip(path);
    PsfFont f;
    int count = 0, tableAt = 0;
    bool psf2 = d.startsWith("\x72\xb5\x4a\x86");
    if (psf2) {
        uint32_t headerSize = U32(d, 8), flags = U32(d, 12);
        count = int(U32(d, 16));
        f.charSize = int(U32(d, 20));
        f.height = int(U32(d, 24));
        f.width = int(U32(d, 28));
        f.glyphs = d.mid(headerSize, count * f.charSize);
        tableAt = (flags & 1) ? int(headerSize) + count * f.charSize : -1;
    } else if (d.startsWith("\x36\x04")) {
        int mode = uint8_t(d[2]);
        count = (mode & 1) ? 512 : 256;
        f.charSize = uint8_t(d[3]);
        f.height = f.charSize;
        f.width = 8;
        f.glyphs = d.mid(4, count * f.charSize);
        tableAt = (mode & 6) ? 4 + count * f.charSize : -1;
    } else {
        qFatal("%s is not a PSF font", path);
    }
    f.rowBytes = (f.width + 7) / 8;
    if (tableAt < 0) qFatal("%s has no Unicode table", path);
    // Table: per glyph a list of code points, then sequences after a separator, then a terminator.
    int g = 0, i = tableAt;
    bool inSequence = false;
    while (g < count && i < d.size()) {
        if (psf2) {
            uint8_t b = uint8_t(d[i]);
            if (b == 0xFF) {
                ++g;
                ++i;
                inSequence = false;
                continue;
            }
            if (b == 0xFE) {
                ++i;
                inSequence = true;
                continue;
            }
            int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            QString s = QString::fromUtf8(d.mid(i, len));
            i += len;
            if (!inSequence && !s.isEmpty()) f.unicode.emplace(s.toUcs4().value(0), g);
        } else {
            uint16_t u = uint16_t(uint8_t(d[i]) | uint8_t(d[i + 1]) << 8);
            i += 2;
            if (u == 0xFFFF) {
                ++g;
                inSequence = false;
                continue;
            }
            if (u == 0xFFFE) {
                inSequence = true;
                continue;
            }
            if (!inSequence) f.unicode.emplace(u, g);
        }
    }
    return f;
}

Bitmap PsfGlyph(const PsfFont& f, char32_t u, int w, int h) {
    Bitmap b{w, h, std::vector<uint8_t>(size_t(w / 8 * h), 0)};
    auto it = f.unicode.find(u);
    if (it == f.unicode.end()) return b;
    const char* src = f.glyphs.constData() + it->second * f.charSize;
    for (int y = 0; y < h && y < f.height; ++y)
        for (int x = 0; x < w && x < f.width; ++x)
            if (uint8_t(src[y * f.rowBytes + x / 8]) & (0x80 >> (x % 8))) b.set(x, y);
    return b;
}

// The device's four-value screen writes its unit line 8 rows into the caption line above it, so the
// large font keeps its letters high in the cell: moved up by `raise` rows (less where that would cut
// off an accent). Й has no room left for its breve above the body, so its body loses two top rows.
Bitmap Raised(const Bitmap& b, int raise, bool shortBody) {
    Bitmap out{b.w, b.h, std::vector<uint8_t>(b.bytes.size(), 0)};
    int top = b.h;
    for (int y = 0; y < b.h && top == b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (b.bit(x, y)) top = y;
    auto copyRow = [&](int from, int to) {
        for (int x = 0; x < b.w; ++x)
            if (from < b.h && b.bit(x, from)) out.set(x, to);
    };
    if (shortBody) { // two rows of the breve, a blank row, then the body from its third row down
        copyRow(top + 1, 0);
        copyRow(top + 2, 1);
        for (int y = 3; y < b.h; ++y)
            copyRow(y + raise, y);
        return out;
    }
    const int shift = std::min(raise, top);
    for (int y = shift; y < b.h; ++y)
        copyRow(y, y - shift);
    return out;
}

// The 160 text glyphs: codes 32..127, then the Cyrillic 192..255 of the device's code page.
std::vector<Bitmap> TextGlyphs(const char* psfPath, int w, int h, int raise, QStringList& names) {
    PsfFont f = LoadPsf(psfPath);
    if (f.width != w || f.height != h) qFatal("%s is %dx%d, want %dx%d", psfPath, f.width, f.height, w, h);
    QStringDecoder dec("windows-1251");
    std::vector<Bitmap> out;
    auto add = [&](int code) {
        char32_t u = QString(dec.decode(QByteArray(1, char(code)))).toUcs4().value(0);
        if (code == 127) u = 0x2302; // the house sign DOS fonts show for DEL
        out.push_back(raise ? Raised(PsfGlyph(f, u, w, h), raise, code == 0xC9) : PsfGlyph(f, u, w, h));
        // A backslash would continue the comment line in the generated source.
        QString shown = code == 32    ? QStringLiteral("space")
                        : code == 92  ? QStringLiteral("backslash")
                        : code == 127 ? QStringLiteral("DEL")
                                      : QStringLiteral("'%1'").arg(QString::fromUcs4(&u, 1));
        names << QStringLiteral("%1 %2").arg(code).arg(shown);
    };
    for (int c = 32; c <= 127; ++c)
        add(c);
    for (int c = 192; c <= 255; ++c)
        add(c);
    return out;
}

// Digit glyphs: outlines scaled so that the digits fill the cell with a small margin.
std::vector<Bitmap> DigitGlyphs(int w, int h, QStringList& names) {
    QRawFont font(QString::fromLatin1(DejaVuMonoBold), 200, QFont::PreferNoHinting);
    if (!font.isValid()) qFatal("cannot load %s", DejaVuMonoBold);
    auto path = [&](QChar c) {
        QList<quint32> idx = font.glyphIndexesForString(QString(c));
        return idx.isEmpty() ? QPainterPath() : font.pathForGlyph(idx[0]);
    };
    QRectF digits;
    for (char c = '0'; c <= '9'; ++c)
        digits = digits.united(path(QChar(c)).boundingRect());
    const double marginX = w / 16.0 + 0.5, marginY = h / 10.0;
    const double sx = (w - 2 * marginX) / digits.width(), sy = (h - 2 * marginY) / digits.height();
    QTransform t;
    t.translate(marginX, marginY);
    t.scale(sx, sy);
    t.translate(-digits.left(), -digits.top());

    std::vector<Bitmap> out;
    for (int g = 0; g < int(sizeof DigitOrder) - 1; ++g) {
        Bitmap b{w, h, std::vector<uint8_t>(size_t(w / 8 * h), 0)};
        QChar c = QChar(DigitOrder[g]);
        names << QStringLiteral("%1 '%2'").arg(g).arg(g == 0 ? QStringLiteral("blank") : QString(c));
        if (g != 0) {
            QImage img(w, h, QImage::Format_Grayscale8);
            img.fill(0);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.fillPath(t.map(path(c)), Qt::white);
            p.end();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (qGray(img.pixel(x, y)) >= 128) b.set(x, y);
        }
        out.push_back(std::move(b));
    }
    return out;
}

void WriteFont(const QString& dir, const char* symbol, const char* file, const char* what, const char* source,
               const std::vector<Bitmap>& glyphs, const QStringList& names) {
    QFile f(dir + '/' + QString::fromLatin1(file));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(f.fileName()));
    QTextStream s(&f);
    s << "// " << what << ": glyph data generated by tools/fontgen from " << source << ". Do not edit.\n"
      << "// Licence of the glyph shapes: src/preview/fonts/README.md.\n"
      << "#include \"model/font_bitmaps.h\"\n\n"
      << "namespace tc::fontdata {\n\n"
      << "const char* const " << symbol << " =\n";
    for (size_t g = 0; g < glyphs.size(); ++g) {
        s << "    // " << names[int(g)] << "\n";
        QByteArray hex = QByteArray(reinterpret_cast<const char*>(glyphs[g].bytes.data()),
                                    qsizetype(glyphs[g].bytes.size()))
                             .toHex();
        for (qsizetype i = 0; i < hex.size(); i += 64)
            s << "    \"" << hex.mid(i, 64) << "\"\n";
    }
    s << "    ;\n\n} // namespace tc::fontdata\n";
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: fontgen OUTPUT_DIR\n");
        return 2;
    }
    QString dir = QString::fromLocal8Bit(argv[1]);
    QStringList names;
    WriteFont(dir, "SmallText", "font_small_text.cpp", "Small text font, 8 x 16, 160 glyphs", "Terminus Font",
              TextGlyphs(TerminusSmall, 8, 16, 0, names), names);
    names.clear();
    WriteFont(dir, "LargeText", "font_large_text.cpp", "Large text font, 16 x 32, 160 glyphs",
              "Terminus Font", TextGlyphs(TerminusLarge, 16, 32, 5, names), names);
    names.clear();
    WriteFont(dir, "Digits", "font_digits.cpp", "Digit font, 32 x 64, 20 glyphs", "DejaVu Sans Mono Bold",
              DigitGlyphs(32, 64, names), names);
    names.clear();
    WriteFont(dir, "LargeDigits", "font_large_digits.cpp", "Large digit font, 40 x 80, 20 glyphs",
              "DejaVu Sans Mono Bold", DigitGlyphs(40, 80, names), names);
    return 0;
}
