#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "model/block_names.h"
#include "model/image_layout.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/link_support.h"
#include "support/sim_process.h"
#include "support/transfer_support.h"
#include "transfer/transfer.h"
#include "transfer/write_check.h"

using namespace tc;
using namespace tc::test;

namespace {

// The pages that hold some block's data, each once.
QList<int> PagesOf(const TBlockPlan& plan) {
    std::set<int> pages;
    const QList<int> addresses = BlockAddresses(plan);
    for (int k = 0; k < 14; ++k)
        for (int a = addresses[k]; a < addresses[k] + plan.dataLengths[k]; ++a)
            pages.insert(a / PageSize);
    return QList<int>(pages.begin(), pages.end());
}

// Pages read after the last block was finished; a retried request counts once.
QList<int> PagesReadBack(const QList<TSimRequest>& requests) {
    qsizetype from = 0;
    for (qsizetype i = 0; i < requests.size(); ++i)
        if (requests[i].command == CmdFinishBlockWrite) from = i + 1;
    QList<int> pages;
    for (qsizetype i = from; i < requests.size(); ++i)
        if (requests[i].command == CmdReadPage && (pages.isEmpty() || pages.last() != requests[i].word(0)))
            pages.append(requests[i].word(0));
    return pages;
}

// Requests up to the last block finished: identify, the pages of an 8 KB memory, every block's writes.
int RequestsBeforeReadBack(const TBlockPlan& plan) {
    int n = 1 + 254;
    for (int k = 0; k < 14; ++k)
        n += 2 + (plan.dataLengths[k] + PageSize - 1) / PageSize;
    return n;
}

} // namespace

class TestWriteCheck : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_n = 0;

    QString NewFolder() { return m_dir.filePath(QStringLiteral("backups%1").arg(++m_n)); }

  private slots:
    // The emulator stores some chunks wrong while acknowledging them: the read-back names exactly the
    // blocks the device then holds differently, and the write is no success.
    void readBackFindsTheBlocksStoredWrong_data() {
        QTest::addColumn<int>("corruptEvery"); // 0: a sound device
        QTest::addColumn<bool>("verify");
        QTest::newRow("sound device") << 0 << true;
        QTest::newRow("every 50th chunk wrong") << 50 << true;
        QTest::newRow("every 9th chunk wrong") << 9 << true;
        QTest::newRow("not checked") << 50 << false;
    }
    void readBackFindsTheBlocksStoredWrong() {
        QFETCH(int, corruptEvery);
        QFETCH(bool, verify);
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QByteArray settings = MakeMemory(8192, plan, 31);
        const QByteArray device = MakeMemory(8192, plan, 32);
        TMK model;
        model.Image = ImageFromMemory(settings);
        model.LoadSettingsBlocks();
        const QByteArray inHand = model.Image;

        QStringList args{"--memory", WriteRawIn(m_dir.path(), "device.bin", device), "--verbose"};
        if (corruptEvery > 0) args << "--corrupt-write-every" << QString::number(corruptEvery);
        TSimProcess sim;
        QVERIFY(sim.Start(args));
        auto link = LinkTo(sim.Path());
        TRecordingProgress progress;
        const QString backups = NewFolder();
        TWriteResult result;
        std::optional<TWriteNotVerified> failure;
        try {
            TPortSession session(*link);
            result = WriteDeviceSettings(*link, model, progress, backups, verify);
        } catch (const TWriteNotVerified& e) {
            failure = e;
        }
        QVERIFY(!link->IsOpen());
        const QByteArray after = sim.Stop();
        const QList<int> wrong = BlocksDifferingIn(after, WrittenMemory(device, settings, plan), plan);
        QCOMPARE(wrong.isEmpty(), corruptEvery == 0);
        QCOMPARE(failure.has_value(), verify && !wrong.isEmpty());

        // Each page that holds a block is read back once, and only when checking.
        QCOMPARE(PagesReadBack(SimRequests(sim.Errors())), verify ? PagesOf(plan) : QList<int>{});
        if (verify) {
            QCOMPARE(progress.texts.last(), transfer_text::Verifying.text());
            QCOMPARE(progress.positions.last(), 100);
        }
        if (failure) {
            QCOMPARE(failure->BadBlocks(), wrong);
            QVERIFY(failure->Reason().isEmpty());
            QVERIFY(!failure->Cancelled());
            for (int k : wrong)
                QVERIFY2(failure->message().contains(BlockName(k)), qPrintable(failure->message()));
            QVERIFY(failure->message().contains("блок"));
            // The backup puts the device back; the settings in hand stay as they were.
            QCOMPARE(ReadSettingsFile(failure->BackupFile()).Image, ImageFromMemory(device));
            QCOMPARE(model.Image, inHand);
            return;
        }
        QCOMPARE(result.kind, TWriteResult::Written);
        QCOMPARE(result.verified, verify);
        QCOMPARE(result.Message().contains(transfer_text::Verified.text()), verify);
        QCOMPARE(result.Message().section('\n', 0, 0), transfer_text::Written.text());
    }

    // The device goes away while the pages are read back: every block was sent, but nothing says the
    // device holds them, so the write is not called a success.
    void readBackThatFailsIsNoSuccess() {
        TBlockPlan plan;
        plan.dataLengths = ModelDataLengths();
        const QByteArray settings = MakeMemory(8192, plan, 41);
        TMK model;
        model.Image = ImageFromMemory(settings);
        model.LoadSettingsBlocks();
        const QByteArray inHand = model.Image;
        TSimProcess sim;
        QVERIFY(sim.Start({"--memory", WriteRawIn(m_dir.path(), "gone.bin", MakeMemory(8192, plan, 42)),
                           "--hangup-after", QString::number(RequestsBeforeReadBack(plan) + 40)}));
        auto link = LinkTo(sim.Path());
        TRecordingProgress progress;
        std::optional<TWriteNotVerified> failure;
        try {
            TPortSession session(*link);
            WriteDeviceSettings(*link, model, progress, NewFolder());
        } catch (const TWriteNotVerified& e) {
            failure = e;
        }
        QVERIFY(failure);
        QCOMPARE(failure->Reason(), link_text::NoLink.text());
        QVERIFY(failure->BadBlocks().isEmpty());
        QVERIFY2(failure->message().contains("проверить запись не удалось"), qPrintable(failure->message()));
        QVERIFY(QFile::exists(failure->BackupFile()));
        QCOMPARE(model.Image, inHand);
    }
};

QTEST_GUILESS_MAIN(TestWriteCheck)
#include "test_write_check.moc"
