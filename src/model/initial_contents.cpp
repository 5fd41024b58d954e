/*
 * Holds the default contents of a new settings model as tables and writes them into zero-filled
 * model blocks. Value rows write one number or an arithmetic series in little-endian widths, Bytes
 * rows write raw bytes, and Text rows write a fixed-size label. WriteValues runs twice: its Block9
 * part before the catalogues exist, and its Rest part afterwards, together with the oscilloscope
 * headers. WriteQuickMenus fills the hot menus with menu-item codes found by key in the catalogue
 * context, and leaves out the groups the device lacks.
 */
#include "model/initial_contents.h"

#include <vector>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/language.h"
#include "common/win1251.h"
#include "model/block_map.h"

namespace tc::initial {

namespace {

enum class Kind { U8, U16, U32, F32 };

// value + i . step at offset + i . (width) for i = 0 .. count - 1
struct Value {
    int block;
    int offset;
    Kind kind;
    double value;
    int count = 1;
    double step = 0;
};

struct Bytes {
    int block;
    int offset;
    std::vector<uint8_t> bytes;
};

struct Text {
    int block;
    int offset;
    int size;
    BiText text;
};

// These offsets are those of block_map's ActiveColourScheme (1, the night scheme) and of the
// screen masks; 63 at 380 sets bits 0 ... 5, and 392 is written as 32 bits with every bit set.
const Value kBlock9Values[] = {
    {9, 360, Kind::U8, 1},    {9, 380, Kind::U16, 63},           {9, 382, Kind::U16, 7},
    {9, 384, Kind::U16, 15},  {9, 386, Kind::U16, 255},          {9, 388, Kind::U16, 255},
    {9, 390, Kind::U16, 511}, {9, 392, Kind::U32, 4294967295.0}, {9, 412, Kind::U16, 1},
};

// These rows lie end to end from byte 12 to 122 (24, 28, 16, 16 and 27 bytes), just below the hot
// menus at 124; the row at 400 fills 400 ... 411, up to the mask at 412.
const Bytes kBlock9Bytes[] = {
    {9, 12, {4, 14, 8, 9, 13, 10, 11, 4, 1, 2, 5, 9, 7, 12, 3, 6, 7, 10, 8, 12, 18, 25, 27, 21}},
    {9, 36, {1,  2, 8, 9,  14, 5, 12, 13, 10, 11, 6, 15, 5, 12,
             16, 8, 9, 10, 14, 5, 12, 7,  3,  13, 2, 14, 5, 9}},
    {9, 64, {13, 10, 12, 14, 24, 17, 20, 18, 20, 22, 13, 16, 13, 0, 20, 21}},
    {9, 80, {13, 10, 14, 12, 11, 17, 20, 25, 20, 16, 13, 16, 13, 12, 20, 21}},
    {9, 96, {14, 5, 12, 1, 2, 6, 10, 8, 9, 11, 24, 13, 23, 18, 17, 7, 19, 22, 1, 2, 3, 5, 14, 6, 20, 24, 25}},
    {9, 400, {12, 17, 13, 10, 8, 9, 13, 17, 12, 10, 8, 9}},
};

// The series rows work as follows: {3, 8, U8, 16, 15, 3} writes 16, 19 ... 58 to bytes 8 ... 22.
// The two block 6 sample records start at 36 and 436 with the same field layout.
const Value kValues[] = {
    {0, 105, Kind::U8, 255},
    {0, 134, Kind::U8, 255},

    {2, 0, Kind::U16, 1000},
    {2, 2, Kind::U16, 6},
    {2, 4, Kind::U16, 10},
    {2, 6, Kind::U16, 43},
    {2, 8, Kind::U16, 0, 7, 100},
    {2, 22, Kind::U16, 0, 7, 6},
    {2, 36, Kind::U8, 7},
    {2, 44, Kind::U16, 50},
    {2, 56, Kind::U16, 50},

    {3, 1, Kind::U8, 1},
    {3, 2, Kind::U8, 15},
    {3, 8, Kind::U8, 16, 15, 3},
    {3, 144, Kind::U16, 0, 15, 50},

    {4, 8, Kind::U32, 4392},
    {4, 12, Kind::U32, 4392},
    {4, 54, Kind::U16, 1023},
    {4, 58, Kind::U16, 90},
    {4, 116, Kind::U16, 511},

    {5, 4, Kind::U16, 115},
    {5, 6, Kind::U16, 115},
    {5, 8, Kind::U16, 20},
    {5, 10, Kind::U16, 155},
    {5, 12, Kind::U16, 115},
    {5, 28, Kind::U16, 100},
    {5, 30, Kind::U16, 100},
    {5, 32, Kind::F32, 1.0},
    {5, 36, Kind::F32, 1.0},
    {5, 41, Kind::U8, 70},
    {5, 47, Kind::U8, 25},
    {5, 48, Kind::F32, 1.0},
    {5, 52, Kind::U16, 110},
    {5, 54, Kind::U16, 110},
    {5, 56, Kind::U16, 30},
    {5, 59, Kind::U8, 120},
    {5, 60, Kind::U16, 165},
    {5, 62, Kind::U8, 120},

    {6, 0, Kind::U16, 250},
    {6, 4, Kind::U16, 30},
    // two sample journal records
    {6, 36, Kind::U16, 497},
    {6, 38, Kind::U8, 15},
    {6, 39, Kind::U8, 11},
    {6, 40, Kind::U32, 123456},
    {6, 44, Kind::U32, 10123},
    {6, 48, Kind::U32, 1234},
    {6, 52, Kind::U32, 12},
    {6, 436, Kind::U16, 622},
    {6, 438, Kind::U8, 5},
    {6, 439, Kind::U8, 1},
    {6, 440, Kind::U32, 123456},
    {6, 444, Kind::U32, 100456},
    {6, 448, Kind::U32, 5678},
    {6, 452, Kind::U32, 56},

    {13, 0, Kind::U16, 100},
    {13, 2, Kind::U16, 200},
};

const Bytes kBytes[] = {
    {4, 0, {15, 45, 30, 45, 30, 15, 30, 1}},
    {5, 0, {40, 80, 10}},
    {5, 20, {1, 1, 9}},
};

const Text kTexts[] = {
    {4, 60, 8, {"Трим", "Trim"}},
    {4, 68, 16, {"ТО форсунок", "Inject. TS"}},
    {4, 84, 16, {"Замена рем.ГРМ", "GDM belt repl."}},
    {4, 100, 16, {"Замена свечей", "Spark pl.repl."}},
};

// Both oscilloscope record headers start the same.
const Value kOscHeader[] = {
    {0, 0, Kind::U8, 1},
    {0, 4, Kind::U16, 128},
    {0, 6, Kind::U8, 4},
};

// F32 falls to the last case and takes 4 bytes.
int Width(Kind k) {
    return k == Kind::U8 ? 1 : k == Kind::U16 ? 2 : 4;
}

void Put(QByteArray& b, const Value& v) {
    for (int i = 0; i < v.count; ++i) {
        // Element i lands i widths further on; the double is converted to the field type only at
        // the moment it is written.
        const qsizetype off = v.offset + qsizetype(i) * Width(v.kind);
        const double x = v.value + i * v.step;
        switch (v.kind) {
        case Kind::U8:
            le::setU8(b, off, uint8_t(x));
            break;
        case Kind::U16:
            le::setU16(b, off, uint16_t(x));
            break;
        case Kind::U32:
            le::setU32(b, off, uint32_t(x));
            break;
        case Kind::F32:
            le::setF32(b, off, float(x));
            break;
        }
    }
}

void Put(QByteArray& b, const Bytes& v) {
    // The whole run is checked before any byte is written.
    le::Check(b, v.offset, qsizetype(v.bytes.size()));
    qsizetype off = v.offset;
    for (uint8_t x : v.bytes)
        b[off++] = char(x);
}

void Put(QByteArray& b, const Text& t) {
    // The label follows the current language and is cut to its field: "Inject. TS" fills 10 of its
    // 16 bytes, and the other 6 become zero.
    QByteArray enc = ToDevice1251(t.text.text()).left(t.size);
    enc.append(QByteArray(t.size - enc.size(), '\0'));
    le::Check(b, t.offset, t.size);
    b.replace(t.offset, t.size, enc);
}

} // namespace

void WriteValues(std::array<QByteArray, 14>& blocks, std::array<QByteArray, 2>& oscRecords, TPart part) {
    // Block9 writes only the block 9 tables and returns; everything else goes in a later call.
    if (part == TPart::Block9) {
        for (const auto& v : kBlock9Values)
            Put(blocks[v.block], v);
        for (const auto& v : kBlock9Bytes)
            Put(blocks[v.block], v);
        return;
    }
    for (const auto& v : kValues)
        Put(blocks[v.block], v);
    for (const auto& v : kBytes)
        Put(blocks[v.block], v);
    for (const auto& t : kTexts)
        Put(blocks[t.block], t);
    // The rows' block field is not read here: the same three values go into the headers of both
    // records.
    for (QByteArray& rec : oscRecords)
        for (const auto& v : kOscHeader)
            Put(rec, v);
}

namespace {

enum class When { Always, WithTaximeter, WithParking };

struct QuickSlot {
    int slot;
    const char* key;
};

struct QuickGroup {
    When when;
    std::vector<QuickSlot> items;
};

// Index g is hot menu g, whose slots start at 124 + 20g; a slot that a group does not list ends as
// 0, such as slots 6, 8 and 9 of menu 0.
const QuickGroup kQuickGroups[block_map::HotMenuCount] = {
    {When::Always,
     {{0, "FullTankMenu"},
      {1, "ToTankMenu"},
      {2, "FlagSoundMenu"},
      {3, "VelocityLimitMenu"},
      {4, "PrognozMenu"},
      {5, "ExpenseHHMenu"},
      {7, "MeasParamsHistoryFlagMenu"}}},
    {When::Always,
     {{0, "TripJournMenu"},
      {1, "InitReset0ParamsMenu"},
      {2, "InitReset1ParamsMenu"},
      {3, "ContinueTripMenu"},
      {4, "TankJournMenu"}}},
    {When::WithTaximeter,
     {{0, "TaxStartFinishMenu"}, {1, "TaxTarifDNMenu"}, {2, "TaxTarifNumMenu"}, {3, "TaxClearAllSumMenu"}}},
    {When::WithParking,
     {{0, "ParkOffMenu"},
      {1, "ParkSenseMenu_0"},
      {2, "ParkSpeedMenu_0"},
      {3, "ParkBeepTypeMenu"},
      {4, "ParkAlwaysOnMenu"}}},
};

} // namespace

void WriteQuickMenus(QByteArray& block9, const TCatalogueContext& catalogues) {
    const TDeviceCaps& caps = catalogues.Caps();
    for (int g = 0; g < block_map::HotMenuCount; ++g) {
        const QuickGroup& group = kQuickGroups[g];
        // A group the device lacks keeps what it holds.
        if (group.when == When::WithTaximeter && !caps.HasTaximeter) continue;
        if (group.when == When::WithParking && caps.NoParking) continue;
        const int base = block_map::HotMenus.Offset + g * block_map::HotMenuSize;
        // Clearing all ten slots first means no earlier code survives in a group that is written.
        for (int s = 0; s < block_map::HotMenuEntries; ++s)
            le::setU16(block9, base + 2 * s, 0);
        for (const QuickSlot& q : group.items) {
            const TMKMenuItem* item = catalogues.FindMenuItemByKey(QString::fromLatin1(q.key));
            // A missing key throws after the earlier groups are already written; menu 2 slot 3
            // lands at 124 + 40 + 6 = 170.
            if (!item)
                throw Error(QStringLiteral("Menu item \"%1\" is missing from the catalogue").arg(q.key));
            le::setU16(block9, base + 2 * q.slot, item->Code);
        }
    }
}

} // namespace tc::initial
