/*
 * Checks CheckPlausibility, which judges a model code and a settings image and returns doubts with
 * English and Russian texts. Most rows start from an 8128-byte image in the standard layout and
 * carry one header change in a std::function column. reasons() applies that change and expects
 * exactly the listed English texts, in order, with Plausible() true only when the list is empty.
 * The last test feeds plain text and random bytes: they must never pass, and every text they
 * produce must be fully formatted.
 */
#include <QRandomGenerator>
#include <QTest>
#include <functional>

#include "common/bytes.h"
#include "model/plausibility.h"
#include "model/settings_file.h"
#include "support/settings_image.h"

using namespace tc;
using namespace tc::test;

// Registered so that a QTest data column can carry the change to apply to each row's image.
Q_DECLARE_METATYPE(std::function<void(QByteArray&)>)

namespace {

// A model code the check knows, so rows using it get no unknown-model reason, while 0x7777 (30583)
// gets one.
constexpr int kKnownCode = 0x0B01;
// The size of an image as read from a device; the outside-the-image texts quote it.
constexpr int kDeviceImage = 8128;

// Writes descriptor k of the header: a 16-bit address at byte 4 + 4k and a 16-bit length two bytes
// later, so block 13 takes bytes 56 to 59. An address A puts data at image position A - 32.
void SetDescriptor(QByteArray& image, int k, int address, int length) {
    le::setU16(image, 4 + 4 * k, uint16_t(address));
    le::setU16(image, 6 + 4 * k, uint16_t(length));
}

int AddressOf(int k) {
    return StandardLayout()[k].Address;
}

} // namespace

class TestPlausibility : public QObject {
    Q_OBJECT
  private slots:
    void reasons_data() {
        using Change = std::function<void(QByteArray&)>;
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("reasons"); // in English, in order
        // As the next row shows, MakeImage's later arguments give the block count and the hardware
        // variant.
        const QByteArray device = MakeImage(kDeviceImage, StandardLayout());
        const Change none = [](QByteArray&) {};

        QTest::newRow("image read from a device") << kKnownCode << device << none << QStringList();
        // The upper ends that must still pass: a 32704-byte image and variant 255.
        QTest::newRow("13 blocks in use, 32 KB, variant 255")
            << 0x0001 << MakeImage(32704, StandardLayout(), 13, 255) << none << QStringList();
        // Data length is the length minus the 4 device bytes. 336 gives 332 for block 12, half its
        // 664-byte model block, and 36 gives 32 for block 13, twice its 16; both limits are
        // accepted.
        QTest::newRow("blocks shorter and longer within reason")
            << kKnownCode << device << Change([](QByteArray& i) {
                   SetDescriptor(i, 12, AddressOf(12), 332 + 4); // half
                   SetDescriptor(i, 11, AddressOf(11), 4);       // no data, no model block
                   SetDescriptor(i, 13, AddressOf(13), 32 + 4);  // twice
               })
            << QStringList();

        QTest::newRow("image shorter than the header")
            << kKnownCode << QByteArray(30, '\x01') << none
            << QStringList{"the settings image (30 bytes) is shorter than its 68-byte header"};
        // Both reasons come out, the header length first and the model code last.
        QTest::newRow("empty image of an unknown model")
            << 0x7777 << QByteArray() << none
            << QStringList{"the settings image (0 bytes) is shorter than its 68-byte header",
                           "the model code 30583 is unknown to the program"};
        // The block count is the 32-bit value at byte 0.
        QTest::newRow("no blocks") << kKnownCode << device
                                   << Change([](QByteArray& i) { le::setU32(i, 0, 0); })
                                   << QStringList{"the block count is 0, where there are 1 to 14 blocks"};
        QTest::newRow("968 million blocks")
            << kKnownCode << device << Change([](QByteArray& i) { le::setU32(i, 0, 968000000u); })
            << QStringList{"the block count is 968000000, where there are 1 to 14 blocks"};
        // A length of 3 cannot even hold the 4 device bytes.
        QTest::newRow("length without the device bytes")
            << kKnownCode << device << Change([](QByteArray& i) { SetDescriptor(i, 2, AddressOf(2), 3); })
            << QStringList{"block 2: its length 3 is less than the 4 bytes the device adds to every block"};
        // Address 8100 is image position 8068, and 80 bytes from there run past 8128.
        QTest::newRow("past the image's end")
            << kKnownCode << device << Change([](QByteArray& i) { SetDescriptor(i, 5, 8100, 80); })
            << QStringList{"block 5: its data (address 8100, length 80) lie outside the image of 8128 bytes"};
        // Address 10 lies below 32, so it has no position in the image at all.
        QTest::newRow("in the page the image leaves out")
            << kKnownCode << device << Change([](QByteArray& i) { SetDescriptor(i, 1, 10, 32); })
            << QStringList{"block 1: its data (address 10, length 32) lie outside the image of 8128 bytes"};
        // Address 72 is image position 40, inside the 68-byte header, so this reason is given
        // instead of an outside-the-image one.
        QTest::newRow("over the header")
            << kKnownCode << device << Change([](QByteArray& i) { SetDescriptor(i, 0, 32 + 40, 172); })
            << QStringList{"block 0: its data (address 72) lie over the image header"};
        // One byte over the limit, since twice 860 is 1720.
        QTest::newRow("more than twice the model block") << kKnownCode << device << Change([](QByteArray& i) {
            SetDescriptor(i, 6, AddressOf(6), 1721 + 4);
        }) << QStringList{"block 6: 1721 data bytes where this block's settings take 860"};
        // One byte under the limit, since half of 16 is 8.
        QTest::newRow("less than half the model block") << kKnownCode << device << Change([](QByteArray& i) {
            SetDescriptor(i, 13, AddressOf(13), 7 + 4);
        }) << QStringList{"block 13: 7 data bytes where this block's settings take 16"};
        // Block 4's data start 10 bytes into block 3's.
        QTest::newRow("two blocks share bytes") << kKnownCode << device << Change([](QByteArray& i) {
            SetDescriptor(i, 4, AddressOf(3) + 10, 136);
        }) << QStringList{"blocks 3 and 4 overlap"};
        // Block 9's data lie wholly inside block 6's; the text names the lower block first.
        QTest::newRow("a block inside an earlier one") << kKnownCode << device << Change([](QByteArray& i) {
            SetDescriptor(i, 9, AddressOf(6) + 100, 428);
        }) << QStringList{"blocks 6 and 9 overlap"};
        QTest::newRow("unknown model code")
            << 0x7777 << device << none << QStringList{"the model code 30583 is unknown to the program"};
        // The hardware variant is the 32-bit value at byte 60.
        QTest::newRow("variant past a byte")
            << kKnownCode << device << Change([](QByteArray& i) { le::setU32(i, 60, 256); })
            << QStringList{"the hardware variant 256 is outside the range 0…255"};
        // Past the table's end every descriptor is looked at; blocks past the count are not.
        QTest::newRow("every reason, in header order")
            << 0x7777 << device << Change([](QByteArray& i) {
                   // The expected texts follow header order (count, then descriptors, then
                   // variant), and the model code comes after all of them.
                   le::setU32(i, 0, 15);
                   // 0xFFFF in both fields shows up in the text as address 65535 and length 65535.
                   SetDescriptor(i, 1, 0xFFFF, 0xFFFF);
                   SetDescriptor(i, 13, AddressOf(13), 0);
                   le::setU32(i, 60, 70000);
               })
            << QStringList{
                   "the block count is 15, where there are 1 to 14 blocks",
                   "block 1: its data (address 65535, length 65535) lie outside the image of 8128 bytes",
                   "block 13: its length 0 is less than the 4 bytes the device adds to every block",
                   "the hardware variant 70000 is outside the range 0…255",
                   "the model code 30583 is unknown to the program"};
        // With a count of 12, only descriptors 0 to 11 are checked, so the wild descriptor 12
        // raises nothing.
        QTest::newRow("descriptors past the count") << kKnownCode << device << Change([](QByteArray& i) {
            le::setU32(i, 0, 12);
            SetDescriptor(i, 12, 0xFFFF, 0xFFFF);
        }) << QStringList();
    }
    // Each row gets its own copy of the image, so a change touches only that row.
    void reasons() {
        QFETCH(int, code);
        QFETCH(QByteArray, image);
        QFETCH(std::function<void(QByteArray&)>, change);
        QFETCH(QStringList, reasons);
        change(image);
        const TPlausibility p = CheckPlausibility(uint16_t(code), image);
        QCOMPARE(p.Texts(true), reasons);
        QCOMPARE(p.Plausible(), reasons.isEmpty());
    }

