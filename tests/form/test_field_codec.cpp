// Every field codec of the settings editor in both directions, and the range check that leaves bytes alone.
#include <QTest>
#include <cmath>

#include "common/bytes.h"
#include "common/errors.h"
#include "form/field_codec.h"

using namespace tc;
using namespace tc::form;

// QTest::addColumn and QFETCH only carry registered metatypes, so both codec types are declared
// here for the data-driven slots below.
Q_DECLARE_METATYPE(tc::form::TBinding)
Q_DECLARE_METATYPE(tc::form::TValue)

namespace {

// A Lookup binding stores the table entry at the chosen index, so index 0 writes 1 and index 2
// writes 4; the showsStored rows show that the third argument is the index shown for any byte
// missing from the table (3 and 0 both show 2).
constexpr int kTachometer[] = {1, 2, 4};
// With its third argument 1, byte 7, which is not in this table, shows as index 1.
constexpr int kAirAlgorithm[] = {0, 1};

// Every block starts as 64 zero bytes; storesAndShows grows a block itself when a field lies past
// that end.
TBlocks ZeroBlocks() {
    TBlocks b;
    for (QByteArray& block : b)
        block = QByteArray(64, '\0');
    return b;
}

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The block bytes a binding covers, as they stand.
QByteArray FieldBytes(const TBlocks& blocks, const TBinding& b) {
    // The block number is cast to size_t for indexing; mid copies width bytes from the field's
    // first byte and leaves the block untouched.
    return blocks[size_t(b.field.block)].mid(b.field.byte, b.field.width);
}

} // namespace

class TestFieldCodec : public QObject {
    Q_OBJECT

