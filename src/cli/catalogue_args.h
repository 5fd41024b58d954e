// The device a catalogue command prints for: --model CODE --variant V [--lang en|ru].
#pragma once

#include <cstdint>

#include "cli/cli_command.h"

namespace tc::cli {

struct CatalogueArgs {
    uint16_t modelCode = 0;
    uint8_t variant = 0;
    bool english = false;
};

// Reads and range-checks the options (usage error otherwise) and sets the program's language,
// since catalogue texts are chosen when the catalogue is built.
CatalogueArgs ReadCatalogueArgs(const Args& args);

} // namespace tc::cli
