/*
 * Tests the journal viewer dialog on its own, built from demo journal blocks and a fault-code
 * context. Every grid is checked cell by cell against the shared grid builders. Clear,
 * double-click reset, fault-row selection, saving as text or CSV, Esc and the texts in both
 * languages are driven through the widgets. init switches to English and routes each message box
 * through a hook that records the text and returns m_answer, so confirmations are answered without
 * a window. cleanup restores Russian and the default boxes. Changes are read back from the
 * dialog's blocks(), which must differ from the input only where the user cleared.
 */
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "common/csv.h"
#include "common/language.h"
#include "common/number_text.h"
#include "journals/demo_journals.h"
#include "journals/journal_grids.h"
#include "support/bytes_compare.h"
#include "support/csv_reader.h"
#include "support/shots.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/journals/text_grid_widget.h"
#include "ui/journals/view_journals_dlg.h"

using namespace tc;

namespace {

// Fills the three blocks with demo records, then overrides two fields. The initial mileage at
// offset 100 of block 0 lets a stat-group reset be checked for keeping it: 4321 shows as
// "4321.000".
JournalBlocks DemoBlocks() {
    JournalBlocks b{QByteArray(168, 0), QByteArray(860, 0), QByteArray(664, 0)};
    FillDemoJournalBlocks(b.block0, b.block6, b.block12);
    le::setI32(b.block0, 100, 4321); // initial mileage
    le::setI16(b.block6, 0, 520);    // petrol price
    return b;
}

// The table as the grid it was filled from: headers as the fixed row and column.
TextGrid Shown(const QTableWidget* t, int fixedRows, int fixedCols) {
    // Rebuilds a TextGrid from the table. Header texts go into the fixed row and column, and body
    // cell (r, c) lands at (r + fixedRows, c + fixedCols). For example, with 1 and 1 a 3×4 table
    // becomes a 4×5 grid whose (0, 0) holds the corner text. Passing 0 and 0 compares the body
    // only, as the statistics and freeze-frame grids need.
    TextGrid g =
        TextGrid::Sized(t->rowCount() + fixedRows, t->columnCount() + fixedCols, fixedRows, fixedCols);
    if (fixedRows && fixedCols) g.set(0, 0, GridCornerText(t));
    for (int c = 0; c < t->columnCount(); ++c)
        if (fixedRows) g.set(0, c + fixedCols, t->horizontalHeaderItem(c)->text());
    for (int r = 0; r < t->rowCount(); ++r) {
        if (fixedCols) g.set(r + fixedRows, 0, t->verticalHeaderItem(r)->text());
        for (int c = 0; c < t->columnCount(); ++c)
            g.set(r + fixedRows, c + fixedCols, t->item(r, c)->text());
    }
    return g;
}

// The expected grids are built with "." as the point, so the comparisons hold only while the
// dialog formats numbers with this same style.
const TextStyle kStyle{true, "."};

} // namespace

class TestViewJournalsUi : public QObject {
    Q_OBJECT
    QStringList m_messages;
    bool m_answer = true;

  private slots:
    void init() {
        SetEnglish(true);
        m_messages.clear();
        m_answer = true;
        // Every message is recorded in order, and the stored answer serves as the user's reply to
        // confirmations.
        SetMessageHook([this](MessageKind, const QString& text) {
            m_messages << text;
            return m_answer;
        });
    }
    void cleanup() {
        SetMessageHook(nullptr);
        SetEnglish(false);
    }

