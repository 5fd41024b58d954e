// FindDevice: selecting the port of the trip computer's USB interface without the user naming it.
#pragma once

#include "link/port_discovery.h"

namespace tc {

class TKS_RS_Base;

constexpr uint16_t DeviceUsbVendor = 0x04D8;
constexpr uint16_t DeviceUsbProduct = 0x000A;

// The device's USB serial port: vendor 04D8, product 000A, "Ordavel" in the manufacturer or description.
bool IsDeviceEntry(const TSerialPortEntry& entry);
// The link's port number for an entry: its device path, else a "COMn" in its port name or description.
int PortNumberOfEntry(const TKS_RS_Base& link, const TSerialPortEntry& entry);

// With the search off, returns at once and touches nothing (the port chosen by hand is used).
// Otherwise scans the ports and opens the first listed device port that opens; it stays selected and
// open. When none does, the port is closed, the earlier selection kept, and a tc::Error carries
// "Не вижу МК." / "I can not find the device.", after what went wrong with each candidate.
void FindDevice(TKS_RS_Base& link, bool autoSearch);

} // namespace tc
