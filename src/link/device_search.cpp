/*
 * Picks the device's serial port automatically. Entries from the link's discovery list are
 * filtered by USB ids and maker text, mapped to port numbers and tried in order until one opens as
 * itself.
 */
#include "link/device_search.h"

#include "common/errors.h"
#include "link/link_texts.h"
#include "link/serial_port.h"

namespace tc {

bool IsDeviceEntry(const TSerialPortEntry& e) {
    const QLatin1String maker("Ordavel");
    return e.hasIds && e.vendorId == DeviceUsbVendor && e.productId == DeviceUsbProduct &&
           (e.manufacturer.contains(maker) || e.description.contains(maker));
}

int PortNumberOfEntry(const TKS_RS_Base& link, const TSerialPortEntry& e) {
    // A 0 from every source means the entry has no usable number, and FindDevice skips it.
    if (const int n = link.PortNumberOf(e.systemLocation); n > 0) return n;
    if (const int n = ComNumberInName(e.portName); n > 0) return n;
    return ComNumberInName(e.description);
}

void FindDevice(TKS_RS_Base& link, bool autoSearch) {
    if (!autoSearch) return;
    link.ScanPorts();
    // Saved before any OpenPort so that the selection can be restored on failure.
    const int previous = link.PortNumber();
    QStringList problems;
    for (const TSerialPortEntry& e : link.Discovery()->Ports()) {
        if (!IsDeviceEntry(e)) continue;
        const int p = PortNumberOfEntry(link, e);
        if (p == 0) continue;
        // OpenPort gives way to another port then; say why the device's own one was passed over.
        if (link.PortState(p) == TPortState::InUse) {
            const QString why = link_text::InUse(link.PortPath(p));
            // Each distinct message is kept once, in the order met.
            if (!problems.contains(why)) problems.append(why);
        }
        try {
            link.OpenPort(p);
            link.SetBaudRate(115200);
        } catch (const Error& err) {
            if (!problems.contains(err.message())) problems.append(err.message());
            continue;
        }
        // OpenPort can end on another port, so success needs both the requested number and an open
        // port.
        if (link.PortNumber() == p && link.IsOpen()) {
            link.RememberCurrentPort();
            return;
        }
    }
    // Do not leave a port that fell back in place of the device open and selected.
    link.ClosePort();
    if (previous > 0) link.UsePort(previous);
    problems.append(link_text::DeviceNotFound.text());
    throw Error(problems.join(QLatin1Char('\n')));
}

} // namespace tc
