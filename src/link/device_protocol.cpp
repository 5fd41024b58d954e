#include "link/device_protocol.h"

#include "common/win1251.h"
#include "link/frame_codec.h"
#include "link/link_texts.h"

namespace tc {

namespace {

constexpr int Attempts = 3;
constexpr int RetryPauseMs = 50;

// Marks a transaction as running; the waits process events, and a second transaction started from
// an event handler would tear the buffers of the first.
class TTransactionGuard {
  public:
    explicit TTransactionGuard(bool& flag) : m_flag(flag) {
        if (m_flag) throw Error(link_text::LinkBusy.text());
        m_flag = true;
    }
    ~TTransactionGuard() { m_flag = false; }

  private:
    bool& m_flag;
};

} // namespace

TKS_RS::TKS_RS(std::shared_ptr<TPortDiscovery> discovery) : TKS_RS_Base(std::move(discovery)) {
    SetBaudRate(115200);
    SetByteSize(8);
    SetParity(0);
    SetStopBits(2);
    m_settingsSection = QStringLiteral("RS232");
}

QString TKS_RS::GetString() {
    QByteArray bytes;
    for (uint8_t b = GetByte(); b != 0; b = GetByte())
        bytes.append(char(b));
    return FromDevice1251(bytes);
}

void TKS_RS::BeginCommand(uint8_t address, uint8_t command) {
    // Building a request now would overwrite the one being sent and retried.
    if (m_inTransaction) throw Error(link_text::LinkBusy.text());
    BeginFrame();
    PutByte(address);
    PutWord(1);
    PutByte(command);
}

int TKS_RS::TransmissionAllowance() const {
    // 9600 / BaudRate * TxLength, rounded to nearest with halves to even, in whole numbers.
    const uint64_t baud = BaudRate();
    if (baud == 0) return 0;
    const uint64_t num = 9600ull * uint64_t(m_txLength);
    uint64_t q = num / baud;
    const uint64_t twiceRest = 2 * (num % baud);
    if (twiceRest > baud || (twiceRest == baud && (q & 1))) ++q;
    return int(q);
}

void TKS_RS::SendFrame() {
    const int n = TxBuffer[0];
    PurgeInput();
    PurgeOutput();
    WritePort(TxBuffer, n);
}

void TKS_RS::ReceiveFrame() {
    DiscardReply();
    const QDeadlineTimer first(int(FirstByteTimeout) + TransmissionAllowance());
    if (ReadSome(RxBuffer, 1, first) == 0) throw Error(link_text::NoLink.text());
    const int n = RxBuffer[0];
    if (n < frame::MinLength) throw Error(link_text::NoLink.text());
    int got = 1;
    while (got < n) {
        const int more = ReadSome(RxBuffer + got, n - got, QDeadlineTimer(int(InterByteTimeout)));
        if (more == 0) throw Error(link_text::DelayWithinBlock.text());
        got += more;
    }
    if (!CheckReply()) throw Error(link_text::ExchangeErrorAt(0));
}

void TKS_RS::Exchange() {
    SendFrame();
    ReceiveFrame();
    if (RxBuffer[1] == 0 && RxBuffer[2] == 0 && RxBuffer[3] == 0) throw Error(link_text::ExchangeErrorAt(4));
    if (RxBuffer[4] == frame::BusyCommand) throw Error(link_text::Busy.text());
}

void TKS_RS::Transact() {
    TTransactionGuard guard(m_inTransaction);
    DiscardReply();
    FinishFrame();
    TakePortLost();
    for (int attempt = 1;; ++attempt) {
        try {
            Exchange();
            AcceptReply();
            return;
        } catch (const TLinkCancelled&) {
            throw;
        } catch (const Error&) {
            if (TakePortLost() || attempt == Attempts) throw;
        }
        Pause(RetryPauseMs);
    }
}

void TKS_RS::TransactOnce() {
    TTransactionGuard guard(m_inTransaction);
    DiscardReply();
    FinishFrame();
    TakePortLost();
    Exchange();
    AcceptReply();
}

void TKS_RS::Request(uint8_t address, uint8_t command) {
    BeginCommand(address, command);
    Transact();
}

void TKS_RS::RequestOnce(uint8_t address, uint8_t command) {
    BeginCommand(address, command);
    TransactOnce();
}

} // namespace tc
