/*
 * Tests the path from the settings model's ViewJournals and ViewOscilloscope calls into the real
 * journal and oscilloscope dialogs. A fake dialog table routes each open through Drive, so a
 * per-test step acts on the modal once it is up. init builds a fresh model over a demo image with
 * journals filled and blocks loaded. Each test sets m_step before calling the model, then checks
 * what reached the image and the blocks, how many viewers ran, or what was thrown or reported.
 * Clearing with OK, Cancel or Esc, fault-code formatting, out-of-range settings and the
 * oscilloscope's checks are covered.
 */
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "journals/demo_journals.h"
#include "model/settings_model.h"
#include "support/fake_model_dialogs.h"
#include "support/settings_image.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/journals/view_journals_dlg.h"
#include "ui/oscilloscope/view_osc_dlg.h"

using namespace tc;

namespace {

// Runs `step` on the modal dialog once it is up.
void Drive(const std::function<void(QWidget*)>& step) {
    // The step runs on a later event-loop pass, by which time the viewer started right after Drive
    // is the active modal widget. If no modal is up, as when the viewer throws before showing, the
    // step is dropped.
    QTimer::singleShot(0, [step] {
        if (QWidget* modal = QApplication::activeModalWidget()) step(modal);
    });
}

// qobject_cast yields null for a widget of any other class.
TMK_ViewJournalsDlg* Journals(QWidget* w) {
    return qobject_cast<TMK_ViewJournalsDlg*>(w);
}

// Presses all three journal Clear buttons and double-clicks every statistics grid. With the
// message hook answering yes, this clears each journal and every statistics group in the dialog's
// copies of blocks 0, 6 and 12.
void ClearEverything(QWidget* w) {
    TMK_ViewJournalsDlg* dlg = Journals(w);
    dlg->bTripReset->click();
    dlg->bTankReset->click();
    dlg->bErrrJReset->click();
    for (QTableWidget* grid : dlg->sgStat)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton);
}

} // namespace

class TestJournalsModelUi : public QObject {
    Q_OBJECT
    // The real viewers, driven by m_step.
    test::TFakeModelDialogs m_dialogs;
    // Read by the lambdas in m_dialogs only when a viewer is opened, so a test may set it after
    // init.
    std::function<void(QWidget*)> m_step;
    TMK* m_model = nullptr;
    test::TLayout m_layout = test::StandardLayout();

    // Block 10's offset in the image, taken as its layout address less 32. The protocol index is
    // written 4 bytes past it.
    int Block10() const { return m_layout[10].Address - 32; }
    // Counts the viewers the fake dialogs actually ran; zero means the model stopped before
    // showing anything.
    int Opened() const { return m_dialogs.journalRuns + m_dialogs.oscRuns; }

  private slots:
    void init() {
        // Every Clear is confirmed.
        SetMessageHook([](MessageKind, const QString&) { return true; });
        // Clears the run counters and error list left by the previous test.
        m_dialogs = {};
        // Drive is queued before the Run call, so the step is already pending when the dialog
        // starts its loop.
        m_dialogs.journals = [this](TMK& model) {
            Drive(m_step);
            return RunViewJournalsDlg(model, nullptr);
        };
        m_dialogs.oscilloscope = [this](TMK& model) {
            Drive(m_step);
            RunViewOscDlg(model, nullptr);
        };
        m_model = new TMK;
        m_model->SetDialogs(&m_dialogs);
        QByteArray image = test::MakeImage(8128, m_layout, 14, 1);
        FillDemoJournals(image);
        m_model->Image = image;
        m_model->ReadHeader();
        m_model->LoadSettingsBlocks();
    }
    // Removing the always-yes hook keeps it from reaching other tests; the model is rebuilt in
    // each init.
    void cleanup() {
        SetMessageHook(nullptr);
        delete m_model;
        m_model = nullptr;
    }

    void cancelAfterClearingLeavesImageAndBlocks_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    // Both ways out must discard the dialog's cleared copies, so the image and blocks 0, 6 and 12
    // compare equal to their values from before the viewer opened.
    void cancelAfterClearingLeavesImageAndBlocks() {
        QFETCH(bool, escape);
        const QByteArray image = m_model->Image;
        const auto blocks = m_model->Blocks;
        m_step = [escape](QWidget* w) {
            ClearEverything(w);
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                Journals(w)->CancelBtn->click();
        };
        m_model->ViewJournals();
        QCOMPARE(Opened(), 1);
        QCOMPARE(m_model->Image, image);
        for (int k : {0, 6, 12}) // block 12 too, which the next viewer would not reload
            QCOMPARE(m_model->Blocks[k], blocks[k]);
    }

