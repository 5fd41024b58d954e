/*
 * Shows the trip, tank, statistics and fault journals read from the given blocks, lets the user
 * save or clear them, and hands the blocks back. The constructor builds the four pages and wires
 * the buttons. FormShow then fills every grid through JournalGrid, StatisticsGrid, FaultGrid and
 * FreezeFrameGrid, each shown with ShowTextGrid. Each Clear button asks first, changes m_blocks,
 * and refills only its own grid, keeping the user's column widths. A double click on a statistics
 * grid clears that group without asking. RunViewJournalsDlg writes the blocks into the model only
 * when the dialog is accepted.
 */
#include "ui/journals/view_journals_dlg.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <optional>

#include "appconfig/app_settings.h"
#include "appconfig/last_folder.h"
#include "common/csv.h"
#include "common/errors.h"
#include "common/language.h"
#include "common/number_text.h"
#include "journals/grid_export.h"
#include "journals/journal_grids.h"
#include "journals/journal_source.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/journals/text_grid_widget.h"

namespace tc {

namespace {

const BiText kCaption("Просмотр журналов", "Viewing logs");
// Indices match the tab order and the page argument of ConfirmClear: 0 trip, 1 tank, 2 averages, 3
// faults.
const BiText kPages[4] = {{"Журнал поездок", "Trip log"},
                          {"Журнал заправок", "Petrol log"},
                          {"Средние", "Average"},
                          {"Журнал ошибок", "Faults log"}};
const BiText kClear("Очистить", "Clear");
const BiText kSave("Сохранить в файл", "Save to file");
const BiText kCancel("Отмена", "Cancel");
const BiText kResetHint("Для сброса накопителей сделайте двойной щелчок мыши на соответствующей таблице",
                        "To reset the adders, double-click on the corresponding table");
const BiText kSaveTitle("Сохранить журнал", "Save the log");
const BiText kTextFilter("Текстовые файлы (*.txt)", "Text files (*.txt)");
const BiText kCsvFilter("Таблицы CSV (*.csv)", "CSV tables (*.csv)");
const BiText kAllFilter("Все файлы (*)", "All files (*)");

// Opens in the last folder if it still exists, else in DefaultFilesFolder. The suffix follows the
// chosen filter, so "log" under the CSV filter becomes "log.csv", and under "All files" it becomes
// "log.txt". The folder is remembered as soon as a name is accepted, before anything is written.
QString DefaultSaveFileName(QWidget* parent) {
    QFileDialog dialog(parent, kSaveTitle.text());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters({kTextFilter.text(), kCsvFilter.text(), kAllFilter.text()});
    // A name typed without an extension gets the one of the chosen type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == kCsvFilter.text() ? QStringLiteral("csv") : QStringLiteral("txt"));
    });
    const QString last = LastFileFolder();
    dialog.setDirectory(!last.isEmpty() && QFileInfo(last).isDir() ? last : DefaultFilesFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    SetLastFileFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

// The page's grid and two buttons come back through the reference parameters, so the constructor
// can store them in its members.
QWidget* JournalPage(QTableWidget*& grid, QPushButton*& save, QPushButton*& reset) {
    auto* page = new QWidget;
    grid = NewGridTable(page);
    save = new QPushButton(page);
    reset = new QPushButton(page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(reset);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    return page;
}

} // namespace

TMK_ViewJournalsDlg::TMK_ViewJournalsDlg(const JournalBlocks& blocks, const FaultCodeContext& faultCodes,
                                         QWidget* parent)
    : QDialog(parent), m_blocks(blocks), m_faultCodes(faultCodes) {
    // A replaceable member: SaveJournal always asks through it, and by default it opens the dialog
    // above.
    AskSaveFileName = [this] { return DefaultSaveFileName(this); };

    pcMain = new QTabWidget(this);
    tsTrip = JournalPage(sgTrip, bTrip, bTripReset);
    tsTank = JournalPage(sgTank, bTank, bTankReset);

    tsAver = new QWidget;
    auto* aver = new QGridLayout(tsAver);
    // Group g goes in column g % 2, with its label on row 2*(g/2) and its grid just below; g = 3
    // gives label row 2, grid row 3, column 1.
    for (int g = 0; g < kStatGroups; ++g) {
        Label[g] = new QLabel(tsAver);
        sgStat[g] = NewGridTable(tsAver);
        sgStat[g]->setObjectName(QString::fromLatin1(StatGroups()[g].grid));
        sgStat[g]->setSelectionMode(QAbstractItemView::NoSelection);
        sgStat[g]->setFocusPolicy(Qt::NoFocus);
        sgStat[g]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sgStat[g]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sgStat[g]->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The height is six default-height rows plus both frame edges. With scroll bars off, that
        // is all the grid can show.
        sgStat[g]->setFixedHeight(6 * sgStat[g]->verticalHeader()->defaultSectionSize() +
                                  2 * sgStat[g]->frameWidth());
        // Double clicks reach eventFilter through the viewport, where they clear the group.
        sgStat[g]->viewport()->installEventFilter(this);
        aver->addWidget(Label[g], 2 * (g / 2), g % 2);
        aver->addWidget(sgStat[g], 2 * (g / 2) + 1, g % 2);
    }
    Label[kStatGroups] = new QLabel(tsAver);
    // The reset hint spans both columns on row 8. The stretch on row 9 keeps the grids packed at
    // the top.
    aver->addWidget(Label[kStatGroups], 8, 0, 1, 2);
    aver->setRowStretch(9, 1);

    tsErr = new QWidget;
    sgErrors = NewGridTable(tsErr);
    sgErrors->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgErrors->setSelectionMode(QAbstractItemView::SingleSelection);
    sgStopCadr = NewGridTable(tsErr);
    sgStopCadr->setSelectionMode(QAbstractItemView::NoSelection);
    bErrrJReset = new QPushButton(tsErr);
    auto* errLeft = new QVBoxLayout;
    errLeft->addWidget(sgErrors);
    errLeft->addWidget(bErrrJReset, 0, Qt::AlignLeft);
    auto* err = new QHBoxLayout(tsErr);
    err->addLayout(errLeft, 2);
    err->addWidget(sgStopCadr, 3);

    // The tabs are added in kPages order, which SetTexts relies on when it names them by index.
    for (QWidget* page : {tsTrip, tsTank, tsAver, tsErr})
        pcMain->addTab(page, QString());

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(this);
    OKBtn->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcMain);
    layout->addLayout(bottom);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(bTrip, &QPushButton::clicked, this, [this] { SaveJournal(Journal::Trip); });
    connect(bTank, &QPushButton::clicked, this, [this] { SaveJournal(Journal::Tank); });
    connect(bTripReset, &QPushButton::clicked, this, [this] {
        if (!ConfirmClear(0)) return;
        ClearJournal(m_blocks.block6, Journal::Trip);
        // Clearing is followed by a refill that keeps column widths, so the now empty grid does
        // not collapse its columns.
        FillJournal(Journal::Trip, true);
    });
    connect(bTankReset, &QPushButton::clicked, this, [this] {
        if (!ConfirmClear(1)) return;
        ClearJournal(m_blocks.block6, Journal::Tank);
        FillJournal(Journal::Tank, true);
    });
    connect(bErrrJReset, &QPushButton::clicked, this, &TMK_ViewJournalsDlg::bErrrJResetClick);
    connect(sgErrors, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { FillStopCadr(row + 1); });

    FormShow();
    resize(1120, 640);
}

void TMK_ViewJournalsDlg::FormShow() {
    // The dialog opens on the trip tab, with every grid filled from m_blocks in the current text
    // style.
    pcMain->setCurrentIndex(0);
    SetTexts();
    FillJournal(Journal::Trip);
    FillJournal(Journal::Tank);
    FillFaults();
    for (int g = 0; g < kStatGroups; ++g)
        FillStatistics(g);
}

void TMK_ViewJournalsDlg::SetTexts() {
    setWindowTitle(kCaption.text());
    for (int i = 0; i < 4; ++i)
        pcMain->setTabText(i, kPages[i].text());
    for (QPushButton* b : {bTripReset, bTankReset, bErrrJReset})
        b->setText(kClear.text());
    for (QPushButton* b : {bTrip, bTank})
        b->setText(kSave.text());
    CancelBtn->setText(kCancel.text());
    for (int g = 0; g < kStatGroups; ++g)
        Label[g]->setText(StatGroups()[g].caption.text());
    Label[kStatGroups]->setText(kResetHint.text());
}

namespace {

// The columns as the user sized them; an emptied grid must not shrink them to its blank cells.
class TKeepColumnWidths {
  public:
    explicit TKeepColumnWidths(QTableWidget* table) : m_table(table) {
        for (int c = 0; c < table->columnCount(); ++c)
            m_widths.append(table->columnWidth(c));
    }
    // Only columns that still exist get their width back.
    ~TKeepColumnWidths() {
        for (int c = 0; c < m_widths.size() && c < m_table->columnCount(); ++c)
            m_table->setColumnWidth(c, m_widths[c]);
    }

