// The link against tripconf-sim over a real pseudo-terminal: replies, retries, time-outs, loss, cancel.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <sys/resource.h>

#include "common/language.h"
#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "support/error_of.h"
#include "support/link_support.h"
#include "support/sim_process.h"

using namespace tc;
using namespace tc::test;

namespace {

double CpuSeconds() {
    rusage u{};
    // Sums user and system processor time of this process, in seconds.
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

class TestLinkSim : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function, so each starts in the non-English language unless it
    // switches.
    void init() { SetEnglish(false); }

    void identifyAndReadPage_data() {
        QTest::addColumn<int>("address");
        QTest::newRow("0xFC") << 0xFC;
        QTest::newRow("0xFD") << 0xFD;
        QTest::newRow("0xFE") << 0xFE;
    }
    void identifyAndReadPage() {
        QFETCH(int, address);
        TSimProcess sim;
        // The fixed seed keeps the emulator's memory contents the same from run to run.
        QVERIFY2(sim.Start({"--address", QString::number(address), "--model", "0x1234", "--seed", "7"}),
                 qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        QVERIFY(link->IsOpen());
        link->FirstByteTimeout = 100;
        link->Request(uint8_t(address), CmdIdentify);
        // 5 header bytes, one byte, the model word and the checksum make 9.
        QCOMPARE(link->RxFrame().size(), 9);
        link->GetByte();
        QCOMPARE(link->GetWord(), uint16_t(0x1234));

        // Pages are 32 bytes, so the last page is the memory size / 32 - 1.
        const uint16_t lastPage = uint16_t(MemorySizeAt(uint8_t(address)) / 32 - 1);
        QByteArray pages;
        for (uint16_t page : {uint16_t(1), lastPage}) {
            link->BeginCommand(uint8_t(address), CmdReadPage);
            link->PutWord(page);
            link->Transact();
            for (int i = 0; i < 32; ++i)
                pages.append(char(link->GetByte()));
        }
        // The port is closed before Stop, which returns the emulator's whole memory for
        // comparison.
        link->SetActive(false);
        const QByteArray memory = sim.Stop();
        QCOMPARE(memory.size(), qsizetype(MemorySizeAt(uint8_t(address))));
        // Page 1 is bytes 32 to 63 of the memory, and the last page is its final 32 bytes.
        QCOMPARE(pages, memory.mid(32, 32) + memory.right(32));
    }

    // Each row: emulator faults, the expected error (empty: success) and the least time it must take.
    void retriesAndTimeouts_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("minMs");
        QTest::addColumn<int>("maxMs");
        const QString busy = link_text::Busy.text();
        // Two busy answers followed by a real one succeed, so the link retries on busy.
        QTest::newRow("busy twice, then an answer")
            << QStringList{"--busy-first", "2"} << QString() << 100 << 1000;
        // A third busy answer exhausts the retries and the link reports Busy.
        QTest::newRow("busy three times") << QStringList{"--busy-first", "3"} << busy << 100 << 1000;
        // The lower bound is three time-outs of FirstByteTimeout plus another 100 ms.
        QTest::newRow("silence") << QStringList{"--drop-every", "1"} << link_text::NoLink.text()
                                 << 3 * 100 + 100 << 1500;
        QTest::newRow("reply cut off")
            << QStringList{"--cut-every", "1"} << link_text::DelayWithinBlock.text() << 3 * 200 + 100 << 2500;
        QTest::newRow("checksum always bad") << QStringList{"--bad-checksum-every", "1"}
                                             << QStringLiteral("RS232. Exchange error.(0)") << 100 << 1000;
        // With every second reply spoilt, the retry after a bad checksum gets the good one.
        QTest::newRow("checksum bad every second reply")
            << QStringList{"--bad-checksum-every", "2", "--busy-first", "0"} << QString() << 0 << 1000;
        // A 40 ms delay is inside the 100 ms time-out, so no retry is needed, but the request
        // takes at least 40 ms.
        QTest::newRow("slow reply inside the time-out")
            << QStringList{"--reply-delay", "40"} << QString() << 40 << 1000;
    }
    void retriesAndTimeouts() {
        QFETCH(QStringList, faults);
        QFETCH(QString, error);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        TSimProcess sim;
        QVERIFY2(sim.Start(faults), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 100;
        QElapsedTimer t;
        t.start();
        const QString got = ErrorOf([&] { link->Request(0xFC, CmdIdentify); });
        const qint64 ms = t.elapsed();
        QCOMPARE(got, error);
        QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QStringLiteral("took %1 ms").arg(ms)));
        if (error.isEmpty()) {
            link->GetByte();
            // An emulator started without --model answers with model 1.
            QCOMPARE(link->GetWord(), uint16_t(1));
        }
    }

