#include "ui/link/port_select_dlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/errors.h"
#include "common/language.h"
#include "link/serial_port.h"

namespace tc {

TKS_RS232_SetNumDlg::TKS_RS232_SetNumDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("KS_RS232_SetNumDlg");
    // The same words in either language, as the device's users have always seen them.
    setWindowTitle(QStringLiteral("Port number selection"));
    Label1 = new QLabel(QStringLiteral("Select serial port"), this);
    PCB = new QComboBox(this);
    PCB->setEditable(false);
    PCB->setMinimumWidth(260);
    PCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    Label1->setBuddy(PCB);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(PCB);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // OK with nothing chosen would leave the port undefined.
    connect(PCB, &QComboBox::currentIndexChanged, this, [this](int i) { OKBtn->setEnabled(i >= 0); });
}

void TKS_RS232_SetNumDlg::AddPort(int number, const QString& path, bool current, bool inUse) {
    const QString com = QStringLiteral("COM%1").arg(number);
    QString text = path.isEmpty() || path == com ? com : QStringLiteral("%1   %2").arg(com, path);
    // Still listed, so that the port chosen earlier does not vanish while another program has it.
    if (inUse)
        text += QStringLiteral("   ") + tr2("(занят другой программой)", "(in use by another program)");
    PCB->addItem(text, number);
    if (current)
        PCB->setCurrentIndex(PCB->count() - 1);
    else if (PCB->count() == 1)
        PCB->setCurrentIndex(-1); // a combo box selects its first entry by itself
}

void TKS_RS232_SetNumDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

int TKS_RS232_SetNumDlg::SelectedPort() const {
    return PCB->currentIndex() < 0 ? 0 : PCB->currentData().toInt();
}

void SelectPortDialog(TKS_RS_Base& link, QWidget* parent) {
    link.ScanPorts();
    if (link.FreePortCount() == 0) throw Error(link.NoFreePortMessage());
    TKS_RS232_SetNumDlg dialog(parent);
    // The remembered port is the current one, even while this run falls back to another.
    const int current = link.RememberedPort() > 0 ? link.RememberedPort() : link.PortNumber();
    for (int n = 1; n <= MaxPortNumber; ++n) {
        const bool inUse = link.PortState(n) == TPortState::InUse;
        if (link.PortFree(n) || inUse) dialog.AddPort(n, link.PortPath(n), n == current, inUse);
    }
    if (dialog.exec() == QDialog::Accepted && dialog.SelectedPort() > 0) {
        link.ChoosePort(dialog.SelectedPort());
    } else if (!link.PortFree(link.PortNumber())) {
        // Cancel changes nothing: no fallback to another port either.
        return;
    }
    link.ClosePort();
    link.OpenPort(link.PortNumber());
}

} // namespace tc
