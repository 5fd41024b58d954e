// The device's wire commands, frame addresses and memory pages: plain constants, no I/O, for the link and
// the emulator alike.
#pragma once

#include <cstdint>

namespace tc {

// Request commands; a busy device answers any of them with frame::BusyCommand.
enum : uint8_t {
    CmdIdentify = 1,
    CmdWriteChunk = 4,
    CmdReadPage = 5,
    CmdFinishBlockWrite = 7,
    CmdBeginBlockWrite = 12,
};

// Frame addresses and the settings memory behind each.
constexpr uint8_t DeviceAddresses[] = {0xFC, 0xFD, 0xFE};
constexpr uint32_t MemorySizeAt(uint8_t address) {
    return address == 0xFE ? 32768 : 8192;
}

// Command 5 reads one page of the memory; command 4 writes chunk k of a block at page offset k, at most one
// page of bytes.
constexpr int PageSize = 32;

} // namespace tc
