// Request frames byte by byte, reading a reply, and the frame decoder the emulator uses.
#include <QTest>

#include "common/errors.h"
#include "link/device_protocol.h"
#include "link/frame_codec.h"
#include "link/link_texts.h"
#include "support/bytes_compare.h"

using namespace tc;
using tc::test::Hex;

namespace {

// The link with no port, and a way to hand it a reply as if it had been received.
class TLinkWithReply : public TKS_RS {
  public:
    // The empty listing means no port is ever opened; replies reach the link only through
    // SetReply.
    TLinkWithReply() : TKS_RS(std::make_shared<TFixedPortDiscovery>()) {}
    void SetReply(const QByteArray& frame) {
        // Copies the frame raw into the receive buffer and lets AcceptReply treat it as received;
        // the caller must keep the frame within the buffer.
        memcpy(RxBuffer, frame.constData(), size_t(frame.size()));
        AcceptReply();
    }
};

} // namespace

class TestFrames : public QObject {
    Q_OBJECT
  private slots:
    void requestFrames_data() {
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<std::function<void(TKS_RS&)>>("build");
        // The first byte is the whole frame's length including the checksum: 05, 01, 02, 03 and
        // F5. The checksum makes the bytes sum to 0 modulo 256: 05+01+02+03 = 0B, and 0B+F5 = 100.
        QTest::newRow("bytes 1 2 3") << Hex("05 01 02 03 F5") << std::function<void(TKS_RS&)>([](TKS_RS& l) {
            l.BeginFrame();
            for (uint8_t b : {1, 2, 3})
                l.PutByte(b);
        });
        // 05+80+7B = 100 already, so the checksum byte comes out as 00.
        QTest::newRow("sum already 0 mod 256: checksum 00")
            << Hex("05 80 7B 00 00") << std::function<void(TKS_RS&)>([](TKS_RS& l) {
                   l.BeginFrame();
                   l.PutByte(0x80);
                   l.PutByte(0x7B);
                   l.PutByte(0x00);
               });
        // BeginCommand writes the length placeholder, the address, bytes 01 00 and the command;
        // FinishFrame then fills in the length and the checksum.
        QTest::newRow("identify at 0xFC")
            << Hex("06 FC 01 00 01 FC")
            << std::function<void(TKS_RS&)>([](TKS_RS& l) { l.BeginCommand(0xFC, 1); });
        QTest::newRow("read page 1 at 0xFD")
            << Hex("08 FD 01 00 05 01 00 F4") << std::function<void(TKS_RS&)>([](TKS_RS& l) {
                   l.BeginCommand(0xFD, CmdReadPage);
                   l.PutWord(1);
               });
        QTest::newRow("begin block write of 16 bytes at 0x0020")
            << Hex("0A FC 01 00 0C 20 00 10 00 BD") << std::function<void(TKS_RS&)>([](TKS_RS& l) {
                   l.BeginCommand(0xFC, CmdBeginBlockWrite);
                   l.PutWord(0x0020);
                   l.PutWord(16);
               });
        // PutLongInt(-2) gives FE FF FF FF, and PutSingle(1.5f) gives the IEEE-754 single 3FC00000
        // in little-endian order.
        QTest::newRow("long and single, low byte first") << Hex("0E FE 01 00 04 FE FF FF FF 00 00 C0 3F F5")
                                                         << std::function<void(TKS_RS&)>([](TKS_RS& l) {
                                                                l.BeginCommand(0xFE, CmdWriteChunk);
                                                                l.PutLongInt(-2);
                                                                l.PutSingle(1.5f);
                                                            });
    }
    void requestFrames() {
        QFETCH(QByteArray, expected);
        QFETCH(std::function<void(TKS_RS&)>, build);
        TLinkWithReply link;
        build(link);
        // FinishFrame is what writes the length byte and appends the checksum; the builders above
        // only fill in the body.
        link.FinishFrame();
        QCOMPARE(link.TxFrame().toHex(' '), expected.toHex(' '));
        // TxLength counts the length byte and the body but not the checksum, hence one less than
        // the frame.
        QCOMPARE(link.TxLength(), expected.size() - 1);
        QVERIFY(frame::SumIsZero(expected));
        // The emulator's builder agrees with the link on every request of the form it knows.
        if (expected.size() >= frame::MinLength && uint8_t(expected[1]) >= 0xFC)
            QCOMPARE(frame::Build(uint8_t(expected[1]), uint8_t(expected[4]),
                                  expected.mid(5, expected.size() - 6)),
                     expected);
    }

