// The machine's serial ports as the system reports them, behind an interface tests can replace.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace tc {

struct TSerialPortEntry {
    QString systemLocation; // device path: /dev/ttyACM0 (on Windows \\.\COM5)
    QString portName;       // ttyACM0, COM5
    QString manufacturer;
    QString description;
    bool hasIds = false;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

class TPortDiscovery {
  public:
    virtual ~TPortDiscovery() = default;
    virtual QList<TSerialPortEntry> Ports() const = 0;
};

// QSerialPortInfo::availablePorts().
class TSystemPortDiscovery : public TPortDiscovery {
  public:
    QList<TSerialPortEntry> Ports() const override;
};

// A fixed list, for tests and for machines where the system listing is not wanted.
class TFixedPortDiscovery : public TPortDiscovery {
  public:
    explicit TFixedPortDiscovery(QList<TSerialPortEntry> entries = {}) : m_entries(std::move(entries)) {}
    QList<TSerialPortEntry> Ports() const override { return m_entries; }
    void SetPorts(QList<TSerialPortEntry> entries) { m_entries = std::move(entries); }

  private:
    QList<TSerialPortEntry> m_entries;
};

std::shared_ptr<TPortDiscovery> SystemPortDiscovery();

} // namespace tc
