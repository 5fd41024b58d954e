#include "link/device_protocol.h"

#include <cstring>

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

void TKS_RS::DropReceived(int& have, int count) {
    std::memmove(RxBuffer, RxBuffer + count, size_t(have - count));
    have -= count;
}

int TKS_RS::GoodFrameWithin(int have) const {
    for (int at = 1; at < have; ++at) {
        const int n = RxBuffer[at];
        if (n >= frame::MinLength && at + n <= have && frame::SumIsZero(RxBuffer + at, n)) return at;
    }
    return 0;
}

void TKS_RS::ReceiveFrame() {
    DiscardReply();
    m_replyLate = false;
    const uint8_t requestAddress = TxBuffer[1];
    const QDeadlineTimer first(int(FirstByteTimeout) + TransmissionAllowance());
    int have = 0;
    // A candidate failed its checksum: its length byte may have been noise, so the real reply can
    // start one byte on. Until a good frame turns up, the failure is what gets reported.
    bool resyncing = false;
    for (;;) {
        if (have == 0) {
            have = ReadSome(RxBuffer, 1, resyncing ? QDeadlineTimer(int(InterByteTimeout)) : first);
            m_replyLate = have == 0;
            if (have == 0) throw Error(resyncing ? link_text::ExchangeErrorAt(0) : link_text::NoLink.text());
        }
        const int n = RxBuffer[0];
        if (n < frame::MinLength) {
            if (!resyncing) throw Error(link_text::NoLink.text());
            DropReceived(have, 1);
            continue;
        }
        bool stalled = false;
        while (have < n) {
            const int more = ReadSome(RxBuffer + have, n - have, QDeadlineTimer(int(InterByteTimeout)));
            if (more == 0) {
                stalled = true;
                break;
            }
            have += more;
        }
        if (stalled) {
            // The line went quiet inside the candidate: a noise length byte longer than the reply
            // behind it. A complete good frame among the bytes received is that reply.
            const int at = GoodFrameWithin(have);
            m_replyLate = at == 0;
            if (at == 0)
                throw Error(resyncing ? link_text::ExchangeErrorAt(0) : link_text::DelayWithinBlock.text());
            DropReceived(have, at);
            continue;
        }
        if (!CheckReply()) {
            resyncing = true;
            DropReceived(have, 1);
            continue;
        }
        // A device answers only its own address: a frame from another one is the late reply to an
        // earlier request (a probe of another address) and is passed over. An all-zero header is left
        // to Exchange's own check.
        const bool emptyHeader = RxBuffer[1] == 0 && RxBuffer[2] == 0 && RxBuffer[3] == 0;
        if (RxBuffer[1] != requestAddress && !emptyHeader) {
            DropReceived(have, n);
            continue;
        }
        return;
    }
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
        // A reply that missed its time may still be on its way: it must not be taken for the next
        // attempt's (nor, once that succeeds, for the next request's), so the line must first have
        // been quiet for as long as a reply may take.
        if (m_replyLate)
            DrainUntilQuiet(RetryPauseMs + int(FirstByteTimeout), 3 * (RetryPauseMs + int(FirstByteTimeout)));
        else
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
