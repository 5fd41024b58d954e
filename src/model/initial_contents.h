// The values a new settings model starts with, kept as tables in initial_contents.cpp.
#pragma once

#include <QByteArray>
#include <array>

namespace tc {
class TCatalogueContext;
}

namespace tc::initial {

enum class TPart {
    Block9, // written before the catalogues are built
    Rest    // blocks 0, 2 ... 6, 13 and the oscilloscope record headers, written last
};

// Writes the listed values over zero-filled blocks; the block 4 texts follow the current language.
void WriteValues(std::array<QByteArray, 14>& blocks, std::array<QByteArray, 2>& oscRecords, TPart part);

// The default quick-menu codes in block 9 (four groups of ten 16-bit slots from byte 124), looked up in the
// device's menu items; the taximeter and parking groups only for devices that have them.
void WriteQuickMenus(QByteArray& block9, const TCatalogueContext& catalogues);

} // namespace tc::initial
