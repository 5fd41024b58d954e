// A new settings model: its blocks byte for byte against a reviewed golden file, and the values that are
// fixed outright (model code, header, texts, oscilloscope headers, sizes).
#include <QDir>
#include <QStringEncoder>
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/language.h"
#include "model/settings_model.h"
#include "preview/colours.h"
#include "support/bytes_compare.h"
#include "support/env.h"
#include "support/settings_image.h"

using namespace tc;
using namespace tc::test;

namespace {

const int kModelBlocks[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};

// tests/data/initial_blocks.bin: blocks 0 ... 13 of a model created in Russian, one after another at their
// model sizes (block 11 has none). Written once from the model, then checked value by value against the
// table of initial values, the default quick-menu codes of model code 1 (variant 0: no taximeter, with
// parking, with speech) and the default day and night colour schemes; every other byte is zero.
// When the initial contents change on purpose, review the new bytes the same way before replacing it.
const char* const kGoldenFile = "initial_blocks.bin";

QByteArray Concatenated(const std::array<QByteArray, 14>& blocks) {
    QByteArray all;
    for (const QByteArray& b : blocks)
        all += b;
    return all;
}

std::array<QByteArray, 14> GoldenBlocks() {
    const QByteArray all = ReadRaw(QDir(DataDir()).filePath(QLatin1String(kGoldenFile)));
    std::array<QByteArray, 14> blocks;
    qsizetype pos = 0;
    for (int k = 0; k < 14; ++k) {
        blocks[k] = all.mid(pos, ExpectedBlockSizes[k]);
        pos += ExpectedBlockSizes[k];
    }
    if (pos != all.size())
        qFatal("%s holds %lld bytes, not %lld", kGoldenFile, qlonglong(all.size()), qlonglong(pos));
    return blocks;
}

// The block 4 texts: zero-padded fields in the device code page.
struct TText {
    int offset;
    int size;
    const char* ru;
    const char* en;
};
const TText kTexts[] = {
    {60, 8, "Трим", "Trim"},
    {68, 16, "ТО форсунок", "Inject. TS"},
    {84, 16, "Замена рем.ГРМ", "GDM belt repl."},
    {100, 16, "Замена свечей", "Spark pl.repl."},
};

// Encoded by Qt, not by the program's own helper.
QByteArray Field(const char* utf8, int size) {
    QStringEncoder to1251("windows-1251");
    if (!to1251.isValid()) qFatal("no windows-1251 encoder");
    QByteArray bytes = to1251.encode(QString::fromUtf8(utf8));
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

class TestInitialContents : public QObject {
    Q_OBJECT
    std::array<QByteArray, 14> m_golden;

  private slots:
    void initTestCase() { m_golden = GoldenBlocks(); }
    void init() { SetEnglish(false); }

    void newModelState() {
        TMK m;
        QVERIFY(m.Image.isEmpty());
        QCOMPARE(m.ModelCode, uint16_t(1));
        QCOMPARE(m.Header.HardwareVariant, 0u);
        QCOMPARE(m.Header.BlockCount, 0u);
        QCOMPARE(m.ProtocolIndex(), uint16_t(0));
        QCOMPARE(m.PreviewScheme, 0);
        QCOMPARE(m.Canvas().Image.size(), QSize(320, 240));
        // The registry of a device without capabilities: every class but TLightsFlag and TLightsFlag1.
        QCOMPARE(int(m.MeasPars.size()), 63);
        QVERIFY(m.FindMeasuredParameter(11));
        QCOMPARE(m.FindMeasuredParameter(11)->ClassName, QStringLiteral("TTemperAir"));
        QVERIFY(!m.FindMeasuredParameter(34));
        // The defaults are what block 9 starts with.
        QCOMPARE(m.DefaultSchemes[0], m_golden[9].mid(248, 56));
        QCOMPARE(m.DefaultSchemes[1], m_golden[9].mid(304, 56));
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
        for (int k : kModelBlocks)
            QTest::addRow("block %d", k) << k;
    }
    void initialBlocks() {
        QFETCH(int, block);
        TMK m;
        QCOMPARE(m.Blocks[block].size(), ExpectedBlockSizes[block]);
        const QString diff = FirstDifference(m.Blocks[block], m_golden[block]);
        if (!diff.isEmpty()) {
            // Leave the new bytes where a reviewer can compare them with the golden file.
            const QString actual = QDir::temp().filePath(QStringLiteral("tripconf-initial_blocks.bin"));
            WriteRaw(actual, Concatenated(m.Blocks));
            QFAIL(qPrintable(QStringLiteral("%1; the new model's blocks are in %2").arg(diff, actual)));
        }
    }

    // The block 4 texts follow the language at creation; nothing else does.
    void textsFollowTheLanguage_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian") << false;
        QTest::newRow("English") << true;
    }
    void textsFollowTheLanguage() {
        QFETCH(bool, english);
        SetEnglish(english);
        TMK m;
        std::array<QByteArray, 14> want = m_golden;
        for (const TText& t : kTexts) {
            const QByteArray field = Field(english ? t.en : t.ru, t.size);
            QCOMPARE(m.Blocks[4].mid(t.offset, t.size), field);
            want[4].replace(t.offset, t.size, field);
        }
        const QString diff = FirstDifference(Concatenated(m.Blocks), Concatenated(want));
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
