// TKSBaseInterface: request and reply buffers of a framed exchange, and the typed Put/Get operations.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "link/base_device.h"

namespace tc {

// One transaction: BeginCommand, Put... for the parameters, Transact, then Get... for the reply payload.
// Failures are tc::Error exceptions carrying the text to show.
class TKSBaseInterface : public TKSBaseDevice {
  public:
    static constexpr int BufferSize = 2048;

    // Sum of the received reply is 0 modulo 256.
    virtual bool CheckReply() const;
    virtual void BeginFrame() { m_txLength = 1; }
    // Writes the length byte and the checksum. A request over 255 bytes is a tc::RangeError.
    virtual void FinishFrame();

    virtual void PutChar(uint8_t c) = 0;
    virtual void PutByte(uint8_t b);
    virtual void PutWord(uint16_t w);
    virtual void PutLongInt(int32_t i);
    virtual void PutSingle(float f);

    // Reading past the end of the received reply (or with no reply) throws the exchange error,
    // so an earlier reply's bytes can never be mistaken for this one's.
    virtual uint8_t GetChar() = 0;
    virtual uint8_t GetByte();
    virtual uint16_t GetWord();
    virtual int32_t GetLongInt();
    virtual float GetSingle();
    virtual double GetDouble();
    virtual QString GetString() { return {}; }

    virtual void BeginCommand(uint8_t /*address*/, uint8_t /*command*/) {}
    virtual void Transact() = 0;
    virtual void TransactOnce() = 0;
    virtual void Request(uint8_t /*address*/, uint8_t /*command*/) {}
    virtual int QueryAddress() { return 0; }

    int TxLength() const { return m_txLength; }
    int RxPos() const { return m_rxPos; }
    // Length of the accepted reply, 0 when there is none.
    int RxLength() const { return m_rxLength; }
    // The finished request (after FinishFrame) and the accepted reply, as bytes on the wire.
    QByteArray TxFrame() const;
    QByteArray RxFrame() const;

  protected:
    // Takes RxBuffer as the reply of this transaction; Gets start at its first payload byte.
    void AcceptReply();
    void DiscardReply();
    // Throws the exchange error unless `width` more reply bytes can be read.
    void CheckReplyBytes(int width) const;

    uint8_t TxBuffer[BufferSize] = {};
    uint8_t RxBuffer[BufferSize] = {};
    int m_txLength = 0;
    int m_rxPos = 0;
    int m_rxLength = 0;
};

} // namespace tc
