/*
 * Checks CSV output for a given separator: which fields get quoted, how the separator is chosen
 * from the decimal point, and whether a whole document written by CsvDocument reads back unchanged
 * through the strict test reader. The document check also tests the framing: a UTF-8 byte-order
 * mark at the start and CRLF after the last record.
 */
#include <QTest>

#include "common/csv.h"
#include "support/csv_reader.h"

using namespace tc;

class TestCsv : public QObject {
    Q_OBJECT
  private slots:
    void fieldsQuotedOnlyWhenNeeded_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("record");
        // Each row gives the fields, a one-character separator and the exact record. A field is
        // quoted only if it holds the current separator, a quote or a line break, or has blanks at
        // either end.
        QTest::newRow("plain") << QStringList{"a", "12.5", ""} << ","
                               << "a,12.5,";
        QTest::newRow("separator") << QStringList{"1,5", "x"} << ","
                                   << "\"1,5\",x";
        // With a semicolon separator a comma does no harm, so the field stays bare.
        QTest::newRow("other separator left alone") << QStringList{"1,5", "x"} << ";"
                                                    << "1,5;x";
        QTest::newRow("semicolon separator") << QStringList{"a;b"} << ";"
                                             << "\"a;b\"";
        // Inner quotes are doubled and the field is wrapped in quotes: say "hi" becomes "say
        // ""hi""".
        QTest::newRow("quotes doubled") << QStringList{"say \"hi\""} << ","
                                        << "\"say \"\"hi\"\"\"";
        QTest::newRow("line breaks") << QStringList{"a\r\nb", "c\nd"} << ","
                                     << "\"a\r\nb\",\"c\nd\"";
        // Blanks inside a field such as a b need no quotes; only blanks at the ends do.
        QTest::newRow("blanks at the ends") << QStringList{"  1", "x ", "a b"} << ","
                                            << "\"  1\",\"x \",a b";
        QTest::newRow("Cyrillic") << QStringList{"Пробег, км", "Топливо"} << ","
                                  << "\"Пробег, км\",Топливо";
    }
    void fieldsQuotedOnlyWhenNeeded() {
        QFETCH(QStringList, fields);
        QFETCH(QString, separator);
        QFETCH(QString, record);
        // Only the first character of the separator column is passed.
        QCOMPARE(CsvRecord(fields, separator[0]), record);
    }

    void separatorFollowsTheDecimalPoint() {
        // A comma decimal point would clash with a comma separator, so the separator becomes a
        // semicolon.
        QCOMPARE(CsvSeparatorFor("."), QChar(','));
        QCOMPARE(CsvSeparatorFor(","), QChar(';'));
    }

    // What goes in comes out of a strict reader unchanged, whatever the texts hold.
    void documentReadsBackWhole_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("comma") << ",";
        QTest::newRow("semicolon") << ";";
    }
    void documentReadsBackWhole() {
        QFETCH(QString, separator);
        // The table mixes both separators, quotes, guillemets, CRLF and LF inside fields, blanks
        // at the ends, an all-empty row, a record with no fields and a single-field record.
        const QList<QStringList> table = {
            {"Дата", "Пробег, км", "Расход; л/100 км", "Заметка"},
            {"01.02.2026", "1 234,5", "7.8", "«ёлка» \"в кавычках\""},
            {"", "", "", ""},
            {"строка\r\nвторая", " пробел", "конец ", "a\nb"},
            {},
            {"одно поле"},
        };
        const QByteArray bytes = CsvDocument(table, separator[0]);
        // The three bytes checked here are the UTF-8 byte-order mark.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        const test::TCsvRead read = test::ReadCsv(bytes, separator[0]);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QVERIFY(read.bom);
        // This is the only expected change: a record with no fields is written as an empty line,
        // and the reader cannot tell that from one empty field.
        QList<QStringList> expected = table;
        expected[4] = QStringList{QString()}; // an empty record reads as one empty field
        QCOMPARE(read.records, expected);
    }
};

QTEST_APPLESS_MAIN(TestCsv)
#include "test_csv.moc"
