/*
 * Lays out the test blocks and builds the image over them: a 68-byte header describing each block,
 * then pattern bytes.
 */
#include "support/settings_image.h"

#include "common/bytes.h"

namespace tc::test {

TLayout StandardLayout() {
    constexpr int block11Size = 100;
    TLayout l{};
    int pos = 68;
    for (int k = 0; k < 14; ++k) {
        const int size = k == 11 ? block11Size : ExpectedBlockSizes[k];
        // Address is image position plus 32, and Length includes the 4 device bytes. Block 0 gets
        // address 100 and length 172, so block 1 starts at position 240.
        l[k] = {uint16_t(pos + 32), uint16_t(size + 4)};
        pos += size + 4;
    }
    return l;
}

QByteArray MakeImage(qsizetype size, const TLayout& layout, uint32_t blockCount, uint32_t hardwareVariant,
                     uint8_t seed) {
    QByteArray header(68, '\0');
    le::setU32(header, 0, blockCount);
    for (int k = 0; k < 14; ++k) {
        le::setU16(header, 4 + 4 * k, layout[k].Address);
        le::setU16(header, 6 + 4 * k, layout[k].Length);
    }
    le::setU32(header, 60, hardwareVariant);
    le::setU32(header, 64, 0xA5A5A5A5u);
    QByteArray image(size, '\0');
    for (qsizetype p = 0; p < size; ++p)
        image[p] = char(p < 68 ? header[p] : PatternByte(p, seed));
    // The protocol index sits 4 bytes into block 10's data; it is zeroed only when it falls after
    // the header and inside the image.
    const qsizetype protocolIndex = qsizetype(layout[10].Address) - 32 + 4;
    if (protocolIndex >= 68 && protocolIndex + 2 <= size) le::setU16(image, protocolIndex, 0);
    return image;
}

} // namespace tc::test
