/*
 * Checks how TImageHeader maps to bytes and how an image relates to the device memory it comes
 * from. The header is 68 bytes: a 32-bit block count, then fourteen 16-bit address and length
 * pairs from offset 4, then the 32-bit hardware variant at 60 and the reserved field at 64.
 * FromImage reads zero wherever its input ends. ImageFromMemory and MemoryFromImage convert
 * between an 8192-byte memory and an image 64 bytes shorter.
 */
#include <QTest>

#include "common/bytes.h"
#include "model/image_layout.h"

using namespace tc;

namespace {

// A header whose every field holds a different value, so a field read or written at a wrong place shows.
TImageHeader DistinctHeader() {
    TImageHeader h;
    h.BlockCount = 0x0A0B0C0D;
    for (int k = 0; k < TImageHeader::DescriptorCount; ++k)
        h.Blocks[k] = {uint16_t(0x1000 + 0x11 * k), uint16_t(0x2000 + 0x13 * k)};
    h.HardwareVariant = 0x31323334;
    h.Reserved = 0x41424344;
    return h;
}

} // namespace

class TestImageLayout : public QObject {
    Q_OBJECT
  private slots:
    void headerBytesLieWhereTheLayoutSays() {
        const QByteArray bytes = DistinctHeader().ToBytes();
        QCOMPARE(bytes.size(), 68);
        QCOMPARE(le::u32(bytes, 0), 0x0A0B0C0Du);
        QCOMPARE(le::u16(bytes, 4), uint16_t(0x1000));
        QCOMPARE(le::u16(bytes, 6), uint16_t(0x2000));
        // 4 + 4 × 13 = 56 is the last descriptor's address, so its length at 58 ends exactly where
        // the hardware variant begins at 60.
        QCOMPARE(le::u16(bytes, 4 + 4 * 13), uint16_t(0x1000 + 0x11 * 13));
        QCOMPARE(le::u16(bytes, 6 + 4 * 13), uint16_t(0x2000 + 0x13 * 13));
        QCOMPARE(le::u32(bytes, 60), 0x31323334u);
        QCOMPARE(le::u32(bytes, 64), 0x41424344u);
    }
    void decodingGivesBackWhatEncodingWrote() {
        const TImageHeader h = DistinctHeader();
        QByteArray image = h.ToBytes() + QByteArray(100, char(0x77));
        const TImageHeader back = TImageHeader::FromImage(image);
        QCOMPARE(back.BlockCount, h.BlockCount);
        for (int k = 0; k < TImageHeader::DescriptorCount; ++k) {
            QCOMPARE(back.Blocks[k].Address, h.Blocks[k].Address);
            QCOMPARE(back.Blocks[k].Length, h.Blocks[k].Length);
        }
        QCOMPARE(back.HardwareVariant, h.HardwareVariant);
        QCOMPARE(back.Reserved, h.Reserved);
        // Re-encoding the decoded header must give back the first 68 bytes exactly.
        QCOMPARE(back.ToBytes(), image.left(68));
    }
    void aShortImageReadsAsZeroPastItsEnd() {
        const QByteArray image = DistinctHeader().ToBytes().left(6); // block count and block 0's address
        const TImageHeader h = TImageHeader::FromImage(image);
        QCOMPARE(h.BlockCount, 0x0A0B0C0Du);
        QCOMPARE(h.Blocks[0].Address, uint16_t(0x1000));
        // Block 0's length at offset 6 lies past the six bytes given, so it reads as 0.
        QCOMPARE(h.Blocks[0].Length, uint16_t(0));
        QCOMPARE(h.HardwareVariant, 0u);
    }
    void imagePositionsMapOntoTheMemory() {
        QByteArray memory(8192, 0);
        // Adding i / 256 shifts the pattern every 256 bytes, so the same position in the two
        // 4096-byte halves holds different bytes and any mix-up shows.
        for (int i = 0; i < memory.size(); ++i)
            memory[i] = char(i * 7 + i / 256);
        const QByteArray image = ImageFromMemory(memory);
        QCOMPARE(image.size(), 8192 - 64);
        // Positions 4063 and 4064 are the last of the first 4064 and the first of the next, where
        // a mapping error between halves would appear.
        for (qsizetype p : {qsizetype(0), qsizetype(4063), qsizetype(4064), qsizetype(8127)})
            QCOMPARE(image[p], memory[MemoryOffsetOfImagePosition(p, 8192)]);
        QCOMPARE(MemoryOffsetOfImagePosition(0, 8192), qsizetype(ImageBaseAddress));
        const QByteArray back = MemoryFromImage(image, 8192, 0);
        // The round trip is checked on memory 32 to 4095 and from 4128 to the end, the two
        // 4064-byte ranges the image covers. The other 64 bytes are not compared.
        QCOMPARE(back.mid(32, 4064), memory.mid(32, 4064));
        QCOMPARE(back.mid(4096 + 32), memory.mid(4096 + 32));
    }
};

QTEST_APPLESS_MAIN(TestImageLayout)
#include "test_image_layout.moc"
