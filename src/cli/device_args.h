// The "--model CODE --variant V [--lang en|ru]" options shared by the catalogue commands.
#pragma once

#include <cstdint>

namespace tc::cli {

class Args;

struct DeviceArgs {
    uint16_t modelCode = 0;
    uint8_t variant = 0;
    bool english = false;
};

// Parses and range-checks the options (usage error when wrong), sets the language flag and
// fills DeviceCaps for the model and variant.
DeviceArgs SelectDevice(const Args& args);

} // namespace tc::cli
