/*
 * Writes fixed, repeatable demo content into the journal blocks 0, 6 and 12 and into the two
 * oscilloscope records of a settings image. FillDemoJournalBlocks runs one filler per block, and
 * each filler writes only its own block. FillDemoJournals copies each block out of the image into
 * a zero-filled array of its model size, fills the array, and copies back only the bytes the image
 * really holds. FillDemoJournalsInMemory does the same through an image taken out of device
 * memory. FillJournals and FillDemoOscRecords each start a fresh Lcg from the same seed, so every
 * run yields identical data.
 */
#include "journals/demo_journals.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/bytes.h"
#include "journals/journal_records.h"
#include "model/image_layout.h"
#include "oscilloscope/osc_trace.h"

namespace tc {

namespace {

// A small fixed generator, so every run gives the same demo data.
class Lcg {
  public:
    // Advances the state by a multiply-add that wraps modulo 2^32, drops the 8 lowest bits and
    // reduces the rest to 0 ... bound - 1. The bound must not be zero.
    uint32_t next(uint32_t bound) {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % bound;
    }

  private:
    // The fixed seed: every new Lcg starts here, so two instances give the same sequence.
    uint32_t m_state = 20240611u;
};

// Record layout at JournalOffset(j) + index × kJournalRecordSize, all little-endian: minutes of
// the day (u16) at 0, day at 2, month at 3, then u32 seconds at 4, metres at 8, petrol at 12 and
// gas at 16. The index is not checked against the journal length.
void PutJournalRecord(QByteArray& b6, Journal j, int index, int minutes, int day, int month, uint32_t seconds,
                      uint32_t metres, uint32_t petrol, uint32_t gas) {
    const int at = JournalOffset(j) + kJournalRecordSize * index;
    le::setU16(b6, at, uint16_t(minutes));
    le::setU8(b6, at + 2, uint8_t(day));
    le::setU8(b6, at + 3, uint8_t(month));
    le::setU32(b6, at + 4, seconds);
    le::setU32(b6, at + 8, metres);
    le::setU32(b6, at + 12, petrol);
    le::setU32(b6, at + 16, gas);
}

void FillJournals(QByteArray& b6) {
    le::setI16(b6, 0, 520); // petrol 52.0 per litre
    le::setI16(b6, 2, 0);   // per hour
    le::setI16(b6, 4, 0);   // per km
    le::setI16(b6, 6, 260); // gas 26.0 per litre
    // One generator serves both loops, so the tank records depend on how many draws the trip loop
    // makes. Adding or removing a draw changes every later value.
    Lcg rnd;
    ClearJournal(b6, Journal::Trip);
    ClearJournal(b6, Journal::Tank);
    // Fourteen trips over the last week, the newest first.
    for (int i = 0; i < 14; ++i) {
        const uint32_t seconds = 600 + rnd.next(4800);
        const uint32_t kmh = 25 + rnd.next(60);
        // Computes seconds × km/h / 3.6 in integers. For example, 1800 s at 40 km/h gives 1800 ×
        // 40 × 10 / 36 = 20000 m. The largest product, 5399 × 84 × 10, still fits in 32 bits.
        const uint32_t metres = seconds * kmh * 10 / 36;
        const uint32_t per100 = 650 + rnd.next(350); // litres per 100 km, in hundredths
        // per100 is litres per 100 km in hundredths, so millilitres = metres × per100 / 10000. For
        // example, 20000 m at 800 gives 1600 ml. The product can exceed 2^32 (4.5 million metres ×
        // 999), hence the 64-bit multiply.
        const uint32_t fuel = uint32_t(uint64_t(metres) * per100 / 10000);
        // Trips 1, 4, 7, 10 and 13 run on gas.
        const bool gas = i % 3 == 1;
        // Two trips a day: the evening one is the newer.
        const int minutes = i % 2 == 0 ? 15 * 60 + int(rnd.next(5 * 60)) : 7 * 60 + int(rnd.next(6 * 60));
        // Days run 18, 18, 17, 17 ... 12 of month 5, two records a day. On a gas trip, petrol gets
        // an eighth of the fuel and gas gets the other seven eighths scaled by 5/4. For example,
        // fuel 1600 gives petrol 200 and gas 1750.
        PutJournalRecord(b6, Journal::Trip, i, minutes, 18 - i / 2, 5, seconds, metres, gas ? fuel / 8 : fuel,
                         gas ? fuel * 7 / 8 * 5 / 4 : 0);
    }
    // Six stretches between refuellings.
    for (int i = 0; i < 6; ++i) {
        // Distance is 380 to 600 km. The time uses 12 m per second plus up to 3000 s. Fuel is in
        // millilitres at 7.0 to 9.4 l/100 km.
        const uint32_t metres = 380000 + rnd.next(220000);
        const uint32_t seconds = metres / 12 + rnd.next(3000);
        const uint32_t fuel = metres * (70 + rnd.next(25)) / 1000;
        // The dates step back four days from the 28th: records 0 to 4 fall in month 5, and record
        // 5 on the 8th of month 4. Only record 2 adds gas, a third of its petrol.
        PutJournalRecord(b6, Journal::Tank, i, 8 * 60 + int(rnd.next(12 * 60)), 28 - 4 * i, i < 5 ? 5 : 4,
                         seconds, metres, fuel, i == 2 ? fuel / 3 : 0);
    }
}

// StatisticsGrid multiplies the initial mileage by 1000, so 12000 here is shown as 12000 km.
void FillStatistics(QByteArray& b0) {
    le::setI32(b0, kInitialMileageOffset, 12000);
    struct Counters {
        int group;
        uint32_t seconds, metres, petrol, gas;
    };
    // General = jams + traffic = petrol only + gas only.
    const Counters counters[] = {
        {0, 5518551, 98620000, 7250000, 1452000}, {1, 2710, 31850, 2840, 0},
        {2, 183400, 4021300, 352100, 48000},      {3, 912300, 9054000, 1203400, 150300},
        {4, 4606251, 89566000, 6046600, 1301700}, {5, 25230, 412600, 33100, 0},
        {6, 4480000, 80020000, 7032000, 0},       {7, 1038551, 18600000, 218000, 1452000},
    };
    // The rows satisfy the sum rule in every column: groups 3 and 4 add up to group 0, and so do
    // groups 6 and 7. For example, seconds 912300 + 4606251 = 4480000 + 1038551 = 5518551. A group
    // whose petrol or gas offset is negative has no such counter and skips it.
    for (const Counters& c : counters) {
        // Group indices must lie within StatGroups().
        const StatGroup& g = StatGroups()[c.group];
        le::setU32(b0, g.time, c.seconds);
        le::setU32(b0, g.distance, c.metres);
        if (g.petrol >= 0) le::setU32(b0, g.petrol, c.petrol);
        if (g.gas >= 0) le::setU32(b0, g.gas, c.gas);
    }
}

void FillFaults(QByteArray& b12) {
    ClearFaults(b12);
    // Supported parameters 3-7, 11-17, 20, 31, 33, 51, 66, 70, as a petrol car reports them.
    for (int p : {3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 20, 31, 33, 51, 66, 70}) {
        // Parameter p is bit 7 - (p - 1) % 8 of byte (p - 1) / 8 of the set, most significant bit
        // first. For example, p = 12 sets mask 0x10 in the second byte.
        const int byte = kSupportedSetOffset + (p - 1) / 8;
        // The OR keeps bits already set; after ClearFaults no bits are set.
        le::setU8(b12, byte, uint8_t(le::u8(b12, byte) | 1 << (7 - (p - 1) % 8)));
    }
    struct Fault {
        int minutes, day, month;
        uint32_t code, freezeCode;
        std::initializer_list<std::pair<int, int16_t>> values; // offset in the record, raw value
    };
    // Offsets: 12 fuel systems, 14 load, 16 coolant, 18 and 22 fuel trims, 28 manifold pressure, 30 speed,
    // 32 rpm, 34 timing, 36 intake air, 38 air flow, 40 throttle, 44 oxygen sensor, 48 run time,
    // 50 distance with MIL, 68 barometric pressure, 78 module voltage, 84 ambient air.
    const Fault faults[] = {
        {17 * 60 + 42,
         16,
         5,
         0x0301,
         0x0301,
         {{12, 0x0202},
          {14, 46},
          {16, 91},
          {18, 3},
          {22, -2},
          {28, 52},
          {30, 64},
          {32, 2150},
          {34, 120},
          {36, 24},
          {38, 182},
          {40, 18},
          {44, 71},
          {48, 412},
          {50, 7},
          {68, 98},
          {78, 142},
          {84, 21}}},
        {8 * 60 + 5,
         12,
         5,
         0x0171,
         0x0171,
         {{12, 0x0101},
          {14, 22},
          {16, 38},
          {18, 25},
          {22, 12},
          {28, 31},
          {30, 0},
          {32, 1320},
          {34, 80},
          {36, 11},
          {38, 45},
          {40, 9},
          {44, 12},
          {48, 95},
          {50, 0},
          {68, 99},
          {78, 138},
          {84, 9}}},
        {1500, 3, 4, 0x0420, 0, {}},
        {12 * 60 + 30, 28, 3, 0xC100, 0, {}},
    };
    // Fault n goes to FaultRecordOffset(n): minutes, day, month, the code at 4, the freeze-frame
    // code at 8, then the raw freeze values. The last two faults have freeze code 0, so
    // FreezeFrameGrid shows nothing for them. Minutes 1500 appear as 25:00 in the fault grid.
    for (int n = 0; n < int(std::size(faults)); ++n) {
        const Fault& f = faults[n];
        const int at = FaultRecordOffset(n);
        le::setU16(b12, at, uint16_t(f.minutes));
        le::setU8(b12, at + 2, uint8_t(f.day));
        le::setU8(b12, at + 3, uint8_t(f.month));
        le::setU32(b12, at + 4, f.code);
        le::setU32(b12, at + 8, f.freezeCode);
        for (const auto& [offset, value] : f.values)
            le::setI16(b12, at + offset, value);
    }
}

// A pulse with ringing on both edges, repeating every 96 samples, rising through the trigger level at 32.
uint8_t PulseSample(int i, Lcg& rnd) {
    // The double modulo keeps the phase in 0 ... 95 for samples before the trigger. For example, i
    // = 0 with trigger 32 gives (-32 % 96 + 96) % 96 = 64. Phase 0 is the trigger crossing at 85.
    // Phases 1 to 39 ring around 150, 40 is the 200 peak, and the rest ring down around 20.
    const int phase = ((i - kOscTriggerSample) % 96 + 96) % 96;
    double v;
    if (phase == 0)
        v = 85;
    else if (phase < 40)
        v = 150 + 40 * std::exp(-phase / 5.0) * std::cos(phase * 1.1);
    else if (phase == 40)
        v = 200;
    else
        v = 20 + 55 * std::exp(-(phase - 40) / 4.0) * std::cos((phase - 40) * 0.9);
    // Adds noise of -2 ... +2, then clamps to 0 ... 205 before the byte conversion.
    return uint8_t(std::clamp(v + int(rnd.next(5)) - 2, 0.0, 205.0));
}

} // namespace

void FillDemoJournalBlocks(QByteArray& block0, QByteArray& block6, QByteArray& block12) {
    FillStatistics(block0);
    FillJournals(block6);
    FillFaults(block12);
}

// Record B's samples continue the waveform from sample index OscRecordSamples on, so B carries on
// where A ends. One generator is drawn alternately for A and B. Header bytes not set here keep
// their values.
void FillDemoOscRecords(QByteArray& recordA, QByteArray& recordB) {
    le::setU8(recordA, 0, 1);   // 1 ms per division
    le::setI16(recordA, 4, 20); // trigger level on the second division
    le::setU8(recordA, 6, 2);   // 1 V per division
    le::setU8(recordA, 7, 0);   // input divider 1 : 1
    le::setI16(recordB, 4, 20); // 2.0 V
    le::setU8(recordB, 7, 0);   // range 0
    Lcg rnd;
    for (int i = 0; i < OscRecordSamples; ++i) {
        le::setU8(recordA, OscRecordHeaderSize + i, PulseSample(i, rnd));
        le::setU8(recordB, OscRecordHeaderSize + i, PulseSample(OscRecordSamples + i, rnd));
    }
}

void FillDemoJournals(QByteArray& image) {
    // Of each block, the bytes that lie in both its device block and its model block and inside the image.
    struct Span {
        int k;
        qsizetype position = 0, present = 0;
    };
    // Spans for blocks 0, 6 and 12, in the order FillDemoJournalBlocks takes them.
    Span spans[] = {{0}, {6}, {12}};
    QByteArray blocks[3];
    const TImageHeader header = TImageHeader::FromImage(image);
    for (int i = 0; i < 3; ++i) {
        Span& sp = spans[i];
        // A zero-filled array of the model size lets the fillers write their whole layout even
        // when the image holds less of the block.
        blocks[i] = QByteArray(ModelBlockSizes[sp.k], 0);
        // If the image is shorter than its header, present stays 0: the arrays are filled but none
        // of them is written back.
        if (image.size() < TImageHeader::Size) continue;
        const TBlockDescriptor& d = header.Blocks[sp.k];
        sp.position = d.Position();
        const qsizetype length = std::min<qsizetype>(d.DataLength(), ModelBlockSizes[sp.k]);
        // present is the part of the block inside the image, at most min(data length, model size).
        // A negative position gives 0. For example, position 1000, length 512 and image size 1200
        // give 200.
        sp.present = sp.position < 0 ? 0 : std::clamp<qsizetype>(image.size() - sp.position, 0, length);
        // Copying in the existing bytes keeps the image's values wherever the fillers write
        // nothing.
        if (sp.present > 0) blocks[i].replace(0, sp.present, image.mid(sp.position, sp.present));
    }
    FillDemoJournalBlocks(blocks[0], blocks[1], blocks[2]);
    // Only the present bytes go back; anything filled beyond them is dropped.
    for (int i = 0; i < 3; ++i)
        if (spans[i].present > 0)
            image.replace(spans[i].position, spans[i].present, blocks[i].left(spans[i].present));

    // The records are filled only when the image reaches past the second record's end. Working on
    // copies keeps each record's other header bytes.
    if (image.size() >= OscRecordPositions[1] + OscRecordSize) {
        QByteArray a = image.mid(OscRecordPositions[0], OscRecordSize);
        QByteArray b = image.mid(OscRecordPositions[1], OscRecordSize);
        FillDemoOscRecords(a, b);
        image.replace(OscRecordPositions[0], OscRecordSize, a);
        image.replace(OscRecordPositions[1], OscRecordSize, b);
    }
}

// Memory bytes that no image position maps to keep their values. The memory size is passed so each
// image position finds its place.
void FillDemoJournalsInMemory(QByteArray& memory) {
    QByteArray image = ImageFromMemory(memory);
    FillDemoJournals(image);
    const uint32_t size = uint32_t(memory.size());
    for (qsizetype p = 0; p < image.size(); ++p)
        memory[MemoryOffsetOfImagePosition(p, size)] = image[p];
}

} // namespace tc
