/*
 * Shows one recorded oscilloscope trace in a fixed-size paint box, with radio groups for the volt,
 * time and input-divider scales, a horizontal offset scroll bar, and buttons to save the picture
 * or the samples. The trace stays fixed while all user choices go into m_view. Each change calls
 * Paint, which rebuilds m_screen from the trace and the view; the paint box only draws that image.
 * Saving writes either the shown image as PNG or the samples as CSV for the current view. File
 * names come from AskSaveFileName, which can be replaced.
 */
#include "ui/oscilloscope/view_osc_dlg.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "appconfig/app_settings.h"
#include "appconfig/last_folder.h"
#include "common/files.h"
#include "common/language.h"
#include "common/number_text.h"
#include "journals/journal_source.h"
#include "oscilloscope/osc_export.h"
#include "ui/common/message_boxes_ui.h"

namespace tc {

namespace {

const BiText kCaption("Просмотр данных осциллографа", "Viewing the oscilloscope data");
const BiText kVoltGroup("Вольт/деление", "V/div");
const BiText kTimeGroup("мс/деление", "ms/div");
const BiText kDividerGroup("Входной делитель", "Input divider");
const char* const kTimeItems[kOscTimeScales] = {"0.5", "1", "2", "5", "10", "20", "50", "100", "200", "500"};
const char* const kDividerItems[3] = {"1 : 1", "1 : 10", "1 : 100"};
const BiText kSavePicture("Сохранить рисунок…", "Save picture…");
const BiText kSaveSamples("Сохранить отсчёты…", "Save samples…");
const BiText kPictureFilter("Рисунки PNG (*.png)", "PNG pictures (*.png)");
const BiText kSamplesFilter("Таблицы CSV (*.csv)", "CSV tables (*.csv)");
const BiText kSaveFailed("Не удалось сохранить файл %1: %2", "Could not save the file %1: %2");

// Starts in the last folder any file dialog used, if it still exists, otherwise in
// DefaultFilesFolder. Returns an empty string on cancel, and records the chosen file so the next
// dialog starts beside it.
QString DefaultSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                            const QString& suffix) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(filter);
    const QString last = LastFileFolder();
    dialog.setDirectory(!last.isEmpty() && QFileInfo(last).isDir() ? last : DefaultFilesFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    SetLastFileFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

// The paint box: shows the dialog's off-screen picture at (0, 0).
class PaintBox : public QWidget {
  public:
    // The image is held by reference, so each new image that Paint assigns to the dialog's
    // m_screen is drawn without being passed in again.
    PaintBox(const QImage& image, QWidget* parent) : QWidget(parent), m_image(image) {
        setFixedSize(kOscScreenSize);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_image); }

  private:
    const QImage& m_image;
};

// A radio group: `columns` columns filled top to bottom, like the form's radio groups.
QGroupBox* RadioGroup(QWidget* parent, QButtonGroup*& buttons, int count, int columns) {
    auto* box = new QGroupBox(parent);
    auto* grid = new QGridLayout(box);
    buttons = new QButtonGroup(box);
    // Rounds up: 10 buttons in 2 columns gives 5 per column, so button 7 goes to row 2 of column
    // 1.
    const int perColumn = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(box);
        // The id equals the button's index, so checkedId() and button(n) map directly to scale
        // indices.
        buttons->addButton(radio, i);
        grid->addWidget(radio, i % perColumn, i / perColumn);
    }
    return box;
}

} // namespace

// The trace is checked first, so a bad record throws before any widget exists.
TMK_ViewOscDlg::TMK_ViewOscDlg(const OscTrace& trace, QWidget* parent) : QDialog(parent), m_trace(trace) {
    CheckOscIndices(trace);
    AskSaveFileName = [this](const QString& title, const QString& filter, const QString& suffix) {
        return DefaultSaveFileName(this, title, filter, suffix);
    };

    // PB is given m_screen while it is still empty; FormShow paints it before the dialog is shown.
    PB = new PaintBox(m_screen, this);
    sbSclollOffset = new QScrollBar(Qt::Horizontal, this);
    rgOscVoltDiv = RadioGroup(this, voltButtons, kOscVoltScales, 1);
    rgOscTimeDiv = RadioGroup(this, timeButtons, kOscTimeScales, 2);
    rgOscInDivider = RadioGroup(this, dividerButtons, 3, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(rgOscVoltDiv);
    groups->addWidget(rgOscTimeDiv);
    groups->addWidget(rgOscInDivider);
    groups->addStretch();
    // Esc closes the viewer too, but a user looks for a button.
    bSavePicture = new QPushButton(this);
    bSavePicture->setObjectName(QStringLiteral("bSavePicture"));
    bSaveSamples = new QPushButton(this);
    bSaveSamples->setObjectName(QStringLiteral("bSaveSamples"));
    bClose = new QPushButton(this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bClose->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {bSavePicture, bSaveSamples, bClose})
        buttons->addWidget(b);
    groups->addLayout(buttons);
    connect(bSavePicture, &QPushButton::clicked, this, &TMK_ViewOscDlg::SavePicture);
    connect(bSaveSamples, &QPushButton::clicked, this, &TMK_ViewOscDlg::SaveSamples);
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PB);
    layout->addWidget(sbSclollOffset);
    layout->addLayout(groups);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The handlers are connected only after FormShow, so its initial setup does not run through
    // them; FormShow paints once at its end.
    FormShow();

    // The volt and divider groups share this handler; m_view keeps only the checked volt id.
    auto voltChosen = [this] {
        m_view.voltScale = voltButtons->checkedId();
        Paint();
    };
    connect(voltButtons, &QButtonGroup::idClicked, this, voltChosen);
    connect(dividerButtons, &QButtonGroup::idClicked, this, voltChosen);
    connect(timeButtons, &QButtonGroup::idClicked, this, [this](int id) {
        m_view.timeScale = id;
        Paint();
    });
    connect(sbSclollOffset, &QScrollBar::valueChanged, this, [this](int value) {
        m_view.offset = value;
        Paint();
    });
}

