/*
 * Builds request frames in TxBuffer and reads replies from RxBuffer, little-endian both ways.
 * BeginFrame leaves byte 0 for the length, Put calls append after it, and FinishFrame writes the
 * length and the closing checksum. Once RxBuffer holds a reply, AcceptReply takes its length from
 * byte 0. The Gets here then consume the payload, each checked against the reply's end.
 */
#include "link/base_interface.h"

#include <cstring>

#include "common/errors.h"
#include "link/frame_codec.h"
#include "link/link_texts.h"

namespace tc {

bool TKSBaseInterface::CheckReply() const {
    // The reply's own byte 0 says how many bytes are summed.
    return frame::SumIsZero(RxBuffer, RxBuffer[0]);
}

void TKSBaseInterface::FinishFrame() {
    const int l = m_txLength;
    if (l < 1 || l + 1 > frame::MaxLength) throw RangeCheckError();
    // The length byte is set before the checksum so that it is part of the sum. With m_txLength 5
    // the frame is 6 bytes, and the checksum lands at index 5.
    TxBuffer[0] = uint8_t(l + 1);
    TxBuffer[l] = frame::Checksum(TxBuffer, l);
}

void TKSBaseInterface::PutByte(uint8_t b) {
    if (m_txLength > BufferSize - 1) throw RangeCheckError();
    TxBuffer[m_txLength++] = b;
}

void TKSBaseInterface::PutWord(uint16_t w) {
    if (m_txLength > BufferSize - 2) throw RangeCheckError();
    PutByte(uint8_t(w & 0xFF));
    PutByte(uint8_t(w >> 8));
}

void TKSBaseInterface::PutLongInt(int32_t i) {
    if (m_txLength > BufferSize - 4) throw RangeCheckError();
    const auto u = uint32_t(i);
    for (int k = 0; k < 4; ++k)
        PutByte(uint8_t(u >> (8 * k)));
}

void TKSBaseInterface::PutSingle(float f) {
    int32_t bits;
    // The float's bit pattern is sent unchanged as four bytes.
    std::memcpy(&bits, &f, 4);
    PutLongInt(bits);
}

void TKSBaseInterface::CheckReplyBytes(int width) const {
    // The last byte of a reply is its checksum, not payload.
    if (m_rxLength == 0 || m_rxPos + width > m_rxLength - 1) throw Error(link_text::ExchangeError.text());
}

uint8_t TKSBaseInterface::GetByte() {
    CheckReplyBytes(1);
    return RxBuffer[m_rxPos++];
}

uint16_t TKSBaseInterface::GetWord() {
    CheckReplyBytes(2);
    const uint16_t lo = RxBuffer[m_rxPos], hi = RxBuffer[m_rxPos + 1];
    m_rxPos += 2;
    return uint16_t(lo | hi << 8);
}

int32_t TKSBaseInterface::GetLongInt() {
    CheckReplyBytes(4);
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k)
        u |= uint32_t(RxBuffer[m_rxPos + k]) << (8 * k);
    m_rxPos += 4;
    return int32_t(u);
}

float TKSBaseInterface::GetSingle() {
    const int32_t bits = GetLongInt();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

double TKSBaseInterface::GetDouble() {
    CheckReplyBytes(8);
    uint64_t u = 0;
    for (int k = 0; k < 8; ++k)
        u |= uint64_t(RxBuffer[m_rxPos + k]) << (8 * k);
    m_rxPos += 8;
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

QByteArray TKSBaseInterface::TxFrame() const {
    // Byte 0 holds the frame length only once FinishFrame has run.
    return QByteArray(reinterpret_cast<const char*>(TxBuffer), TxBuffer[0]);
}

QByteArray TKSBaseInterface::RxFrame() const {
    return QByteArray(reinterpret_cast<const char*>(RxBuffer), m_rxLength);
}

void TKSBaseInterface::AcceptReply() {
    m_rxLength = RxBuffer[0];
    m_rxPos = frame::PayloadOffset;
}

void TKSBaseInterface::DiscardReply() {
    // A zero length makes every checked Get throw until a reply is accepted.
    m_rxLength = 0;
    m_rxPos = frame::PayloadOffset;
}

} // namespace tc
