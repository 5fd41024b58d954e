/*
 * A frame is a length byte, the address, a little-endian word, the command, the payload and a
 * checksum that makes all bytes sum to 0 modulo 256. Build produces one. TFrameDecoder splits a
 * byte stream into such frames and counts each discarded byte in m_skipped.
 */
#include "link/frame_codec.h"

#include "common/errors.h"

namespace tc::frame {

uint8_t Checksum(const uint8_t* data, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += data[i];
    // Bytes summing to 6 give 250, and 6 + 250 = 256, which is 0 modulo 256.
    return uint8_t((256 - sum % 256) % 256);
}

bool SumIsZero(const uint8_t* data, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += data[i];
    return sum % 256 == 0;
}

QByteArray Build(uint8_t address, uint8_t command, const QByteArray& payload, uint16_t word) {
    // n counts the header, payload and checksum, and becomes byte 0.
    const qsizetype n = PayloadOffset + payload.size() + 1;
    if (n > MaxLength) throw RangeCheckError();
    QByteArray f;
    f.reserve(n);
    f.append(char(n));
    f.append(char(address));
    f.append(char(word & 0xFF));
    f.append(char(word >> 8));
    f.append(char(command));
    f.append(payload);
    f.append(char(Checksum(reinterpret_cast<const uint8_t*>(f.constData()), int(f.size()))));
    return f;
}

std::optional<TFrame> TFrameDecoder::Next() {
    for (;;) {
        while (!m_buffer.isEmpty() && uint8_t(m_buffer[0]) < MinLength) {
            m_buffer.remove(0, 1);
            ++m_skipped;
        }
        if (m_buffer.isEmpty()) return std::nullopt;
        const int n = uint8_t(m_buffer[0]);
        // An incomplete frame stays buffered until more bytes arrive.
        if (m_buffer.size() < n) return std::nullopt;
        if (SumIsZero(reinterpret_cast<const uint8_t*>(m_buffer.constData()), n)) {
            TFrame f;
            f.bytes = m_buffer.left(n);
            f.checksumOk = true;
            m_buffer.remove(0, n);
            return f;
        }
        // The length byte was noise (or the frame is spoilt): the next good frame may start one byte on.
        m_buffer.remove(0, 1);
        ++m_skipped;
    }
}

void TFrameDecoder::Resync() {
    const auto* b = reinterpret_cast<const uint8_t*>(m_buffer.constData());
    const int size = int(m_buffer.size());
    // The search starts at byte 1, so the current candidate is dropped even if it is good, and the
    // first good frame after it is kept.
    for (int s = 1; s < size; ++s) {
        const int n = b[s];
        if (n >= MinLength && s + n <= size && SumIsZero(b + s, n)) {
            m_buffer.remove(0, s);
            m_skipped += s;
            return;
        }
    }
    // With no good frame after byte 0, the whole buffer is dropped.
    m_skipped += size;
    m_buffer.clear();
}

} // namespace tc::frame
