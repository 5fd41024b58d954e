// TKS_RS: the trip computer's wire protocol over the serial port - request header, reply checks, retries.
#pragma once

#include <cstdint>

#include "link/serial_port.h"
#include "link/wire_commands.h"

namespace tc {

class TKS_RS : public TKS_RS_Base {
  public:
    explicit TKS_RS(std::shared_ptr<TPortDiscovery> discovery = {});

    // Milliseconds to wait for the first reply byte (plus the request's own wire time) and for each
    // further byte. Callers change FirstByteTimeout between transactions.
    uint16_t FirstByteTimeout = 1000;
    uint16_t InterByteTimeout = 200;

    void PutChar(uint8_t c) override { PutByte(c); }
    uint8_t GetChar() override { return GetByte(); }
    // Bytes up to a zero byte, in the device code page.
    QString GetString() override;

    // The request header: address, the word 1, the command. Refused (link_text::LinkBusy) while a
    // transaction waits for its reply and an event handler tries to start another.
    void BeginCommand(uint8_t address, uint8_t command) override;
    // Sends the request and takes a valid reply from the request's address, three attempts 50 ms apart
    // (after a reply that did not come in time, once the line has been quiet for 50 ms plus
    // FirstByteTimeout, so that a late reply is not taken for a later request's); the third failure's error
    // reaches the caller. A cancel or a lost port ends it at once. Noise before a reply is skipped.
    void Transact() override;
    void TransactOnce() override;
    void Request(uint8_t address, uint8_t command) override;
    virtual void RequestOnce(uint8_t address, uint8_t command);

    // What ReceiveFrame adds to FirstByteTimeout for the request's time on the wire, in ms.
    int TransmissionAllowance() const;

  protected:
    virtual void ReceiveFrame();
    virtual void SendFrame();
    virtual void Exchange();

  private:
    // Forgets the first count of the have bytes received.
    void DropReceived(int& have, int count);
    // Where a complete frame with a right checksum starts after byte 0 of the received bytes; 0: none.
    int GoodFrameWithin(int have) const;

    bool m_inTransaction = false;
    bool m_replyLate = false; // the last reply did not come (whole) in time
};

} // namespace tc
