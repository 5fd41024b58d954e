/*
 * Tests how TMK moves bytes between its settings image and its 14 model blocks. It checks which
 * bytes LoadBlock and StoreBlock copy for each descriptor and which blocks the whole-set load and
 * store cover. It also checks what editing, journal viewing and the oscilloscope do to blocks and
 * image when their fake dialogs confirm, cancel or throw. Further tests cover the range checks
 * that run before any dialog opens, the catalogues rebuilt from the image, and how measured
 * parameters are built and found. Block data begin at image position Address - 32 and hold length
 * - 4 bytes, cut to the model block and to the image.
 */
#include <QRandomGenerator>
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "model/settings_model.h"
#include "support/bytes_compare.h"
#include "support/caps_fixture.h"
#include "support/fake_model_dialogs.h"
#include "support/settings_image.h"

using namespace tc;
using namespace tc::test;

namespace {

// A model with fake dialogs over a standard 8128-byte image, its blocks loaded as after a read.
struct TLoadedModel {
    // Declared before image, whose initializer uses it; members are built in declaration order.
    TLayout layout = StandardLayout();
    QByteArray image;
    TFakeModelDialogs dialogs;
    // Declared after dialogs, so it is destroyed first and never points at destroyed dialogs.
    TMK m;

    // Block count 14 and variant 0; the seed varies the bytes between tests.
    explicit TLoadedModel(uint8_t seed = 0) : image(MakeImage(8128, layout, 14, 0, seed)) {
        m.SetDialogs(&dialogs);
        m.Image = image;
        m.LoadSettingsBlocks();
    }
};

// Every block but 11, which has no model block.
const int kModelBlocks[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};

// The data of descriptor d start at image position Address - 32.
QByteArray ImageBytesOf(const QByteArray& image, const TTestDescriptor& d, int count) {
    return image.mid(d.Address - 32, count);
}

// The protocol index lives in block 10, bytes 4..5.
void SetProtocolIndexInImage(QByteArray& image, const TLayout& l, uint16_t index) {
    le::setU16(image, l[10].Address - 32 + 4, index);
}

} // namespace

