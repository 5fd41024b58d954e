// The small "Progress..." window a device procedure keeps open while it talks to the device.
#pragma once

#include <QDialog>

#include "transfer/transfer.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tc {

// Modeless, on top of its parent and centred on it. Cancel sets a flag the procedure polls; the
// flag starts cleared, and hiding the button clears it again (cancelling ends with connecting).
class TProgressDlg : public QDialog, public ITransferProgress {
    Q_OBJECT
  public:
    explicit TProgressDlg(QWidget* parent);

    void SetText(const QString& text) override;
    void SetPortText(const QString& text) override;
    void SetBarVisible(bool visible) override;
    void SetPosition(int percent) override;
    void SetCancelVisible(bool visible) override;
    bool CancelRequested() override { return m_cancelled; }
    void ProcessEvents() override;

    QLabel* lText;
    QLabel* lPort; // the port being tried, in small print
    QProgressBar* pbProgress;
    QPushButton* bCancel;

  protected:
    void reject() override; // Esc and the close button act as Cancel, never close the window
    void showEvent(QShowEvent* event) override;

  private:
    void bCancelClick();

    bool m_cancelled = false;
};

} // namespace tc
