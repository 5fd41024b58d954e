/*
 * Table-driven checks of FaultCodeText across the fault code formats, plus the reading of option
 * selections from block 10. Each data row gives a format, two option slots and a code value.
 * formats() copies them into a FaultCodeContext and compares the produced text. The rows trace how
 * each format splits the code's bits into a letter, digits, a suffix or J1939 fields.
 */
#include <QTest>

#include "common/bytes.h"
#include "journals/fault_codes.h"

using namespace tc;

class TestFaultCodes : public QObject {
    Q_OBJECT
  private slots:
    void formats_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("slot0");
        QTest::addColumn<int>("slot2");
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, int format, int slot0, int slot2, uint code, const char* text) {
            QTest::newRow(name) << format << slot0 << slot2 << code << QString::fromUtf8(text);
        };
        // Format 0: the top two of 16 bits pick the letter and the low 14 bits print as four hex
        // digits, so 0x8ABC gives B and 0x0ABC.
        row("0 powertrain", 0, 0, 0, 0x0301, "P0301");
        row("0 chassis", 0, 0, 0, 0x4123, "C0123");
        row("0 body", 0, 0, 0, 0x8ABC, "B0ABC");
        row("0 network", 0, 0, 0, 0xFFFF, "U3FFF");
        // With bits above 16 set no letter is chosen, and only the low 14 bits, 0x0123, print.
        row("0 above 16 bits has no letter", 0, 0, 0, 0x14123, "0123");
        row("1 low 14 bits", 1, 0, 0, 0xC1AB, "01AB");
        row("2 decimal", 2, 0, 0, 70000, "70000");
        row("3 no marker", 3, 0, 0, 0x0012, "18");
        // Format 3 prints the decimal value and adds a suffix for the highest of bits 15, 14 and
        // 13 that is set.
        row("3 bit 7 of byte 1", 3, 0, 0, 0x8012, "32786п");
        row("3 bit 6", 3, 0, 0, 0x4001, "16385н");
        row("3 bit 5", 3, 0, 0, 0x2001, "8193м");
        row("3 highest bit wins", 3, 0, 0, 0xE000, "57344п");
        // Format 4 prints four hex digits and appends Sub to values outside 256 to 4095.
        row("4 below 256", 4, 0, 0, 0x00FF, "00FFSub");
        row("4 in range", 4, 0, 0, 0x0100, "0100");
        row("4 upper end", 4, 0, 0, 4095, "0FFF");
        row("4 above 4095", 4, 0, 0, 4096, "1000Sub");
        // The SPN joins the low 16 bits with bits 21 to 23 as its bits 16 to 18: 0x1234 + (5 <<
        // 16) = 332340. FMI is bits 16 to 20 and Q the byte from bit 24.
        row("5 J1939", 5, 0, 0, (3u << 24) | (5u << 21) | (17u << 16) | 0x1234,
            "SPN = 332340  FMI = 17  Q = 3");
        row("5 count 126", 5, 0, 0, (126u << 24) | 100, "SPN = 100  FMI = 0  Q = 126");
        row("5 count above 126", 5, 0, 0, (127u << 24) | 100, "SPN = 100  FMI = 0  Q = ----");
        row("7 slot 2 item 1", 7, 0, 1, 0x4301, "C0301");
        row("7 slot 2 item 2", 7, 0, 2, 0x4301, "0301");
        row("8 first band", 8, 0, 0, 0x4000 + 301, "P0301");
        row("8 second band", 8, 0, 0, 0x4400 + 171, "P0171");
        row("8 third band", 8, 0, 0, 0x4800 + 9, "P0009");
        // 0x4FFF is 1023 past the fourth band's start at 0x4C00; its 10 hundreds print as the
        // letter A, giving 0A23.
        row("8 fourth band", 8, 0, 0, 0x4FFF, "P0A23");
        row("8 above the bands", 8, 0, 0, 0x5000, "P0000");
        // Below 0x4000 the code prints in decimal only when slot 0 holds item 1, and otherwise as
        // nothing.
        row("8 small code with slot 0 item 1", 8, 1, 0, 0x3FFF, "16383");
        row("8 small code otherwise", 8, 2, 0, 0x0301, "");
        row("9 slot 2 chosen", 9, 0, 2, 0x0301, "P0301");
        // Without item 2 in slot 2 the code prints as plain decimal, 0x0301 being 769.
        row("9 slot 2 first item", 9, 0, 0, 0x0301, "769");
        // 18 is the high byte of 0x1234.
        row("10", 10, 0, 0, 0x1234, "18-5"); // 4660 mod 7 = 5
        row("1000 no codes", 1000, 0, 0, 0x0301, "");
        row("unknown format", 6, 0, 0, 0x0301, "");
    }
    void formats() {
        QFETCH(int, format);
        QFETCH(int, slot0);
        QFETCH(int, slot2);
        QFETCH(uint, code);
        FaultCodeContext context;
        context.format = format;
        // Only slots 0 and 2 vary between rows; the other options keep the default-constructed
        // context's values.
        context.options[0] = uint8_t(slot0);
        context.options[2] = uint8_t(slot2);
        QTEST(FaultCodeText(code, context), "text");
    }

    void optionSelectionsFromBlock10() {
        QByteArray b10(60, 0);
        // Block 10 holds the eight selections in two runs of four bytes, read in this order.
        const int offsets[8] = {12, 13, 14, 15, 52, 53, 54, 55};
        for (int i = 0; i < 8; ++i)
            le::setU8(b10, offsets[i], uint8_t(i + 1));
        const std::array<uint8_t, 8> expected = {1, 2, 3, 4, 5, 6, 7, 8};
        QVERIFY(OptionSelections(b10) == expected);
    }
};

QTEST_APPLESS_MAIN(TestFaultCodes)
#include "test_fault_codes.moc"
