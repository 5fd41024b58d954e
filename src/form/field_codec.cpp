/*
 * Converts between a binding's field (block, byte, width, signedness) and the value a control
 * shows, according to the codec kind. Decode reads little-endian bytes and turns them into a
 * number, an index or a text. Encode checks the value, then writes it back; the bit kinds keep the
 * other bits of the field. A value that does not fit throws RangeError "Range check error" through
 * ThrowRangeCheck. Dates are stored as day counts with a two-digit year, and every year divisible
 * by 4, year 0 included, has a 29 February.
 */
#include "form/field_codec.h"

#include <cmath>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/number_text.h"
#include "common/win1251.h"

namespace tc::form {

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int MonthDays(int month, int yy) {
    return month == 2 && yy % 4 == 0 ? 29 : kMonthDays[month - 1];
}

QByteArray& BlockOf(TBlocks& blocks, const TField& f) {
    QByteArray& b = blocks[size_t(f.block)];
    le::Check(b, f.byte, f.width);
    return b;
}

// Raw unsigned bits of the field, and the same read as the field's integer type.
uint64_t RawBits(const TBlocks& blocks, const TField& f) {
    const QByteArray& b = blocks[size_t(f.block)];
    le::Check(b, f.byte, f.width);
    uint64_t v = 0;
    // Assembles the bytes last to first (little-endian): the bytes 0x34, 0x12 give 0x1234.
    for (int i = f.width - 1; i >= 0; --i)
        v = v << 8 | uint8_t(b[f.byte + i]);
    return v;
}

long long RawInt(const TBlocks& blocks, const TField& f) {
    const uint64_t v = RawBits(blocks, f);
    if (!f.isSigned || f.width >= 8) return (long long)v;
    const int bits = 8 * f.width;
    // Sign-extends narrow signed fields: the 1-byte value 0xFF gives 255 - 256 = -1. An 8-byte
    // field is taken as it is.
    return (v >> (bits - 1)) & 1 ? (long long)v - (1LL << bits) : (long long)v;
}

void WriteBits(TBlocks& blocks, const TField& f, uint64_t v) {
    QByteArray& b = BlockOf(blocks, f);
    // Writes the low byte first; bits above the field's width are dropped.
    for (int i = 0; i < f.width; ++i)
        b[f.byte + i] = char((v >> (8 * i)) & 0xFF);
}

// Checks the integer against the field, then writes it.
void WriteInt(TBlocks& blocks, const TField& f, long long v) {
    if (v < f.Min() || v > f.Max()) ThrowRangeCheck();
    WriteBits(blocks, f, uint64_t(v));
}

long long Rounded(double v) {
    // Values beyond ±9e18 throw, which keeps the conversion within long long; rounding makes 2.5
    // give 2 and 3.5 give 4.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18) ThrowRangeCheck();
    return (long long)std::nearbyint(v); // the default rounding mode: ties to even
}

double PercentShown(float factor) {
    // The factor is nudged away from 1 before rounding so that 1.05 written as a float shows 5.0.
    const float nudged = factor >= 1.0f ? float(double(factor) + 0.00001) : float(double(factor) - 0.00001);
    // For example, 1.05f is about 1.04999995; nudged it is about 1.0500100, so 50.01 rounds to 50
    // and gives 5.0. Adding 0.0 turns a -0.0 result into 0.0.
    return std::nearbyint((double(nudged) - 1.0) * 1000.0) / 10.0 + 0.0;
}

int Digits(const QString& text, qsizetype from, qsizetype count, bool& ok) {
    // Underscores and surrounding spaces are removed first, so "_5" reads as 5. An empty part, or
    // any character that is not a digit (a sign included), clears ok.
    const QString part = text.mid(from, count).trimmed().remove(QLatin1Char('_'));
    bool good = false;
    const int v = part.toInt(&good);
    for (QChar ch : part)
        if (!ch.isDigit()) good = false;
    if (!good) ok = false;
    return v;
}

// Texts laid out as "hh:mm" or "dd.mm.yy": fixed positions, separators where the mask puts them.
bool SplitFixed(const QString& text, QChar sep, int parts, int* out) {
    // "hh:mm" has 5 characters and "dd.mm.yy" has 8, with the separators at positions 2 and 5.
    if (text.size() != 3 * parts - 1) return false;
    bool ok = true;
    for (int i = 0; i < parts; ++i) {
        if (i > 0 && text[3 * i - 1] != sep) return false;
        out[i] = Digits(text, 3 * i, 2, ok);
    }
    return ok;
}

} // namespace

