#include "sim/pty_line.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace tc::sim {

int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

namespace {

constexpr int PacedChunkBytes = 8;

// Waking from a sleep takes a few hundred microseconds on a virtual machine; the last stretch
// before a deadline is waited out awake so a paced byte leaves on time, not late.
constexpr int64_t AwakeNs = 300000;

void SleepUntil(int64_t ns) {
    const int64_t wakeAt = ns - AwakeNs;
    timespec ts{time_t(wakeAt / 1000000000LL), long(wakeAt % 1000000000LL)};
    if (wakeAt > NowNs())
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    while (NowNs() < ns) {
    }
}

QString SystemError(const char* what) {
    return QStringLiteral("%1: %2").arg(what, strerror(errno));
}

} // namespace

TPtyLine::TPtyLine() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) throw SystemError("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) throw SystemError("grantpt/unlockpt");
    const char* name = ptsname(m_master);
    if (!name) throw SystemError("ptsname");
    m_path = QString::fromLocal8Bit(name);
    m_slave = open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) throw SystemError("open terminal");
    termios t{};
    tcgetattr(m_slave, &t);
    cfmakeraw(&t);
    tcsetattr(m_slave, TCSANOW, &t);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Paced replies sleep to the microsecond; the default 50 us of timer slack would show in timings.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
}

TPtyLine::~TPtyLine() {
    HangUp();
}

QByteArray TPtyLine::Read() {
    char buf[4096];
    const ssize_t n = read(m_master, buf, sizeof buf);
    return n > 0 ? QByteArray(buf, n) : QByteArray();
}

void TPtyLine::Write(const QByteArray& data, int n, bool pacing, int64_t startNs) {
    int sent = 0;
    while (sent < n) {
        int upTo = n;
        if (pacing) {
            // A few bytes per write, each write no earlier than its last byte would leave the wire:
            // never faster than the line, without waking up for every byte.
            upTo = qMin(n, sent + PacedChunkBytes);
            SleepUntil(startNs + upTo * ByteWireNs);
        }
        const ssize_t w = write(m_master, data.constData() + sent, size_t(upTo - sent));
        if (w > 0) {
            sent += int(w);
        } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            usleep(200);
        }
    }
}

void TPtyLine::HangUp() {
    if (m_slave >= 0) close(m_slave);
    if (m_master >= 0) close(m_master);
    m_slave = m_master = -1;
}

} // namespace tc::sim
