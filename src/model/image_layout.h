// The settings image: its 68-byte header (decoded and encoded), the model block sizes, the oscilloscope
// records' places, and how the image lies in the device memory.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "link/wire_commands.h"

namespace tc {

// The image leaves out the first page of each half of the memory, so image position 0 is device address 32.
constexpr int ImageBaseAddress = PageSize;

struct TBlockDescriptor {
    uint16_t Address = 0; // device address of the first data byte
    uint16_t Length = 0;  // data bytes + 4 bytes that belong to the device

    // Image position of the first data byte; negative for addresses inside the first page.
    qsizetype Position() const { return qsizetype(Address) - ImageBaseAddress; }
    // Data bytes of the device block; 0 when Length is below 4.
    qsizetype DataLength() const { return Length > 4 ? qsizetype(Length) - 4 : 0; }
    // True when the whole data lies inside an image of the given size.
    bool DataInside(qsizetype imageSize) const {
        return Position() >= 0 && Position() + DataLength() <= imageSize;
    }
};

// Image bytes 0..67.
struct TImageHeader {
    static constexpr int Size = 68;
    static constexpr int DescriptorCount = 14;

    uint32_t BlockCount = 0;
    std::array<TBlockDescriptor, DescriptorCount> Blocks{};
    uint32_t HardwareVariant = 0;
    uint32_t Reserved = 0; // bytes 64..67, carried and not interpreted

    // Bytes the image lacks (an image shorter than the header) count as zero.
    static TImageHeader FromImage(const QByteArray& image);
    // The 68 bytes as they lie at the start of the image.
    QByteArray ToBytes() const;
};

// Model block sizes by descriptor index; block 11 has no model block and stays in the image as read.
constexpr std::array<int, TImageHeader::DescriptorCount> ModelBlockSizes = {168, 28, 64,  420, 132, 76,  860,
                                                                            80,  40, 424, 60,  0,   664, 16};

// Oscilloscope records A and B at fixed image positions, outside the block table: an 8-byte header, then
// 512 samples.
constexpr int OscRecordHeaderSize = 8;
constexpr int OscRecordSamples = 512;
constexpr int OscRecordSize = OscRecordHeaderSize + OscRecordSamples;
constexpr std::array<int, 2> OscRecordPositions = {3542, 7606};

// The image of a memory of S bytes: its S - 64 bytes without the first page of either half.
QByteArray ImageFromMemory(const QByteArray& memory);
// The memory of `size` bytes an image came from; the two left-out pages are filled with `fill`.
QByteArray MemoryFromImage(const QByteArray& image, uint32_t size, char fill = char(0xFF));
// Image position p lies at memory offset p + 32 in the first half and p + 64 in the second.
qsizetype MemoryOffsetOfImagePosition(qsizetype position, uint32_t size);

} // namespace tc
