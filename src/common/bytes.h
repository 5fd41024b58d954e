// Little-endian reads and writes over byte buffers, independent of the host, with bounds checks.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "common/errors.h"

namespace tc::le {

[[noreturn]] void ThrowOutOfRange(qsizetype offset, qsizetype width, qsizetype size);

inline void Check(const QByteArray& b, qsizetype offset, qsizetype width) {
    // Written as offset > size - width rather than offset + width > size so the sum cannot
    // overflow; for example size 10 and width 4 allow offsets 0 to 6.
    if (offset < 0 || width < 0 || offset > b.size() - width) ThrowOutOfRange(offset, width, b.size());
}

inline uint8_t u8(const QByteArray& b, qsizetype off) {
    Check(b, off, 1);
    return uint8_t(b[off]);
}
inline uint16_t u16(const QByteArray& b, qsizetype off) {
    Check(b, off, 2);
    // Each byte is cast to uint8_t first so a negative char does not sign-extend into the high
    // bits; the byte at off is the low one.
    return uint16_t(uint8_t(b[off]) | uint8_t(b[off + 1]) << 8);
}
inline uint32_t u32(const QByteArray& b, qsizetype off) {
    Check(b, off, 4);
    return uint32_t(uint8_t(b[off])) | uint32_t(uint8_t(b[off + 1])) << 8 |
           uint32_t(uint8_t(b[off + 2])) << 16 | uint32_t(uint8_t(b[off + 3])) << 24;
}
inline int8_t i8(const QByteArray& b, qsizetype off) {
    return int8_t(u8(b, off));
}
inline int16_t i16(const QByteArray& b, qsizetype off) {
    return int16_t(u16(b, off));
}
inline int32_t i32(const QByteArray& b, qsizetype off) {
    // Reinterprets the unsigned bits as two's complement, so bytes FF FF FF FF read as -1.
    return int32_t(u32(b, off));
}
inline float f32(const QByteArray& b, qsizetype off) {
    // memcpy copies the 32-bit pattern into the float without breaking aliasing rules.
    uint32_t bits = u32(b, off);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline void setU8(QByteArray& b, qsizetype off, uint8_t v) {
    Check(b, off, 1);
    b[off] = char(v);
}
inline void setU16(QByteArray& b, qsizetype off, uint16_t v) {
    Check(b, off, 2);
    b[off] = char(v & 0xFF);
    b[off + 1] = char(v >> 8);
}
inline void setU32(QByteArray& b, qsizetype off, uint32_t v) {
    Check(b, off, 4);
    for (int i = 0; i < 4; ++i)
        b[off + i] = char((v >> (8 * i)) & 0xFF);
}
inline void setI16(QByteArray& b, qsizetype off, int16_t v) {
    setU16(b, off, uint16_t(v));
}
inline void setI32(QByteArray& b, qsizetype off, int32_t v) {
    setU32(b, off, uint32_t(v));
}
inline void setF32(QByteArray& b, qsizetype off, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    setU32(b, off, bits);
}

// Sequential reading and writing, for frames and records.
class Cursor {
  public:
    // Keeps a reference to data, so the buffer must outlive the cursor; a read past the end throws
    // through Check.
    explicit Cursor(const QByteArray& data, qsizetype pos = 0) : m_data(data), m_pos(pos) {}
    uint8_t u8() { return take<uint8_t>(&le::u8, 1); }
    uint16_t u16() { return take<uint16_t>(&le::u16, 2); }
    uint32_t u32() { return take<uint32_t>(&le::u32, 4); }
    float f32() { return take<float>(&le::f32, 4); }
    QByteArray bytes(qsizetype n) {
        Check(m_data, m_pos, n);
        QByteArray r = m_data.mid(m_pos, n);
        m_pos += n;
        return r;
    }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }

  private:
    // The position advances only after fn returns, so a failed bounds check leaves pos where it
    // was.
    template <typename T> T take(T (*fn)(const QByteArray&, qsizetype), qsizetype n) {
        T v = fn(m_data, m_pos);
        m_pos += n;
        return v;
    }
    const QByteArray& m_data;
    qsizetype m_pos;
};

// Appends little-endian values to its own growing buffer, so there are no bounds to check;
// Writer().u8(1).u16(2) gives the bytes 01 02 00.
class Writer {
  public:
    Writer& u8(uint8_t v) {
        m_data.append(char(v));
        return *this;
    }
    Writer& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    // Splits the value into two 16-bit halves with the low half first, so 0x11223344 gives 44 33
    // 22 11.
    Writer& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Writer& bytes(const QByteArray& b) {
        m_data.append(b);
        return *this;
    }
    const QByteArray& data() const { return m_data; }

  private:
    QByteArray m_data;
};

} // namespace tc::le
