/*
 * Checks TEditSession against a model of a hybrid device built from a generated image. A session
 * works on the model's own catalogue context, rebuilt for the settings when the session starts. It
 * snapshots the blocks its kind edits. Leaving without Confirm, even through an exception, puts
 * those blocks back and leaves the image untouched, while Confirm writes them into the image.
 */
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "model/edit_session.h"
#include "support/settings_image.h"

using namespace tc;
using namespace tc::test;

namespace {

// A loaded model of a hybrid device whose settings select protocol 1.
struct TLoaded {
    TLayout layout = StandardLayout();
    QByteArray image = MakeImage(8128, layout);
    TMK m;

    // Writes protocol index 1 as the 16-bit word 4 bytes into block 10 before LoadSettingsBlocks
    // reads the image, so the loaded settings select protocol 1.
    TLoaded() {
        le::setU16(image, layout[10].Address - 32 + 4, 1);
        m.ModelCode = 0x8003;
        m.Image = image;
        m.LoadSettingsBlocks();
    }
    // Reads block k back from the model's image at its layout position (address minus 32), with
    // the size TMK gives for that slot, so a test sees what Confirm wrote.
    QByteArray ImageBlock(int k) const { return m.Image.mid(layout[k].Address - 32, TMK::BlockSizes[k]); }
};

} // namespace

class TestEditSession : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglish(false); }

    // The session hands out the model's own context, built for the settings in hand.
    void contextFollowsTheSettings() {
        TLoaded t;
        // A context for another model and protocol is put in first, so the checks below pass only
        // if the session rebuilds it.
        t.m.Catalogues() = TCatalogueContext::For(0x0001, 0); // left over from another device
        TEditSession session(t.m, TEditKind::Settings);
        QCOMPARE(&session.Context(), &t.m.Catalogues());
        QCOMPARE(&session.Model(), &t.m);
        QVERIFY(session.Context().Caps().IsHybridModel);
        QCOMPARE(session.Context().CurrentProtIndex(), 1);
        QVERIFY(session.Context().FindMenuItemByKey("VirtLockMenu"));
        QCOMPARE(t.m.MeasPars.size(), CreateMeasuredParameters(session.Context().Caps()).size());
        QVERIFY(!session.Confirmed());
    }

    // Leaving without Confirm restores the snapshot, also by an exception; Confirm stores the kind's blocks.
    // Block 13 is loaded anew by every settings session rather than restored.
    void leaveRestoresConfirmStores_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("settings") << int(TEditKind::Settings)
                                  << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
        QTest::newRow("journals") << int(TEditKind::Journals) << QList<int>{0, 6, 12};
    }
    void leaveRestoresConfirmStores() {
        QFETCH(int, kind);
        QFETCH(QList<int>, stored);
        TLoaded t;
        // The snapshot is taken before the session starts, so the restored blocks can be compared
        // against it.
        const std::array<QByteArray, 14> before = t.m.Blocks;
        try {
            TEditSession session(t.m, TEditKind(kind));
            for (int k : stored)
                t.m.Blocks[k].fill('x');
            throw Error(QStringLiteral("dialog broke"));
        } catch (const Error&) {
        }
        for (int k : stored)
            if (k != 13) QCOMPARE(t.m.Blocks[k], before[k]);
        QCOMPARE(t.m.Image, t.image);

        {
            TEditSession session(t.m, TEditKind(kind));
            for (int k : stored)
                t.m.Blocks[k].fill('y');
            session.Confirm();
            QVERIFY(session.Confirmed());
        }
        // Every slot except 11 is compared. Stored blocks must now be all 'y' in the image, and
        // every other block must keep the bytes of the original image.
        for (int k = 0; k < TMK::BlockSlots; ++k) {
            if (k == 11) continue;
            const QByteArray want = stored.contains(k)
                                        ? QByteArray(TMK::BlockSizes[k], 'y')
                                        : t.image.mid(t.layout[k].Address - 32, TMK::BlockSizes[k]);
            QCOMPARE(t.ImageBlock(k), want);
        }
    }
};

QTEST_GUILESS_MAIN(TestEditSession)
#include "test_edit_session.moc"