    void okStoresTheClearedBlocks() {
        const QByteArray image = m_model->Image;
        m_step = [](QWidget* w) {
            ClearEverything(w);
            Journals(w)->OKBtn->click();
        };
        m_model->ViewJournals();
        // Applies to the original bytes the same clears the dialog should have made: trip and tank
        // in block 6, faults in block 12, every stat group in block 0. It splices each block back
        // at its offset, so a change to any other byte fails the comparison.
        QByteArray expected = image;
        const int b0 = m_layout[0].Address - 32, b6 = m_layout[6].Address - 32,
                  b12 = m_layout[12].Address - 32;
        QByteArray block0 = expected.mid(b0, 168), block6 = expected.mid(b6, 860),
                   block12 = expected.mid(b12, 664);
        ClearJournal(block6, Journal::Trip);
        ClearJournal(block6, Journal::Tank);
        ClearFaults(block12);
        for (int g = 0; g < kStatGroups; ++g)
            ClearStatGroup(block0, g);
        expected.replace(b0, 168, block0).replace(b6, 860, block6).replace(b12, 664, block12);
        QCOMPARE(m_model->Image, expected);
    }

    // A catalogue left over from another device must not decide how the codes read.
    void faultCodesFollowTheSettingsInHand() {
        const TCatalogueContext catalogues = TCatalogueContext::For(1, 1);
        // The search keeps the first protocol whose fault codes use format 0. Requiring index > 0
        // keeps it apart from entry 0, on which the stale catalogue below is built.
        int index = -1;
        for (int i = 0; i < catalogues.Prots().Count() && index < 0; ++i)
            if (catalogues.Prots().Items(i)->FaultCodeFormat == 0) index = i;
        QVERIFY(index > 0);
        le::setU16(m_model->Image, Block10() + 4, uint16_t(index));
        m_model->LoadSettingsBlocks();
        m_model->Catalogues() = TCatalogueContext::For(1, 1, 0); // stale: entry 0 writes codes in format 1
        QString shown;
        m_step = [&](QWidget* w) {
            shown = Journals(w)->sgErrors->item(0, 1)->text();
            Journals(w)->CancelBtn->click();
        };
        m_model->ViewJournals();
        // This text is expected only if the viewer formats codes by the protocol index now in the
        // settings, not by the catalogue left on the model.
        QCOMPARE(shown, QStringLiteral("P0301"));
    }

    void outOfRangeSettingsOpenNothing_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("protocol");
        QTest::newRow("hardware variant 256") << 256 << 0;
        QTest::newRow("protocol index 256") << 1 << 256;
    }
    void outOfRangeSettingsOpenNothing() {
        QFETCH(int, variant);
        QFETCH(int, protocol);
        // Writes the variant field at offset 60; each data row pushes one of the two fields out of
        // range.
        le::setU32(m_model->Image, 60, uint32_t(variant));
        le::setU16(m_model->Image, Block10() + 4, uint16_t(protocol));
        m_model->LoadSettingsBlocks();
        const QByteArray image = m_model->Image;
        // Both viewers must throw before any dialog runs and must leave the image byte-equal.
        QVERIFY_THROWS_EXCEPTION(RangeError, m_model->ViewJournals());
        QVERIFY_THROWS_EXCEPTION(RangeError, m_model->ViewOscilloscope());
        QCOMPARE(Opened(), 0);
        QCOMPARE(m_model->Image, image);
    }

    void oscilloscopeOpensOnTheModelsRecords() {
        QString title;
        QImage screen;
        m_step = [&](QWidget* w) {
            auto* dlg = qobject_cast<TMK_ViewOscDlg*>(w);
            QVERIFY(dlg);
            title = dlg->windowTitle();
            screen = dlg->screen();
            // Rejecting the modal ends its loop, so ViewOscilloscope returns once the title and
            // screen image have been taken.
            dlg->reject();
        };
        m_model->ViewOscilloscope();
        QCOMPARE(Opened(), 1);
        QCOMPARE(title, QString::fromUtf8("Просмотр данных осциллографа"));
        QVERIFY(screen.pixel(64, 254) != qRgb(0, 0, 0)); // the trigger-time marker
    }

    void badOscilloscopeRecordStopsWithAnError() {
        // A value the viewer refuses, so opening must throw RangeError.
        m_model->Image[OscRecordPositions[0]] = 12; // time-scale index
        const int windows = int(QApplication::topLevelWidgets().size());
        m_step = [](QWidget* w) { w->close(); };
        QVERIFY_THROWS_EXCEPTION(RangeError, m_model->ViewOscilloscope());
        // The throw must leave no extra top-level window behind.
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        // Drains the queued step now, so it cannot fire on a dialog from a later test.
        QApplication::processEvents(); // the pending step finds no dialog
    }

    void oscilloscopeNeedsTheCapability() {
        le::setU32(m_model->Image, 60, 0); // variant 0 of model 1 has no oscilloscope
        // A variant without the capability is reported through the fake dialogs' error list
        // instead of throwing, and no viewer opens.
        m_model->ViewOscilloscope();
        QCOMPARE(Opened(), 0);
        QCOMPARE(m_dialogs.errors,
                 QStringList{QString::fromUtf8("В данной версии МК осцилллограф не поддерживается.")});
    }
};

QTEST_MAIN(TestJournalsModelUi)
#include "test_journals_model_ui.moc"