class TestSettingsModel : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglish(false); }

    // Block 1 (28 model bytes) under one descriptor; block byte j belongs to image position Address - 32 + j,
    // and exactly the bytes j in [first, end) are copied either way.
    void loadAndStoreBounds_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("end");
        // Address 332 is position 300. Length 32 leaves 28 data bytes, ending at 328, inside the
        // 400-byte image.
        QTest::newRow("exact") << 332 << 32 << 400 << 0 << 28;
        QTest::newRow("device block longer") << 332 << 50 << 400 << 0 << 28;
        // Length 14 leaves 10 data bytes.
        QTest::newRow("device block shorter") << 332 << 14 << 400 << 0 << 10;
        // Position 390 leaves only 10 bytes before the image ends at 400.
        QTest::newRow("runs past the image end") << 422 << 32 << 400 << 0 << 10;
        // Position 372 plus 28 bytes ends exactly at 400.
        QTest::newRow("ends exactly at the image end") << 404 << 32 << 400 << 0 << 28;
        QTest::newRow("starts at the image end") << 432 << 32 << 400 << 0 << 0;
        QTest::newRow("far outside") << 60000 << 32 << 400 << 0 << 0;
        QTest::newRow("largest address and length") << 65535 << 65535 << 400 << 0 << 0;
        // Address 20 is position -12, so block bytes 0 to 11 have no image byte. Copying starts at
        // byte 12, which is image position 0.
        QTest::newRow("starts below address 32") << 20 << 32 << 400 << 12 << 28;
        QTest::newRow("wholly below address 32") << 0 << 20 << 400 << 0 << 0;
        // Length 4 holds only the device bytes, and anything shorter copies nothing either.
        QTest::newRow("length 4: no data") << 332 << 4 << 400 << 0 << 0;
        QTest::newRow("length below 4") << 332 << 3 << 400 << 0 << 0;
        QTest::newRow("empty image") << 332 << 32 << 0 << 0 << 0;
        // A 6-byte image copies nothing, even though position 0 lies inside it.
        QTest::newRow("image shorter than the header") << 32 << 32 << 6 << 0 << 0;
    }
    void loadAndStoreBounds() {
        QFETCH(int, address);
        QFETCH(int, length);
        QFETCH(int, imageSize);
        QFETCH(int, first);
        QFETCH(int, end);
        TLayout layout = StandardLayout();
        layout[1] = {uint16_t(address), uint16_t(length)};
        const QByteArray image = MakeImage(imageSize, layout);
        // Negative for addresses below 32; only bytes from first on are indexed.
        const qsizetype pos = address - 32;

        TMK m;
        m.Image = image;
        // 0xAA marks the block bytes that LoadBlock must not touch.
        m.Blocks[1].fill(char(0xAA));
        m.LoadBlock(1);
        QCOMPARE(m.Image, image);
        QCOMPARE(m.Blocks[1].size(), 28);
        for (int j = 0; j < 28; ++j) {
            const char want = j >= first && j < end ? image[pos + j] : char(0xAA);
            QVERIFY2(m.Blocks[1][j] == want, qPrintable(QStringLiteral("block byte %1").arg(j)));
        }

        // A pattern unlike the image, so the stored window can be seen byte by byte.
        for (int j = 0; j < 28; ++j)
            m.Blocks[1][j] = char(0x40 + j);
        m.StoreBlock(1);
        QByteArray want = image;
        for (int j = first; j < end; ++j)
            want[pos + j] = char(0x40 + j);
        QCOMPARE(m.Image.size(), image.size());
        QCOMPARE(m.Image, want);
    }

    // Random headers over images of random sizes: every operation stays inside the image and keeps its size.
    void randomHeadersStayInsideTheImage() {
        // A fixed seed keeps the rounds repeatable. Odd rounds draw any address and even rounds an
        // edge address, every third round uses an edge length, and every fourth round an image
        // under 80 bytes.
        QRandomGenerator rng(2024);
        TFakeModelDialogs dialogs;
        dialogs.editor = [](TMK&) { return true; };
        dialogs.journals = [](TMK&) { return true; };
        TMK m;
        m.SetDialogs(&dialogs);
        // Edges around the offset of 32 and the ends of 8128- and 32704-byte images; for example,
        // 8159 and 8160 are positions 8127 and 8128.
        const int addresses[] = {0, 1, 31, 32, 33, 100, 8159, 8160, 32735, 65535};
        const int lengths[] = {0, 3, 4, 5, 20, 200, 1000, 65535};
        for (int round = 0; round < 300; ++round) {
            TLayout layout{};
            for (auto& d : layout)
                d = {uint16_t(round % 2 ? rng.bounded(65536) : addresses[rng.bounded(10)]),
                     uint16_t(round % 3 ? rng.bounded(65536) : lengths[rng.bounded(8)])};
            const int size = int(rng.bounded(round % 4 ? 9000 : 80));
            // A random block count, and variant 0 half the time so that some edits get past the
            // range check.
            m.Image = MakeImage(size, layout, rng.generate(), rng.bounded(2) ? 0 : rng.generate());
            m.LoadSettingsBlocks();
            m.StoreSettingsBlocks();
            m.LoadOscilloscopeRecords();
            // Only editing and viewing journals may throw, and only RangeError.
            try {
                m.EditSettings();
                m.ViewJournals();
            } catch (const RangeError&) {
                // a variant or protocol index of 256 and above
            }
            QCOMPARE(m.Image.size(), size);
            for (int k : kModelBlocks)
                QCOMPARE(m.Blocks[k].size(), ExpectedBlockSizes[k]);
        }
    }

    // Index 11 throws, and so do indices outside 0 to 13, whether loading or storing.
    void blockElevenHasNoModelBlock() {
        TMK m;
        QVERIFY_THROWS_EXCEPTION(RangeError, m.LoadBlock(11));
        QVERIFY_THROWS_EXCEPTION(RangeError, m.StoreBlock(11));
        QVERIFY_THROWS_EXCEPTION(RangeError, m.LoadBlock(14));
        QVERIFY_THROWS_EXCEPTION(RangeError, m.StoreBlock(-1));
    }

    // After every kind of store, only the data of the model's blocks can differ from the device image:
    // block 11, the header, the 4 device bytes of each block and the gaps pass through.
    void onlyModelBlockDataChanges() {
        // Seed 1 gives bytes unlike those of the seed-0 tests.
        TLoadedModel loaded(1);
        auto& [layout, image, dialogs, m] = loaded;
        auto scribble = [](TMK& model) {
            for (int k : kModelBlocks)
                model.Blocks[k].fill(char(0xE0 + k));
            // A protocol index of 0 keeps EditSettings from throwing RangeError, which
            // editRangeChecks shows for 256 and above.
            le::setU16(model.Blocks[10], 4, 0); // keep a valid protocol index
            return true;
        };
        scribble(m);
        m.StoreSettingsBlocks();
        dialogs.editor = scribble;
        QVERIFY(m.EditSettings());
        dialogs.journals = scribble;
        m.ViewJournals();

        // The expected image is the original with only each model block's data window replaced by
        // the block as it ends up.
        QByteArray want = image;
        for (int k : kModelBlocks)
            want.replace(layout[k].Address - 32, ExpectedBlockSizes[k], m.Blocks[k]);
        const QString diff = tc::test::FirstDifference(m.Image, want);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(m.Image.size(), image.size());
    }

    void wholeSetLoadAndStoreCoverTheirBlocks() {
        const TLayout layout = StandardLayout();
        const QByteArray image = MakeImage(8128, layout, 14, 0, 2);
        TMK m;
        m.Image = image;
        // Taken before the load, to show that LoadSettingsBlocks leaves block 13 alone.
        const QByteArray block13Before = m.Blocks[13];
        m.LoadSettingsBlocks();
        for (int k : kModelBlocks) {
            if (k == 13) continue;
            QCOMPARE(m.Blocks[k], ImageBytesOf(image, layout[k], ExpectedBlockSizes[k]));
        }
        QCOMPARE(m.Blocks[13], block13Before); // not part of the whole set

        for (int k : kModelBlocks)
            m.Blocks[k].fill(char(k + 1));
        m.StoreSettingsBlocks();
        // After the whole-set store, block 13 keeps its image bytes and every other model block is
        // written.
        for (int k : kModelBlocks) {
            const QByteArray stored = ImageBytesOf(m.Image, layout[k], ExpectedBlockSizes[k]);
            QCOMPARE(stored, k == 13 ? ImageBytesOf(image, layout[13], 16)
                                     : QByteArray(ExpectedBlockSizes[k], char(k + 1)));
        }
    }

    void editCancelRestoresBlocks() {
        TLoadedModel loaded;
        auto& [layout, image, dialogs, m] = loaded;
        m.Blocks[12].fill(char(0x12)); // not the editor's business: must survive as it is
        std::array<QByteArray, 14> before = m.Blocks;
        dialogs.editor = [](TMK& model) {
            for (int k : kModelBlocks)
                model.Blocks[k].fill(char(0x77));
            return false;
        };
        // The editor ran once and returned false, so blocks 0 to 10 are back as before and the
        // image is unchanged.
        QVERIFY(!m.EditSettings());
        QCOMPARE(dialogs.editorRuns, 1);
        for (int k = 0; k <= 10; ++k)
            QCOMPARE(m.Blocks[k], before[k]);
        QCOMPARE(m.Image, image);

        // The cancelled change to block 13 never reaches the image: the next opening reloads it.
        QByteArray seen;
        // Had the cancelled 0x77 stayed in block 13, the editor would see it; instead it sees the
        // image's 16 bytes.
        dialogs.editor = [&](TMK& model) {
            seen = model.Blocks[13];
            return false;
        };
        QVERIFY(!m.EditSettings());
        QCOMPARE(seen, ImageBytesOf(image, layout[13], 16));
        QCOMPARE(m.Image, image);
    }

    void editConfirmStoresBlocksAndBlock13() {
        TLoadedModel loaded;
        auto& [layout, image, dialogs, m] = loaded;
        // Confirming writes byte 2 of every model block except 12 into the image; block 12 keeps
        // the image's byte.
        dialogs.editor = [](TMK& model) {
            for (int k : kModelBlocks)
                model.Blocks[k][2] = char(0x5A);
            return true;
        };
        QVERIFY(m.EditSettings());
        for (int k : kModelBlocks) {
            const char got = m.Image[layout[k].Address - 32 + 2];
            QCOMPARE(got, k == 12 ? image[layout[k].Address - 32 + 2] : char(0x5A));
        }
    }

    void block13OnlyThroughConfirmedEdit() {
        TLoadedModel loaded;
        auto& [layout, image, dialogs, m] = loaded;
        const QByteArray imageBlock13 = ImageBytesOf(image, layout[13], 16);
        // The journals viewer changes block 13 and confirms, yet neither it nor the whole-set
        // store writes block 13 to the image.
        dialogs.journals = [](TMK& model) {
            model.Blocks[13].fill(char(0x31));
            return true;
        };
        m.ViewJournals();
        m.Blocks[13].fill(char(0x32));
        m.StoreSettingsBlocks();
        QCOMPARE(ImageBytesOf(m.Image, layout[13], 16), imageBlock13);

        dialogs.editor = [](TMK& model) {
            model.Blocks[13].fill(char(0x33));
            return true;
        };
        // Only a confirmed edit writes block 13.
        QVERIFY(m.EditSettings());
        QCOMPARE(ImageBytesOf(m.Image, layout[13], 16), QByteArray(16, char(0x33)));
    }

    void editRangeChecks_data() {
        QTest::addColumn<int>("modelCode");
        QTest::addColumn<uint>("variant");
        QTest::addColumn<int>("protocolIndex");
        // A variant above 255, a protocol index above 255, and for model 0x8003 an index of 255,
        // which lies past its protocol catalogue.
        QTest::newRow("variant 256") << 1 << 256u << 0;
        QTest::newRow("variant all bits") << 1 << 0xFFFFFFFFu << 0;
        QTest::newRow("protocol index 256") << 1 << 0u << 256;
        QTest::newRow("protocol index 65535") << 1 << 0u << 65535;
        QTest::newRow("protocol index past the catalogue") << 0x8003 << 0u << 255;
    }
    void editRangeChecks() {
        QFETCH(int, modelCode);
        QFETCH(uint, variant);
        QFETCH(int, protocolIndex);
        const TLayout layout = StandardLayout();
        QByteArray image = MakeImage(8128, layout, 14, variant);
        // The protocol index is read from block 10 of the image.
        SetProtocolIndexInImage(image, layout, uint16_t(protocolIndex));
        TFakeModelDialogs dialogs;
        TMK m;
        m.SetDialogs(&dialogs);
        m.ModelCode = uint16_t(modelCode);
        m.Image = image;
        // No editor runs and the image is unchanged, but the blocks were already loaded from the
        // image.
        QVERIFY_THROWS_EXCEPTION(RangeError, m.EditSettings());
        QCOMPARE(dialogs.editorRuns, 0);
        QCOMPARE(m.Image, image);
        // The blocks were loaded before the check.
        QCOMPARE(m.Blocks[5], ImageBytesOf(image, layout[5], 76));
        QCOMPARE(m.Blocks[13], ImageBytesOf(image, layout[13], 16));

        // The oscilloscope and journals refuse the same settings by throwing, with no dialog and
        // no error message shown.
        QVERIFY_THROWS_EXCEPTION(RangeError, m.ViewOscilloscope());
        QVERIFY_THROWS_EXCEPTION(RangeError, m.ViewJournals());
        QCOMPARE(dialogs.oscRuns + dialogs.journalRuns, 0);
        QVERIFY(dialogs.errors.isEmpty());
    }

    void editorFailureRestoresBlocks() {
        const QByteArray image = MakeImage(8128, StandardLayout());
        TFakeModelDialogs dialogs;
        TMK m;
        m.SetDialogs(&dialogs);
        m.Image = image;
        m.LoadSettingsBlocks();
        const std::array<QByteArray, 14> before = m.Blocks;
        // The editor changes block 3 and then throws. The exception reaches the caller, blocks 0
        // to 10 return to their loaded bytes, and the image is untouched.
        dialogs.editor = [](TMK& model) -> bool {
            model.Blocks[3].fill('x');
            throw Error(QStringLiteral("editor broke"));
        };
        QVERIFY_THROWS_EXCEPTION(Error, m.EditSettings());
        for (int k = 0; k <= 10; ++k)
            QCOMPARE(m.Blocks[k], before[k]);
        QCOMPARE(m.Image, image);
    }

    // With code 0x8003 and protocol index 1 in the image, the editor must see hybrid-model
    // capabilities and protocol item 1 as current. Both are read inside the editor, so they are
    // built before it opens.
    void editRebuildsCataloguesForTheSettings() {
        const TLayout layout = StandardLayout();
        QByteArray image = MakeImage(8128, layout);
        SetProtocolIndexInImage(image, layout, 1);
        TFakeModelDialogs dialogs;
        TMK m;
        m.SetDialogs(&dialogs);
        m.ModelCode = 0x8003;
        m.Image = image;
        const TProtBase* current = nullptr;
        bool hybrid = false;
        dialogs.editor = [&](TMK& model) {
            current = model.Catalogues().CurrentProt();
            hybrid = model.Catalogues().Caps().IsHybridModel;
            return false;
        };
        m.EditSettings();
        QVERIFY(hybrid);
        QVERIFY(current);
        QCOMPARE(current, m.Catalogues().Prots().Items(1));
    }

    // The journals store block 12 from the blocks in memory. Block 12's image bytes are
    // overwritten with 0x99 first, and afterwards they hold the loaded block with only byte 0
    // changed. Blocks 6 and 0 reach the image as well.
    void journalsStoreBlock12FromLastWholeLoad() {
        TLoadedModel loaded;
        auto& [layout, image, dialogs, m] = loaded;
        const QByteArray block12 = m.Blocks[12];
        // The image changes under the model; the journals do not reload block 12.
        const qsizetype p12 = layout[12].Address - 32;
        for (int j = 0; j < 664; ++j)
            m.Image[p12 + j] = char(0x99);
        dialogs.journals = [](TMK& model) {
            model.Blocks[12][0] = char(0x01);
            model.Blocks[6][0] = char(0x06);
            model.Blocks[0][0] = char(0x00);
            return true;
        };
        m.ViewJournals();
        QByteArray want12 = block12;
        want12[0] = char(0x01);
        QCOMPARE(ImageBytesOf(m.Image, layout[12], 664), want12);
        QCOMPARE(m.Image[layout[6].Address - 32], char(0x06));
        QCOMPARE(m.Image[layout[0].Address - 32], char(0x00));
        QCOMPARE(dialogs.journalRuns, 1);
    }

    // A viewer that cleared journals in place and was then cancelled or failed: nothing of it may reach the
    // image, not even through the whole-set store that precedes writing to the device.
    void journalsCancelLeavesImage_data() {
        QTest::addColumn<bool>("throws");
        QTest::newRow("cancelled") << false;
        QTest::newRow("viewer failed") << true;
    }
    // Blocks 0, 6 and 12 are cleared, then cancelled or thrown. The blocks must return, and the
    // image must stay unchanged even after a later StoreSettingsBlocks.
    void journalsCancelLeavesImage() {
        QFETCH(bool, throws);
        const QByteArray image = MakeImage(8128, StandardLayout());
        TFakeModelDialogs dialogs;
        TMK m;
        m.SetDialogs(&dialogs);
        m.Image = image;
        m.LoadSettingsBlocks();
        const std::array<QByteArray, 14> before = m.Blocks;
        dialogs.journals = [throws](TMK& model) {
            for (int k : {0, 6, 12})
                model.Blocks[k].fill(0);
            if (throws) throw Error(QStringLiteral("viewer broke"));
            return false;
        };
        if (throws)
            QVERIFY_THROWS_EXCEPTION(Error, m.ViewJournals());
        else
            m.ViewJournals();
        QCOMPARE(m.Image, image);
        for (int k : {0, 6, 12})
            QCOMPARE(m.Blocks[k], before[k]);
        m.StoreSettingsBlocks();
        QCOMPARE(m.Image, image);
    }

    void oscilloscopeNotSupported_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("message");
        QTest::newRow("ru") << false
                            << QString::fromUtf8("В данной версии МК осцилллограф не поддерживается.");
        QTest::newRow("en") << true
                            << QStringLiteral(
                                   "The oscilloscope is not supported in this version of the device.");
    }
    void oscilloscopeNotSupported() {
        QFETCH(bool, english);
        QFETCH(QString, message);
        TFakeModelDialogs dialogs;
        TMK m;
        m.SetDialogs(&dialogs);
        m.ModelCode = 0x0D01; // a device without an oscilloscope
        m.Image = MakeImage(8128, StandardLayout());
        const auto records = m.OscRecords;
        // Switched after the model is made, so the message follows the language at the call.
        SetEnglish(english);
        // The device has no oscilloscope, so there is one error message, no viewer, and the
        // records are untouched.
        m.ViewOscilloscope();
        QCOMPARE(dialogs.errors, QStringList{message});
        QCOMPARE(dialogs.oscRuns, 0);
        QCOMPARE(m.OscRecords, records);
    }

    // For 0x8003, the two 520-byte records are copied from image positions 3542 and 7606.
    void oscilloscopeLoadsRecords() {
        TFakeModelDialogs dialogs;
        TMK m;
        m.SetDialogs(&dialogs);
        m.ModelCode = 0x8003;
        m.Image = MakeImage(8128, StandardLayout(), 14, 0, 5);
        m.ViewOscilloscope();
        QCOMPARE(dialogs.oscRuns, 1);
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(m.OscRecords[0], m.Image.mid(3542, 520));
        QCOMPARE(m.OscRecords[1], m.Image.mid(7606, 520));
    }

    void oscilloscopeRecordsCopyOnlyWhatExists() {
        TMK m;
        const auto before = m.OscRecords;
        // A 7700-byte image cuts the second record: 7700 - 7606 leaves 94 bytes, and the bytes
        // past them keep their old values.
        m.Image = MakeImage(7700, StandardLayout());
        m.LoadOscilloscopeRecords();
        QCOMPARE(m.OscRecords[0], m.Image.mid(3542, 520));
        QCOMPARE(m.OscRecords[1].left(94), m.Image.mid(7606));
        QCOMPARE(m.OscRecords[1].mid(94), before[1].mid(94));
        // An empty image copies nothing into the records.
        m.Image.clear();
        m.LoadOscilloscopeRecords();
        QCOMPARE(m.OscRecords[1].mid(94), before[1].mid(94));
    }

    // With no dialogs set, editing throws Error and leaves the image as it was.
    void dialogOperationsWithoutDialogsFailCleanly() {
        TMK m;
        m.Image = MakeImage(8128, StandardLayout());
        const QByteArray image = m.Image;
        QVERIFY_THROWS_EXCEPTION(Error, m.EditSettings());
        QCOMPARE(m.Image, image);
    }

    void findMeasuredParameterTakesFirstMatch() {
        TMK m;
        m.MeasPars.clear();
        // Ids 5, 7 and 5; the duplicate 5 checks that the first match is returned.
        for (uint8_t id : {5, 7, 5}) {
            m.MeasPars.push_back(std::make_unique<TMeasParBase>());
            m.MeasPars.back()->Id = id;
        }
        QCOMPARE(m.FindMeasuredParameter(5), m.MeasPars[0].get());
        QCOMPARE(m.FindMeasuredParameter(7), m.MeasPars[1].get());
        QCOMPARE(m.FindMeasuredParameter(6), nullptr);
        // Rebuilt whole for the device the model was created for (no capabilities): 63 parameters.
        m.BuildMeasuredParameters();
        QCOMPARE(int(m.MeasPars.size()), 63);
        // The three hand-made entries are gone, so the list is replaced, not added to.
        QCOMPARE(m.MeasPars[0]->ClassName, QStringLiteral("TVelocity"));
    }

    void buildsParametersFromItsCatalogues() {
        TMK m;
        // Capabilities without air temperature and with low-beam control put TLightsFlag at id 11.
        // A default context brings TTemperAir back, so the list follows the current catalogues
        // each time it is built.
        m.Catalogues() = TCatalogueContext::ForCaps(CapsWith("NoAirTemperature HasLowBeamControl"));
        m.BuildMeasuredParameters();
        QCOMPARE(m.FindMeasuredParameter(11)->ClassName, QString("TLightsFlag"));
        m.Catalogues() = TCatalogueContext();
        m.BuildMeasuredParameters();
        QCOMPARE(m.FindMeasuredParameter(11)->ClassName, QString("TTemperAir"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsModel)
#include "test_settings_model.moc"
