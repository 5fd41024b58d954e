/*
 * Checks the little-endian byte helpers and their bounds checks, the read cursor, the Windows-1251
 * conversion to and from device text, and the two-language text pair. Each slot runs alone under
 * QTest with no application object.
 */
#include <QStringDecoder>
#include <QTest>

#include "common/bytes.h"
#include "common/language.h"
#include "common/win1251.h"

using namespace tc;

class TestBytes : public QObject {
    Q_OBJECT
  private slots:
    void littleEndianRoundTrip() {
        QByteArray b(8, 0);
        // Writes at odd offsets 1 and 3 so the checks below also cover unaligned positions: the
        // u16 fills bytes 1..2 and the u32 fills bytes 3..6.
        le::setU16(b, 1, 0xBEEF);
        le::setU32(b, 3, 0x01020304);
        // Low byte first, so 0xBEEF is stored as EF then BE.
        QCOMPARE(uint8_t(b[1]), uint8_t(0xEF));
        QCOMPARE(uint8_t(b[2]), uint8_t(0xBE));
        QCOMPARE(uint8_t(b[3]), uint8_t(0x04));
        QCOMPARE(le::u16(b, 1), uint16_t(0xBEEF));
        QCOMPARE(le::u32(b, 3), uint32_t(0x01020304));
        le::setF32(b, 4, 1.0f);
        QCOMPARE(le::f32(b, 4), 1.0f);
        // The same two bytes read as signed give 0xBEEF - 0x10000 = 48879 - 65536 = -16657,
        // because the value is above 0x7FFF.
        QCOMPARE(le::i16(b, 1), int16_t(0xBEEF - 0x10000));
    }
    // Each row is a read that leaves the 8-byte buffer: 7 + 2 needs byte 8, a negative start, and
    // a one-byte read at offset 8, the first index past the end.
    void outOfRangeThrows_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::newRow("past end") << 7 << 2;
        QTest::newRow("negative") << -1 << 1;
        QTest::newRow("exactly at end") << 8 << 1;
    }
    void outOfRangeThrows() {
        QFETCH(int, offset);
        QFETCH(int, width);
        QByteArray b(8, 0);
        bool thrown = false;
        try {
            // Width picks a one-byte or a two-byte read, and the void casts give both arms of the
            // conditional the same type.
            width == 1 ? void(le::u8(b, offset)) : void(le::u16(b, offset));
        } catch (const Error&) {
            thrown = true;
        }
        QVERIFY(thrown);
    }
    void cursorStopsAtEnd() {
        // Three bytes: one u16 fits, and a second u16 would need bytes 2..3 and must throw.
        QByteArray b("\x01\x02\x03", 3);
        le::Cursor c(b);
        QCOMPARE(c.u16(), uint16_t(0x0201));
        // The failed read must not move the cursor, because the u8 that follows still reads byte
        // 2, which holds 3.
        QVERIFY_THROWS_EXCEPTION(Error, c.u16());
        QCOMPARE(c.u8(), uint8_t(3));
    }
    void codePage() {
        QByteArray enc = ToDevice1251(QString::fromUtf8("Трим"));
        QCOMPARE(enc, QByteArray("\xD2\xF0\xE8\xEC"));
        // The four zero bytes of padding are dropped, because decoding stops at the first zero
        // byte.
        QCOMPARE(FromDevice1251(enc + QByteArray(4, 0)), QString::fromUtf8("Трим"));
    }
    void codePageReadsEveryByteAsTheSystemDoes() {
        QByteArray all;
        // Builds bytes 1..255 and leaves out zero, which ends the text as the last comparison
        // shows.
        for (int b = 1; b < 256; ++b)
            all += char(b);
        QStringDecoder system("windows-1251");
        // The system windows-1251 decoder is the reference for every nonzero byte.
        QCOMPARE(FromDevice1251(all), QString(system.decode(all)));
        QCOMPARE(FromDevice1251(QByteArray()), QString());
        QCOMPARE(FromDevice1251(QByteArray("\xC0\0\xC1", 3)), QString::fromUtf8("А"));
    }
    void languagePair() {
        // The pair keeps both texts and picks one by the global language flag on each text() call,
        // so switching the flag after construction still takes effect.
        BiText t("Да", "Yes");
        SetEnglish(false);
        QCOMPARE(t.text(), QString::fromUtf8("Да"));
        SetEnglish(true);
        QCOMPARE(t.text(), QStringLiteral("Yes"));
        // Sets the global flag back to false so that later slots start from Russian.
        SetEnglish(false);
    }
};

QTEST_APPLESS_MAIN(TestBytes)
#include "test_bytes.moc"
