/*
 * Unit tests for the journal, statistics, fault and freeze frame grids, and for saving a grid as
 * tab-separated text. Helpers write raw records into zeroed blocks 0, 6 and 12 at the field
 * offsets the grid builders read. Each test then builds a grid with the English or Russian
 * TextStyle and compares cells. Other cases cover the clearing functions, which must zero only
 * particular bytes, and the rounding rules of the fixed-point columns.
 */
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "common/errors.h"
#include "journals/grid_export.h"
#include "journals/journal_grids.h"

using namespace tc;

namespace {

// English texts with a decimal point; kRu gives Russian texts and a decimal comma.
const TextStyle kEn{true, "."};
const TextStyle kRu{false, ","};

// All zero, so every record not written has day 0 and reads as Empty.
QByteArray Block6() {
    return QByteArray(860, 0);
}
QByteArray Block0() {
    return QByteArray(168, 0);
}
QByteArray Block12() {
    return QByteArray(664, 0);
}

// Trip and tank records are 20 bytes: minutes of the day, day, month, then seconds driven, metres,
// petrol and gas as 32-bit values. The tests show fuel in thousandths of a litre, 4000 giving
// 4.000.
void PutTrip(QByteArray& b6, Journal j, int i, int minutes, int day, int month, uint32_t s, uint32_t m,
             uint32_t petrol, uint32_t gas) {
    const int at = JournalOffset(j) + 20 * i;
    le::setU16(b6, at, uint16_t(minutes));
    le::setU8(b6, at + 2, uint8_t(day));
    le::setU8(b6, at + 3, uint8_t(month));
    le::setU32(b6, at + 4, s);
    le::setU32(b6, at + 8, m);
    le::setU32(b6, at + 12, petrol);
    le::setU32(b6, at + 16, gas);
}

// Fault records are 92 bytes from offset 16: time, day and month, the trouble code at +4 and the
// freeze frame's code at +8, followed by the frame's parameter values.
void PutFault(QByteArray& b12, int n, int minutes, int day, int month, uint32_t code, uint32_t freezeCode) {
    const int at = 16 + 92 * n;
    le::setU16(b12, at, uint16_t(minutes));
    le::setU8(b12, at + 2, uint8_t(day));
    le::setU8(b12, at + 3, uint8_t(month));
    le::setU32(b12, at + 4, code);
    le::setU32(b12, at + 8, freezeCode);
}

// Marks a freeze frame parameter as supported. Parameters 1 to 96 map most significant bit first
// onto bytes 4 to 15, so parameter 10 sets bit 6 of byte 5.
void Support(QByteArray& b12, int parameter) {
    const int byte = 4 + (parameter - 1) / 8;
    b12[byte] = char(uint8_t(b12[byte]) | 1 << (7 - (parameter - 1) % 8));
}

QStringList Row(const TextGrid& g, int r) {
    return g.cells.at(r);
}

} // namespace

class TestJournalGrids : public QObject {
    Q_OBJECT
  private slots:
    void tripLineWithPetrolPrice() {
        QByteArray b6 = Block6();
        le::setI16(b6, 0, 500); // petrol price, tenths
        PutTrip(b6, Journal::Trip, 0, 8 * 60 + 5, 7, 3, 3600, 50000, 4000, 0);
        const TextGrid g = JournalGrid(b6, Journal::Trip, kEn);
        // One header row plus 21 records numbered 0 to 20, the first labelled Last.
        QCOMPARE(g.rowCount(), 22);
        QCOMPARE(g.colCount(), 9);
        // 3600 s and 50 km give 50 km/h; 4 l over 50 km is 8.0 l/100 and 4.00 l/h; the cost is 4 l
        // at 50.0, which is 200.0.
        QCOMPARE(Row(g, 1), QStringList({"Last", "08:05   7.03", "1:00", "50.000", "4.000", "50", "8.0",
                                         "4.00", "200.0"}));
        QCOMPARE(Row(g, 0).at(1), QStringLiteral("Date and time of rec."));
        QCOMPARE(g.at(21, 0), QStringLiteral("20"));
    }

