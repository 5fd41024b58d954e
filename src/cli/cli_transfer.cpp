/*
 * Runs the console side of a device transfer. TCliProgress writes status and percentages to
 * standard error and turns SIGINT or SIGTERM into a flag the transfer polls through
 * CancelRequested, restoring default signal handling when destroyed. ParseTransferOptions reads
 * --port, --lang and --timeout. OpenLink either searches for the device or uses the given port
 * path, and ReportCancelled prints the cancellation text and returns CancelledStatus.
 */
#include "cli/cli_transfer.h"

#include <QCoreApplication>
#include <csignal>
#include <unistd.h>

#include "link/device_protocol.h"
#include "link/device_search.h"
#include "link/link_texts.h"

namespace tc::cli {

namespace {

// volatile std::sig_atomic_t is the object type a signal handler may portably write.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
    g_interrupted = 1;
}

} // namespace

TCliProgress::TCliProgress() : m_tty(isatty(STDERR_FILENO)) {
    // Cleared first so that an interrupt from an earlier transfer does not cancel this one.
    g_interrupted = 0;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

TCliProgress::~TCliProgress() {
    EndLine();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void TCliProgress::EndLine() {
    if (m_lineOpen) Err(QStringLiteral("\n"));
    m_lineOpen = false;
}

void TCliProgress::SetText(const QString& text) {
    if (text == m_text) return;
    EndLine();
    m_text = text;
    m_shown = -1;
    Err(text + '\n');
}

void TCliProgress::SetPortText(const QString& text) {
    // Said once per port, not once per round.
    if (text.isEmpty() || text == m_portText) return;
    EndLine();
    m_portText = text;
    Err("  " + text + '\n');
}

void TCliProgress::SetPosition(int percent) {
    if (!m_bar) return;
    percent = std::clamp(percent, 0, 100);
    if (m_tty) {
        if (percent == m_shown) return;
        Err(QStringLiteral("\r  %1%").arg(percent, 3));
        m_lineOpen = true;
    } else {
        // A log gets a line every tenth, not every page.
        if (percent / 10 == m_shown / 10 && m_shown >= 0) return;
        Err(QStringLiteral("  %1%\n").arg(percent / 10 * 10, 3));
    }
    m_shown = percent;
}

bool TCliProgress::CancelRequested() {
    return g_interrupted != 0;
}

void TCliProgress::ProcessEvents() {
    QCoreApplication::processEvents();
}

TTransferOptions ParseTransferOptions(const Args& args) {
    TTransferOptions o;
    o.port = args.value(QStringLiteral("port"));
    ReadLanguage(args);
    const long long seconds =
        Args::Number(args.value(QStringLiteral("timeout"), QStringLiteral("10")), "--timeout");
    if (seconds <= 0) throw UsageError{QStringLiteral("--timeout must be a positive number of seconds")};
    o.giveUp = QDeadlineTimer(std::chrono::seconds(seconds));
    return o;
}

std::unique_ptr<TKS_RS> OpenLink(const TTransferOptions& options) {
    auto link = std::make_unique<TKS_RS>();
    if (options.port == QLatin1String("auto")) {
        FindDevice(*link, true);
    } else {
        link->SelectPath(options.port);
    }
    return link;
}

int ReportCancelled() {
    Err(link_text::Cancelled.text() + '\n');
    return CancelledStatus;
}

} // namespace tc::cli
