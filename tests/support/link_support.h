// Links for tests: no machine ports, a link on one terminal, and a settings file that lists ports.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

#include "link/device_protocol.h"
#include "link/port_discovery.h"

namespace tc::test {

// A path no port ever has.
inline const QString MissingPort = QStringLiteral("/dev/tripconf-test-no-such-port");

// A listing without the machine's own serial ports, so tests see only the terminals they name.
std::shared_ptr<TFixedPortDiscovery> NoMachinePorts();

// A link that knows no machine ports and has the terminal at `path` selected, still closed.
std::unique_ptr<TKS_RS> LinkTo(const QString& path);
// The same, opened.
std::unique_ptr<TKS_RS> OpenLinkTo(const QString& path);

// An application settings file in a temporary folder with the link's keys: the extra ports, and the
// stored port number and device path when given.
class TPortsIni {
  public:
    explicit TPortsIni(const QStringList& extraPorts, const QVariant& port = {}, const QString& path = {});
    QString File() const { return m_dir.filePath(QStringLiteral("tripconf.ini")); }
    QSettings Open() const { return QSettings(File(), QSettings::IniFormat); }
    // The link reads its settings from this file (and opens a port as it does).
    void LoadInto(TKS_RS& link) const;

    QTemporaryDir m_dir;
};

} // namespace tc::test
