/*
 * Copies each port the Qt serial port library lists into a plain TSerialPortEntry, so port
 * numbering and tests work on these values rather than on QSerialPortInfo.
 */
#include "link/port_discovery.h"

#include <QSerialPortInfo>

namespace tc {

QList<TSerialPortEntry> TSystemPortDiscovery::Ports() const {
    QList<TSerialPortEntry> out;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& i : infos) {
        TSerialPortEntry e;
        e.systemLocation = i.systemLocation();
        e.portName = i.portName();
        e.manufacturer = i.manufacturer();
        e.description = i.description();
        // Both identifiers are copied either way; hasIds says whether the system actually reported
        // both.
        e.hasIds = i.hasVendorIdentifier() && i.hasProductIdentifier();
        e.vendorId = i.vendorIdentifier();
        e.productId = i.productIdentifier();
        out.append(e);
    }
    return out;
}

std::shared_ptr<TPortDiscovery> SystemPortDiscovery() {
    return std::make_shared<TSystemPortDiscovery>();
}

} // namespace tc
