#include "support/transfer_support.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "common/bytes.h"
#include "model/settings_model.h"

namespace tc::test {

void TRecordingProgress::ProcessEvents() {
    QCoreApplication::processEvents();
}

void TRecordingProgress::CancelAfter(int ms) {
    m_clock.start();
    cancelWhen = [this, ms] { return m_clock.elapsed() >= ms; };
}

uint16_t TSimRequest::word(int i) const {
    return le::u16(params, 2 * i);
}

QList<TSimRequest> SimRequests(const QString& log) {
    static const QRegularExpression line(QStringLiteral("<- ([0-9a-f ]+):"));
    QList<TSimRequest> out;
    for (auto it = line.globalMatch(log); it.hasNext();) {
        const QByteArray frame = QByteArray::fromHex(it.next().captured(1).remove(' ').toLatin1());
        if (frame.size() < 6) continue;
        TSimRequest r;
        r.address = uint8_t(frame[1]);
        r.command = uint8_t(frame[4]);
        r.params = frame.mid(5, frame.size() - 6);
        out.append(r);
    }
    return out;
}

QList<TSimRequest> OfCommand(const QList<TSimRequest>& requests, uint8_t command) {
    QList<TSimRequest> out;
    for (const TSimRequest& r : requests)
        if (r.command == command) out.append(r);
    return out;
}

QList<int> BlockAddresses(const TBlockPlan& plan) {
    QList<int> addresses;
    int address = plan.firstAddress;
    for (int length : plan.dataLengths) {
        addresses.append(address);
        address += length + 4;
    }
    return addresses;
}

QByteArray MakeMemory(uint32_t size, const TBlockPlan& plan, uint8_t seed) {
    QByteArray memory(qsizetype(size), 0);
    for (qsizetype i = 0; i < memory.size(); ++i)
        memory[i] = char(uint8_t(i * 13 + i / 241 + seed * 29 + 5));
    // The image starts at memory offset 32; its header describes the blocks.
    const qsizetype header = 32;
    const QList<int> addresses = BlockAddresses(plan);
    le::setU32(memory, header, plan.blockCount);
    for (int k = 0; k < plan.dataLengths.size(); ++k) {
        le::setU16(memory, header + 4 + 4 * k, uint16_t(addresses[k]));
        le::setU16(memory, header + 6 + 4 * k, uint16_t(plan.dataLengths[k] + 4));
    }
    le::setU32(memory, header + 60, plan.hardwareVariant);
    // Protocol index 0 in block 10 keeps the catalogues buildable.
    le::setU16(memory, addresses[10] + 4, 0);
    return memory;
}

QList<int> ModelDataLengths() {
    QList<int> lengths;
    for (int k = 0; k < TMK::BlockSlots; ++k)
        lengths.append(k == 11 ? 100 : TMK::BlockSizes[k]);
    return lengths;
}

} // namespace tc::test
