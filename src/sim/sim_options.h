// tripconf-sim's command line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "sim/emulated_device.h"
#include "sim/memory_generator.h"

namespace tc::sim {

struct TSimOptions {
    uint8_t address = 0xFC;
    uint16_t modelCode = 1;
    QString memoryFile;        // empty: generate
    TGenerateOptions generate; // memorySize follows the address
    QString linkPath;
    QString dumpFile;
    TFaults faults;
    bool baudPacing = false;
    bool verbose = false;
    bool help = false;
};

extern const char* const Usage;

// Throws tc::Error with the reason for a wrong command line.
TSimOptions ParseOptions(const QStringList& args);

} // namespace tc::sim
