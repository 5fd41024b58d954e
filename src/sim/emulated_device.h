// The emulated trip computer: answers requests from its memory, with named failure modes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "link/frame_codec.h"

namespace tc::sim {

// Requests and replies are counted from 1; a K of 0 switches a mode off.
struct TFaults {
    int busyFirst = 0;        // answer requests 1 ... N with busy
    int badChecksumEvery = 0; // spoil the checksum of every K-th reply
    int dropEvery = 0;        // leave every K-th request unanswered
    int replyDelayMs = 0;     // wait before each reply
    int cutEvery = 0;         // send only the first half of every K-th reply
    int hangupAfter = -1;     // answer N requests, then hang up when the next one comes
    int corruptWriteEvery =
        0; // store every K-th written chunk with its first byte wrong, acknowledged as usual
};

struct TReply {
    enum Kind { None, Send, HangUp } kind = None;
    QByteArray bytes;  // the whole reply frame
    int sendBytes = 0; // how many of them go out (less when cut)
    int delayMs = 0;
    QString note; // for the log
};

class TEmulatedDevice {
  public:
    TEmulatedDevice(uint8_t address, uint16_t modelCode, QByteArray memory, TFaults faults = {});

    // What to do about one frame from the line.
    TReply Answer(const frame::TFrame& request);
    const QByteArray& Memory() const { return m_memory; }
    int Requests() const { return m_requests; }

  private:
    // The protocol itself: a reply payload, or nothing for a request the device does not accept.
    std::optional<QByteArray> Execute(uint8_t command, const QByteArray& params, QString& note);

    uint8_t m_address;
    uint16_t m_modelCode;
    QByteArray m_memory;
    TFaults m_faults;
    int m_requests = 0;
    int m_replies = 0;
    int m_chunks = 0; // chunks stored
    // The block between begin (12) and finish (7).
    bool m_writing = false;
    uint16_t m_blockAddress = 0;
    uint16_t m_blockLength = 0;
    // The block the last finish completed: a resent finish (its reply was lost) is answered again.
    bool m_finished = false;
};

} // namespace tc::sim
