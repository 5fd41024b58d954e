/*
 * Implements ITransferProgress as a fixed-size modeless dialog. The running procedure sets the
 * message, the port line, the bar and the Cancel button's visibility, then polls CancelRequested.
 * It calls ProcessEvents between steps so that a Cancel click can be delivered at all.
 */
#include "ui/app/progress_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/language.h"

namespace tc {

// CustomizeWindowHint with only WindowTitleHint keeps the title but drops the default title-bar
// buttons.
TProgressDlg::TProgressDlg(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Progress"));
    setWindowTitle(QStringLiteral("Progress..."));
    setModal(false);

    lText = new QLabel(this);
    lText->setObjectName(QStringLiteral("lText"));
    lPort = new QLabel(this);
    lPort->setObjectName(QStringLiteral("lPort"));
    QFont small = lPort->font();
    // The port line uses 85% of the label's default size: 9 pt becomes 7.65 pt.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lPort->setFont(small);
    lPort->setWordWrap(true);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    // The bar stays hidden until the procedure calls SetBarVisible(true).
    pbProgress->setVisible(false);
    bCancel = new QPushButton(tr2("Отмена", "Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);
    v->addWidget(lText);
    v->addWidget(lPort);
    v->addWidget(pbProgress);
    v->addWidget(bCancel, 0, Qt::AlignHCenter);
    v->addStretch(1);
    // The size is fixed at 360x128 whatever the texts say. A long port text wraps instead of
    // widening the window.
    setFixedSize(360, 128);

    connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });
}

void TProgressDlg::SetText(const QString& text) {
    lText->setText(text);
}

void TProgressDlg::SetPortText(const QString& text) {
    lPort->setText(text);
}

void TProgressDlg::SetBarVisible(bool visible) {
    pbProgress->setVisible(visible);
}

void TProgressDlg::SetPosition(int percent) {
    // Out-of-range values are clamped: 150 shows as 100, and -5 as 0.
    pbProgress->setValue(std::clamp(percent, 0, 100));
}

void TProgressDlg::SetCancelVisible(bool visible) {
    bCancel->setVisible(visible);
    // Hiding the button also drops a cancel that was already requested, so it cannot count against
    // a later step.
    if (!visible) m_cancelled = false;
}

void TProgressDlg::ProcessEvents() {
    QApplication::processEvents();
}

void TProgressDlg::bCancelClick() {
    m_cancelled = true;
}

void TProgressDlg::reject() {
    // QDialog::reject is never called, so the dialog never closes itself. While the button is
    // hidden, Esc does nothing.
    if (!bCancel->isHidden()) bCancelClick();
}

void TProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // For example, with the parent's centre at (500,400) and the rect centre at (179,63), the
    // dialog moves to (321,337).
    if (QWidget* p = parentWidget()) move(p->frameGeometry().center() - rect().center());
}

} // namespace tc
