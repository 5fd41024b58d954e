// What the read and write commands share: the progress on standard error, Ctrl-C, the port option.
#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <memory>

#include "cli/cli_command.h"
#include "transfer/transfer.h"

namespace tc {
class TKS_RS;
}

namespace tc::cli {

// Progress lines on standard error; Ctrl-C (and SIGTERM) request a cancel.
class TCliProgress : public ITransferProgress {
  public:
    TCliProgress();
    ~TCliProgress() override;
    void SetText(const QString& text) override;
    void SetPortText(const QString& text) override;
    void SetBarVisible(bool visible) override { m_bar = visible; }
    void SetPosition(int percent) override;
    void SetCancelVisible(bool) override {}
    bool CancelRequested() override;
    void ProcessEvents() override;

  private:
    void EndLine();

    bool m_tty = false;
    bool m_bar = false;
    bool m_lineOpen = false;
    int m_shown = -1;
    QString m_text;
    QString m_portText;
};

// The options both commands take.
struct TTransferOptions {
    QString port;          // a device path, or "auto" for the automatic search
    QDeadlineTimer giveUp; // connecting gives up with the no-link message then
};
TTransferOptions ParseTransferOptions(const Args& args);

// The link on the chosen port: the path itself, or the device the automatic search finds
// (its failure is a tc::Error with the search's message).
std::unique_ptr<TKS_RS> OpenLink(const TTransferOptions& options);

// Exit status of a transfer that was cancelled with Ctrl-C.
constexpr int CancelledStatus = 130;
int ReportCancelled();

} // namespace tc::cli
