/*
 * Checks that the demo journal filler writes plausible contents into a settings image. A synthetic
 * 8128-byte image is built with a header table that places blocks 0, 6 and 12, and
 * FillDemoJournals writes into those blocks. The results are read back through BuildJournalGrids
 * and DecodeOscRecords. Further cases check that writes stop at the bounds the header gives, that
 * the memory-form filler matches the image-form one, and that an image too short for its header is
 * not touched.
 */
#include <QGuiApplication>
#include <QTest>
#include <algorithm>

#include "common/bytes.h"
#include "journals/demo_journals.h"
#include "journals/journal_grids.h"
#include "model/image_layout.h"
#include "oscilloscope/osc_trace.h"

using namespace tc;

namespace {

// An image of 8128 bytes (an 8 KB device) with blocks 0, 6 and 12 at the given positions and lengths.
QByteArray Image(int len12) {
    // The 0xAA fill makes any byte the filler writes outside a block show up against a saved copy.
    QByteArray image(8128, char(0xAA));
    // The 68 bytes hold the 4-byte header entries for k from 0 to 15, so every block other than 0,
    // 6 and 12 is left undescribed.
    for (int i = 0; i < 68; ++i)
        image[i] = 0;
    auto describe = [&](int k, int position, int dataLength) {
        // Each entry stores the position plus 32 and the length plus 4, so block 0 at 100 with 168
        // bytes is written as 132 and 172.
        le::setU16(image, 4 + 4 * k, uint16_t(position + 32));
        le::setU16(image, 6 + 4 * k, uint16_t(dataLength + 4));
    };
    describe(0, 100, 168);
    describe(6, 300, 860);
    describe(12, 1200, len12);
    return image;
}

JournalBlocks BlocksOf(const QByteArray& image) {
    return {image.mid(100, 168), image.mid(300, 860), image.mid(1200, 664)};
}

} // namespace

class TestDemoJournals : public QObject {
    Q_OBJECT
  private slots:
    void fillsEveryGridAndAShowableTrace() {
        QByteArray image = Image(664);
        FillDemoJournals(image);
        QCOMPARE(image.size(), 8128);
        const JournalGrids g = BuildJournalGrids(BlocksOf(image), FaultCodeContext{}, TextStyle{true, "."});
        QVERIFY(g.trip.at(1, 1) != QStringLiteral("Empty"));
        QVERIFY(g.tank.at(1, 1) != QStringLiteral("Empty"));
        // Row 21 is the last trip record, which the demo contents leave empty.
        QCOMPARE(g.trip.at(21, 1), QStringLiteral("Empty"));
        for (const TextGrid& s : g.statistics)
            QVERIFY(s.at(3, 1) != QStringLiteral("-----"));
        QCOMPARE(g.faults.at(1, 2), QStringLiteral("P0301"));
        QVERIFY(g.freezeFrames[0].rowCount() > 10);

        const OscTrace t = DecodeOscRecords(image.mid(OscRecordPositions[0], OscRecordSize),
                                            image.mid(OscRecordPositions[1], OscRecordSize));
        CheckOscIndices(t);
        // The trace crosses its trigger level at the trigger sample.
        const auto [lo, hi] = std::minmax_element(t.samples.begin(), t.samples.end());
        QVERIFY(*hi - *lo > 100);
        QVERIFY(t.samples[kOscTriggerSample - 1] < t.samples[kOscTriggerSample + 1]);
    }

    void staysInsideShortBlocks() {
        QByteArray image = Image(600); // block 12 shorter than its model block
        const QByteArray before = image;
        FillDemoJournals(image);
        // Block 12 ends at 1200 + 600 = 1800, so the 300 bytes after it must still hold the fill.
        QCOMPARE(image.mid(1800, 300), before.mid(1800, 300));
        QCOMPARE(image.left(68), before.left(68));
        // Block 0 ends at 100 + 168 = 268 and block 6 starts at 300.
        QCOMPARE(image.mid(268, 32), before.mid(268, 32)); // between blocks 0 and 6
    }

    void wholeMemoryGetsTheSameContents() {
        const QByteArray image = Image(664);
        // The 8192-byte memory starts filled with 0x5A; the two 32-byte ranges checked below must
        // keep that fill after filling.
        QByteArray memory = MemoryFromImage(image, 8192, char(0x5A));
        FillDemoJournalsInMemory(memory);
        QByteArray filled = image;
        FillDemoJournals(filled);
        QCOMPARE(ImageFromMemory(memory), filled);
        QCOMPARE(memory.left(32), QByteArray(32, char(0x5A)));
        QCOMPARE(memory.mid(4096, 32), QByteArray(32, char(0x5A)));
    }

    void imageWithoutRoomIsLeftAlone() {
        QByteArray image(40, char(0x55));
        FillDemoJournals(image);
        // 40 bytes cannot hold the 68-byte header, so nothing is written.
        QCOMPARE(image, QByteArray(40, char(0x55)));
    }
};

QTEST_APPLESS_MAIN(TestDemoJournals)
#include "test_demo_journals.moc"
