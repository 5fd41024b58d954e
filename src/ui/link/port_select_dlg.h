// TKS_RS232_SetNumDlg: choosing the serial port by hand among the free ones.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace tc {

class TKS_RS_Base;

class TKS_RS232_SetNumDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TKS_RS232_SetNumDlg(QWidget* parent = nullptr);

    // One entry "COMn" with the device path beside it; `current` selects it; `inUse` marks a port
    // another program holds.
    void AddPort(int number, const QString& path, bool current, bool inUse = false);
    // The chosen port number, 0 when no entry is selected.
    int SelectedPort() const;

    QLabel* Label1;
    QComboBox* PCB;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

  protected:
    // Centred on the screen rather than on the window that opened it.
    void showEvent(QShowEvent* event) override;
};

// Rescans the ports, lets the user pick one (ports held by other programs are listed, marked), then
// reopens the current port; Cancel changes nothing. Throws tc::Error with NoFreePortMessage() when none is
// free.
void SelectPortDialog(TKS_RS_Base& link, QWidget* parent = nullptr);

} // namespace tc