    void showFillsEveryGridFromTheSharedTexts() {
        const JournalBlocks blocks = DemoBlocks();
        FaultCodeContext faults;
        TMK_ViewJournalsDlg dlg(blocks, faults);
        QCOMPARE(dlg.pcMain->currentIndex(), 0);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Viewing logs"));
        QCOMPARE(dlg.pcMain->tabText(3), QStringLiteral("Faults log"));
        QCOMPARE(dlg.bErrrJReset->text(), QStringLiteral("Clear"));
        QCOMPARE(dlg.bTank->text(), QStringLiteral("Save to file"));
        QCOMPARE(dlg.Label[5]->text(), QStringLiteral("Reset 2 (between gas stations)"));
        QCOMPARE(dlg.Label[8]->text(),
                 QStringLiteral("To reset the adders, double-click on the corresponding table"));

        // Each table must equal the builder's output from the same block bytes, headers included,
        // so the dialog adds or drops no cell of its own.
        QCOMPARE(Shown(dlg.sgTrip, 1, 1).cells, JournalGrid(blocks.block6, Journal::Trip, kStyle).cells);
        QCOMPARE(Shown(dlg.sgTank, 1, 1).cells, JournalGrid(blocks.block6, Journal::Tank, kStyle).cells);
        QCOMPARE(Shown(dlg.sgErrors, 1, 1).cells, FaultGrid(blocks.block12, faults, kStyle).cells);
        // With fault row 0 current, the freeze frame shown is the one the builder gives for record
        // 1.
        QCOMPARE(Shown(dlg.sgStopCadr, 0, 0).cells, FreezeFrameGrid(blocks.block12, 1, kStyle).cells);
        for (int g = 0; g < kStatGroups; ++g)
            QCOMPARE(Shown(dlg.sgStat[g], 0, 0).cells, StatisticsGrid(blocks.block0, g, kStyle).cells);
        QCOMPARE(dlg.sgStat[0]->objectName(), QStringLiteral("sgAllSum"));
        QCOMPARE(dlg.sgErrors->currentRow(), 0);
        QVERIFY(dlg.sgStopCadr->rowCount() > 1);
    }

    void russianTexts() {
        SetEnglish(false);
        TMK_ViewJournalsDlg dlg(DemoBlocks(), FaultCodeContext{});
        QCOMPARE(dlg.bTripReset->text(), QString::fromUtf8("Очистить"));
        QCOMPARE(dlg.sgTrip->verticalHeaderItem(0)->text(), QString::fromUtf8("Посл."));
        QCOMPARE(dlg.Label[0]->text(), QString::fromUtf8("Накопительные / Общие"));
    }

    void currentFaultRowPicksFreezeFrame() {
        const JournalBlocks blocks = DemoBlocks();
        TMK_ViewJournalsDlg dlg(blocks, FaultCodeContext{});
        // Selecting row 1 must bring up frame 2, so the freeze-frame grid follows the current
        // fault row.
        dlg.sgErrors->setCurrentCell(1, 0);
        QCOMPARE(Shown(dlg.sgStopCadr, 0, 0).cells, FreezeFrameGrid(blocks.block12, 2, kStyle).cells);
        // Moving down to a record with no frame must empty the grid rather than keep the previous
        // frame.
        QTest::keyClick(dlg.sgErrors, Qt::Key_Down); // a record without a freeze frame
        QCOMPARE(dlg.sgErrors->currentRow(), 2);
        QCOMPARE(dlg.sgStopCadr->rowCount(), 0);
    }

    void clearingChangesOnlyTheDialogsBlocks() {
        const JournalBlocks blocks = DemoBlocks();
        TMK_ViewJournalsDlg dlg(blocks, FaultCodeContext{});
        dlg.bTripReset->click();
        dlg.bErrrJReset->click();
        // After clearing, the trip grid shows its empty text, the fault code cell is blank and the
        // freeze frame has no rows.
        QCOMPARE(dlg.sgTrip->item(0, 0)->text(), QStringLiteral("Empty"));
        QCOMPARE(dlg.sgErrors->item(0, 1)->text(), QString());
        QCOMPARE(dlg.sgStopCadr->rowCount(), 0);
        QByteArray trip = blocks.block6;
        ClearJournal(trip, Journal::Trip);
        // The expected blocks are the demo bytes passed through the same clear functions. Block 0
        // and the tank journal must stay as they were.
        QCOMPARE(dlg.blocks().block6, trip);
        QByteArray faults = blocks.block12;
        ClearFaults(faults);
        QCOMPARE(dlg.blocks().block12, faults);
        QCOMPARE(dlg.blocks().block0, blocks.block0);
        QVERIFY(dlg.sgTank->item(0, 0)->text() != QStringLiteral("Empty"));
    }