  private:
    QTableWidget* m_table;
    QList<int> m_widths;
};

} // namespace

// The English page name is lowercased to sit mid-sentence ("Clear the trip log?"); the Russian one
// is used as it stands.
bool TMK_ViewJournalsDlg::ConfirmClear(int page) {
    return AskYesNo(BiText("Очистить «%1»? Записи будут удалены из настроек.",
                           "Clear the %1? Its records will be removed from the settings.")
                        .text()
                        .arg(IsEnglish() ? kPages[page].text().toLower() : kPages[page].text()));
}

void TMK_ViewJournalsDlg::FillJournal(Journal journal, bool keepWidths) {
    // The grid is kept in a member, so SaveJournal writes exactly what is shown.
    TextGrid& grid = journal == Journal::Trip ? m_tripGrid : m_tankGrid;
    QTableWidget* table = journal == Journal::Trip ? sgTrip : sgTank;
    grid = JournalGrid(m_blocks.block6, journal, TextStyle::Current());
    // The widths are recorded before ShowTextGrid and restored when keep is destroyed at the end
    // of the function. Without keepWidths, the columns fit their contents instead.
    std::optional<TKeepColumnWidths> keep;
    if (keepWidths) keep.emplace(table);
    // Column 0 stays left-aligned, and every other column is right-aligned.
    ShowTextGrid(table, grid, 1);
    if (!keepWidths) table->resizeColumnsToContents();
}

void TMK_ViewJournalsDlg::FillStatistics(int group) {
    ShowTextGrid(sgStat[group], StatisticsGrid(m_blocks.block0, group, TextStyle::Current()), 1);
}

void TMK_ViewJournalsDlg::FillFaults(bool keepWidths) {
    {
        std::optional<TKeepColumnWidths> keep;
        if (keepWidths) keep.emplace(sgErrors);
        ShowTextGrid(sgErrors, FaultGrid(m_blocks.block12, m_faultCodes, TextStyle::Current()));
        if (!keepWidths) sgErrors->resizeColumnsToContents();
    }
    sgErrors->horizontalHeader()->setStretchLastSection(true);
    // Blocking signals stops setCurrentCell from calling FillStopCadr through currentCellChanged.
    // The freeze frame of record 1 is then drawn explicitly.
    const QSignalBlocker quiet(sgErrors);
    sgErrors->setCurrentCell(0, 0);
    FillStopCadr(1);
}

void TMK_ViewJournalsDlg::FillStopCadr(int faultRow) {
    // Records run from 1 to kFaultRecords. Out of range, the previous freeze frame stays as shown.
    if (faultRow < 1 || faultRow > kFaultRecords) return;
    ShowTextGrid(sgStopCadr, FreezeFrameGrid(m_blocks.block12, faultRow, TextStyle::Current()));
    sgStopCadr->resizeColumnsToContents();
    sgStopCadr->horizontalHeader()->setStretchLastSection(true);
}

void TMK_ViewJournalsDlg::bErrrJResetClick() {
    // Page index 3 names the fault log in the question.
    if (!ConfirmClear(3)) return;
    ClearFaults(m_blocks.block12);
    FillFaults(true);
}

void TMK_ViewJournalsDlg::SaveJournal(Journal journal) {
    // An empty path means the user cancelled, and nothing is written.
    const QString path = AskSaveFileName();
    if (path.isEmpty()) return;
    const TextGrid& grid = journal == Journal::Trip ? m_tripGrid : m_tankGrid;
    RunShowingErrors([&] {
        // The format follows the file name. The CSV separator is chosen from the current style's
        // decimal point.
        if (IsCsvFileName(path))
            SaveGridAsCsv(grid, path, CsvSeparatorFor(TextStyle::Current().point));
        else
            SaveGridAsText(grid, path);
    });
}

bool TMK_ViewJournalsDlg::eventFilter(QObject* watched, QEvent* event) {
    // A double click on a statistics viewport clears that group at once, without confirmation, and
    // the event is consumed; everything else goes to QDialog.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int g = 0; g < kStatGroups; ++g)
            if (watched == sgStat[g]->viewport()) {
                ClearStatGroup(m_blocks.block0, g);
                FillStatistics(g);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

bool RunViewJournalsDlg(TMK& model, QWidget* parent) {
    TMK_ViewJournalsDlg dlg(JournalBlocksOf(model), CurrentFaultCodeContext(model), parent);
    // Cancel or closing the window discards every clear made in the dialog; the model keeps its
    // blocks.
    if (dlg.exec() != QDialog::Accepted) return false;
    PutJournalBlocks(model, dlg.blocks());
    return true;
}

} // namespace tc