long long TField::Min() const {
    if (!isSigned) return 0;
    // For example, a signed 2-byte field is -32768 ... 32767; any 8-byte field gets the full long
    // long range.
    return width >= 8 ? INT64_MIN : -(1LL << (8 * width - 1));
}

long long TField::Max() const {
    if (width >= 8) return INT64_MAX;
    // An unsigned 2-byte field is 0 ... 65535; an unsigned 8-byte field is still capped at
    // INT64_MAX.
    return isSigned ? (1LL << (8 * width - 1)) - 1 : (1LL << (8 * width)) - 1;
}

void ThrowRangeCheck() {
    throw RangeError(QStringLiteral("Range check error"));
}

long long DayCount(int day, int month, int yy) {
    long long before = 0;
    for (int m = 1; m < month; ++m)
        before += MonthDays(m, yy);
    // Worked numbers: 01.01.00 gives 0 + 0 + 0 + 1 + 1 = 2, and 01.03.01 gives 365 + 0 + 59 + 1 +
    // 1 = 426.
    return 365LL * yy + (yy == 0 ? 0 : (yy - 1) / 4) + before + day + 1;
}

void DayCountToDate(long long count, int& day, int& month, int& yy) {
    const long long x = count - 1;
    yy = int(4 * x / 1461);                         // truncated, as the device's own arithmetic
    long long rest = x - 365LL * yy - (yy - 1) / 4; // (yy - 1) div 4 truncates to 0 for yy = 0
    month = 1;
    // Inverse of DayCount: count 426 gives x = 425 and yy = 1700 / 1461 = 1, then rest = 60.
    // January takes 31, February 28, leaving day 1 of month 3. Count 2 gives yy = 0 and rest = 1,
    // so 01.01.00.
    while (month < 12 && rest > MonthDays(month, yy)) {
        rest -= MonthDays(month, yy);
        ++month;
    }
    day = int(rest);
}

TValue Decode(const TBinding& b, const TBlocks& blocks) {
    const TField& f = b.field;
    const TCodec& c = b.codec;
    switch (c.kind) {
    case TCodecKind::Integer:
        // The raw integer is divided by the codec's scale, so a scale of 10 shows 123 as 12.3.
        return TValue::Number(double(RawInt(blocks, f)) / c.scale);
    case TCodecKind::Percent: {
        const float factor = le::f32(blocks[size_t(f.block)], f.byte);
        // A stored factor that is not finite shows as an empty value.
        if (!std::isfinite(factor)) return TValue();
        return TValue::Number(PercentShown(factor));
    }
    case TCodecKind::Item:
        // The stored value minus the offset is the item index; Encode adds the offset back.
        return TValue::Index(int(RawInt(blocks, f) - c.offset));
    case TCodecKind::Lookup: {
        const long long v = RawInt(blocks, f);
        for (size_t i = 0; i < c.table.size(); ++i)
            if (c.table[i] == v) return TValue::Index(int(i));
        return TValue::Index(c.fallback);
    }
    case TCodecKind::FlagByte:
        return TValue::Index(RawBits(blocks, f) != 0 ? 1 : 0);
    case TCodecKind::OptionBit:
    case TCodecKind::MaskBit: {
        const bool set = (RawBits(blocks, f) >> c.bit) & 1;
        return TValue::Index(set != c.inverted ? 1 : 0);
    }
    case TCodecKind::BitGroup:
        return TValue::Index(int((RawBits(blocks, f) >> c.bit) & ((uint64_t(1) << c.count) - 1)));
    case TCodecKind::AlarmKind: {
        const uint64_t v = RawBits(blocks, f);
        // The first group is bits 0 to 2 and the second bits 3 to 5, matching the byte = first + 8
        // × next layout.
        return TValue::Index(int(c.part == TAlarmPart::Second ? (v >> 3) & 7 : v & 7));
    }
    case TCodecKind::TimeOfDay: {
        const long long minutes = RawInt(blocks, f);
        // The stored value is minutes since midnight: 605 shows as hours 10 and minutes 05.
        const long long h = minutes / 60, m = std::llabs(minutes % 60);
        return TValue::Text(TwoDigit(h) + ':' + TwoDigit(m));
    }
    case TCodecKind::Date: {
        int day = 0, month = 0, yy = 0;
        DayCountToDate(RawInt(blocks, f), day, month, yy);
        return TValue::Text(TwoDigit(day) + '.' + TwoDigit(month) + '.' + TwoDigit(yy));
    }
    case TCodecKind::Text:
        return TValue::Text(FromDevice1251(blocks[size_t(f.block)].mid(f.byte, f.width)));
    }
    return TValue();
}

