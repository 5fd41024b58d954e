/*
 * Tests the oscilloscope viewer built from a decoded demo trace: captions and the buttons checked
 * from the recorded scales, the scroll range, repainting when controls change, refusal of
 * out-of-range records, closing, and saving the picture and CSV samples. DemoTrace fills two
 * zeroed 520-byte buffers with demo records and decodes them, and each test builds a fresh
 * TMK_ViewOscDlg from the result. The shown image, dlg.screen(), is checked against
 * PaintOscilloscope with the dialog's current view, so the dialog must repaint whenever that view
 * changes. Message boxes and the save file name are replaced by hooks so saving runs without
 * windows.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "common/csv.h"
#include "common/errors.h"
#include "common/language.h"
#include "journals/demo_journals.h"
#include "oscilloscope/osc_export.h"
#include "support/bytes_compare.h"
#include "support/csv_reader.h"
#include "support/shots.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/oscilloscope/view_osc_dlg.h"

using namespace tc;

namespace {

OscTrace DemoTrace() {
    // Both buffers start zeroed at 520 bytes before the demo records are written into them.
    QByteArray a(520, 0), b(520, 0);
    FillDemoOscRecords(a, b);
    return DecodeOscRecords(a, b);
}

} // namespace

class TestViewOscUi : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { SetEnglish(false); }

    void showSelectsTheRecordedScales() {
        SetEnglish(true);
        OscTrace trace = DemoTrace();
        trace.range = 1;
        trace.inputDivider = 2;
        TMK_ViewOscDlg dlg(trace);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Viewing the oscilloscope data"));
        QCOMPARE(dlg.rgOscVoltDiv->title(), QStringLiteral("V/div"));
        QCOMPARE(dlg.rgOscTimeDiv->title(), QStringLiteral("ms/div"));
        QCOMPARE(dlg.rgOscInDivider->title(), QStringLiteral("Input divider"));
        QCOMPARE(dlg.voltButtons->button(2)->text(), QStringLiteral(" 10"));
        QCOMPARE(dlg.timeButtons->button(0)->text(), QStringLiteral("0.5"));
        QCOMPARE(dlg.timeButtons->button(1)->text(), QStringLiteral("1"));
        QCOMPARE(dlg.dividerButtons->button(1)->text(), QStringLiteral("1 : 10"));
        QCOMPARE(dlg.timeButtons->checkedId(), int(trace.timeScale));
        QCOMPARE(dlg.voltButtons->checkedId(), int(trace.voltScale));
        // The divider button checked has id 2, matching the trace's input divider 2.
        QCOMPARE(dlg.dividerButtons->checkedId(), 2);
        // The scroll bar runs from -32 to 992 in pages of 32 and starts at 0.
        QCOMPARE(dlg.sbSclollOffset->minimum(), -32);
        QCOMPARE(dlg.sbSclollOffset->maximum(), 992);
        QCOMPARE(dlg.sbSclollOffset->pageStep(), 32);
        QCOMPARE(dlg.sbSclollOffset->value(), 0);
        QCOMPARE(dlg.PB->size(), QSize(1002, 278));
        // The screen must equal the painter's output for the view the dialog built.
        QCOMPARE(dlg.screen(), PaintOscilloscope(trace, dlg.view()));
    }

    void controlsRepaint() {
        const OscTrace trace = DemoTrace();
        TMK_ViewOscDlg dlg(trace);
        dlg.timeButtons->button(0)->click();
        QCOMPARE(dlg.view().timeScale, 0);
        // Choosing a time scale changes only the view's scale; the trace's recorded scale is kept
        // beside it.
        QCOMPARE(dlg.view().recordedTimeScale, int(trace.timeScale));
        dlg.voltButtons->button(0)->click();
        QCOMPARE(dlg.view().voltScale, 0);
        dlg.sbSclollOffset->setValue(96);
        QCOMPARE(dlg.view().offset, 96);
        QCOMPARE(dlg.screen(), PaintOscilloscope(trace, dlg.view()));
        const QImage before = dlg.screen();
        dlg.dividerButtons->button(1)->click(); // only repaints
        QCOMPARE(dlg.screen(), before);
    }

    void badRecordOpensNothing_data() {
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("r");
        QTest::newRow("t = 10") << 10 << 0 << 0;
        // Each row puts one header field out of range while leaving the others valid.
        QTest::newRow("v = 4 (a new model's header)") << 1 << 4 << 0;
        QTest::newRow("r = 3") << 1 << 0 << 3;
    }
    void badRecordOpensNothing() {
        QFETCH(int, t);
        QFETCH(int, v);
        QFETCH(int, r);
        OscTrace trace = DemoTrace();
        trace.timeScale = uint8_t(t);
        trace.voltScale = uint8_t(v);
        trace.range = uint8_t(r);
        const int windowsBefore = int(QApplication::topLevelWidgets().size());
        // The constructor throws RangeError; the unchanged count of top-level widgets shows no
        // window was left behind.
        QVERIFY_THROWS_EXCEPTION(RangeError, TMK_ViewOscDlg dlg(trace));
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
    }

    void escapeCloses() {
        TMK_ViewOscDlg dlg(DemoTrace());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
    }

    void closeButton_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ru") << false << QString("Закрыть");
        QTest::newRow("en") << true << QString("Close");
    }
    void closeButton() {
        QFETCH(bool, english);
        QFETCH(QString, caption);
        SetEnglish(english);
        TMK_ViewOscDlg dlg(DemoTrace());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.bClose->text(), caption);
        QVERIFY(dlg.bClose->width() >= dlg.bClose->sizeHint().width());
        QTest::mouseClick(dlg.bClose, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }

    // The picture is the screen as shown; the samples are in the voltage scale chosen, in the language in
    // force; a cancelled or failed save writes nothing.
    void savePictureAndSamples() {
        QTemporaryDir dir;
        QStringList messages;
        // The hook collects every message and answers true, so no real box appears.
        SetMessageHook([&](MessageKind, const QString& text) {
            messages << text;
            return true;
        });
        TMK_ViewOscDlg dlg(DemoTrace());
        dlg.voltButtons->button(0)->click();
        dlg.timeButtons->button(0)->click();
        dlg.sbSclollOffset->setValue(100);
        QString answer = dir.filePath("trace.png"), filterAsked;
        // The save name hook returns the prepared answer and records the filter offered.
        dlg.AskSaveFileName = [&](const QString&, const QString& filter, const QString&) {
            filterAsked = filter;
            return answer;
        };
        dlg.bSavePicture->click();
        QVERIFY(filterAsked.contains("*.png"));
        // The saved PNG is converted to RGB32 to compare pixel for pixel with the screen.
        QCOMPARE(QImage(answer).convertToFormat(QImage::Format_RGB32), dlg.screen());

        answer = dir.filePath("trace.csv");
        dlg.bSaveSamples->click();
        QVERIFY(filterAsked.contains("*.csv"));
        // The CSV separator depends on the view's decimal point.
        const test::TCsvRead csv = test::ReadCsv(test::ReadRaw(answer), CsvSeparatorFor(dlg.view().point));
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QCOMPARE(dlg.view().voltScale, 0);
        QCOMPARE(csv.records, OscSampleTable(DemoTrace(), dlg.view()));
        // The time column header is in Russian, the language in force for this test.
        QCOMPARE(csv.records[0][1], QString::fromUtf8("Время, мс"));
        QVERIFY(messages.isEmpty());

        // A folder that does not exist makes the save fail: one message and no file.
        answer = dir.filePath("no such folder/trace.csv");
        dlg.bSaveSamples->click();
        QCOMPARE(messages.size(), 1);
        QVERIFY(!QFile::exists(answer));
        // An empty name stands for a cancelled save: nothing is written and no message is added.
        answer.clear();
        dlg.bSavePicture->click();
        QCOMPARE(messages.size(), 1);
        // The hook is cleared so that later tests show real boxes again.
        SetMessageHook({});
    }

    void screenshots() {
        // The pictures are taken only when shots are wanted.
        if (!test::ShotsWanted()) QSKIP("screenshots are off");
        for (bool english : {false, true}) {
            SetEnglish(english);
            TMK_ViewOscDlg dlg(DemoTrace());
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QVERIFY(test::SaveShot(dlg, QStringLiteral("osc_%1").arg(english ? "en" : "ru")));
        }
    }
};

QTEST_MAIN(TestViewOscUi)
#include "test_view_osc_ui.moc"
