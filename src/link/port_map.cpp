/*
 * Assigns port numbers to device paths. Outside Windows the user's listed paths come first, then
 * the system's ports sorted by family and trailing number, with duplicates dropped and the list
 * cut at 32. ComNumberInName reads a number back out of a COM-style name.
 */
#include "link/port_map.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace tc {

namespace {

// Families in the order their ports get numbers.
int FamilyRank(const QString& name) {
    // A family matches only when a digit follows its prefix: ttyS0 ranks 2, while ttySAC0 has a
    // letter there and ranks 3 with every other name.
    static const char* const families[] = {"ttyACM", "ttyUSB", "ttyS"};
    for (int i = 0; i < 3; ++i)
        if (name.startsWith(QLatin1String(families[i])) && name.size() > int(strlen(families[i])) &&
            name[int(strlen(families[i]))].isDigit())
            return i;
    return 3;
}

int TrailingNumber(const QString& name) {
    static const QRegularExpression re(QStringLiteral("(\\d+)$"));
    auto m = re.match(name);
    // A name without trailing digits gets -1 and so sorts before the numbered names of its family.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

QStringList BuildPortMap(const QStringList& listedPaths, const QList<TSerialPortEntry>& machinePorts) {
    QStringList map;
#ifdef Q_OS_WIN
    Q_UNUSED(listedPaths);
    Q_UNUSED(machinePorts);
    // On Windows both inputs are ignored and port n is simply the name COMn.
    for (int n = 1; n <= MaxPortNumber; ++n)
        map.append(QStringLiteral("COM%1").arg(n));
#else
    for (const QString& p : listedPaths)
        if (!p.isEmpty() && !map.contains(p)) map.append(p);
    QList<TSerialPortEntry> machine = machinePorts;
    // Number before name: ttyUSB2 comes before ttyUSB10 because 2 < 10, where plain string order
    // would put ttyUSB10 first. The name only breaks ties.
    std::stable_sort(machine.begin(), machine.end(),
                     [](const TSerialPortEntry& a, const TSerialPortEntry& b) {
                         const int fa = FamilyRank(a.portName), fb = FamilyRank(b.portName);
                         if (fa != fb) return fa < fb;
                         const int na = TrailingNumber(a.portName), nb = TrailingNumber(b.portName);
                         if (na != nb) return na < nb;
                         return a.portName < b.portName;
                     });
    for (const TSerialPortEntry& e : machine)
        if (!e.systemLocation.isEmpty() && !map.contains(e.systemLocation)) map.append(e.systemLocation);
    // Paths beyond the 32nd get no number.
    if (map.size() > MaxPortNumber) map.resize(MaxPortNumber);
#endif
    return map;
}

int ComNumberInName(const QString& name) {
    const qsizetype at = name.indexOf(QLatin1String("COM"));
    if (at < 0) return 0;
    const qsizetype first = at + 3;
    qsizetype end = first;
    while (end < name.size() && name[end].isDigit())
        ++end;
    // No digits, or more than two: "COM123" gives 0 rather than 12. Only the first "COM" in the
    // name is looked at.
    if (end == first || end - first > 2) return 0;
    const int n = name.mid(first, end - first).toInt();
    return n >= 1 && n <= MaxPortNumber ? n : 0;
}

} // namespace tc
