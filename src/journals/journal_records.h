// Where the journals, statistics and fault records lie in their settings blocks, and how they decode.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "common/language.h"

namespace tc {

// The three model blocks the journals viewer reads and changes.
struct JournalBlocks {
    QByteArray block0;  // statistics and the initial mileage
    QByteArray block6;  // prices, trip and refuelling journals
    QByteArray block12; // supported parameters and fault records
};

// Trip and refuelling journals: 21 records of 20 bytes in block 6; record 0 is the latest.
enum class Journal { Trip, Tank };
constexpr int kJournalRecords = 21;
constexpr int kJournalRecordSize = 20;
int JournalOffset(Journal journal); // first record's byte in block 6

struct JournalRecord {
    uint16_t minutes = 0; // time of day of the entry
    uint8_t day = 0;      // 0: empty record
    uint8_t month = 0;
    uint32_t seconds = 0; // travel time
    uint32_t metres = 0;
    uint32_t petrolMl = 0;
    uint32_t gasMl = 0;
    bool empty() const { return day == 0; }
};
JournalRecord ReadJournalRecord(const QByteArray& block6, Journal journal, int index);

// Prices in block 6 (signed 16-bit): petrol and gas per litre and per km in tenths, per hour whole.
struct Prices {
    int16_t petrolPerLitre = 0;
    int16_t perHour = 0;
    int16_t perKm = 0;
    int16_t gasPerLitre = 0;
};
Prices ReadPrices(const QByteArray& block6);

// Marks every record of the journal empty (day := 0); the rest of each record stays.
void ClearJournal(QByteArray& block6, Journal journal);

// Statistics: eight accumulation groups in block 0. -1: the group has no such counter.
struct StatGroup {
    const char* grid; // the grid's control name
    BiText caption;
    int time, distance, petrol, gas;
};
constexpr int kStatGroups = 8;
const std::array<StatGroup, kStatGroups>& StatGroups();
constexpr int kInitialMileageOffset = 100; // block 0, signed 32-bit, whole km; shown with group 0

struct StatCounters {
    uint32_t seconds = 0, metres = 0, petrolMl = 0, gasMl = 0;
    int32_t initialKm = 0; // only for the general group
};
StatCounters ReadStatCounters(const QByteArray& block0, int group);
// Zeroes the group's own counters; the initial mileage is kept.
void ClearStatGroup(QByteArray& block0, int group);

// Supported engine parameters: block 12 bytes 4-15, parameter 1 in the top bit of byte 4.
constexpr int kSupportedSetOffset = 4;
constexpr int kSupportedSetSize = 12;
bool IsParameterSupported(const QByteArray& block12, int parameter); // 1 ... 96

// Fault records: 7 of 92 bytes in block 12 from byte 16.
constexpr int kFaultRecords = 7;
constexpr int kFaultRecordSize = 92;
int FaultRecordOffset(int index);

struct FaultRecord {
    uint16_t minutes = 0;
    uint8_t day = 0;
    uint8_t month = 0;
    uint32_t code = 0;            // 0: empty record
    uint32_t freezeFrameCode = 0; // 0: no freeze frame
    bool empty() const { return code == 0; }
};
FaultRecord ReadFaultRecord(const QByteArray& block12, int index);

// Clears the supported set and both codes of every fault record.
void ClearFaults(QByteArray& block12);

} // namespace tc
