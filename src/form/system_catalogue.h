// The additional vehicle systems the editor offers, and where their selection bits live.
#pragma once

#include <QString>
#include <vector>

namespace tc {
struct TDeviceCaps;
class TProtBase;
} // namespace tc

namespace tc::form {

struct TSystemRow {
    int id;
    QString name;
};

// The rows for this device and protocol entry (nullptr: none chosen), in list order, duplicates kept.
std::vector<TSystemRow> SystemCatalogue(const TDeviceCaps& caps, const TProtBase* prot);

// Byte of block 4 and bit mask that hold the selection of system `id` (8 to 255).
struct TSelectionBit {
    int byte;
    int mask;
};
TSelectionBit SelectionBit(int id);

// Byte 20 of block 4: the page's show mode (bits 0-1) and list mode (bit 7).
constexpr int kBlocksModeByte = 20;

} // namespace tc::form