    // Clear asks first; No changes nothing, Yes empties the journal and leaves the columns as the user
    // sized them.
    void clearAsksAndKeepsColumnWidths_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("answer");
        QTest::newRow("en, No") << true << false;
        QTest::newRow("en, Yes") << true << true;
        QTest::newRow("ru, Yes") << false << true;
    }
    void clearAsksAndKeepsColumnWidths() {
        QFETCH(bool, english);
        QFETCH(bool, answer);
        SetEnglish(english);
        m_answer = answer;
        const JournalBlocks blocks = DemoBlocks();
        TMK_ViewJournalsDlg dlg(blocks, FaultCodeContext{});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        for (QTableWidget* t : {dlg.sgTrip, dlg.sgErrors})
            t->setColumnWidth(0, 171);
        const int tripWidth1 = dlg.sgTrip->columnWidth(1);
        dlg.bTripReset->click();
        dlg.bErrrJReset->click();
        const QStringList asked =
            english ? QStringList{"Clear the trip log? Its records will be removed from the settings.",
                                  "Clear the faults log? Its records will be removed from the settings."}
                    : QStringList{"Очистить «Журнал поездок»? Записи будут удалены из настроек.",
                                  "Очистить «Журнал ошибок»? Записи будут удалены из настроек."};
        // Exactly one question per Clear, in button order, in the current language.
        QCOMPARE(m_messages, asked);
        // With No, both blocks stay byte-equal; with Yes, both must change.
        QCOMPARE(dlg.blocks().block6 == blocks.block6, !answer);
        QCOMPARE(dlg.blocks().block12 == blocks.block12, !answer);
        // The "Empty" text is checked only under English, since the Russian text differs.
        QCOMPARE(dlg.sgTrip->item(0, 0)->text() == QStringLiteral("Empty"), answer && english);
        // Column 0 was set to 171 and column 1 left alone before Clear; both widths must survive
        // the refill.
        QCOMPARE(dlg.sgTrip->columnWidth(0), 171);
        QCOMPARE(dlg.sgTrip->columnWidth(1), tripWidth1);
        QCOMPARE(dlg.sgErrors->columnWidth(0), 171);
        if (answer) {
            // The hook means no real box was shown, so this one is built from the recorded text
            // only for the screenshot.
            QMessageBox box(QMessageBox::Question, "Confirm", m_messages[0],
                            QMessageBox::Yes | QMessageBox::No);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QVERIFY(test::SaveShot(box, QStringLiteral("journal_clear_%1").arg(english ? "en" : "ru")));
        }
    }

    void doubleClickResetsOneGroupKeepingInitialMileage() {
        const JournalBlocks blocks = DemoBlocks();
        TMK_ViewJournalsDlg dlg(blocks, FaultCodeContext{});
        dlg.show();
        // Shows the statistics page so its grid is laid out and the double-click lands on a
        // visible viewport.
        dlg.pcMain->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseDClick(dlg.sgStat[0]->viewport(), Qt::LeftButton);
        // After resetting group 0, time reads 0:00 and the mileage row keeps the initial 4321; row
        // 3 shows dashes.
        QCOMPARE(dlg.sgStat[0]->item(0, 1)->text(), QStringLiteral("0:00"));
        QCOMPARE(dlg.sgStat[0]->item(1, 1)->text(), QStringLiteral("4321.000"));
        QCOMPARE(dlg.sgStat[0]->item(3, 1)->text(), QStringLiteral("-----"));
        QByteArray expected = blocks.block0;
        ClearStatGroup(expected, 0);
        QCOMPARE(dlg.blocks().block0, expected);
        // The bytes must equal ClearStatGroup's result with offset 100 kept, and group 1 must
        // still match the untouched block.
        QCOMPARE(le::i32(dlg.blocks().block0, 100), 4321);
        QCOMPARE(Shown(dlg.sgStat[1], 0, 0).cells, StatisticsGrid(blocks.block0, 1, kStyle).cells);
    }

    void saveWritesTheGridShown() {
        TMK_ViewJournalsDlg dlg(DemoBlocks(), FaultCodeContext{});
        QTemporaryDir dir;
        const QString path = dir.filePath("tank.txt");
        // Replacing the file dialog with a fixed path lets the save run without a window.
        dlg.AskSaveFileName = [&] { return path; };
        dlg.bTank->click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Carriage returns are stripped, so the check holds whether lines were written with CRLF
        // or LF.
        QCOMPARE(QString::fromUtf8(f.readAll()).remove('\r'), Shown(dlg.sgTank, 1, 1).ToText());
        // A successful save shows no message.
        QVERIFY(m_messages.isEmpty());
    }

    // A name ending in .csv saves CSV: a strict reader gets the grid shown back, Cyrillic included.
    void saveAsCsvReadsBackAsTheGrid_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("ru") << false;
        QTest::newRow("en") << true;
    }
    void saveAsCsvReadsBackAsTheGrid() {
        QFETCH(bool, english);
        SetEnglish(english);
        TMK_ViewJournalsDlg dlg(DemoBlocks(), FaultCodeContext{});
        QTemporaryDir dir;
        // The upper-case ".CSV" suffix must still select CSV, so the suffix test ignores case.
        const QString path = dir.filePath("trips.CSV");
        dlg.AskSaveFileName = [&] { return path; };
        dlg.bTrip->click();
        QVERIFY(m_messages.isEmpty());
        // The reader uses the separator chosen for the current decimal point, the rule the save
        // must follow too. It also reports whether a byte-order mark led the file.
        const test::TCsvRead csv =
            test::ReadCsv(test::ReadRaw(path), CsvSeparatorFor(TextStyle::Current().point));
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QVERIFY(csv.bom);
        QCOMPARE(csv.records, Shown(dlg.sgTrip, 1, 1).cells);
        // Row 1, column 0 is the first row header, written in the dialog's language.
        QCOMPARE(csv.records[1][0], english ? QString("Last") : QString::fromUtf8("Посл."));

        // As a spreadsheet would show it: lettered columns, numbered rows.
        if (!test::ShotsWanted()) return;
        // Builds a throwaway table only for the screenshot; the test has already passed above.
        QTableWidget sheet(int(csv.records.size()), int(csv.records[0].size()));
        for (int c = 0; c < sheet.columnCount(); ++c)
            sheet.setHorizontalHeaderItem(c, new QTableWidgetItem(QString(QChar('A' + c))));
        for (int r = 0; r < sheet.rowCount(); ++r)
            for (int c = 0; c < csv.records[r].size(); ++c)
                sheet.setItem(r, c, new QTableWidgetItem(csv.records[r][c]));
        sheet.resizeColumnsToContents();
        // Sizes the window to headers plus frame, so every column and row shows without scrolling.
        sheet.resize(
            sheet.verticalHeader()->width() + sheet.horizontalHeader()->length() + 2 * sheet.frameWidth(),
            sheet.horizontalHeader()->height() + sheet.verticalHeader()->length() + 2 * sheet.frameWidth());
        sheet.setWindowTitle(QFileInfo(path).fileName());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QVERIFY(test::SaveShot(sheet, QStringLiteral("journals_csv_%1").arg(english ? "en" : "ru")));
    }

    void failedSaveIsReportedAndLeavesNoFile() {
        TMK_ViewJournalsDlg dlg(DemoBlocks(), FaultCodeContext{});
        QTemporaryDir dir;
        // The "missing" folder does not exist in the temporary directory, so the write fails.
        // Exactly one message must name the file, and nothing may be left on disk.
        const QString path = dir.filePath("missing/trip.txt");
        dlg.AskSaveFileName = [&] { return path; };
        dlg.bTrip->click();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("trip.txt")));
        QVERIFY(!QFile::exists(path));
        // An empty name from the file dialog counts as cancel, so the message count stays at one.
        dlg.AskSaveFileName = [] { return QString(); }; // cancelled: nothing happens
        dlg.bTrip->click();
        QCOMPARE(m_messages.size(), 1);
    }

    void escapeCancels() {
        TMK_ViewJournalsDlg dlg(DemoBlocks(), FaultCodeContext{});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        // Esc must reject the dialog and hide it.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
    }

    void screenshots() {
        if (!test::ShotsWanted()) QSKIP("screenshots are off");
        for (bool english : {false, true}) {
            SetEnglish(english);
            TMK_ViewJournalsDlg dlg(DemoBlocks(), FaultCodeContext{});
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            for (int page = 0; page < 4; ++page) {
                dlg.pcMain->setCurrentIndex(page);
                // Lets the newly selected tab lay out and paint before it is grabbed.
                QApplication::processEvents();
                QVERIFY(test::SaveShot(
                    dlg, QStringLiteral("journals_%1_%2").arg(english ? "en" : "ru").arg(page)));
            }
        }
    }
};

QTEST_MAIN(TestViewJournalsUi)
#include "test_view_journals_ui.moc"