    void longestRequest() {
        TLinkWithReply link;
        link.BeginFrame();
        // The length byte plus 253 body bytes makes 254, so with the checksum N = 255, the largest
        // value a length byte can hold.
        for (int i = 1; i < 254; ++i)
            link.PutByte(uint8_t(i));
        link.FinishFrame(); // 254 bytes before the checksum: N = 255
        QCOMPARE(link.TxFrame().size(), 255);
        QVERIFY(frame::SumIsZero(link.TxFrame()));

        link.PutByte(0xAA); // 255 bytes before the checksum
        const QByteArray before = link.TxFrame();
        // FinishFrame refuses a frame of 256 bytes and leaves the buffer exactly as it was.
        QVERIFY_THROWS_EXCEPTION(RangeError, link.FinishFrame());
        QCOMPARE(link.TxFrame(), before);
        // A 5-byte header, 250 payload bytes and a checksum make 256, which Build refuses the same
        // way.
        QVERIFY_THROWS_EXCEPTION(RangeError, frame::Build(0xFC, 4, QByteArray(250, 0)));
    }

    void requestBufferEnds() {
        TLinkWithReply link;
        link.BeginFrame();
        // BeginFrame takes one byte for the length, so BufferSize - 1 more bytes fill the buffer
        // exactly.
        for (int i = 1; i < TKSBaseInterface::BufferSize; ++i)
            link.PutByte(0);
        QVERIFY_THROWS_EXCEPTION(RangeError, link.PutByte(0));
        QVERIFY_THROWS_EXCEPTION(RangeError, link.PutWord(0));
        // The refused puts added nothing: the buffer is still exactly full.
        QCOMPARE(link.TxLength(), TKSBaseInterface::BufferSize);
    }

    void readingAReply() {
        TLinkWithReply link;
        // Identify reply of model 0x1234, then a string and a double.
        QByteArray reply = Hex("00 FC 01 00 01 07 34 12") + QByteArray("\xD2\xF0\xE8\xEC\0", 5) +
                           Hex("000000000000F83F") + Hex("FEFFFFFF");
        // The length byte counts the checksum that is appended on the next line, hence size + 1.
        reply[0] = char(reply.size() + 1);
        reply.append(
            char(frame::Checksum(reinterpret_cast<const uint8_t*>(reply.constData()), int(reply.size()))));
        link.SetReply(reply);
        // CheckReply accepts the reply and places the read position after the 5-byte header, just
        // before the first payload byte.
        QVERIFY(link.CheckReply());
        QCOMPARE(link.RxPos(), 5);
        QCOMPARE(link.GetByte(), uint8_t(7));
        // 34 12 read low byte first gives 0x1234.
        QCOMPARE(link.GetWord(), uint16_t(0x1234));
        // GetString reads up to the NUL terminator and consumes it; the bytes must decode to the
        // expected text.
        QCOMPARE(link.GetString(), QString::fromUtf8("Трим"));
        // 000000000000F83F is the IEEE-754 double 1.5 in little-endian order.
        QCOMPARE(link.GetDouble(), 1.5);
        QCOMPARE(link.GetLongInt(), -2);
        // The checksum is not payload: one more byte is past the reply.
        QCOMPARE(link.RxPos(), reply.size() - 1);
        try {
            link.GetByte();
            QFAIL("read past the reply");
        } catch (const Error& e) {
            QCOMPARE(e.message(), link_text::ExchangeError.text());
        }
    }

    void aWordPartlyPastTheReplyIsRefused() {
        TLinkWithReply link;
        // The payload is the single byte 34, followed by the checksum CB: 07+FC+01+00+05+34+CB
        // sums to 0 modulo 256.
        link.SetReply(Hex("07 FC 01 00 05 34 CB"));
        // A word needs two bytes and only one payload byte is left, so the read is refused as a
        // whole.
        QVERIFY_THROWS_EXCEPTION(Error, link.GetWord());
        QCOMPARE(link.RxPos(), 5); // nothing consumed
        QCOMPARE(link.GetByte(), uint8_t(0x34));
    }

    void noReplyNothingToRead() {
        TLinkWithReply link;
        // No reply has been accepted yet, so even one byte cannot be read.
        QVERIFY_THROWS_EXCEPTION(Error, link.GetByte());
    }

