#include <QTest>

#include "support/bytes_compare.h"

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/language.h"
#include "common/win1251.h"
#include "model/settings_model.h"
#include "preview/colours.h"

using namespace tc;

namespace {

const int kModelBlocks[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};

// Expected contents of a new model's blocks, written out from the table of initial values.
struct Expected {
    std::array<QByteArray, 14> blocks;
    Expected() {
        for (int k = 0; k < 14; ++k)
            blocks[k] = QByteArray(TMK::BlockSizes[k], '\0');
    }
    void u8(int k, int off, int v) { le::setU8(blocks[k], off, uint8_t(v)); }
    void u16(int k, int off, int v) { le::setU16(blocks[k], off, uint16_t(v)); }
    void u32(int k, int off, uint32_t v) { le::setU32(blocks[k], off, v); }
    void f32(int k, int off, float v) { le::setF32(blocks[k], off, v); }
    void bytes(int k, int off, std::initializer_list<int> list) {
        for (int v : list)
            u8(k, off++, v);
    }
    void text(int k, int off, int size, const char* utf8) {
        QByteArray t = ToDevice1251(QString::fromUtf8(utf8));
        QVERIFY(t.size() <= size);
        blocks[k].replace(off, t.size(), t);
    }
};

Expected InitialContents(bool english) {
    Expected e;
    e.u8(0, 105, 255);
    e.u8(0, 134, 255);

    e.u16(2, 0, 1000);
    e.u16(2, 2, 6);
    e.u16(2, 4, 10);
    e.u16(2, 6, 43);
    for (int i = 0; i <= 6; ++i) {
        e.u16(2, 8 + 2 * i, 100 * i);
        e.u16(2, 22 + 2 * i, 6 * i);
    }
    e.u8(2, 36, 7);
    e.u16(2, 44, 50);
    e.u16(2, 56, 50);

    e.u8(3, 1, 1);
    e.u8(3, 2, 15);
    for (int i = 0; i <= 14; ++i) {
        e.u8(3, 8 + i, 16 + 3 * i);
        e.u16(3, 144 + 2 * i, 50 * i);
    }

    e.bytes(4, 0, {15, 45, 30, 45, 30, 15, 30, 1});
    e.u32(4, 8, 4392);
    e.u32(4, 12, 4392);
    e.u16(4, 54, 1023);
    e.u16(4, 58, 90);
    e.text(4, 60, 8, english ? "Trim" : "Трим");
    e.text(4, 68, 16, english ? "Inject. TS" : "ТО форсунок");
    e.text(4, 84, 16, english ? "GDM belt repl." : "Замена рем.ГРМ");
    e.text(4, 100, 16, english ? "Spark pl.repl." : "Замена свечей");
    e.u16(4, 116, 511);

    e.bytes(5, 0, {40, 80, 10});
    e.u16(5, 4, 115);
    e.u16(5, 6, 115);
    e.u16(5, 8, 20);
    e.u16(5, 10, 155);
    e.u16(5, 12, 115);
    e.bytes(5, 20, {1, 1, 9});
    e.u16(5, 28, 100);
    e.u16(5, 30, 100);
    e.f32(5, 32, 1.0f);
    e.f32(5, 36, 1.0f);
    e.u8(5, 41, 70);
    e.u8(5, 47, 25);
    e.f32(5, 48, 1.0f);
    e.u16(5, 52, 110);
    e.u16(5, 54, 110);
    e.u16(5, 56, 30);
    e.u8(5, 59, 120);
    e.u16(5, 60, 165);
    e.u8(5, 62, 120);

    e.u16(6, 0, 250);
    e.u16(6, 4, 30);
    e.u16(6, 36, 497);
    e.bytes(6, 38, {15, 11});
    e.u32(6, 40, 123456);
    e.u32(6, 44, 10123);
    e.u32(6, 48, 1234);
    e.u32(6, 52, 12);
    e.u16(6, 436, 622);
    e.bytes(6, 438, {5, 1});
    e.u32(6, 440, 123456);
    e.u32(6, 444, 100456);
    e.u32(6, 448, 5678);
    e.u32(6, 452, 56);

    e.bytes(9, 12, {4, 14, 8, 9, 13, 10, 11, 4, 1, 2, 5, 9, 7, 12, 3, 6, 7, 10, 8, 12, 18, 25, 27, 21});
    e.bytes(9, 36, {1,  2, 8, 9,  14, 5, 12, 13, 10, 11, 6, 15, 5, 12,
                    16, 8, 9, 10, 14, 5, 12, 7,  3,  13, 2, 14, 5, 9});
    e.bytes(9, 64, {13, 10, 12, 14, 24, 17, 20, 18, 20, 22, 13, 16, 13, 0, 20, 21});
    e.bytes(9, 80, {13, 10, 14, 12, 11, 17, 20, 25, 20, 16, 13, 16, 13, 12, 20, 21});
    e.bytes(9, 96,
            {14, 5, 12, 1, 2, 6, 10, 8, 9, 11, 24, 13, 23, 18, 17, 7, 19, 22, 1, 2, 3, 5, 14, 6, 20, 24, 25});
    const TCatalogueContext catalogues = TCatalogueContext::For(TMK::InitialModelCode, 0);
    auto quick = [&](int group, int slot, const char* key) {
        const TMKMenuItem* item = catalogues.FindMenuItemByKey(QString::fromLatin1(key));
        QVERIFY2(item, key);
        e.u16(9, 124 + 20 * group + 2 * slot, item->Code);
    };
    quick(0, 0, "FullTankMenu");
    quick(0, 1, "ToTankMenu");
    quick(0, 2, "FlagSoundMenu");
    quick(0, 3, "VelocityLimitMenu");
    quick(0, 4, "PrognozMenu");
    quick(0, 5, "ExpenseHHMenu");
    quick(0, 7, "MeasParamsHistoryFlagMenu");
    quick(1, 0, "TripJournMenu");
    quick(1, 1, "InitReset0ParamsMenu");
    quick(1, 2, "InitReset1ParamsMenu");
    quick(1, 3, "ContinueTripMenu");
    quick(1, 4, "TankJournMenu");
    if (catalogues.Caps().HasTaximeter) {
        quick(2, 0, "TaxStartFinishMenu");
        quick(2, 1, "TaxTarifDNMenu");
        quick(2, 2, "TaxTarifNumMenu");
        quick(2, 3, "TaxClearAllSumMenu");
    }
    if (!catalogues.Caps().NoParking) {
        quick(3, 0, "ParkOffMenu");
        quick(3, 1, "ParkSenseMenu_0");
        quick(3, 2, "ParkSpeedMenu_0");
        quick(3, 3, "ParkBeepTypeMenu");
        quick(3, 4, "ParkAlwaysOnMenu");
    }
    e.blocks[9].replace(248, 56, DefaultColourScheme(0, false));
    e.blocks[9].replace(304, 56, DefaultColourScheme(1, false));
    e.u8(9, 360, 1);
    e.u16(9, 380, 63);
    e.u16(9, 382, 7);
    e.u16(9, 384, 15);
    e.u16(9, 386, 255);
    e.u16(9, 388, 255);
    e.u16(9, 390, 511);
    e.u32(9, 392, 4294967295u);
    e.bytes(9, 400, {12, 17, 13, 10, 8, 9, 13, 17, 12, 10, 8, 9});
    e.u16(9, 412, 1);

    e.u16(13, 0, 100);
    e.u16(13, 2, 200);
    return e;
}

} // namespace

