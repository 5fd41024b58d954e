// Where a control's value lives (block, byte, width) and how it is stored there, in both directions.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>

#include "form/form_value.h"

namespace tc::form {

using TBlocks = std::array<QByteArray, 14>;

// Block k, byte b, `width` bytes little-endian.
struct TField {
    int block = 0;
    int byte = 0;
    int width = 1;
    bool isSigned = false;

    long long Min() const; // smallest integer the field holds
    long long Max() const;
};

constexpr TField U8(int block, int byte) {
    return {block, byte, 1, false};
}
constexpr TField I8(int block, int byte) {
    return {block, byte, 1, true};
}
constexpr TField U16(int block, int byte) {
    return {block, byte, 2, false};
}
constexpr TField I16(int block, int byte) {
    return {block, byte, 2, true};
}
constexpr TField U32(int block, int byte) {
    return {block, byte, 4, false};
}
constexpr TField I32(int block, int byte) {
    return {block, byte, 4, true};
}
constexpr TField F32(int block, int byte) {
    return {block, byte, 4, false};
}
constexpr TField U64(int block, int byte) {
    return {block, byte, 8, false};
}
// The 32-bit option word every option bit lives in.
constexpr TField OptionWord() {
    return {10, 0, 4, false};
}

enum class TCodecKind : uint8_t {
    Integer,   // number × scale, ties to even
    Percent,   // 32-bit float factor = percent / 100 + 1
    Item,      // index + offset
    Lookup,    // table[index]; a stored value not in the table loads as `fallback`
    FlagByte,  // 1 / 0, any non-zero loads ticked
    OptionBit, // a bit of the option word; `inverted`: ticked (item 1) when clear
    MaskBit,   // a bit of a wider mask, the others untouched
    BitGroup,  // `count` bits from `bit` on, as a number; the others untouched
    AlarmKind, // bits 0-2 first choice, 3-5 second
    TimeOfDay, // "hh:mm" <-> minutes since midnight
    Date,      // "dd.mm.yy" <-> day count
    Text,      // Windows-1251, zero-terminated within the field
};

enum class TAlarmPart : uint8_t { First, Second, Both };

struct TCodec {
    TCodecKind kind = TCodecKind::Integer;
    double scale = 1;
    int offset = 0;
    std::span<const int> table;
    int fallback = 0;
    int bit = 0;
    bool inverted = false;
    TAlarmPart part = TAlarmPart::First;
    int count = 1;
};

// A field and its codec: what a row binds its control to.
struct TBinding {
    TField field;
    TCodec codec;
};

// The value the control shows for the stored bytes: a number (None for a factor that is not a finite
// number), an index (0/1 for flags and bits) or a text.
TValue Decode(const TBinding& b, const TBlocks& blocks);
// Stores the control's value. A value that does not fit throws RangeError "Range check error" and leaves
// every byte as it was.
void Encode(const TBinding& b, TBlocks& blocks, const TValue& value);

// The error every codec raises for a value that does not fit.
[[noreturn]] void ThrowRangeCheck();

// Day count of a date in 2000..2099 (yy = 0..99) and back.
long long DayCount(int day, int month, int yy);
void DayCountToDate(long long count, int& day, int& month, int& yy);

// Bindings, one per codec.
constexpr TBinding Bind(TField f, TCodecKind kind) {
    TBinding b{f, {}};
    b.codec.kind = kind;
    return b;
}
constexpr TBinding Int(TField f, double scale = 1) {
    TBinding b = Bind(f, TCodecKind::Integer);
    b.codec.scale = scale;
    return b;
}
constexpr TBinding Percent(int block, int byte) {
    return Bind(F32(block, byte), TCodecKind::Percent);
}
constexpr TBinding Item(TField f, int offset = 0) {
    TBinding b = Bind(f, TCodecKind::Item);
    b.codec.offset = offset;
    return b;
}
constexpr TBinding Lookup(TField f, std::span<const int> table, int fallback) {
    TBinding b = Bind(f, TCodecKind::Lookup);
    b.codec.table = table;
    b.codec.fallback = fallback;
    return b;
}
constexpr TBinding Flag(int block, int byte) {
    return Bind(U8(block, byte), TCodecKind::FlagByte);
}
constexpr TBinding Option(int bit) {
    TBinding b = Bind(OptionWord(), TCodecKind::OptionBit);
    b.codec.bit = bit;
    return b;
}
constexpr TBinding OptionInverted(int bit) {
    TBinding b = Option(bit);
    b.codec.inverted = true;
    return b;
}
constexpr TBinding Mask(TField f, int bit) {
    TBinding b = Bind(f, TCodecKind::MaskBit);
    b.codec.bit = bit;
    return b;
}
constexpr TBinding Bits(TField f, int first, int count) {
    TBinding b = Bind(f, TCodecKind::BitGroup);
    b.codec.bit = first;
    b.codec.count = count;
    return b;
}
constexpr TBinding Alarm(int n, TAlarmPart part) {
    TBinding b = Bind(U8(8, n), TCodecKind::AlarmKind);
    b.codec.part = part;
    return b;
}
constexpr TBinding TimeOfDay(int block, int byte) {
    return Bind(I16(block, byte), TCodecKind::TimeOfDay);
}
constexpr TBinding Date(int block, int byte) {
    return Bind(U32(block, byte), TCodecKind::Date);
}
constexpr TBinding Text(int block, int byte, int width) {
    return Bind({block, byte, width, false}, TCodecKind::Text);
}

} // namespace tc::form