  private slots:
    // Control value -> bytes, then the same bytes -> what the control shows.
    void storesAndShows_data() {
        // The before bytes are written into the field before encoding, so rows can prove that bits
        // the codec must keep survive the write; shown can differ from value where storing rounds
        // or normalises.
        QTest::addColumn<TBinding>("binding");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<TValue>("value");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<TValue>("shown");

        const TValue n5 = TValue::Number(5);
        // -30 in one signed byte is 0x100 - 30 = 0xe2.
        QTest::newRow("int scale 1") << Int(I8(5, 3)) << Hex("00") << TValue::Number(-30) << Hex("e2")
                                     << TValue::Number(-30);
        // Multi-byte integers are little-endian: 999999 = 0x000f423f is stored as 3f 42 0f 00.
        QTest::newRow("int 32-bit") << Int(I32(0, 0)) << Hex("00000000") << TValue::Number(999999)
                                    << Hex("3f420f00") << TValue::Number(999999);
        // The scale multiplies before storing: 13.9 × 10 = 139 = 0x008b, and 139 / 10 shows 13.9
        // again; -0.7 × 10 = -7 = 0xf9 in the next row.
        QTest::newRow("int scale 10") << Int(I16(5, 6), 10) << Hex("0000") << TValue::Number(13.9)
                                      << Hex("8b00") << TValue::Number(13.9);
        QTest::newRow("int scale 10 negative")
            << Int(I8(5, 40), 10) << Hex("00") << TValue::Number(-0.7) << Hex("f9") << TValue::Number(-0.7);
        // Rounding is half to even: 0.25 × 10 = 2.5 goes down to 2 and shows 0.2, while 0.35 × 10
        // goes up to 4 in the next row.
        QTest::newRow("half to even, down")
            << Int(I8(5, 40), 10) << Hex("00") << TValue::Number(0.25) << Hex("02") << TValue::Number(0.2);
        QTest::newRow("half to even, up")
            << Int(I8(5, 40), 10) << Hex("00") << TValue::Number(0.35) << Hex("04") << TValue::Number(0.4);
        // Scale 0.5 stores half the value: 200 becomes 100 = 0x64; 41 gives 20.5, rounded to the
        // even 20, which shows 40; 43 gives 21.5, rounded to 22, which shows 44.
        QTest::newRow("scale 1/2: 200 km/h")
            << Int(I8(5, 0), 0.5) << Hex("00") << TValue::Number(200) << Hex("64") << TValue::Number(200);
        QTest::newRow("scale 1/2: 41 to even")
            << Int(I8(5, 0), 0.5) << Hex("00") << TValue::Number(41) << Hex("14") << TValue::Number(40);
        QTest::newRow("scale 1/2: 43 to even")
            << Int(I8(5, 0), 0.5) << Hex("00") << TValue::Number(43) << Hex("16") << TValue::Number(44);
        // 1.5 × 2 = 3, so a scale above one lets a fraction be stored in a whole byte.
        QTest::newRow("scale 2") << Int(I8(5, 64), 2) << Hex("00") << TValue::Number(1.5) << Hex("03")
                                 << TValue::Number(1.5);

        // A percent is kept as a little-endian 32-bit float factor of 1 + p / 100, so 0 % stores
        // 1.0 and 10 % stores about 1.1; reading back divides out again and must land within 1e-9
        // of the typed value despite float precision.
        QTest::newRow("percent 0.0") << Percent(5, 36) << Hex("00000000") << TValue::Number(0)
                                     << Hex("0000803f") << TValue::Number(0.0);
        QTest::newRow("percent 10.0") << Percent(5, 36) << Hex("00000000") << TValue::Number(10)
                                      << Hex("cdcc8c3f") << TValue::Number(10.0);
        QTest::newRow("percent -10.0") << Percent(5, 36) << Hex("00000000") << TValue::Number(-10)
                                       << Hex("6666663f") << TValue::Number(-10.0);
        QTest::newRow("percent 5.0") << Percent(5, 36) << Hex("00000000") << n5 << Hex("6666863f") << n5;
        QTest::newRow("percent -5.0") << Percent(5, 36) << Hex("00000000") << TValue::Number(-5.0)
                                      << Hex("3333733f") << TValue::Number(-5.0);
        QTest::newRow("percent 999.9") << Percent(5, 36) << Hex("00000000") << TValue::Number(999.9)
                                       << Hex("e7fb2f41") << TValue::Number(999.9);

        // Item stores the index itself, plus the offset argument when one is given: with offset 1,
        // index 0 writes 1 and index 3 writes 4.
        QTest::newRow("item") << Item(U8(5, 17)) << Hex("00") << TValue::Index(2) << Hex("02")
                              << TValue::Index(2);
        // -1 in one signed byte is 0xff; 300 in 16 bits is 0x012c, stored as 2c 01.
        QTest::newRow("item signed") << Item(I8(10, 8)) << Hex("00") << TValue::Index(-1) << Hex("ff")
                                     << TValue::Index(-1);
        QTest::newRow("item 16-bit") << Item(U16(10, 4)) << Hex("0000") << TValue::Index(300) << Hex("2c01")
                                     << TValue::Index(300);
        QTest::newRow("item + 1") << Item(U8(10, 11), 1) << Hex("00") << TValue::Index(0) << Hex("01")
                                  << TValue::Index(0);
        QTest::newRow("item + 1, last")
            << Item(U8(10, 11), 1) << Hex("00") << TValue::Index(3) << Hex("04") << TValue::Index(3);
        QTest::newRow("lookup 1") << Lookup(U8(5, 21), kTachometer, 2) << Hex("00") << TValue::Index(0)
                                  << Hex("01") << TValue::Index(0);
        QTest::newRow("lookup 4") << Lookup(U8(5, 21), kTachometer, 2) << Hex("00") << TValue::Index(2)
                                  << Hex("04") << TValue::Index(2);
        // A flag byte is written as exactly 1 or 0 whatever it held, here turning 07 into 00, and
        // every two-state control reads back as an Index of 0 or 1, not as a Flag.
        QTest::newRow("flag byte on")
            << Flag(5, 45) << Hex("00") << TValue::Flag(true) << Hex("01") << TValue::Index(1);
        QTest::newRow("flag byte off")
            << Flag(5, 45) << Hex("07") << TValue::Flag(false) << Hex("00") << TValue::Index(0);
        // Option(n) sets bit n of a little-endian 32-bit word and keeps the other bits: bit 17 is
        // bit 1 of the third byte, so 00 becomes 02; bit 0 in the next row turns the first byte ff
        // into fe.
        QTest::newRow("option bit set")
            << Option(17) << Hex("ffff0000") << TValue::Index(1) << Hex("ffff0200") << TValue::Index(1);
        QTest::newRow("option bit cleared")
            << Option(0) << Hex("ffffffff") << TValue::Flag(false) << Hex("feffffff") << TValue::Index(0);
        // Inverted: ticking clears bit 15, turning the second byte ff into 7f, and unticking sets
        // it, turning 00 into 80.
        QTest::newRow("inverted option ticked") << OptionInverted(15) << Hex("ffffffff") << TValue::Flag(true)
                                                << Hex("ff7fffff") << TValue::Index(1);
        QTest::newRow("inverted option unticked")
            << OptionInverted(15) << Hex("00000000") << TValue::Flag(false) << Hex("00800000")
            << TValue::Index(0);
        // Bit 9 of a 16-bit word is bit 1 of the second byte; the low bits 0x3f are kept.
        QTest::newRow("mask bit, others kept")
            << Mask(U16(9, 380), 9) << Hex("3f00") << TValue::Flag(true) << Hex("3f02") << TValue::Index(1);
        // Bit 63 is the top bit of the eighth byte, so 7f becomes ff and no other byte changes.
        QTest::newRow("64-bit mask, bit 63")
            << Mask(U64(9, 392), 63) << Hex("ffffffffffffff7f") << TValue::Flag(true)
            << Hex("ffffffffffffffff") << TValue::Index(1);
        // Alarm keeps two 3-bit choices in one byte, First in bits 0 to 2 and Second in bits 3 to
        // 5: writing 2 into First turns 0x27 into 0x22, and writing 4 into Second turns 0x07 into
        // 0x07 | (4 << 3) = 0x27.
        QTest::newRow("alarm first") << Alarm(3, TAlarmPart::First) << Hex("27") << TValue::Index(2)
                                     << Hex("22") << TValue::Index(2);
        QTest::newRow("alarm second")
            << Alarm(3, TAlarmPart::Second) << Hex("07") << TValue::Index(4) << Hex("27") << TValue::Index(4);
        // Both writes the index into both parts: 3 + 3 × 8 = 27 = 0x1b.
        QTest::newRow("alarm both: index x 9")
            << Alarm(3, TAlarmPart::Both) << Hex("00") << TValue::Index(3) << Hex("1b") << TValue::Index(3);
        // Time of day is stored as minutes since midnight in 16 bits: 07:30 is 7 × 60 + 30 = 450 =
        // 0x01c2.
        QTest::newRow("time of day") << TimeOfDay(9, 376) << Hex("0000") << TValue::Text("07:30")
                                     << Hex("c201") << TValue::Text("07:30");
        // A blank first digit counts as zero: 7 × 60 + 5 = 425 = 0x01a9, shown back with the
        // leading zero.
        QTest::newRow("time, blank first digit") << TimeOfDay(9, 376) << Hex("0000") << TValue::Text(" 7:05")
                                                 << Hex("a901") << TValue::Text("07:05");
        // Dates are stored as their DayCount in 32 bits: 01.01.00 counts 2 and 01.01.01 counts 367
        // = 0x016f.
        QTest::newRow("date 01.01.00") << Date(4, 8) << Hex("00000000") << TValue::Text("01.01.00")
                                       << Hex("02000000") << TValue::Text("01.01.00");
        QTest::newRow("date 01.01.01") << Date(4, 8) << Hex("00000000") << TValue::Text("01.01.01")
                                       << Hex("6f010000") << TValue::Text("01.01.01");
        // 31.12.00 also counts 367, so it comes back as 01.01.01; it is the only date the
        // dayCounts sweep skips.
        QTest::newRow("date 31.12.00 shows 01.01.01")
            << Date(4, 8) << Hex("00000000") << TValue::Text("31.12.00") << Hex("6f010000")
            << TValue::Text("01.01.01");
        QTest::newRow("date 31.12.04") << Date(4, 8) << Hex("00000000") << TValue::Text("31.12.04")
                                       << Hex("23070000") << TValue::Text("31.12.04");
        QTest::newRow("date 01.01.05") << Date(4, 8) << Hex("00000000") << TValue::Text("01.01.05")
                                       << Hex("24070000") << TValue::Text("01.01.05");
        // 29.02.08 counts 2982 = 0x0ba6 and decodes to itself, a leap day inside the range.
        QTest::newRow("date 29.02.08") << Date(4, 8) << Hex("00000000") << TValue::Text("29.02.08")
                                       << Hex("a60b0000") << TValue::Text("29.02.08");
        // Text takes one byte per letter followed by a zero byte; the field is six bytes wide, and
        // the byte after the zero keeps its earlier 0x41.
        QTest::newRow("text") << Text(4, 4, 6) << Hex("414141414141") << TValue::Text(QStringLiteral("Трим"))
                              << Hex("d2f0e8ec0041") << TValue::Text(QStringLiteral("Трим"));
    }
    void storesAndShows() {
        QFETCH(TBinding, binding);
        QFETCH(QByteArray, before);
        QFETCH(TValue, value);
        QFETCH(QByteArray, stored);
        QFETCH(TValue, shown);
        TBlocks blocks = ZeroBlocks();
        // The block is taken by reference so the resize and the before bytes land in blocks
        // itself.
        QByteArray& block = blocks[size_t(binding.field.block)];
        // Some fields start past the 64 bytes ZeroBlocks gives, such as byte 392 of block 9, so
        // the block is padded with zeros until the whole field fits.
        if (block.size() < binding.field.byte + binding.field.width)
            block.resize(binding.field.byte + binding.field.width, '\0');
        block.replace(binding.field.byte, before.size(), before);
        // A copy of the whole block taken before encoding, used to prove that only the field's own
        // bytes changed.
        const QByteArray whole = block;

        Encode(binding, blocks, value);
        // The bytes are compared as hex so a failure prints them readably.
        QCOMPARE(FieldBytes(blocks, binding).toHex(), stored.toHex());
        // Nothing outside the field moved.
        QByteArray expected = whole;
        // The expected block is the old one with only the field's range overwritten by stored.
        expected.replace(binding.field.byte, stored.size(), stored);
        QCOMPARE(blocks[size_t(binding.field.block)], expected);

        const TValue got = Decode(binding, blocks);
        // The type must match first, because flags and options read back as Index even when they
        // were written as Flag.
        QCOMPARE(got.Type(), shown.Type());
        // Numbers pass through a scale, float storage and rounding, so they are compared within
        // 1e-9; every other kind is compared by its Describe text.
        if (shown.Type() == TValue::TType::Number)
            QVERIFY2(std::fabs(got.ToNumber() - shown.ToNumber()) < 1e-9, qPrintable(got.Describe()));
        else
            QCOMPARE(got.Describe(), shown.Describe());
    }

