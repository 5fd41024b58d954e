#include "sim/memory_generator.h"

#include <cmath>
#include <functional>

#include "common/bytes.h"
#include "journals/demo_journals.h"
#include "link/memory_layout.h"

namespace tc::sim {

const int GeneratedBlockSizes[14] = {168, 28, 64, 420, 132, 76, 860, 80, 40, 424, 60, 96, 664, 16};

namespace {

constexpr int HeaderSize = 68;
constexpr int DeviceBytes = 4; // counted by a descriptor's Length after the data
constexpr int OscRecordPositions[2] = {3542, 7606};
constexpr int OscSamples = 512;

// Header with 14 descriptors; blocks follow it in order with small seeded gaps, all in the first half
// of the memory ahead of the first oscilloscope record (where device address = image position + 32),
// their bytes seeded.
void FillHeaderAndBlocks(TMemoryFill& f) {
    QByteArray& m = f.memory;
    le::setU32(m, PageSize + 0, 14);
    int pos = HeaderSize; // image position
    for (int k = 0; k < 14; ++k) {
        pos += int(f.random.bounded(16));
        const int len = GeneratedBlockSizes[k] + DeviceBytes;
        Q_ASSERT(pos + len <= OscRecordPositions[0]);
        const int address = pos + PageSize;
        le::setU16(m, PageSize + 4 + 4 * k, uint16_t(address));
        le::setU16(m, PageSize + 6 + 4 * k, uint16_t(len));
        for (int i = 0; i < len; ++i)
            m[address + i] = char(f.random.bounded(256));
        if (k == 10) le::setU16(m, address + 4, f.options.protocolIndex);
        pos += len;
    }
    le::setU32(m, PageSize + 60, f.options.hardwareVariant);
    le::setU32(m, PageSize + 64, 0);
}

// Two records of an 8-byte header and 512 samples: a seeded sine with a little noise.
void FillOscilloscopeRecords(TMemoryFill& f) {
    const double phase = f.random.generateDouble() * 2 * M_PI;
    const double amplitude = 40 + f.random.bounded(60);
    for (int r = 0; r < 2; ++r) {
        const qsizetype at = MemoryOffsetOfImagePosition(OscRecordPositions[r], f.options.memorySize);
        QByteArray header(8, 0);
        if (r == 0) {
            header[0] = 4;              // 10 ms per division
            le::setU16(header, 4, 128); // trigger level
            header[6] = 1;              // voltage scale
        } else {
            le::setU16(header, 4, 125); // level shown as text, tenths
            header[7] = 1;              // range
        }
        f.memory.replace(at, 8, header);
        for (int i = 0; i < OscSamples; ++i) {
            const int n = r * OscSamples + i;
            const double v =
                128 + amplitude * std::sin(phase + 2 * M_PI * n / 128.0) + f.random.bounded(13) - 6;
            f.memory[at + 8 + i] = char(qBound(0, int(std::lround(v)), 255));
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
