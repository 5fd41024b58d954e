// TKS_RS_Base: the serial port layer - port numbers, probing, opening at the device's line settings, waits.
#pragma once

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "common/errors.h"
#include "link/base_interface.h"
#include "link/port_discovery.h"
#include "link/port_map.h"

namespace tc {

// What the last probe found out about a port.
enum class TPortState { Missing, Free, InUse, NoPermission, Failed };

// Why an open failed. QSerialPort says "permission error" both for a port another program holds
// and for one this user may not open; only the file's access rights tell them apart.
TPortState ClassifyOpenFailure(QSerialPort::SerialPortError error, bool exists, bool accessible);

// Thrown by a wait when the cancel check asks to stop; never retried.
class TLinkCancelled : public Error {
  public:
    TLinkCancelled();
};

// Ports are numbered 1 ... 32 (see port_map.h). The port is kept closed between device procedures.
// Settings (section SettingsSection()): "Port" = number, "PortPath" = that port's device path, so a
// renumbering after a re-plug finds the same device, "ExtraPorts" = device paths that get the first
// numbers (an emulator's pseudo-terminal, a port the system does not list); written by the user only.
class TKS_RS_Base : public TKSBaseInterface {
  public:
    // Scans the ports and selects the lowest free one. When none is free, PortNumber() stays 0 and
    // FreePortCount() is 0: show NoFreePortMessage() then.
    explicit TKS_RS_Base(std::shared_ptr<TPortDiscovery> discovery = {});
    ~TKS_RS_Base() override;

    // Reads the settings and opens the stored port (see OpenPort for what it may throw; the settings
    // are taken over before that).
    void LoadSettings(QSettings& ini) override;
    void SaveSettings(QSettings& ini) override;

    virtual void ClosePort();
    virtual void PurgeInput();
    virtual void PurgeOutput();

    // Opens port n at the line settings; n <= 0 does nothing, n > 32 is a tc::RangeError. A port that
    // was not free at the last scan gives way to the lowest free one. Throws tc::Error with
    // NoFreePortMessage() when none is free, with link_text::NoPermission when the port may not be
    // opened by this user, with link_text::InUse when another program took it since the scan. A port
    // that cannot be opened for another reason stays closed without a message (the next transaction
    // reports no link). A port chosen by SelectPath never gives way to another one.
    void OpenPort(int n);
    // true: OpenPort(PortNumber()); false: ClosePort().
    void SetActive(bool open);
    bool IsOpen() const;

    void SetBaudRate(uint32_t rate);
    void SetByteSize(uint8_t bits);
    void SetParity(uint8_t parity);     // 0 none, 1 odd, 2 even, 3 mark, 4 space
    void SetStopBits(uint8_t stopBits); // 0 one, 1 one and a half, 2 two
    void SetDTR();                      // pseudo-terminals have no DTR; that is not an error

    // Closes this object's port, rebuilds the port numbers and probes every port.
    int ScanPorts();
    bool ProbePort(int n);
    int FirstFreePort() const;
    // "Can not find free serial port!", or, when a port exists that this user may not open, why
    // (a user outside the dialout group sees every port refused, and should learn so).
    QString NoFreePortMessage() const;

    int PortNumber() const { return m_portNumber; }
    uint32_t BaudRate() const { return m_baudRate; }
    int FreePortCount() const { return m_freePortCount; }
    bool PortFree(int n) const { return n >= 1 && n <= MaxPortNumber && m_state[n] == TPortState::Free; }
    TPortState PortState(int n) const;
    QString PortPath(int n) const;               // "" for a number without a device
    int PortNumberOf(const QString& path) const; // 0 when the path has no number
    const QStringList& ListedPaths() const { return m_listedPaths; }

    // The port dialog's choice: PortNumber := n (the caller reopens); it is also the port remembered.
    void ChoosePort(int n);
    // The port to keep in the settings: the stored one or the user's choice, never a port the link
    // fell back to because that one was missing or taken (the fallback serves this run only). 0 when
    // nothing was stored or chosen: then the port in use is kept.
    int RememberedPort() const { return m_remembered ? m_rememberedNumber : 0; }
    const QString& RememberedPath() const { return m_rememberedPath; }
    // The port now in use becomes the remembered one (a device found by the automatic search).
    void RememberCurrentPort();
    // Selects port n for this run only (the remembered port stays); does not open it.
    void UsePort(int n);
    // Before each round of a connection: reads the machine's port list again and opens the remembered
    // port if it is there, else the port in use, so a device plugged in (or re-plugged under another
    // number) after the procedure began is found. Probes only these ports; never throws for a missing
    // or taken port. Returns the number opened, 0 when none opened.
    int Reopen();
    // The port the last Reopen went for first and how that went (Free when it opened).
    const QString& TriedPath() const { return m_triedPath; }
    TPortState TriedState() const { return m_triedState; }
    // "COM3   /dev/ttyACM0": a port as the dialog and the progress window name it.
    QString PortLabel(int n) const;
    // Exactly this device (command line, tests): gives it a number when it has none and selects it.
    // Does not open it.
    void SelectPath(const QString& path);
    bool Pinned() const { return !m_pinnedPath.isEmpty(); }

    // Called while waiting; returning true stops the wait with TLinkCancelled.
    void SetCancelCheck(std::function<bool()> check) { m_cancelCheck = std::move(check); }
    const std::shared_ptr<TPortDiscovery>& Discovery() const { return m_discovery; }

  protected:
    // Waits until at least one byte is there or the deadline passes, keeping the user interface alive
    // without spinning; returns the number of bytes read (0 at the deadline), at most max. A port that
    // goes away (unplugged) is closed and reported with the no-link error.
    // Virtual so that a byte source other than a port can stand in for the line.
    virtual int ReadSome(uint8_t* dst, int max, const QDeadlineTimer& deadline);
    void WritePort(const uint8_t* data, int n);
    // Waits ms milliseconds with the user interface alive.
    void Pause(int ms);
    // Discards what arrives until the line has been quiet for quietMs, at most for maxMs.
    void DrainUntilQuiet(int quietMs, int maxMs);
    // true once after the port was lost during a wait.
    bool TakePortLost();

  private:
    void ProcessEventsAndCheckCancel();
    void ApplyLineSettings();
    // Opens port n as it is, no fallback; the state of the failure otherwise.
    bool OpenExactly(int n, TPortState* why);
    // The port numbers from the settings' list and the machine's listing; the selection follows its device.
    void RebuildMap();
    [[noreturn]] static void ThrowNotFree(const QString& path, TPortState why);

    std::shared_ptr<TPortDiscovery> m_discovery;
    std::unique_ptr<QSerialPort> m_port;
    QStringList m_map;          // element n-1 is port n
    QStringList m_listedPaths;  // from the settings file
    QStringList m_sessionPaths; // from SelectPath
    QString m_pinnedPath;
    QString m_portPath; // the device the current number stands for
    std::array<TPortState, MaxPortNumber + 1> m_state{};
    int m_freePortCount = 0;
    int m_portNumber = 0;
    bool m_remembered = false;
    int m_rememberedNumber = 0;
    QString m_rememberedPath;
    QString m_triedPath;
    TPortState m_triedState = TPortState::Missing;
    uint32_t m_baudRate = 115200;
    uint8_t m_byteSize = 8;
    uint8_t m_parity = 0;
    uint8_t m_stopBits = 2;
    bool m_portLost = false;
    std::function<bool()> m_cancelCheck;
};

} // namespace tc