    // What the control shows for stored bytes nobody wrote through it.
    void showsStored_data() {
        QTest::addColumn<TBinding>("binding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");

        // Describe rounds numbers for display: the float nearest 1.1 is not exactly 1.1 yet shows
        // "10", and the float just below 1.0 shows "0" rather than a tiny negative percent.
        QTest::newRow("factor 1.0") << Percent(5, 0) << Hex("0000803f") << "0";
        QTest::newRow("factor 1.1") << Percent(5, 0) << Hex("cdcc8c3f") << "10";
        QTest::newRow("factor 0.9") << Percent(5, 0) << Hex("6666663f") << "-10";
        QTest::newRow("factor 1.05") << Percent(5, 0) << Hex("6666863f") << "5";
        QTest::newRow("factor just below 1") << Percent(5, 0) << Hex("ffff7f3f") << "0";
        // A NaN or infinite factor has no percent and describes as "none".
        QTest::newRow("factor NaN") << Percent(5, 0) << Hex("0000c07f") << "none";
        QTest::newRow("factor infinite") << Percent(5, 0) << Hex("0000807f") << "none";
        // Bytes are read by the field's signedness: 0x80 is -128 when signed, and 0xffff is 65535
        // when unsigned.
        QTest::newRow("signed byte") << Int(I8(5, 0)) << Hex("80") << "-128";
        QTest::newRow("unsigned 16") << Int(U16(5, 0)) << Hex("ffff") << "65535";
        QTest::newRow("lookup 1") << Lookup(U8(5, 0), kTachometer, 2) << Hex("01") << "0";
        QTest::newRow("lookup 2") << Lookup(U8(5, 0), kTachometer, 2) << Hex("02") << "1";
        QTest::newRow("lookup 3 falls back") << Lookup(U8(5, 0), kTachometer, 2) << Hex("03") << "2";
        QTest::newRow("lookup 0 falls back") << Lookup(U8(5, 0), kTachometer, 2) << Hex("00") << "2";
        QTest::newRow("non-zero air byte") << Lookup(U8(5, 0), kAirAlgorithm, 1) << Hex("07") << "1";
        // With offset 1, a stored 0 decodes to index -1 instead of being refused.
        QTest::newRow("offset below") << Item(U8(10, 0), 1) << Hex("00") << "-1";
        // Any non-zero flag byte shows as 1.
        QTest::newRow("flag byte 7") << Flag(5, 0) << Hex("07") << "1";
        // An inverted option shows as ticked when its bit is clear.
        QTest::newRow("inverted bit clear") << OptionInverted(15) << Hex("00000000") << "1";
        // 0xe5 is 1110 0101 in binary; its bits 3 to 5 are 100, so the second part shows 4. Both
        // shows the first part, and the low three bits of 0x19 are 1.
        QTest::newRow("alarm second part") << Alarm(0, TAlarmPart::Second) << Hex("e5") << "4";
        QTest::newRow("alarm both loads first") << Alarm(0, TAlarmPart::Both) << Hex("19") << "1";
        // Minutes do not wrap at a day: 1500 = 0x05dc shows 25:00.
        QTest::newRow("time 1500 min") << TimeOfDay(5, 0) << Hex("dc05") << "25:00";
        // Text stops at the first zero byte, so the 0x43 after it is ignored.
        QTest::newRow("text to the zero") << Text(5, 0, 4) << Hex("41420043") << "AB";
    }
    void showsStored() {
        QFETCH(TBinding, binding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        TBlocks blocks = ZeroBlocks();
        // Only the field's bytes are set; the rest of the block stays zero.
        blocks[size_t(binding.field.block)].replace(binding.field.byte, bytes.size(), bytes);
        QCOMPARE(Decode(binding, blocks).Describe(), shown);
    }

    // A value its field cannot hold is refused with the one text, and no byte changes.
    void rangeCheck_data() {
        QTest::addColumn<TBinding>("binding");
        QTest::addColumn<TValue>("value");

        // Each row fails after scaling and rounding: 300 × 0.5 = 150 exceeds 127, 3276.8 × 10 =
        // 32768 exceeds 32767, and NaN has no integer at all.
        QTest::newRow("300 km/h in a signed byte") << Int(I8(5, 0), 0.5) << TValue::Number(300);
        QTest::newRow("-129") << Int(I8(5, 0)) << TValue::Number(-129);
        QTest::newRow("negative in unsigned") << Int(U16(5, 0)) << TValue::Number(-1);
        QTest::newRow("32768") << Int(I16(5, 0)) << TValue::Number(32768);
        QTest::newRow("scaled past 16 bits") << Int(I16(5, 0), 10) << TValue::Number(3276.8);
        QTest::newRow("not a number") << Int(I16(5, 0)) << TValue::Number(std::nan(""));
        // Items are checked after the offset is added, so 255 + 1 = 256 does not fit a byte
        // either.
        QTest::newRow("item past byte") << Item(U8(5, 0)) << TValue::Index(256);
        QTest::newRow("item + 1 past byte") << Item(U8(5, 0), 1) << TValue::Index(255);
        // kTachometer has three entries, so index 3 has none; an option takes only 0 or 1, and
        // alarm choices stop at 7 because each part has three bits.
        QTest::newRow("lookup past table") << Lookup(U8(5, 0), kTachometer, 2) << TValue::Index(3);
        QTest::newRow("option item 2") << Option(3) << TValue::Index(2);
        QTest::newRow("alarm choice 8") << Alarm(0, TAlarmPart::Both) << TValue::Index(8);
        // The time must be exactly hh:mm in digits, with only a blank allowed as the first digit,
        // so the four-character "7:30" is refused.
        QTest::newRow("time text") << TimeOfDay(5, 0) << TValue::Text("7:30");
        QTest::newRow("time letters") << TimeOfDay(5, 0) << TValue::Text("ab:cd");
        // Dates are dd.mm.yy, so 13 is a month here; 30 February exists in no year.
        QTest::newRow("date month 13") << Date(5, 0) << TValue::Text("01.13.05");
        QTest::newRow("date 30 February") << Date(5, 0) << TValue::Text("30.02.08");
        // Four letters in a four-byte field leave no room for the closing zero.
        QTest::newRow("text too long") << Text(5, 0, 4) << TValue::Text("ABCD");
        // 1e300 % gives a factor far beyond the float range.
        QTest::newRow("percent overflow") << Percent(5, 0) << TValue::Number(1e300);
    }
    void rangeCheck() {
        QFETCH(TBinding, binding);
        QFETCH(TValue, value);
        TBlocks blocks = ZeroBlocks();
        // Each byte gets 0x5A plus its position, wrapping in char, so writing almost any value
        // into a field changes some byte.
        for (QByteArray& b : blocks)
            for (qsizetype i = 0; i < b.size(); ++i)
                b[i] = char(0x5A + i);
        const TBlocks before = blocks;
        // Encode must throw RangeError before it writes anything; reaching QFAIL means the value
        // was accepted.
        try {
            Encode(binding, blocks, value);
            QFAIL("stored a value that does not fit");
        } catch (const RangeError& e) {
            QCOMPARE(e.message(), QStringLiteral("Range check error"));
        }
        // Whole blocks are compared, so a partial write before the throw is caught as well.
        QCOMPARE(blocks, before);
    }

    void dayCounts() {
        struct Case {
            int d, m, yy;
            long long count;
        };
        // Fixed points: 1 January of year 00 counts 2 and a year later 367; adding 1095 days for
        // years 01 to 03 and 365 more to reach the last day of leap year 04 gives 1827, the next
        // day 1828, and 31.12.99 counts 36525.
        const Case cases[] = {
            {1, 1, 0, 2}, {1, 1, 1, 367}, {31, 12, 4, 1827}, {1, 1, 5, 1828}, {31, 12, 99, 36525}};
        for (const Case& c : cases) {
            // Each point is checked both ways: DayCount gives the count, and DayCountToDate turns
            // it back into day, month and two-digit year.
            QCOMPARE(DayCount(c.d, c.m, c.yy), c.count);
            int d = 0, m = 0, yy = 0;
            DayCountToDate(c.count, d, m, yy);
            QCOMPARE(QList<int>({d, m, yy}), QList<int>({c.d, c.m, c.yy}));
        }
        // Every date of the range decodes back, except 31 December 2000, which encodes as 1 January 2001.
        for (int yy = 0; yy < 100; ++yy)
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= 31; ++d) {
                    // Days per month, with every year divisible by four a leap year, year 00
                    // included, so 29.02.00 is among the dates tested.
                    const int days = m == 2                                    ? (yy % 4 == 0 ? 29 : 28)
                                     : (m == 4 || m == 6 || m == 9 || m == 11) ? 30
                                                                               : 31;
                    // Impossible days are skipped, as is 31.12.00, which shares its count with
                    // 01.01.01.
                    if (d > days || (yy == 0 && m == 12 && d == 31)) continue;
                    int dd = 0, mm = 0, y = 0;
                    DayCountToDate(DayCount(d, m, yy), dd, mm, y);
                    if (dd != d || mm != m || y != yy)
                        QFAIL(qPrintable(QStringLiteral("%1.%2.%3 came back as %4.%5.%6")
                                             .arg(d)
                                             .arg(m)
                                             .arg(yy)
                                             .arg(dd)
                                             .arg(mm)
                                             .arg(y)));
                }
    }
};

// The slots run without a GUI application; the moc include supplies the Q_OBJECT code for a class
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestFieldCodec)
#include "test_field_codec.moc"
