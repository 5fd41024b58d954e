/*
 * Builds serial links that see only the terminals a test names, and writes an INI file the link
 * can load its RS232 settings from.
 */
#include "support/link_support.h"

namespace tc::test {

std::shared_ptr<TFixedPortDiscovery> NoMachinePorts() {
    return std::make_shared<TFixedPortDiscovery>();
}

std::unique_ptr<TKS_RS> LinkTo(const QString& path) {
    auto link = std::make_unique<TKS_RS>(NoMachinePorts());
    link->SelectPath(path);
    return link;
}

std::unique_ptr<TKS_RS> OpenLinkTo(const QString& path) {
    auto link = LinkTo(path);
    link->SetActive(true);
    return link;
}

TPortsIni::TPortsIni(const QStringList& extraPorts, const QVariant& port, const QString& path) {
    // The keys are written through this QSettings; its destructor at the end flushes them to the
    // file before LoadInto opens it.
    QSettings s(File(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("RS232"));
    if (!extraPorts.isEmpty()) s.setValue(QStringLiteral("ExtraPorts"), extraPorts);
    if (port.isValid()) s.setValue(QStringLiteral("Port"), port);
    if (!path.isEmpty()) s.setValue(QStringLiteral("PortPath"), path);
}

void TPortsIni::LoadInto(TKS_RS& link) const {
    QSettings s = Open();
    link.LoadSettings(s);
}

} // namespace tc::test
