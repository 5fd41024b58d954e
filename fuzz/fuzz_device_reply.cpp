// Bytes from the device through the frame codec, and through the protocol's reply checks and typed reads as a
// request's answer. First byte: the reads to make of an accepted reply; second: the request's address.
#include <cstring>

#include "common/errors.h"
#include "fuzz/fuzz_support.h"
#include "link/device_protocol.h"
#include "link/frame_codec.h"

using namespace tc;
using namespace tc::fuzz;

namespace {

// The protocol over a line that delivers the given bytes, a few at a time, and then stays quiet.
class TScriptedLine : public TKS_RS {
  public:
    TScriptedLine() : TKS_RS(std::make_shared<TFixedPortDiscovery>()) {}
    void Deliver(QByteArray bytes, int chunk) {
        m_line = std::move(bytes);
        m_at = 0;
        m_chunk = chunk;
    }

  protected:
    void SendFrame() override {}
    int ReadSome(uint8_t* dst, int max, const QDeadlineTimer&) override {
        const int n = int(std::min<qsizetype>({qsizetype(max), qsizetype(m_chunk), m_line.size() - m_at}));
        std::memcpy(dst, m_line.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }

  private:
    QByteArray m_line;
    qsizetype m_at = 0;
    int m_chunk = 1;
};

void Check(bool ok, const char* what) {
    if (!ok) qFatal("%s", what);
}

void DecodeFrames(const QByteArray& line) {
    frame::TFrameDecoder decoder;
    const qsizetype half = line.size() / 2;
    decoder.Feed(line.left(half));
    for (int pass = 0; pass < 3; ++pass) {
        while (const auto f = decoder.Next()) {
            Check(f->checksumOk && frame::SumIsZero(f->bytes), "a frame with a wrong checksum came out");
            Check(f->bytes.size() >= frame::MinLength && uint8_t(f->bytes[0]) == f->bytes.size(),
                  "a frame's length byte does not match its size");
            f->payload();
        }
        if (pass == 0) decoder.Feed(line.mid(half));
        if (pass == 1) decoder.Resync();
    }
}

void ReadReply(TScriptedLine& line, uint8_t reads, uint8_t address, const QByteArray& bytes) {
    line.Deliver(bytes, 1 + reads % 7);
    try {
        line.RequestOnce(address, 0x01);
    } catch (const Error&) {
        return;
    }
    const QByteArray reply = line.RxFrame();
    Check(frame::SumIsZero(reply), "an accepted reply fails its checksum");
    Check(uint8_t(reply[1]) == address, "a reply from another address was accepted");
    // Reads until the reply runs out; reading past its end must be an error, never an old reply's bytes.
    try {
        for (int i = 0; i < 300; ++i) {
            switch ((reads >> (i % 4 * 2)) & 3) {
            case 0:
                line.GetByte();
                break;
            case 1:
                line.GetWord();
                break;
            case 2:
                line.GetLongInt();
                break;
            default:
                i % 2 ? (void)line.GetString() : (void)line.GetSingle();
            }
            Check(line.RxPos() <= line.RxLength(), "a read went past the reply");
        }
    } catch (const Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TScriptedLine line;
    const QByteArray all = Bytes(data, size);
    DecodeFrames(all);
    if (size >= 2) ReadReply(line, data[0], data[1], all.mid(2));
    return 0;
}
