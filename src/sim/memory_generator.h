// A device settings memory made up for the emulator: header, blocks, oscilloscope records, demo data.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <cstdint>

namespace tc::sim {

struct TGenerateOptions {
    uint32_t memorySize = 8192;
    uint16_t modelCode = 1;
    uint32_t hardwareVariant = 0;
    uint16_t protocolIndex = 0;
    uint32_t seed = 1;
};

// What each filler works on. `memory` is the whole device memory (memorySize bytes, device address =
// offset); the image the program reads leaves out the first 32-byte page of each half, so the header
// starts at offset 32 and a block's device address is its offset here.
struct TMemoryFill {
    QByteArray& memory;
    const TGenerateOptions& options;
    QRandomGenerator& random; // seeded from options.seed; fillers run in a fixed order, so results repeat
};

// Runs every filler of the table in memory_generator.cpp over an erased (0xFF) memory.
QByteArray GenerateMemory(const TGenerateOptions& options);

} // namespace tc::sim