class TestInitialContents : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglish(false); }

    void newModelState() {
        TMK m;
        QVERIFY(m.Image.isEmpty());
        QCOMPARE(m.ModelCode, uint16_t(1));
        QCOMPARE(m.Header.HardwareVariant, 0u);
        QCOMPARE(m.Header.BlockCount, 0u);
        QCOMPARE(m.ProtocolIndex(), uint16_t(0));
        QCOMPARE(m.PreviewScheme, 0);
        QCOMPARE(m.Canvas.Image.size(), QSize(320, 240));
        QCOMPARE(m.MeasPars.size(), CreateMeasuredParameters(m.Catalogues().Caps()).size());
        QVERIFY(!m.MeasPars.empty());
        QCOMPARE(m.DefaultSchemes[0], DefaultColourScheme(0, false));
        QCOMPARE(m.DefaultSchemes[1], DefaultColourScheme(1, false));
        QCOMPARE(m.Blocks[11].size(), 0);
        for (const QByteArray& rec : m.OscRecords) {
            QByteArray want(520, '\0');
            want[0] = 1;
            le::setU16(want, 4, 128);
            want[6] = 4;
            QCOMPARE(rec, want);
        }
    }

    void initialBlocks_data() {
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("english");
        for (int k : kModelBlocks)
            QTest::addRow("block %d", k) << k << false;
        QTest::newRow("block 4 created in English") << 4 << true;
    }
    void initialBlocks() {
        QFETCH(int, block);
        QFETCH(bool, english);
        SetEnglish(english);
        TMK m;
        const Expected want = InitialContents(english);
        const QString diff = tc::test::FirstDifference(m.Blocks[block], want.blocks[block]);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void defaultSchemesFollowTheDevice() {
        TMK m;
        const QByteArray block9 = m.Blocks[9];
        m.Catalogues() = TCatalogueContext::For(0x8003, 0, 0);
        QVERIFY(m.Catalogues().Caps().IsHybridModel);
        m.SetDefaultColourSchemes();
        QCOMPARE(m.DefaultSchemes[0], DefaultColourScheme(0, true));
        QCOMPARE(m.DefaultSchemes[1], DefaultColourScheme(1, true));
        QCOMPARE(m.Blocks[9], block9); // only the editor's colour pages change block 9
    }
};

QTEST_GUILESS_MAIN(TestInitialContents)
#include "test_initial_contents.moc"