    void costUsesEveryPriceAndLocaleSeparator() {
        QByteArray b6 = Block6();
        le::setI16(b6, 0, 500); // petrol 50.0 per litre
        le::setI16(b6, 2, 120); // 120 per hour
        le::setI16(b6, 4, 15);  // 1.5 per km
        le::setI16(b6, 6, 250); // gas 25.0 per litre
        // Tank record 3 is grid row 4; its 1 l of petrol and 2 l of gas add to the 3 l expense and
        // are costed at their own prices.
        PutTrip(b6, Journal::Tank, 3, 0, 1, 12, 1800, 10000, 1000, 2000);
        const TextGrid g = JournalGrid(b6, Journal::Tank, kRu);
        // (10 × 15 + 1 × 500 + 2 × 250 + 5 × 120) / 10 = 175
        QCOMPARE(Row(g, 4), QStringList({"3", "00:00   1.12", "0:30", "10,000", "3,000", "20", "30,0", "6,00",
                                         "175,0"}));
        QCOMPARE(g.at(1, 0), QString::fromUtf8("Посл."));
    }

    void speedRoundsHalfToEven_data() {
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<uint>("metres");
        QTest::addColumn<QString>("speed");
        // 25 m in 36 s is 2.5 km/h, which rounds to the even 2, while 35 m gives 3.5 and rounds to
        // 4.
        QTest::newRow("2.5 down") << 36u << 25u << "2";
        QTest::newRow("3.5 up") << 36u << 35u << "4";
        // With zero seconds there is no speed, and dashes show instead.
        QTest::newRow("no time") << 0u << 500u << "---";
    }
    void speedRoundsHalfToEven() {
        QFETCH(uint, seconds);
        QFETCH(uint, metres);
        QByteArray b6 = Block6();
        PutTrip(b6, Journal::Trip, 0, 0, 1, 1, seconds, metres, 0, 0);
        QTEST(JournalGrid(b6, Journal::Trip, kEn).at(1, 5), "speed");
    }

