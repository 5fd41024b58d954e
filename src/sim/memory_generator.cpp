#include "sim/memory_generator.h"

#include <cmath>
#include <functional>

#include "common/bytes.h"
#include "journals/demo_journals.h"
#include "model/block_map.h"
#include "model/image_layout.h"

namespace tc::sim {

namespace {

constexpr int DeviceBytes = 4;          // counted by a descriptor's Length after the data
constexpr int UnmodelledBlockSize = 96; // block 11 has no model block and so no fixed size

// Header with 14 descriptors; blocks follow it in order with small seeded gaps, all in the first half
// of the memory ahead of the first oscilloscope record (where device address = image position + 32),
// their bytes seeded.
void FillHeaderAndBlocks(TMemoryFill& f) {
    QByteArray& m = f.memory;
    TImageHeader header;
    header.BlockCount = TImageHeader::DescriptorCount;
    int pos = TImageHeader::Size; // image position
    for (int k = 0; k < TImageHeader::DescriptorCount; ++k) {
        pos += int(f.random.bounded(16));
        const int len = (ModelBlockSizes[k] > 0 ? ModelBlockSizes[k] : UnmodelledBlockSize) + DeviceBytes;
        Q_ASSERT(pos + len <= OscRecordPositions[0]);
        const int address = pos + ImageBaseAddress;
        header.Blocks[k] = {uint16_t(address), uint16_t(len)};
        for (int i = 0; i < len; ++i)
            m[address + i] = char(f.random.bounded(256));
        if (k == block_map::ProtocolIndex.Block)
            le::setU16(m, address + block_map::ProtocolIndex.Offset, f.options.protocolIndex);
        pos += len;
    }
    header.HardwareVariant = f.options.hardwareVariant;
    m.replace(MemoryOffsetOfImagePosition(0, f.options.memorySize), TImageHeader::Size, header.ToBytes());
}

// Two records of an 8-byte header and 512 samples: a seeded sine with a little noise.
void FillOscilloscopeRecords(TMemoryFill& f) {
    const double phase = f.random.generateDouble() * 2 * M_PI;
    const double amplitude = 40 + f.random.bounded(60);
    for (int r = 0; r < 2; ++r) {
        const qsizetype at = MemoryOffsetOfImagePosition(OscRecordPositions[r], f.options.memorySize);
        QByteArray header(OscRecordHeaderSize, 0);
        if (r == 0) {
            header[0] = 4;              // 10 ms per division
            le::setU16(header, 4, 128); // trigger level
            header[6] = 1;              // voltage scale
        } else {
            le::setU16(header, 4, 125); // level shown as text, tenths
            header[7] = 1;              // range
        }
        f.memory.replace(at, OscRecordHeaderSize, header);
        for (int i = 0; i < OscRecordSamples; ++i) {
            const int n = r * OscRecordSamples + i;
            const double v =
                128 + amplitude * std::sin(phase + 2 * M_PI * n / 128.0) + f.random.bounded(13) - 6;
            f.memory[at + OscRecordHeaderSize + i] = char(qBound(0, int(std::lround(v)), 255));
        }
    }
}

// Every generated memory passes through these, in this order. To add demo contents (journals,
// statistics), write a function over the plain memory in its own subsystem and add one line here,
// e.g. [](TMemoryFill& f) { FillDemoJournals(f.memory, f.options.seed); }.
const std::function<void(TMemoryFill&)> Fillers[] = {
    FillHeaderAndBlocks,
    FillOscilloscopeRecords,
    [](TMemoryFill& f) { FillDemoJournalsInMemory(f.memory); },
};

} // namespace

QByteArray GenerateMemory(const TGenerateOptions& options) {
    QByteArray memory(options.memorySize, char(0xFF));
    QRandomGenerator random(options.seed);
    TMemoryFill fill{memory, options, random};
    for (const auto& filler : Fillers)
        filler(fill);
    return memory;
}

} // namespace tc::sim