    // The same overlap as the English row. Putting 0x3A in every count byte makes the count read
    // as 976894522, and Texts(false) gives the Russian texts.
    void russianReasons() {
        QByteArray image = MakeImage(kDeviceImage, StandardLayout());
        SetDescriptor(image, 4, AddressOf(3) + 10, 136);
        le::setU32(image, 0, 0x3A3A3A3A);
        const QStringList expected = {QString::fromUtf8("число блоков 976894522, а их бывает от 1 до 14"),
                                      QString::fromUtf8("блоки 3 и 4 перекрываются")};
        QCOMPARE(CheckPlausibility(kKnownCode, image).Texts(false), expected);
    }

    // A text file read as settings, and bytes of any kind: an answer, never a crash, and never "plausible".
    void otherFilesAreImplausible() {
        // Plain text, repeated 40 times and decoded as if it were a settings file; its first doubt
        // must concern the block count.
        const QByteArray text =
            "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
            "bin:x:2:2:bin:/bin:/usr/sbin/nologin\n";
        const TSettingsFileContents passwd = DecodeSettingsFile(text.repeated(40));
        const TPlausibility p = CheckPlausibility(passwd.ModelCode, passwd.Image);
        QVERIFY(!p.Plausible());
        QCOMPARE(p.Doubts.front().Kind, TDoubtKind::BlockCount);

        // A fixed seed keeps the run repeatable. Sizes 0 to 99 come first; after that, odd rounds
        // draw a size below 200 and even rounds below 33000, each with a random model code.
        QRandomGenerator rng(1312);
        for (int i = 0; i < 3000; ++i) {
            QByteArray junk(i < 100 ? i : int(rng.bounded(i % 2 ? 200 : 33000)), '\0');
            for (char& c : junk)
                c = char(rng.bounded(256));
            const TPlausibility q = CheckPlausibility(uint16_t(rng.bounded(65536)), junk);
            QVERIFY2(!q.Plausible(), qPrintable(QString::number(i)));
            // No text in either language may keep a '%' placeholder unfilled.
            for (const QString& t : q.Texts(false) + q.Texts(true))
                QVERIFY2(!t.contains('%'), qPrintable(t));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlausibility)
#include "test_plausibility.moc"
