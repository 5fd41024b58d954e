// Reply acceptance, against a scripted device on a pseudo-terminal that answers with exact bytes.
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "support/bytes_compare.h"
#include "support/error_of.h"
#include "support/link_support.h"

using namespace tc;
using tc::test::ErrorOf;
using tc::test::Hex;
using tc::test::OpenLinkTo;

namespace {

// Answers every request it reads with the next of its replies (the last one repeats).
class TScriptedDevice {
  public:
    // Opens a pseudo-terminal pair in raw mode, so bytes pass through unchanged, and starts the
    // answering thread at once. The link opens the slave side through Path(). A failed openpty
    // ends the test run.
    explicit TScriptedDevice(QList<QByteArray> replies) : m_replies(std::move(replies)) {
        char name[256];
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) qFatal("openpty failed");
        m_path = QString::fromLocal8Bit(name);
        m_thread = std::thread([this] { Run(); });
    }
    // m_stop must be set before the join: Run only checks it between polls, each of which waits at
    // most 20 ms, so the join returns soon after. The descriptors are closed only once the thread
    // has stopped using the master.
    ~TScriptedDevice() {
        m_stop = true;
        m_thread.join();
        close(m_slave);
        close(m_master);
    }
    const QString& Path() const { return m_path; }
    // The test thread reads this count while Run increments it, which is why it is atomic.
    int Requests() const { return m_requests; }

  private:
    // Each read that returns data counts as one request, whatever its size, and gets one whole
    // reply in a single write. A reply may therefore carry several frames or stray bytes at once.
    void Run() {
        while (!m_stop) {
            pollfd p{m_master, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[512];
            if (read(m_master, buf, sizeof buf) <= 0) continue;
            const int i = m_requests++;
            // The index is clamped to the last reply. With {first, second}, requests 0 and 1 get
            // those two, and every later request gets second again. The list must hold at least
            // one reply.
            const QByteArray& r = m_replies[qMin<qsizetype>(i, m_replies.size() - 1)];
            [[maybe_unused]] auto w = write(m_master, r.constData(), size_t(r.size()));
        }
    }
    QList<QByteArray> m_replies;
    int m_master = -1, m_slave = -1;
    QString m_path;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
};

} // namespace

class TestReplyChecks : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives the bytes the device answers, the error text expected from one Request (empty
    // means success) and how many requests the device saw. Rejected replies expect 3 requests, so
    // the link is expected to resend before it reports the error; accepted replies expect 1.
    void replies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("requests");
        const QString noLink = link_text::NoLink.text();
        QTest::newRow("good reply") << Hex("09 FC 01 00 01 00 34 12 B3") << QString() << 1;
        QTest::newRow("5 bytes with a right checksum") << Hex("05 FC 01 00 FE") << noLink << 3;
        QTest::newRow("length byte 0") << Hex("00") << noLink << 3;
        QTest::newRow("header 00 00 00 with a right checksum")
            << Hex("06 00 00 00 01 F9") << QStringLiteral("RS232. Exchange error.(4)") << 3;
        QTest::newRow("only the address set") << Hex("06 FC 00 00 01 FD") << QString() << 1;
        // A device answers only its own address: another address is a late reply to another request.
        QTest::newRow("another address") << Hex("09 FD 01 00 01 00 34 12 B2") << noLink << 3;
        QTest::newRow("address 0 with a word") << Hex("06 00 00 01 01 F8") << noLink << 3;
        QTest::newRow("another address, then this one")
            << Hex("09 FD 01 00 01 00 34 12 B2 09 FC 01 00 01 00 34 12 B3") << QString() << 1;
        QTest::newRow("stray byte before the reply")
            << Hex("07 09 FC 01 00 01 00 34 12 B3") << QString() << 1;
        QTest::newRow("stray long byte before the reply")
            << Hex("C8 09 FC 01 00 01 00 34 12 B3") << QString() << 1;
        QTest::newRow("busy") << Hex("06 FC 01 00 FF FE") << link_text::Busy.text() << 3;
        QTest::newRow("checksum off by one")
            << Hex("09 FC 01 00 01 00 34 12 B4") << QStringLiteral("RS232. Exchange error.(0)") << 3;
        QTest::newRow("shorter than its length byte")
            << Hex("09 FC 01 00 01") << link_text::DelayWithinBlock.text() << 3;
    }
    void replies() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        QFETCH(int, requests);
        TScriptedDevice device({reply});
        auto link = OpenLinkTo(device.Path());
        // Short timeouts keep the failing rows quick, since each waits through three tries. The
        // "shorter than its length byte" row relies on the inter-byte wait running out.
        link->FirstByteTimeout = 100;
        link->InterByteTimeout = 50;
        // The request goes to address 0xFC, the value the good reply carries right after its
        // length byte.
        const QString got = ErrorOf([&] { link->Request(0xFC, CmdIdentify); });
        QCOMPARE(got, error);
        QCOMPARE(device.Requests(), requests);
        // This check runs only on success. The frame kept is the reply's last nine bytes, so
        // leading stray bytes, or a whole frame for another address, must have been skipped. For
        // the six-byte "only the address set" reply, right(9) gives all six bytes.
        if (error.isEmpty()) QCOMPARE(link->RxFrame(), reply.right(9));
    }

    void bytesAfterAReplyAreDroppedBeforeTheNextRequest() {
        // The first reply carries trailing bytes; the next transaction must not take them as its reply.
        const QByteArray first = Hex("09 FC 01 00 01 00 34 12 B3") + Hex("06 FC 01 00 FF FE");
        const QByteArray second = Hex("09 FC 01 00 01 00 78 56 2B");
        TScriptedDevice device({first, second});
        auto link = OpenLinkTo(device.Path());
        link->FirstByteTimeout = 100;
        link->Request(0xFC, CmdIdentify);
        // Without this wait, the trailing frame could still be in flight when the second request
        // starts, and the test would not show that buffered bytes are dropped.
        QTest::qWait(50); // the trailing bytes reach the driver
        link->Request(0xFC, CmdIdentify);
        // GetByte steps over one byte so that GetWord reads the data word. 0x5678 comes only from
        // the second reply; a left-over first reply would give 0x1234 there.
        link->GetByte();
        QCOMPARE(link->GetWord(), uint16_t(0x5678));
    }
};

QTEST_GUILESS_MAIN(TestReplyChecks)
#include "test_reply_checks.moc"
