// Settings images with chosen headers, for tests of the model, the file and the command line.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

namespace tc::test {

struct TTestDescriptor {
    uint16_t Address = 0;
    uint16_t Length = 0;
};

using TLayout = std::array<TTestDescriptor, 14>;

// The tests' own copy of the model block sizes (block 11 has no model block), so that no test takes them
// from the code it checks.
inline constexpr std::array<int, 14> ExpectedBlockSizes = {168, 28, 64,  420, 132, 76,  860,
                                                           80,  40, 424, 60,  0,   664, 16};

// Blocks one after another from image position 68 at their model sizes (block 11: 100 bytes), each with
// the 4 device bytes after its data; ends well before the oscilloscope records.
TLayout StandardLayout();

// An image of the given size filled with a position-dependent pattern (seed varies it), with the header
// written over its first 68 bytes as far as they exist, and protocol index 0 in block 10.
QByteArray MakeImage(qsizetype size, const TLayout& layout, uint32_t blockCount = 14,
                     uint32_t hardwareVariant = 0, uint8_t seed = 0);

// Pattern byte for image position p.
inline uint8_t PatternByte(qsizetype p, uint8_t seed) {
    return uint8_t(p * 7 + p / 251 + 3 + seed * 13);
}

} // namespace tc::test