    // Exact binary halves round away from zero in every fixed-point column, as the journals always showed.
    void fixedHalvesRoundAwayFromZero_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.25 to one decimal") << 1.25 << 1 << "."
                                             << "1.3";
        QTest::newRow("-1.25 to one decimal") << -1.25 << 1 << "."
                                              << "-1.3";
        QTest::newRow("0.125 to two, locale comma") << 0.125 << 2 << ","
                                                    << "0,13";
        // The double nearest 0.15 lies just below it, so it is not a half and rounds down.
        QTest::newRow("0.15 is below its half") << 0.15 << 1 << "."
                                                << "0.1";
    }
    void fixedHalvesRoundAwayFromZero() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, point);
        QTEST(FixedText(value, decimals, point), "text");
    }

    void dashesWithoutTimeOrDistance() {
        QByteArray b6 = Block6();
        PutTrip(b6, Journal::Trip, 0, 0, 1, 1, 0, 0, 500, 0);
        // Without time or distance the speed and both consumption columns dash, while the expense
        // and the zero cost still print.
        QCOMPARE(Row(JournalGrid(b6, Journal::Trip, kEn), 1).mid(2),
                 QStringList({"0:00", "0.000", "0.500", "---", "---", "---", "0.0"}));
    }

    void emptyRecordShowsOnlyItsMark() {
        QByteArray b6 = Block6();
        // Day 0 alone marks the record empty; its filled fields are then not shown.
        PutTrip(b6, Journal::Trip, 2, 600, 0, 5, 3600, 50000, 4000, 10); // day 0, the rest filled
        const TextGrid en = JournalGrid(b6, Journal::Trip, kEn);
        QCOMPARE(Row(en, 3), QStringList({"2", "Empty", "", "", "", "", "", "", ""}));
        QCOMPARE(JournalGrid(b6, Journal::Trip, kRu).at(3, 1), QString::fromUtf8("Пусто"));
    }

    void hoursWrapInJournalButNotInFaults() {
        QByteArray b6 = Block6();
        // 1500 minutes is 25 hours, which the journal column wraps to 01:00.
        PutTrip(b6, Journal::Trip, 0, 1500, 9, 11, 60, 1, 0, 0);
        QCOMPARE(JournalGrid(b6, Journal::Trip, kEn).at(1, 1), QStringLiteral("01:00   9.11"));
        QByteArray b12 = Block12();
        PutFault(b12, 0, 1500, 9, 11, 0x0301, 0);
        PutFault(b12, 1, 65, 1, 2, 0x0302, 0);
        const TextGrid f = FaultGrid(b12, FaultCodeContext{}, kEn);
        // The fault grid keeps 25:00, pads neither the hours nor the day, and puts one space
        // between time and date.
        QCOMPARE(Row(f, 1), QStringList({"0", "25:00 9.11", "P0301"}));
        QCOMPARE(Row(f, 2), QStringList({"1", "1:05 1.02", "P0302"}));
        // Record 6 was not written, so its cells are blank.
        QCOMPARE(Row(f, 7), QStringList({"6", "", ""}));
        QCOMPARE(Row(f, 0), QStringList({"#", "Time", "Trouble code"}));
    }

    void clearingJournalTouchesOnlyDayBytes() {
        QByteArray b6 = Block6();
        for (int i = 0; i < 21; ++i)
            PutTrip(b6, Journal::Trip, i, 100, 5, 6, 60, 1000, 10, 0);
        PutTrip(b6, Journal::Tank, 0, 100, 5, 6, 60, 1000, 10, 0);
        QByteArray expected = b6;
        for (int i = 0; i < 21; ++i)
            expected[16 + 20 * i + 2] = 0;
        ClearJournal(b6, Journal::Trip);
        QCOMPARE(b6, expected);
        const TextGrid g = JournalGrid(b6, Journal::Trip, kEn);
        for (int r = 1; r <= 21; ++r)
            QCOMPARE(g.at(r, 1), QStringLiteral("Empty"));
        // The tank journal lies outside the cleared range and keeps its record.
        QCOMPARE(JournalGrid(b6, Journal::Tank, kEn).at(1, 1), QStringLiteral("01:40   5.06"));
    }

    void statisticsGrid() {
        QByteArray b0 = Block0();
        // Group 1 reads time at 12, metres at 16, petrol at 20 and gas at 140; the expense row
        // adds the two fuels, 6.000 + 1.290.
        le::setU32(b0, 12, 7290);  // trip: 2:01:30
        le::setU32(b0, 16, 81000); // 81 km
        le::setU32(b0, 20, 6000);  // petrol
        le::setU32(b0, 140, 1290); // gas
        const TextGrid g = StatisticsGrid(b0, 1, kEn);
        QCOMPARE(g.rowCount(), 6);
        // The time drops its seconds; 81 km in 2.025 h is 40.0 km/h, 7.29 l per 81 km is 9.0
        // l/100, and per 2.025 h it is 3.6 l/h.
        QCOMPARE(g.cells, QList<QStringList>({{"Time", "2:01"},
                                              {"Mileage,m", "81.000"},
                                              {"Expense, l", "7.290"},
                                              {"Av.speed, km/h", "40.0"},
                                              {"Av.exp., l/100", "9.0"},
                                              {"Av.exp., l/h", "3.6"}}));
    }

    void groupsWithoutACounterReadNone() {
        QByteArray b0 = Block0();
        le::setU32(b0, 116, 3000); // petrol only: petrol
        le::setU32(b0, 128, 2000); // gas only: gas
        le::setU32(b0, 136, 999);  // general gas, not part of either
        // Groups 6 and 7 each sum a single fuel counter, and the general gas counter at 136 adds
        // to neither.
        QCOMPARE(StatisticsGrid(b0, 6, kEn).at(2, 1), QStringLiteral("3.000"));
        QCOMPARE(StatisticsGrid(b0, 7, kEn).at(2, 1), QStringLiteral("2.000"));
    }

    void generalGroupKeepsInitialMileageAfterReset() {
        QByteArray b0 = Block0();
        // Group 0's time, metres, petrol and gas counters, all set to 3600.
        for (int off : {0, 4, 8, 136})
            le::setU32(b0, off, 3600);
        le::setI32(b0, 100, 1234);
        // The mileage adds the initial 1234 at offset 100 to the 3.6 km driven.
        QCOMPARE(StatisticsGrid(b0, 0, kEn).at(1, 1), QStringLiteral("1237.600"));
        ClearStatGroup(b0, 0);
        QCOMPARE(StatisticsGrid(b0, 0, kEn).cells, QList<QStringList>({{"Time", "0:00"},
                                                                       {"Mileage,m", "1234.000"},
                                                                       {"Expense, l", "0.000"},
                                                                       {"Av.speed, km/h", "-----"},
                                                                       {"Av.exp., l/100", "-----"},
                                                                       {"Av.exp., l/h", "-----"}}));
        // Clearing the group zeroes its counters but leaves the initial mileage untouched.
        QCOMPARE(le::i32(b0, 100), 1234);
    }

    void negativeInitialMileageShownAsItIs() {
        QByteArray b0 = Block0();
        le::setI32(b0, 100, -20);
        le::setU32(b0, 0, 3600);
        le::setU32(b0, 4, 5000);
        const TextGrid g = StatisticsGrid(b0, 0, kRu);
        // -20 + 5 km gives -15, and the sign is kept.
        QCOMPARE(g.at(1, 1), QStringLiteral("-15,000"));
        QCOMPARE(g.at(3, 1), QStringLiteral("5,0")); // averages leave the initial mileage out
        QCOMPARE(g.at(1, 0), QString::fromUtf8("Пробег, км"));
    }

    void freezeFrameRowsFollowSupportedSet() {
        QByteArray b12 = Block12();
        PutFault(b12, 2, 0, 1, 1, 0x0133, 0x4133);
        const int at = 16 + 92 * 2;
        // One byte per fuel system: the low byte, 4, is system 1 and the high byte, 2, is system
        // 2.
        le::setU16(b12, at + 12, 0x0204); // fuel systems 2 and 4
        le::setI16(b12, at + 16, -40);    // coolant
        le::setI16(b12, at + 26, 2955);   // fuel pressure /10
        le::setI16(b12, at + 44, 45);     // oxygen sensor /100
        le::setI16(b12, at + 42, 3);      // secondary air: no text for 3
        // Only supported parameters add rows, in parameter order; parameter 3 gives both fuel
        // system rows.
        for (int p : {3, 5, 10, 18, 20})
            Support(b12, p);
        // The record argument counts from 1, so 3 is fault record 2. The trouble code row shows
        // the freeze frame's code 0x4133, not the fault's own 0x0133.
        const TextGrid g = FreezeFrameGrid(b12, 3, kEn);
        QCOMPARE(g.cells, QList<QStringList>({{"Trouble code", "C0133"},
                                              {"Fuel system 1 status", "Closed loop(O2 sens)"},
                                              {"Fuel system 2 status", "Open loop(Eng.load)"},
                                              {"Eng.coolant temper., C", "-40"},
                                              {"Fuel pressure, kPa", "295.5"},
                                              {QString::fromUtf8("Состояние вторичного воздуха"), "Unknown"},
                                              {"Oxygen sensor voltage 1, V", "0.45"}}));
        QCOMPARE(FreezeFrameGrid(b12, 3, kRu).at(1, 1), QString::fromUtf8("Замкнута (ДатчО2)"));
    }

    void secondaryAirAboveByteIsUnknownAndGridGoesOn() {
        QByteArray b12 = Block12();
        PutFault(b12, 0, 0, 1, 1, 1, 0x0101);
        // The whole 16-bit value is judged, and the rows after this one must still be filled.
        le::setU16(b12, 16 + 42, 0x0104); // above 255; its low byte alone would read "Off"
        le::setI16(b12, 16 + 90, 77);
        for (int p = 1; p <= 96; ++p)
            Support(b12, p);
        const TextGrid g = FreezeFrameGrid(b12, 1, kRu);
        // With all 96 parameters supported there are 41 value rows after the trouble code row, the
        // last read from +90.
        QCOMPARE(g.rowCount(), 42);
        QCOMPARE(g.at(17, 1), QString::fromUtf8("Неизвестно"));
        QCOMPARE(g.at(41, 0), QString::fromUtf8("Время с момента сброса ошибок, мин"));
        QCOMPARE(g.at(41, 1), QStringLiteral("77"));
    }

    void allZeroSupportedSetShowsOnlyTroubleCode() {
        QByteArray b12 = Block12();
        PutFault(b12, 0, 0, 1, 1, 0x0420, 0x0420);
        // With no supported bit set, only the trouble code row remains.
        QCOMPARE(FreezeFrameGrid(b12, 1, kEn).cells, QList<QStringList>({{"Trouble code", "P0420"}}));
    }

    void noFreezeFrameNoRows() {
        QByteArray b12 = Block12();
        for (int p = 1; p <= 96; ++p)
            Support(b12, p);
        PutFault(b12, 0, 0, 1, 1, 0x0420, 0);
        // A zero freeze frame code means no frame: there are no rows, though the column count
        // stays 2.
        QCOMPARE(FreezeFrameGrid(b12, 1, kEn).rowCount(), 0);
        QCOMPARE(FreezeFrameGrid(b12, 1, kEn).colCount(), 2);
    }

    void clearingFaultsKeepsTimesAndFrames() {
        QByteArray b12 = Block12();
        // Each byte gets a value from i * 7 + 1, so any byte that is zeroed or moved stands out.
        for (int i = 0; i < 664; ++i)
            b12[i] = char(i * 7 + 1);
        QByteArray expected = b12;
        // Clearing zeroes the supported set at bytes 4 to 15 and both codes at +4 to +11 of each
        // of the seven records; times and frame values stay.
        for (int i = 4; i < 16; ++i)
            expected[i] = 0;
        for (int n = 0; n < 7; ++n)
            for (int i = 4; i < 12; ++i)
                expected[16 + 92 * n + i] = 0;
        ClearFaults(b12);
        QCOMPARE(b12, expected);
        const TextGrid f = FaultGrid(b12, FaultCodeContext{}, kEn);
        for (int r = 1; r <= 7; ++r)
            QCOMPARE(f.at(r, 2), QString());
        // With its freeze code zeroed, record 1 has no frame left.
        QCOMPARE(FreezeFrameGrid(b12, 1, kEn).rowCount(), 0);
    }

    void exportWritesEveryCellWithTabs() {
        TextGrid g = TextGrid::Sized(2, 3);
        g.set(0, 0, "#");
        g.set(1, 2, QString::fromUtf8("Пусто"));
        QTemporaryDir dir;
        const QString path = dir.filePath("trip.txt");
        SaveGridAsText(g, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each cell is followed by a tab, the last one included, and each row ends a line.
        // Carriage returns are stripped so either line ending passes.
        QCOMPARE(QString::fromUtf8(f.readAll()).remove('\r'), QString::fromUtf8("#\t\t\t\n\t\tПусто\t\n"));
    }

    void failedExportLeavesNothingBehind() {
        QTemporaryDir dir;
        // A path whose folder does not exist must raise Error and create nothing.
        const QString missingFolder = dir.filePath("no/such/folder/trip.txt");
        QVERIFY_THROWS_EXCEPTION(Error, SaveGridAsText(TextGrid::Sized(1, 1), missingFolder));
        QVERIFY(!QFile::exists(missingFolder));
        // A directory in the file's place: the save fails and the directory is left as it was.
        QVERIFY(QDir(dir.path()).mkdir("taken.txt"));
        try {
            SaveGridAsText(TextGrid::Sized(1, 1), dir.filePath("taken.txt"));
            QFAIL("saving over a folder succeeded");
        } catch (const Error& e) {
            QVERIFY(e.message().contains("taken.txt"));
        }
        QVERIFY(QFileInfo(dir.filePath("taken.txt")).isDir());
        // No file of any name may be left in the directory after the failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_APPLESS_MAIN(TestJournalGrids)
#include "test_journal_grids.moc"