void Encode(const TBinding& b, TBlocks& blocks, const TValue& value) {
    const TField& f = b.field;
    const TCodec& c = b.codec;
    switch (c.kind) {
    case TCodecKind::Integer:
        // The value is multiplied by the scale and rounded before the range check, so 12.34 with a
        // scale of 10 stores 123.
        WriteInt(blocks, f, Rounded(value.ToNumber() * c.scale));
        return;
    case TCodecKind::Percent: {
        // The percentage becomes a factor: 5 is stored as the float 1.05.
        const double factor = value.ToNumber() / 100.0 + 1.0;
        if (!std::isfinite(factor) || std::fabs(factor) > 3.4e38) ThrowRangeCheck();
        le::setF32(BlockOf(blocks, f), f.byte, float(factor));
        return;
    }
    case TCodecKind::Item:
        WriteInt(blocks, f, value.ToInt() + c.offset);
        return;
    case TCodecKind::Lookup: {
        const long long i = value.ToInt();
        // The value is an index into the table, and the table entry at that index is what gets
        // written.
        if (i < 0 || i >= (long long)c.table.size()) ThrowRangeCheck();
        WriteInt(blocks, f, c.table[size_t(i)]);
        return;
    }
    case TCodecKind::FlagByte:
        WriteInt(blocks, f, value.ToFlag() ? 1 : 0);
        return;
    case TCodecKind::OptionBit:
    case TCodecKind::MaskBit: {
        const long long i = value.ToInt();
        if (i < 0 || i > 1) ThrowRangeCheck();
        const uint64_t mask = uint64_t(1) << c.bit;
        const bool set = (i == 1) != c.inverted;
        WriteBits(blocks, f, (RawBits(blocks, f) & ~mask) | (set ? mask : 0));
        return;
    }
    case TCodecKind::BitGroup: {
        const long long i = value.ToInt();
        const uint64_t ones = (uint64_t(1) << c.count) - 1;
        if (i < 0 || uint64_t(i) > ones) ThrowRangeCheck();
        WriteBits(blocks, f, (RawBits(blocks, f) & ~(ones << c.bit)) | uint64_t(i) << c.bit);
        return;
    }
    case TCodecKind::AlarmKind: {
        const long long i = value.ToInt();
        if (i < 0 || i > 7) ThrowRangeCheck();
        uint64_t v = RawBits(blocks, f);
        // A part that is neither First nor Second writes the same kind into both groups: for
        // example, 3 sets bits 0 to 5 to 0x1B and leaves bits 6 and 7 as they were.
        if (c.part != TAlarmPart::Second) v = (v & ~uint64_t(0x07)) | uint64_t(i);
        if (c.part != TAlarmPart::First) v = (v & ~uint64_t(0x38)) | uint64_t(i) << 3;
        WriteBits(blocks, f, v);
        return;
    }
    case TCodecKind::TimeOfDay: {
        int hm[2];
        // Both parts must be two digits in place; the minute count must then fit the field.
        if (!SplitFixed(value.ToText(), QLatin1Char(':'), 2, hm)) ThrowRangeCheck();
        WriteInt(blocks, f, hm[0] * 60LL + hm[1]);
        return;
    }
    case TCodecKind::Date: {
        int dmy[3];
        if (!SplitFixed(value.ToText(), QLatin1Char('.'), 3, dmy)) ThrowRangeCheck();
        // The month must be 1 ... 12 and the day within that month, with February's length
        // depending on the two-digit year; the day count must also fit 16 bits.
        if (dmy[1] < 1 || dmy[1] > 12 || dmy[0] < 1 || dmy[0] > MonthDays(dmy[1], dmy[2])) ThrowRangeCheck();
        const long long count = DayCount(dmy[0], dmy[1], dmy[2]);
        if (count > 0xFFFF) ThrowRangeCheck();
        WriteInt(blocks, f, count);
        return;
    }
    case TCodecKind::Text: {
        const QByteArray bytes = ToDevice1251(value.ToText());
        // At most width - 1 bytes fit, so the terminating zero always has room; an embedded zero
        // is refused. Bytes after the terminator keep their old contents.
        if (bytes.size() > f.width - 1 || bytes.contains('\0')) ThrowRangeCheck();
        QByteArray& block = BlockOf(blocks, f);
        block.replace(f.byte, bytes.size(), bytes);
        block[f.byte + bytes.size()] = '\0';
        return;
    }
    }
}

} // namespace tc::form
