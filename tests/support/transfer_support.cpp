/*
 * Turns a block plan into block addresses, a device memory built from a test image, and the memory
 * expected after a settings write. It also parses the emulator's log into the requests it
 * received. A progress object can cancel after a set time.
 */
#include "support/transfer_support.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "common/bytes.h"
#include "model/image_layout.h"
#include "support/settings_image.h"

namespace tc::test {

void TRecordingProgress::ProcessEvents() {
    QCoreApplication::processEvents();
}

void TRecordingProgress::CancelAfter(int ms) {
    m_clock.start();
    // The clock starts here, so the time counts from this call.
    cancelWhen = [this, ms] { return m_clock.elapsed() >= ms; };
}

uint16_t TSimRequest::word(int i) const {
    return le::u16(params, 2 * i);
}

QList<TSimRequest> SimRequests(const QString& log) {
    static const QRegularExpression line(QStringLiteral("<- ([0-9a-f ]+):"));
    QList<TSimRequest> out;
    for (auto it = line.globalMatch(log); it.hasNext();) {
        // Each "<- hex bytes:" match is one frame. Byte 1 is the address and byte 4 the command,
        // and the params run from byte 5 up to, but not including, the last byte.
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
        // Each block takes its data plus 4 device bytes. With first address 100 and lengths 168
        // and 28, the addresses are 100, 272 and 304.
        address += length + 4;
    }
    return addresses;
}

QByteArray MakeMemory(uint32_t size, const TBlockPlan& plan, uint8_t seed) {
    const QList<int> addresses = BlockAddresses(plan);
    TLayout layout{};
    for (int k = 0; k < int(layout.size()); ++k)
        layout[k] = {uint16_t(addresses[k]), uint16_t(plan.dataLengths[k] + 4)};
    const QByteArray image =
        MakeImage(qsizetype(size) - 2 * PageSize, layout, plan.blockCount, plan.hardwareVariant, seed);
    return MemoryFromImage(image, size);
}

QList<int> ModelDataLengths() {
    QList<int> lengths;
    for (const TTestDescriptor& d : StandardLayout())
        lengths.append(d.Length - 4);
    return lengths;
}

QByteArray WrittenMemory(const QByteArray& device, const QByteArray& settings, const TBlockPlan& plan) {
    QByteArray memory = device;
    const QList<int> addresses = BlockAddresses(plan);
    // Block 11 is skipped, and only the data bytes of the other blocks are taken from settings at
    // the same addresses; their device bytes stay as in device.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
        memory.replace(addresses[k], plan.dataLengths[k], settings.mid(addresses[k], plan.dataLengths[k]));
    return memory;
}

QList<int> BlocksDifferingIn(const QByteArray& a, const QByteArray& b, const TBlockPlan& plan) {
    QList<int> blocks;
    const QList<int> addresses = BlockAddresses(plan);
    for (int k = 0; k < int(plan.blockCount); ++k)
        if (a.mid(addresses[k], plan.dataLengths[k]) != b.mid(addresses[k], plan.dataLengths[k]))
            blocks.append(k);
    return blocks;
}

} // namespace tc::test
