/*
 * Decodes and clears the journal, statistics and fault areas of three settings blocks by fixed
 * byte offsets, using the le little-endian helpers. Every indexed access goes through CheckIndex,
 * so an out-of-range record or group throws ListIndexError before any byte is touched.
 * ReadStatCounters and ClearStatGroup both take their offsets from the one StatGroups table. A
 * missing counter (-1) therefore reads as 0 and is skipped when cleared.
 */
#include "journals/journal_records.h"

#include "common/bytes.h"
#include "common/errors.h"

namespace tc {

namespace {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) throw ListIndexError(index);
}

int RecordOffset(Journal journal, int index) {
    CheckIndex(index, kJournalRecords);
    // The tank journal starts right after the 21 trip records: 16 + 21 * 20 = 436. Tank record 2
    // is then at 436 + 2 * 20 = 476.
    return JournalOffset(journal) + kJournalRecordSize * index;
}

} // namespace

int JournalOffset(Journal journal) {
    return journal == Journal::Trip ? 16 : 436;
}

JournalRecord ReadJournalRecord(const QByteArray& block6, Journal journal, int index) {
    le::Cursor c(block6, RecordOffset(journal, index));
    JournalRecord r;
    // The fields take 2 + 1 + 1 + 4 * 4 = 20 bytes, exactly one record. Day is at byte 2, the byte
    // ClearJournal zeroes.
    r.minutes = c.u16();
    r.day = c.u8();
    r.month = c.u8();
    r.seconds = c.u32();
    r.metres = c.u32();
    r.petrolMl = c.u32();
    r.gasMl = c.u32();
    return r;
}

Prices ReadPrices(const QByteArray& block6) {
    // The reads follow the Prices field order: petrol per litre at 0, per hour at 2, per km at 4,
    // gas per litre at 6.
    return {le::i16(block6, 0), le::i16(block6, 2), le::i16(block6, 4), le::i16(block6, 6)};
}

void ClearJournal(QByteArray& block6, Journal journal) {
    for (int i = 0; i < kJournalRecords; ++i)
        le::setU8(block6, RecordOffset(journal, i) + 2, 0);
}

const std::array<StatGroup, kStatGroups>& StatGroups() {
    static const std::array<StatGroup, kStatGroups> groups = {{
        {"sgAllSum", {"Накопительные / Общие", "Cumulative / General"}, 0, 4, 8, 136},
        {"sgTripSum", {"Поездка", "Trip"}, 12, 16, 20, 140},
        {"sgResetSum", {"Сброс 1", "Reset 1"}, 24, 28, 32, 144},
        {"sgStopSum", {"Пробки", "Jams"}, 36, 40, 44, 148},
        {"sgNoStopSum", {"Без пробок", "Traffic"}, 48, 52, 56, 152},
        {"sgTankSum", {"Сброс 2 ( Между заправками )", "Reset 2 (between gas stations)"}, 60, 64, 68, 156},
        {"sgOilOnlySum", {"Только бензин", "Petrol only"}, 108, 112, 116, -1},
        {"sgGasOnlySum", {"Только газ", "Gas only"}, 120, 124, -1, 128},
    }};
    return groups;
}

StatCounters ReadStatCounters(const QByteArray& block0, int group) {
    CheckIndex(group, kStatGroups);
    const StatGroup& g = StatGroups()[group];
    // A -1 offset yields 0, so the petrol-only group reads no gas and the gas-only group no
    // petrol.
    auto counter = [&](int offset) { return offset < 0 ? 0u : le::u32(block0, offset); };
    StatCounters s;
    s.seconds = counter(g.time);
    s.metres = counter(g.distance);
    s.petrolMl = counter(g.petrol);
    s.gasMl = counter(g.gas);
    if (group == 0) s.initialKm = le::i32(block0, kInitialMileageOffset);
    return s;
}

void ClearStatGroup(QByteArray& block0, int group) {
    CheckIndex(group, kStatGroups);
    const StatGroup& g = StatGroups()[group];
    for (int offset : {g.time, g.distance, g.petrol, g.gas})
        if (offset >= 0) le::setU32(block0, offset, 0);
}

bool IsParameterSupported(const QByteArray& block12, int parameter) {
    if (parameter < 1 || parameter > 8 * kSupportedSetSize) return false;
    // Parameter 1 maps to byte 4, bit 7; parameter 10 maps to byte 5 ((10 - 1) / 8 = 1), bit 7 - 1
    // = 6.
    const int bit = 7 - (parameter - 1) % 8;
    return (le::u8(block12, kSupportedSetOffset + (parameter - 1) / 8) >> bit) & 1;
}

int FaultRecordOffset(int index) {
    CheckIndex(index, kFaultRecords);
    return 16 + kFaultRecordSize * index;
}

FaultRecord ReadFaultRecord(const QByteArray& block12, int index) {
    le::Cursor c(block12, FaultRecordOffset(index));
    FaultRecord r;
    r.minutes = c.u16();
    r.day = c.u8();
    r.month = c.u8();
    r.code = c.u32();
    r.freezeFrameCode = c.u32();
    return r;
}

void ClearFaults(QByteArray& block12) {
    for (int i = 0; i < kSupportedSetSize; ++i)
        le::setU8(block12, kSupportedSetOffset + i, 0);
    for (int n = 0; n < kFaultRecords; ++n) {
        // Only the two codes at bytes 4 and 8 are zeroed; time and date stay, and the zero code
        // makes the record read as empty.
        le::setU32(block12, FaultRecordOffset(n) + 4, 0);
        le::setU32(block12, FaultRecordOffset(n) + 8, 0);
    }
}

} // namespace tc