    void secondRequestAfterBusyRetriesStartsAfresh() {
        // The same frame is resent on each attempt; the emulator's busy counter sees three requests.
        TSimProcess sim;
        QVERIFY2(sim.Start({"--busy-first", "2", "--verbose"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 100;
        link->Request(0xFC, CmdIdentify);
        link->SetActive(false);
        sim.Stop();
        // With --verbose the emulator logs each frame it receives in its error output, once per
        // attempt; two busy answers and the real one make three.
        QCOMPARE(sim.Errors().count(QStringLiteral("<- 06 fc 01 00 01 fc")), 3);
    }

    void readingPastTheReplyIsAnError() {
        TSimProcess sim;
        // With --drop-every 2 the first request is answered and the second is not.
        QVERIFY2(sim.Start({"--drop-every", "2"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 100;
        link->Request(0xFC, CmdIdentify);
        link->GetByte();
        link->GetWord();
        const QString exchange = link_text::ExchangeError.text();
        // The identify reply holds only the byte and the word already read, so a further byte is
        // past its end.
        QCOMPARE(ErrorOf([&] { link->GetByte(); }), exchange);
        // A failed transaction leaves nothing to read, not the previous reply.
        QCOMPARE(ErrorOf([&] { link->RequestOnce(0xFC, CmdIdentify); }), link_text::NoLink.text());
        QCOMPARE(ErrorOf([&] { link->GetByte(); }), exchange);
    }

    void addressOfAnotherFamilyGetsNoAnswer() {
        TSimProcess sim;
        // The emulator answers only at 0xFE, so a request to 0xFC gets silence.
        QVERIFY2(sim.Start({"--address", "0xFE"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 100;
        QCOMPARE(ErrorOf([&] { link->Request(0xFC, CmdIdentify); }), link_text::NoLink.text());
        link->Request(0xFE, CmdIdentify);
    }

    void unplugEndsWithNoLinkAndClosedPort() {
        TSimProcess sim;
        QVERIFY2(sim.Start({"--hangup-after", "1"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        // The long time-out shows that the hang-up is noticed without waiting it out: the second
        // request fails in under 1500 ms.
        link->FirstByteTimeout = 2000;
        link->Request(0xFC, CmdIdentify);
        QElapsedTimer t;
        t.start();
        QCOMPARE(ErrorOf([&] { link->Request(0xFC, CmdIdentify); }), link_text::NoLink.text());
        QVERIFY2(t.elapsed() < 1500, qPrintable(QStringLiteral("took %1 ms").arg(t.elapsed())));
        QVERIFY(!link->IsOpen());
        // The emulator exits once its hang-up has happened.
        QVERIFY(sim.Process().waitForFinished(3000));
    }

    void waitingKeepsEventsFlowingWithoutBurningTheProcessor() {
        TSimProcess sim;
        QVERIFY2(sim.Start({"--drop-every", "1"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 400;
        int ticks = 0;
        QTimer timer;
        // The ticks can only be counted if the link keeps processing events while it waits.
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        const double cpu0 = CpuSeconds();
        QElapsedTimer t;
        t.start();
        QCOMPARE(ErrorOf([&] { link->Request(0xFC, CmdIdentify); }), link_text::NoLink.text());
        const double wall = double(t.elapsed()) / 1000, cpu = CpuSeconds() - cpu0;
        // Twenty 20 ms ticks take at least 400 ms of waiting during which events are served.
        QVERIFY2(ticks >= 20, qPrintable(QStringLiteral("%1 timer ticks in %2 s").arg(ticks).arg(wall)));
        // The processor time must stay under a quarter of the elapsed time, so the wait sleeps
        // rather than polls in a tight loop.
        QVERIFY2(cpu < wall * 0.25,
                 qPrintable(QStringLiteral("%1 s of processor in %2 s").arg(cpu).arg(wall)));
    }

    void cancelStopsAWait() {
        TSimProcess sim;
        QVERIFY2(sim.Start({"--drop-every", "1"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 5000;
        bool cancel = false;
        QTimer::singleShot(150, [&] { cancel = true; });
        // The link consults this check while waiting; once it returns true the request throws
        // TLinkCancelled.
        link->SetCancelCheck([&] { return cancel; });
        QElapsedTimer t;
        t.start();
        QVERIFY_THROWS_EXCEPTION(TLinkCancelled, link->Request(0xFC, CmdIdentify));
        // Well short of the 5000 ms time-out, so the flag set at 150 ms was acted on promptly.
        QVERIFY2(t.elapsed() < 1000, qPrintable(QStringLiteral("took %1 ms").arg(t.elapsed())));
    }

    void aRequestFromAnEventHandlerDuringAWaitIsRefused() {
        TSimProcess sim;
        QVERIFY2(sim.Start({"--reply-delay", "200"}), qPrintable(sim.Errors()));
        auto link = OpenLinkTo(sim.Path());
        link->FirstByteTimeout = 1000;
        QString nested;
        // The timer fires at 50 ms, while the outer request is still waiting for the reply delayed
        // by 200 ms.
        QTimer::singleShot(50, [&] {
            nested = ErrorOf([&] {
                link->BeginCommand(0xFC, CmdReadPage);
                link->PutWord(1);
                link->Transact();
            });
        });
        link->Request(0xFC, CmdIdentify);
        // The nested attempt is refused with LinkBusy instead of disturbing the exchange in
        // progress.
        QCOMPARE(nested, link_text::LinkBusy.text());
        // The outer request's frame is still in the send buffer, so the nested BeginCommand did
        // not overwrite it.
        QCOMPARE(link->TxFrame(), QByteArray::fromHex("06 FC 01 00 01 FC"));
        QCOMPARE(link->GetByte(), uint8_t(0)); // the outer reply is intact
        QCOMPARE(link->GetWord(), uint16_t(1));
    }

    void closedPortWaitsOutTheTimeout() {
        // The connect loop relies on each failed try taking its time rather than spinning.
        TKS_RS link(NoMachinePorts());
        QVERIFY(!link.IsOpen());
        link.FirstByteTimeout = 50;
        QElapsedTimer t;
        t.start();
        QCOMPARE(ErrorOf([&] { link.Request(0xFC, CmdIdentify); }), link_text::NoLink.text());
        // Three time-outs of 50 ms plus two more of the same length.
        QVERIFY2(t.elapsed() >= 3 * 50 + 2 * 50, qPrintable(QStringLiteral("took %1 ms").arg(t.elapsed())));
    }
};

QTEST_MAIN(TestLinkSim)
#include "test_link_sim.moc"
