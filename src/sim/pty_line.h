// The emulator's end of the line: a pseudo-terminal master, and writing at the real wire speed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tc::sim {

// Wire time of one byte at 115200 baud with a start bit, 8 data bits and 2 stop bits.
constexpr int64_t ByteWireNs = 11 * 1000000000LL / 115200;

int64_t NowNs();

class TPtyLine {
  public:
    // Opens a master, makes its terminal raw and keeps one terminal descriptor open ourselves, so that
    // a client closing and reopening the port does not end the line. Throws QString.
    TPtyLine();
    ~TPtyLine();
    TPtyLine(const TPtyLine&) = delete;
    TPtyLine& operator=(const TPtyLine&) = delete;

    const QString& Path() const { return m_path; }
    int Fd() const { return m_master; }
    // What has arrived; empty when nothing did.
    QByteArray Read();
    // n bytes of data; with pacing, byte i leaves no earlier than start + (i + 1) * ByteWireNs.
    void Write(const QByteArray& data, int n, bool pacing, int64_t startNs);
    // Like pulling the cable: the client's port sees the line go away.
    void HangUp();

  private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

} // namespace tc::sim
