// Port numbers 1 ... 32 and the machine's serial devices they stand for.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "link/port_discovery.h"

namespace tc {

constexpr int MaxPortNumber = 32;

// Device paths for port numbers 1 ... 32 (element 0 is port 1), in a stable order: first the paths
// listed by the user (settings file, command line) as given, then ttyACM, ttyUSB, ttyS and any other
// port the system reports, each family by its number. On Windows port n is simply COMn.
QStringList BuildPortMap(const QStringList& listedPaths, const QList<TSerialPortEntry>& machinePorts);

// The port number in a name such as "Ordavel USB (COM12)": the digits after the first "COM".
// 0 when there are none or the number is outside 1 ... 32 (a three-digit COM123 is not port 12).
int ComNumberInName(const QString& name);

} // namespace tc