void TMK_ViewOscDlg::FormShow() {
    for (int v = 0; v < kOscVoltScales; ++v)
        voltButtons->button(v)->setText(OscVoltLabel(m_trace.range, v));
    for (int t = 0; t < kOscTimeScales; ++t)
        timeButtons->button(t)->setText(QString::fromLatin1(kTimeItems[t]));
    for (int d = 0; d < 3; ++d)
        dividerButtons->button(d)->setText(QString::fromLatin1(kDividerItems[d]));

    // recordedTimeScale keeps the scale the trace was recorded at, while timeScale follows the
    // user's choice.
    m_view.timeScale = m_view.recordedTimeScale = m_trace.timeScale;
    m_view.voltScale = m_trace.voltScale;
    m_view.offset = 0;
    const TextStyle style = TextStyle::Current();
    m_view.english = style.english;
    m_view.point = style.point;

    // The time and volt indices are used without a null check, relying on CheckOscIndices in the
    // constructor; the divider is guarded below instead.
    timeButtons->button(m_trace.timeScale)->setChecked(true);
    voltButtons->button(m_trace.voltScale)->setChecked(true);
    if (QAbstractButton* divider = dividerButtons->button(m_trace.inputDivider)) divider->setChecked(true);

    // The offset can run from -32 to 992; a page step moves it by 32.
    sbSclollOffset->setRange(-32, 992);
    sbSclollOffset->setPageStep(32);
    sbSclollOffset->setValue(0);

    setWindowTitle(kCaption.text());
    rgOscVoltDiv->setTitle(kVoltGroup.text());
    rgOscTimeDiv->setTitle(kTimeGroup.text());
    rgOscInDivider->setTitle(kDividerGroup.text());
    bSavePicture->setText(kSavePicture.text());
    bSaveSamples->setText(kSaveSamples.text());
    bClose->setText(tr2("Закрыть", "Close"));
    Paint();
}

void TMK_ViewOscDlg::Paint() {
    // The image is rebuilt at the paint box's fixed size, so it matches what PB draws at (0, 0).
    m_screen = PaintOscilloscope(m_trace, m_view, PB->size());
    PB->update();
}

void TMK_ViewOscDlg::SavePicture() {
    // The button text without its trailing ellipsis becomes the dialog title, for example "Save
    // picture".
    const QString path = AskSaveFileName(kSavePicture.text().remove(QChar(0x2026)), kPictureFilter.text(),
                                         QStringLiteral("png"));
    if (path.isEmpty()) return;
    // The PNG is made from m_screen, so it holds exactly the current view.
    RunShowingErrors([&] { WriteFileAtomically(path, PngBytes(m_screen), kSaveFailed.text()); });
}

void TMK_ViewOscDlg::SaveSamples() {
    const QString path = AskSaveFileName(kSaveSamples.text().remove(QChar(0x2026)), kSamplesFilter.text(),
                                         QStringLiteral("csv"));
    if (path.isEmpty()) return;
    // The samples are written for the current m_view, so the scale and offset choices apply to the
    // CSV as well.
    RunShowingErrors([&] { WriteFileAtomically(path, OscSamplesCsv(m_trace, m_view), kSaveFailed.text()); });
}

void RunViewOscDlg(TMK& model, QWidget* parent) {
    // The result of exec is ignored; the viewer never changes the model.
    TMK_ViewOscDlg dlg(OscTraceOf(model), parent);
    dlg.exec();
}

} // namespace tc