    void transmissionAllowance_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("ms");
        // Every row fits length × 9600 / baud milliseconds: 41 × 9600 / 115200 = 3.42, which
        // rounds to 3.
        QTest::newRow("41 bytes at 115200") << 115200 << 41 << 3; // 3.42
        // 6 × 9600 / 115200 = 0.5, and a tie goes to the even neighbour, 0; in the same way 1.5
        // gives 2, 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("6 bytes at 115200") << 115200 << 6 << 0;   // 0.5, to even
        QTest::newRow("18 bytes at 115200") << 115200 << 18 << 2; // 1.5, to even
        QTest::newRow("1 byte at 9600") << 9600 << 1 << 1;
        QTest::newRow("5 bytes at 19200") << 19200 << 5 << 2; // 2.5, to even
        QTest::newRow("7 bytes at 19200") << 19200 << 7 << 4; // 3.5, to even
    }
    void transmissionAllowance() {
        QFETCH(int, baud);
        QFETCH(int, length);
        QFETCH(int, ms);
        TLinkWithReply link;
        link.SetBaudRate(uint32_t(baud));
        link.BeginFrame();
        // BeginFrame already counts one byte, so length - 1 puts make TxLength equal to length.
        for (int i = 1; i < length; ++i)
            link.PutByte(0);
        QCOMPARE(link.TxLength(), length);
        QCOMPARE(link.TransmissionAllowance(), ms);
    }

    void decoderCutsFrames() {
        frame::TFrameDecoder d;
        // b's payload 01 00 is decoded below as word 1.
        const QByteArray a = Hex("06 FC 01 00 01 FC"), b = Hex("08 FD 01 00 05 01 00 F4");
        QByteArray bad = b;
        // Byte 6 is a payload byte; changing it spoils the sum, so the frame now fails its
        // checksum.
        bad[6] = 1; // spoilt checksum
        const QByteArray stream = Hex("00 03") + a + b + bad;
        // The first four bytes, 00 03 06 FC, make no complete valid frame, so nothing may come out
        // yet.
        for (char c : stream.left(4))
            d.Feed(QByteArray(1, c)); // byte by byte
        QVERIFY(!d.Next());
        d.Feed(stream.mid(4));
        auto f1 = d.Next();
        QVERIFY(f1 && f1->checksumOk);
        QCOMPARE(f1->bytes, a);
        QCOMPARE(f1->command(), uint8_t(1));
        auto f2 = d.Next();
        QVERIFY(f2 && f2->checksumOk);
        QCOMPARE(f2->address(), uint8_t(0xFD));
        QCOMPARE(f2->word(), uint16_t(1));
        QCOMPARE(f2->payload(), Hex("01 00"));
        // A spoilt frame is never handed out; what is left of it waits as a partial candidate.
        QVERIFY(!d.Next());
        QVERIFY(d.HasPartial());
        // The count includes the two leading noise bytes, which never start a valid frame.
        QCOMPARE(d.SkippedBytes(), 3);

        d.Feed(Hex("08 FD 01"));
        // Reset drops the partial "08 FD 01" candidate, so the following frame a is decoded from
        // its own first byte.
        d.Reset();
        QVERIFY(!d.HasPartial());
        d.Feed(a);
        QCOMPARE(d.Next()->bytes, a);
    }

    // One stray byte before a frame costs that byte, not the frame: at once when the candidate it
    // starts is complete, after the pause on the line when it reaches past the frame.
    void strayByteBeforeAFrame_data() {
        QTest::addColumn<QByteArray>("noise");
        QTest::addColumn<bool>("needsPause");
        // The stray byte is read as a frame length; 6 bytes are already there, the candidate fails
        // its checksum and is dropped at once.
        QTest::newRow("length 6") << Hex("06") << false;
        // Nine bytes is exactly the stray byte plus the frame, so this candidate is also complete
        // and checked at once.
        QTest::newRow("length 9, as long as frame and byte") << Hex("09") << false;
        // A candidate of 200 bytes cannot be completed, so the decoder waits until Resync, which
        // stands for the pause on the line, gives it up.
        QTest::newRow("length 200") << Hex("C8") << true;
        // Each stray byte starts a short candidate that is complete, fails and is dropped, so the
        // frame still comes through without a pause.
        QTest::newRow("two bytes") << Hex("07 05") << false;
    }
    void strayByteBeforeAFrame() {
        QFETCH(QByteArray, noise);
        QFETCH(bool, needsPause);
        const QByteArray f = Hex("08 FD 01 00 05 01 00 F4");
        frame::TFrameDecoder d;
        d.Feed(noise + f);
        std::optional<frame::TFrame> got = d.Next();
        QCOMPARE(!got, needsPause);
        if (!got) {
            d.Resync();
            got = d.Next();
        }
        QVERIFY(got);
        QCOMPARE(got->bytes, f);
        // Only the noise is counted as skipped, never a byte of the real frame.
        QCOMPARE(d.SkippedBytes(), int(noise.size()));
        QVERIFY(!d.HasPartial());
    }
};

QTEST_GUILESS_MAIN(TestFrames)
#include "test_frames.moc"
