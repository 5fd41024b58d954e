#include "common/win1251.h"

#include <QStringEncoder>
#include <array>

namespace tc {

namespace {

// 0x80..0xBF; from 0xC0 the code page is А..я in order. 0x98 has no letter and stands for itself, as the
// system's converter reads it.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

QByteArray ToDevice1251(const QString& text) {
    QStringEncoder enc("windows-1251");
    return enc.encode(text);
}

// By table: the settings hold hundreds of short texts, and a converter made per text cost more than the
// texts themselves.
QString FromDevice1251(const QByteArray& bytes) {
    qsizetype end = bytes.indexOf('\0');
    if (end < 0) end = bytes.size();
    QString text(end, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < end; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = b < 0x80 ? b : b < 0xC0 ? kHigh[b - 0x80] : char16_t(0x0410 + (b - 0xC0));
    }
    return text;
}

} // namespace tc
