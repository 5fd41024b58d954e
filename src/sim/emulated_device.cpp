/*
 * Emulates the device's side of the protocol. Answer screens each decoded frame, applies the
 * TFaults modes and wraps Execute's payload in a reply frame. Execute holds the memory and the
 * state of one block write. Requests and replies are counted separately, so periods counted on
 * replies are not shifted by requests that got none.
 */
#include "sim/emulated_device.h"

#include "common/bytes.h"
#include "link/wire_commands.h"

namespace tc::sim {

TEmulatedDevice::TEmulatedDevice(uint8_t address, uint16_t modelCode, QByteArray memory, TFaults faults)
    : m_address(address), m_modelCode(modelCode), m_memory(std::move(memory)), m_faults(faults) {}

TReply TEmulatedDevice::Answer(const frame::TFrame& request) {
    TReply r;
    // Frames with a bad checksum or for another address are not counted as requests and get no
    // reply.
    if (!request.checksumOk) {
        r.note = QStringLiteral("bad checksum, ignored");
        return r;
    }
    if (request.address() != m_address) {
        r.note = QStringLiteral("for address 0x%1, ignored").arg(request.address(), 2, 16, QLatin1Char('0'));
        return r;
    }
    const int n = ++m_requests;
    // With hangupAfter 0 the first counted request hangs up; with 2, the third does.
    if (m_faults.hangupAfter >= 0 && n > m_faults.hangupAfter) {
        r.kind = TReply::HangUp;
        r.note = QStringLiteral("hang-up");
        return r;
    }
    // A dropped request is counted but never executed, so it leaves memory as it was.
    if (m_faults.dropEvery > 0 && n % m_faults.dropEvery == 0) {
        r.note = QStringLiteral("dropped");
        return r;
    }
    QByteArray payload;
    uint8_t command = request.command();
    // A busy reply carries the busy command with an empty payload and skips Execute.
    if (n <= m_faults.busyFirst) {
        command = frame::BusyCommand;
        r.note = QStringLiteral("busy");
    } else if (auto p = Execute(command, request.payload(), r.note)) {
        payload = *p;
    } else {
        // A refused request gets no reply; only the note says why.
        return r;
    }
    r.kind = TReply::Send;
    r.bytes = frame::Build(m_address, command, payload);
    r.sendBytes = int(r.bytes.size());
    r.delayMs = m_faults.replyDelayMs;
    const int k = ++m_replies;
    if (m_faults.badChecksumEvery > 0 && k % m_faults.badChecksumEvery == 0) {
        // Adds one to the frame's last byte. With badChecksumEvery 3 this hits replies 3, 6, 9 and
        // so on, busy replies included.
        r.bytes[r.bytes.size() - 1] = char(uint8_t(r.bytes.back()) + 1);
        r.note += QStringLiteral(", checksum spoilt");
    }
    if (m_faults.cutEvery > 0 && k % m_faults.cutEvery == 0) {
        // A reply can be both spoilt and cut; cutting a 9-byte frame sends its first 4 bytes.
        r.sendBytes = int(r.bytes.size()) / 2;
        r.note += QStringLiteral(", cut off");
    }
    return r;
}

std::optional<QByteArray> TEmulatedDevice::Execute(uint8_t command, const QByteArray& params, QString& note) {
    const qsizetype size = m_memory.size();
    auto refuse = [&](const QString& why) -> std::optional<QByteArray> {
        note = why;
        return std::nullopt;
    };
    switch (command) {
    case CmdIdentify: {
        note = QStringLiteral("identify");
        return le::Writer().u8(0).u16(m_modelCode).data();
    }
    case CmdReadPage: {
        if (params.size() != 2)
            return refuse(QStringLiteral("read page: %1 parameter bytes").arg(params.size()));
        const int page = le::u16(params, 0);
        // The whole page must lie inside memory: with a memory of four pages, page 3 is read and
        // page 4 is refused.
        if (qsizetype(page + 1) * PageSize > size)
            return refuse(QStringLiteral("read page %1: outside").arg(page));
        note = QStringLiteral("read page %1").arg(page);
        return m_memory.mid(qsizetype(page) * PageSize, PageSize);
    }
    case CmdBeginBlockWrite: {
        if (params.size() != 4) return refuse(QStringLiteral("begin: %1 parameter bytes").arg(params.size()));
        const uint16_t a = le::u16(params, 0), l = le::u16(params, 2);
        if (a + l > size) return refuse(QStringLiteral("begin %1+%2: outside").arg(a).arg(l));
        // A begin always starts afresh, even during an unfinished block, and forgets any finished
        // one.
        m_writing = true;
        m_finished = false;
        m_blockAddress = a;
        m_blockLength = l;
        note = QStringLiteral("begin block %1, %2 bytes").arg(a).arg(l);
        return QByteArray();
    }
    case CmdWriteChunk: {
        if (!m_writing) return refuse(QStringLiteral("chunk without a block"));
        if (params.size() < 4) return refuse(QStringLiteral("chunk: %1 parameter bytes").arg(params.size()));
        const uint16_t k = le::u16(params, 0), c = le::u16(params, 2);
        // A chunk carries its index and a count of 1 to PageSize, and exactly that many data bytes
        // must follow.
        if (c < 1 || c > PageSize || params.size() != 4 + c)
            return refuse(
                QStringLiteral("chunk %1: count %2 with %3 data bytes").arg(k).arg(c).arg(params.size() - 4));
        // Chunk k starts at block offset k × PageSize and must end within the block, so a block of
        // PageSize + 10 bytes takes chunk 1 with at most 10 bytes.
        if (k * PageSize + c > m_blockLength)
            return refuse(QStringLiteral("chunk %1: past the block").arg(k));
        const qsizetype at = m_blockAddress + k * PageSize;
        m_memory.replace(at, c, params.mid(4));
        note = QStringLiteral("chunk %1, %2 bytes").arg(k).arg(c);
        // m_chunks counts only stored chunks. The hit chunk's first byte is stored inverted while
        // the reply still acknowledges it.
        if (m_faults.corruptWriteEvery > 0 && ++m_chunks % m_faults.corruptWriteEvery == 0) {
            m_memory[at] = char(~uint8_t(m_memory[at]));
            note += QStringLiteral(", stored wrong");
        }
        return QByteArray();
    }
    case CmdFinishBlockWrite: {
        if (params.size() != 4)
            return refuse(QStringLiteral("finish: %1 parameter bytes").arg(params.size()));
        const uint16_t a = le::u16(params, 0), l = le::u16(params, 2);
        if (!(m_writing || m_finished) || a != m_blockAddress || l != m_blockLength)
            return refuse(QStringLiteral("finish %1+%2 without that block begun").arg(a).arg(l));
        note = QStringLiteral("finish block %1%2").arg(a).arg(m_writing ? "" : " again");
        m_writing = false;
        m_finished = true;
        return QByteArray();
    }
    default:
        return refuse(QStringLiteral("unknown command %1").arg(command));
    }
}

} // namespace tc::sim
