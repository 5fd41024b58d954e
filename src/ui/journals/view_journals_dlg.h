// The journals viewer: trip and refuelling journals, statistics, faults with their freeze frames.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "journals/fault_codes.h"
#include "journals/journal_records.h"
#include "journals/text_grid.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace tc {

class TMK;

// Works on its own copies of the blocks; the host takes blocks() back only when the dialog is accepted,
// so Cancel and Esc leave the model as it was.
class TMK_ViewJournalsDlg : public QDialog {
    Q_OBJECT
  public:
    TMK_ViewJournalsDlg(const JournalBlocks& blocks, const FaultCodeContext& faultCodes,
                        QWidget* parent = nullptr);

    const JournalBlocks& blocks() const { return m_blocks; }

    // Asks where to save a grid; empty when the user cancels. Replaceable for tests.
    std::function<QString()> AskSaveFileName;

    QTabWidget* pcMain;
    QWidget *tsTrip, *tsTank, *tsAver, *tsErr;
    QTableWidget *sgTrip, *sgTank, *sgErrors, *sgStopCadr;
    std::array<QTableWidget*, kStatGroups> sgStat; // sgAllSum ... sgGasOnlySum
    std::array<QLabel*, kStatGroups + 1> Label;    // Label1 ... Label9
    QPushButton *bTrip, *bTripReset, *bTank, *bTankReset, *bErrrJReset, *OKBtn, *CancelBtn;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    void SetTexts();
    // keepWidths: after a clear, the columns stay as they were.
    void FillJournal(Journal journal, bool keepWidths = false);
    void FillStatistics(int group);
    void FillFaults(bool keepWidths = false);
    // Asks before a Clear; page is the tab's index.
    bool ConfirmClear(int page);
    void FillStopCadr(int faultRow);
    void SaveJournal(Journal journal);
    void bErrrJResetClick();

    JournalBlocks m_blocks;
    FaultCodeContext m_faultCodes;
    TextGrid m_tripGrid, m_tankGrid;
};

// Runs the viewer on the model's blocks 0, 6 and 12 (IModelDialogs::RunJournals): the fault codes in the
// format of the catalogue built for the model; the viewer's changes reach the model blocks only when
// the user confirms. True when confirmed.
bool RunViewJournalsDlg(TMK& model, QWidget* parent);

} // namespace tc
