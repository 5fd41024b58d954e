// The device frame without any I/O: checksum, building a frame, and cutting a byte stream into frames.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace tc::frame {

// Byte 0 is the frame length N (length byte and checksum included); the last byte makes the sum 0 mod 256.
constexpr int MinLength = 6; // length, address, two-byte word, command, checksum
constexpr int MaxLength = 255;
constexpr int PayloadOffset = 5;
constexpr uint8_t BusyCommand = 0xFF;

// The checksum byte that makes the sum of data[0..n) and itself 0 modulo 256.
uint8_t Checksum(const uint8_t* data, int n);
bool SumIsZero(const uint8_t* data, int n);
inline bool SumIsZero(const QByteArray& frame) {
    return SumIsZero(reinterpret_cast<const uint8_t*>(frame.constData()), int(frame.size()));
}

// A whole frame: length, address, word, command, payload, checksum. Throws tc::RangeError past 255 bytes.
QByteArray Build(uint8_t address, uint8_t command, const QByteArray& payload = {}, uint16_t word = 1);

// One complete frame cut from the stream. Fields are only meaningful for frames of MinLength or more.
struct TFrame {
    QByteArray bytes;
    bool checksumOk = false;

    uint8_t address() const { return uint8_t(bytes[1]); }
    uint16_t word() const { return uint16_t(uint8_t(bytes[2]) | uint8_t(bytes[3]) << 8); }
    uint8_t command() const { return uint8_t(bytes[4]); }
    QByteArray payload() const { return bytes.mid(PayloadOffset, bytes.size() - PayloadOffset - 1); }
};

// Bytes in, frames out. A length byte below MinLength cannot start a frame, and a candidate whose
// checksum fails loses its first byte only, so a stray byte before a frame costs that byte and not
// the frame behind it.
class TFrameDecoder {
  public:
    void Feed(const QByteArray& bytes) { m_buffer.append(bytes); }
    // The next complete frame with a right checksum, or nothing while more bytes are needed.
    std::optional<TFrame> Next();
    // After a pause on the line the partial candidate will not complete: keeps a complete good frame
    // that stands inside it (a noise length byte longer than the frame behind it), else forgets it.
    void Resync();
    // Forgets a partial frame.
    void Reset() { m_buffer.clear(); }
    bool HasPartial() const { return !m_buffer.isEmpty(); }
    int SkippedBytes() const { return m_skipped; }

  private:
    QByteArray m_buffer;
    int m_skipped = 0;
};

} // namespace tc::frame
