/*
 * Compares the editor's settings with a settings file and applies the chosen differences.
 * CompareWithFile loads the file into its own model, then builds the dialog around it; the dialog
 * keeps that model with its own edit session and form. Recompute asks CompareSettings for the
 * differences between the editor's form and the file's form and rebuilds the table from them, one
 * tickable row per difference. It also lists differing bytes outside the controls in a label.
 * Apply commits the ticked rows to the editor as one undo step and then recomputes, so applied
 * differences drop out of the table.
 */
#include "ui/editor/compare_dlg.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/errors.h"
#include "common/language.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/set_params_dlg.h"
#include "ui/model/settings_file_dlg.h"

namespace tc {

using namespace tc::form;

namespace {

const BiText kTitle("Сравнение с файлом %1", "Comparison with file %1");
const BiText kHeadings[] = {{"", ""},
                            {"Страница", "Page"},
                            {"Параметр", "Setting"},
                            {"В редакторе", "In the editor"},
                            {"В файле", "In the file"}};
const BiText kSelectAll("Выбрать все", "Select all");
const BiText kSelectNone("Снять все", "Select none");
const BiText kApply("Применить", "Apply");
const BiText kClose("Закрыть", "Close");
const BiText kEqual("Настройки совпадают.", "The settings are the same.");
const BiText kOther("Различия вне элементов редактора (не применяются): %1",
                    "Differences outside the editor's controls (not applied): %1");
const BiText kBytes("%1 — байт: %2", "%1 — %2 bytes");
const BiText kStep("Применено из файла: %1", "Applied from the file: %1");
const BiText kNotApplied("Не применено:\n%1", "Not applied:\n%1");

// cColumns is the column count, 5, used when the table is created and to bound the width loop.
enum TColumn { cTick, cPage, cCaption, cThis, cFile, cColumns };

// A value that its control does not show gets the hidden mark in front of it.
QString SideText(const TDiffSide& side, bool en) {
    return side.shown ? side.text : HiddenMark(en) + QLatin1Char(' ') + side.text;
}

// Cells are read-only. The tooltip shows the full text, since word wrap is off and the column
// widths are capped.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

} // namespace

TCompareDlg::TCompareDlg(TMK_SetParamsDlg& editor, std::unique_ptr<TMK> other, const QString& fileName)
    : QDialog(&editor), m_editor(editor), m_model(std::move(other)) {
    setObjectName(QStringLiteral("CompareDlg"));
    const bool en = editor.Form().English();
    setWindowTitle(kTitle.text(en).arg(QFileInfo(fileName).fileName()));
    // The session and form are built over the file's model, which the dialog owns, so the dialog
    // needs to keep the model alive for them.
    m_session = std::make_unique<TEditSession>(*m_model, TEditKind::Settings);
    m_form = std::make_unique<TSettingsForm>(*m_session);

    twDiff = new QTableWidget(0, cColumns, this);
    twDiff->setObjectName(QStringLiteral("twDiff"));
    QStringList headings;
    for (const BiText& h : kHeadings)
        headings << h.text(en);
    twDiff->setHorizontalHeaderLabels(headings);
    twDiff->verticalHeader()->hide();
    twDiff->setSelectionBehavior(QAbstractItemView::SelectRows);
    twDiff->setWordWrap(false);
    twDiff->horizontalHeader()->setStretchLastSection(true);
    lOther = new QLabel(this);
    lOther->setObjectName(QStringLiteral("lOther"));
    lOther->setWordWrap(true);

    bSelectAll = new QPushButton(kSelectAll.text(en), this);
    bSelectNone = new QPushButton(kSelectNone.text(en), this);
    bApply = new QPushButton(kApply.text(en), this);
    bClose = new QPushButton(kClose.text(en), this);
    bApply->setObjectName(QStringLiteral("bApply"));
    connect(bSelectAll, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(bSelectNone, &QPushButton::clicked, this, [this] { TickAll(false); });
    connect(bApply, &QPushButton::clicked, this, &TCompareDlg::Apply);
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bSelectAll);
    buttons->addWidget(bSelectNone);
    buttons->addStretch();
    buttons->addWidget(bApply);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(twDiff);
    layout->addWidget(lOther);
    layout->addLayout(buttons);
    // The table is filled before the first showing, so the dialog opens with the differences
    // already listed.
    Recompute();
    resize(960, 520);
}

TCompareDlg::~TCompareDlg() = default;

// Returns quietly unless the file loaded. If building the dialog throws, RunShowingErrors shows
// the error and dlg stays null, so it is never executed.
void TCompareDlg::CompareWithFile(TMK_SetParamsDlg& editor) {
    TSettingsFileDlg files(&editor);
    auto model = std::make_unique<TMK>();
    if (files.LoadSettingsFile(*model) != TLoadResult::Loaded) return;
    std::unique_ptr<TCompareDlg> dlg;
    if (!RunShowingErrors(
            [&] { dlg = std::make_unique<TCompareDlg>(editor, std::move(model), files.LastOpenName()); }))
        return;
    dlg->exec();
}

// Every row is rebuilt and every tick is reset to unchecked, so ticks do not carry over to the
// next comparison.
void TCompareDlg::Recompute() {
    const bool en = m_editor.Form().English();
    m_diff = CompareSettings(m_editor.Form(), *m_form);
    twDiff->setRowCount(int(m_diff.rows.size()));
    for (int r = 0; r < int(m_diff.rows.size()); ++r) {
        const TDiffRow& row = m_diff.rows[size_t(r)];
        auto* tick = new QTableWidgetItem;
        // A row no commit can give (a disabled control, a value no control takes) cannot be ticked.
        tick->setFlags(row.sets.isEmpty() ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        twDiff->setItem(r, cTick, tick);
        twDiff->setItem(r, cPage, Cell(row.pageCaption));
        twDiff->setItem(r, cCaption, Cell(row.caption));
        twDiff->setItem(r, cThis, Cell(SideText(row.a, en)));
        twDiff->setItem(r, cFile, Cell(SideText(row.b, en)));
    }
    twDiff->resizeColumnsToContents();
    // The caption and both value columns are capped at 280 pixels after being sized to their
    // contents; the tick and page columns keep their fitted widths.
    for (int c = cCaption; c < cColumns; ++c)
        twDiff->setColumnWidth(c, std::min(twDiff->columnWidth(c), 280));
    QStringList blocks;
    for (const TBlockDiff& b : m_diff.blocks)
        blocks << kBytes.text(en).arg(BlockCaption(b.block, en)).arg(b.bytes);
    // Equal settings give the "same" text; otherwise block differences are listed, joined by "; ".
    // With neither, the label is empty and hidden.
    lOther->setText(m_diff.Equal()     ? kEqual.text(en)
                    : blocks.isEmpty() ? QString()
                                       : kOther.text(en).arg(blocks.join(QLatin1String("; "))));
    lOther->setVisible(!lOther->text().isEmpty());
    // Apply stays enabled whenever there are rows, even when none of them can be ticked; Apply
    // then finds nothing ticked and returns.
    bApply->setEnabled(!m_diff.rows.empty());
}

void TCompareDlg::TickAll(bool ticked) {
    for (int r = 0; r < twDiff->rowCount(); ++r)
        SetTicked(r, ticked);
}

// Rows whose tick is not checkable are left as they are, so Select all skips them.
void TCompareDlg::SetTicked(int row, bool ticked) {
    QTableWidgetItem* tick = twDiff->item(row, cTick);
    if (tick && (tick->flags() & Qt::ItemIsUserCheckable))
        tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Rows are taken by pointer into m_diff. Those pointers last until Recompute replaces m_diff,
// which runs only after the edit.
void TCompareDlg::Apply() {
    std::vector<const TDiffRow*> rows;
    for (int r = 0; r < twDiff->rowCount(); ++r)
        if (twDiff->item(r, cTick)->checkState() == Qt::Checked) rows.push_back(&m_diff.rows[size_t(r)]);
    if (rows.empty()) return;
    const bool en = m_editor.Form().English();
    // One undo step for the whole Apply, as one click.
    m_editor.RunEdit(kStep.text(en).arg(rows.size()), [&] {
        const QStringList errors = ApplyDiffRows(m_editor.Form(), rows);
        // All rows that could not be applied are reported together as one error thrown inside the
        // edit step.
        if (!errors.isEmpty()) throw Error(kNotApplied.text(en).arg(errors.join(QLatin1Char('\n'))));
    });
    Recompute();
}

} // namespace tc
