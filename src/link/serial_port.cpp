/*
 * Owns the serial port of the device link: it maps port numbers 1 ... 32 to device paths, probes
 * each path into a TPortState, and opens the chosen path at the stored line settings. The
 * constructor and LoadSettings scan and pick a port; OpenPort falls back to the lowest free port
 * unless the port is pinned or refused for permission; Reopen retries only the remembered and
 * current devices. These share m_state, m_map and the current, remembered and pinned number/path
 * pairs, which RebuildMap keeps on their devices. Waits run in 10 ms slices with events and the
 * cancel check between them.
 */
#include "link/serial_port.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "link/link_texts.h"

namespace tc {

namespace {

// How long one wait on the port may block before the user interface gets its turn.
constexpr int WaitSliceMs = 10;

// On Windows both helpers answer true, so ClassifyOpenFailure treats a permission error there as
// InUse.
bool Exists(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    return QFileInfo::exists(path);
#endif
}

bool Accessible(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    // Checks read and write rights on the device file for this process's real user.
    return ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
#endif
}

// The group whose members may open the port; the usual one when the file does not say.
QString AccessGroup(const QString& path) {
    const QString g = QFileInfo(path).group();
    // An empty group or root names no group a user could join, so dialout is named instead.
    return g.isEmpty() || g == QLatin1String("root") ? QStringLiteral("dialout") : g;
}

QSerialPort::Parity ParityOf(uint8_t code) {
    switch (code) {
    case 1:
        return QSerialPort::OddParity;
    case 2:
        return QSerialPort::EvenParity;
    case 3:
        return QSerialPort::MarkParity;
    case 4:
        return QSerialPort::SpaceParity;
    default:
        // Any code outside 1 ... 4 means no parity.
        return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits StopBitsOf(uint8_t code) {
    switch (code) {
    case 0:
        return QSerialPort::OneStop;
    case 1:
        return QSerialPort::OneAndHalfStop;
    default:
        // Any code above 1 means two stop bits, including the default 2.
        return QSerialPort::TwoStop;
    }
}

// After these the port is gone (a USB device unplugged, the far end of a terminal closed).
bool PortBroken(QSerialPort::SerialPortError e) {
    return e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError;
}

} // namespace

TPortState ClassifyOpenFailure(QSerialPort::SerialPortError error, bool exists, bool accessible) {
    // A missing file or DeviceNotFoundError wins over any other error. Only PermissionError is
    // split by the access rights: when they allow the user, someone else must hold the port.
    if (!exists || error == QSerialPort::DeviceNotFoundError) return TPortState::Missing;
    if (error == QSerialPort::PermissionError)
        return accessible ? TPortState::InUse : TPortState::NoPermission;
    return TPortState::Failed;
}

TLinkCancelled::TLinkCancelled() : Error(link_text::Cancelled.text()) {}

TKS_RS_Base::TKS_RS_Base(std::shared_ptr<TPortDiscovery> discovery)
    : m_discovery(discovery ? std::move(discovery) : SystemPortDiscovery()) {
    m_settingsSection = QStringLiteral("RS232Base");
    // Every port counts as Missing until probed; element 0 is never used because numbers start at
    // 1.
    m_state.fill(TPortState::Missing);
    // With no free port m_portNumber stays 0.
    if (ScanPorts() > 0) m_portNumber = FirstFreePort();
}

TKS_RS_Base::~TKS_RS_Base() {
    ClosePort();
}

void TKS_RS_Base::LoadSettings(QSettings& ini) {
    ini.beginGroup(SettingsSection());
    m_listedPaths.clear();
    // Blank entries are dropped and the rest trimmed; these paths get the first numbers at
    // ScanPorts.
    for (const QString& p : ini.value(QStringLiteral("ExtraPorts")).toStringList())
        if (!p.trimmed().isEmpty()) m_listedPaths.append(p.trimmed());
    const QVariant port = ini.value(QStringLiteral("Port"));
    const QString path = ini.value(QStringLiteral("PortPath")).toString();
    ini.endGroup();

    // Clearing the pin lets the stored port fall back like any other in OpenPort.
    m_pinnedPath.clear();
    ScanPorts();
    // The listed ports were unknown when the object was made.
    if (m_portNumber == 0) m_portNumber = FirstFreePort();
    bool ok = false;
    int n = port.toInt(&ok);
    // The stored device wins over the stored number: numbers move when devices come and go.
    const int atPath = PortNumberOf(path);
    m_remembered = ok;
    // Port=3 with PortPath=/dev/ttyUSB0, now at number 1: the remembered number becomes 1 and port
    // 1 is opened. m_remembered is set only when Port held a number.
    m_rememberedNumber = atPath > 0 ? atPath : (ok ? n : 0);
    m_rememberedPath = path;
    // A file of an older version holds the number only: the device behind it, while it is there.
    if (ok && path.isEmpty() && PortState(n) != TPortState::Missing) m_rememberedPath = PortPath(n);
    // With no stored number the current port is opened; when that is 0, OpenPort does nothing.
    if (!ok) n = m_portNumber;
    if (atPath > 0) n = atPath;
    OpenPort(n);
}

void TKS_RS_Base::SaveSettings(QSettings& ini) {
    ini.beginGroup(SettingsSection());
    // A port the link fell back to is not the user's choice: the remembered one is kept.
    const bool kept = m_remembered && m_rememberedNumber > 0;
    // kept is false when Port held no number or it and its path resolved to 0; then the port in
    // use and its path are written.
    ini.setValue(QStringLiteral("Port"), kept ? m_rememberedNumber : m_portNumber);
    const QString path = kept ? m_rememberedPath : PortPath(m_portNumber);
    // An empty path removes the key, so an older path cannot override the number on the next load.
    if (path.isEmpty())
        ini.remove(QStringLiteral("PortPath"));
    else
        ini.setValue(QStringLiteral("PortPath"), path);
    ini.endGroup();
}

void TKS_RS_Base::ClosePort() {
    if (!m_port) return;
    m_port->close();
    m_port.reset();
}

void TKS_RS_Base::PurgeInput() {
    if (IsOpen()) m_port->clear(QSerialPort::Input);
}

void TKS_RS_Base::PurgeOutput() {
    if (IsOpen()) m_port->clear(QSerialPort::Output);
}

void TKS_RS_Base::ThrowNotFree(const QString& path, TPortState why) {
    switch (why) {
    case TPortState::NoPermission:
        throw Error(link_text::NoPermission(path, AccessGroup(path)));
    case TPortState::InUse:
        throw Error(link_text::InUse(path));
    default:
        throw Error(link_text::NoSuchPort(path));
    }
}

void TKS_RS_Base::OpenPort(int n) {
    // n <= 0 leaves the port and the selection as they are.
    if (n <= 0) return;
    if (n > MaxPortNumber) throw RangeCheckError();
    m_portNumber = n;
    if (!PortFree(n)) {
        // A named device, or one this user may not open, is reported rather than swapped silently.
        if ((!m_pinnedPath.isEmpty() && PortPath(n) == m_pinnedPath) ||
            PortState(n) == TPortState::NoPermission)
            ThrowNotFree(PortPath(n), PortState(n));
        // FirstFreePort may give 0 here, which the next line turns into the no-free-port error.
        m_portNumber = FirstFreePort();
    }
    if (m_portNumber == 0) throw Error(NoFreePortMessage());

    TPortState why = TPortState::Free;
    // Only permission and in-use failures throw; a Missing or Failed open leaves the port closed
    // without a message.
    if (!OpenExactly(m_portNumber, &why) && (why == TPortState::NoPermission || why == TPortState::InUse))
        ThrowNotFree(PortPath(m_portNumber), why);
}

bool TKS_RS_Base::OpenExactly(int n, TPortState* why) {
    // Any earlier port is closed first, so a failed open leaves no port open.
    ClosePort();
    const QString path = PortPath(n);
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path);
    // An empty path is never handed to open: a number without a device counts as Missing.
    if (path.isEmpty() || !port->open(QIODevice::ReadWrite)) {
        *why = path.isEmpty() ? TPortState::Missing
                              : ClassifyOpenFailure(port->error(), Exists(path), Accessible(path));
        return false;
    }
    *why = TPortState::Free;
    // Only a successful open replaces m_port and m_portPath and clears m_portLost.
    m_port = std::move(port);
    m_portPath = path;
    m_portLost = false;
    // Line settings and DTR before the input purge, so bytes buffered before the port was set up
    // are dropped.
    ApplyLineSettings();
    SetDTR();
    PurgeInput();
    return true;
}

int TKS_RS_Base::Reopen() {
    ClosePort();
    // RebuildMap first moves m_portNumber and m_rememberedNumber to their devices' new numbers.
    RebuildMap();
    QStringList tries;
    // A pinned device is the only try; otherwise the remembered path, then the current path when
    // it differs.
    if (!m_pinnedPath.isEmpty()) {
        tries.append(m_pinnedPath);
    } else {
        if (m_remembered && !m_rememberedPath.isEmpty()) tries.append(m_rememberedPath);
        if (!m_portPath.isEmpty() && !tries.contains(m_portPath)) tries.append(m_portPath);
    }
    // TriedPath defaults to the first try; TriedState stays Missing when that path has no number
    // or there is no try at all.
    m_triedPath = tries.value(0);
    m_triedState = TPortState::Missing;
    for (const QString& path : tries) {
        const int n = PortNumberOf(path);
        if (n == 0) continue;
        TPortState why = TPortState::Missing;
        const bool opened = OpenExactly(n, &why);
        // Each attempt updates that number's probe state, so PortFree reflects the latest try.
        m_state[n] = why;
        if (path == m_triedPath) m_triedState = why;
        if (!opened) continue;
        m_portNumber = n;
        m_triedPath = path;
        m_triedState = why;
        // m_portNumber changes only on success; when every try fails it keeps its value from
        // RebuildMap.
        return n;
    }
    return 0;
}

QString TKS_RS_Base::PortLabel(int n) const {
    const QString com = QStringLiteral("COM%1").arg(n);
    const QString path = PortPath(n);
    // Port 3 at /dev/ttyACM0 gives "COM3   /dev/ttyACM0"; on Windows the path equals the COM name,
    // so only "COM3".
    return path.isEmpty() || path == com ? com : QStringLiteral("%1   %2").arg(com, path);
}

void TKS_RS_Base::ApplyLineSettings() {
    // Each setter stores its value and applies it only to an open port, so values set while closed
    // take effect here.
    SetBaudRate(m_baudRate);
    SetByteSize(m_byteSize);
    SetParity(m_parity);
    SetStopBits(m_stopBits);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
}

void TKS_RS_Base::SetActive(bool open) {
    if (open)
        OpenPort(m_portNumber);
    else
        ClosePort();
}

bool TKS_RS_Base::IsOpen() const {
    return m_port && m_port->isOpen();
}

void TKS_RS_Base::SetBaudRate(uint32_t rate) {
    m_baudRate = rate;
    if (!IsOpen()) return;
    m_port->setBaudRate(qint32(rate));
    // The stored rate becomes what the port reports after setting it, when that is positive.
    if (const qint32 actual = m_port->baudRate(); actual > 0) m_baudRate = uint32_t(actual);
}

void TKS_RS_Base::SetByteSize(uint8_t bits) {
    m_byteSize = bits;
    // Sizes outside 5 ... 8 are stored but never applied.
    if (IsOpen() && bits >= 5 && bits <= 8) m_port->setDataBits(QSerialPort::DataBits(bits));
}

void TKS_RS_Base::SetParity(uint8_t parity) {
    m_parity = parity;
    if (IsOpen()) m_port->setParity(ParityOf(parity));
}

void TKS_RS_Base::SetStopBits(uint8_t stopBits) {
    m_stopBits = stopBits;
    if (IsOpen()) m_port->setStopBits(StopBitsOf(stopBits));
}

void TKS_RS_Base::SetDTR() {
    // A failed DTR set leaves an error on the port; it is cleared so it does not linger in
    // error().
    if (IsOpen() && !m_port->setDataTerminalReady(true)) m_port->clearError();
}

bool TKS_RS_Base::ProbePort(int n) {
    if (n < 1 || n > MaxPortNumber) return false;
    const QString path = PortPath(n);
    if (path.isEmpty()) {
        m_state[n] = TPortState::Missing;
        return false;
    }
    // A separate QSerialPort is opened and closed at once, so the state says whether the device
    // could be opened at that moment.
    QSerialPort probe;
    probe.setPortName(path);
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        m_state[n] = TPortState::Free;
    } else {
        m_state[n] = ClassifyOpenFailure(probe.error(), Exists(path), Accessible(path));
    }
    return m_state[n] == TPortState::Free;
}

int TKS_RS_Base::ScanPorts() {
    // This object's own port is closed first so that it probes as Free rather than InUse.
    ClosePort();
    RebuildMap();
    m_freePortCount = 0;
    for (int n = 1; n <= MaxPortNumber; ++n)
        if (ProbePort(n)) ++m_freePortCount;
    return m_freePortCount;
}

void TKS_RS_Base::RebuildMap() {
    QStringList listed = m_listedPaths;
    // Session paths from SelectPath follow the settings' paths without duplicates, so both get
    // numbers before the system's ports.
    for (const QString& p : m_sessionPaths)
        if (!listed.contains(p)) listed.append(p);
    m_map = BuildPortMap(listed, m_discovery->Ports());
    // Keep the selection on the same device when its number moved.
    if (const int m = PortNumberOf(m_portPath); m > 0) m_portNumber = m;
    // An empty or unmapped path gives 0 and leaves the number unchanged.
    if (const int m = PortNumberOf(m_rememberedPath); m > 0) m_rememberedNumber = m;
}

QString TKS_RS_Base::NoFreePortMessage() const {
    // The first port refused for permission names the group to join; otherwise the generic text.
    for (int n = 1; n <= MaxPortNumber; ++n)
        if (m_state[n] == TPortState::NoPermission)
            return link_text::NoPermission(PortPath(n), AccessGroup(PortPath(n)));
    return link_text::NoFreePort.text();
}

int TKS_RS_Base::FirstFreePort() const {
    for (int n = 1; n <= MaxPortNumber; ++n)
        if (PortFree(n)) return n;
    return 0;
}

TPortState TKS_RS_Base::PortState(int n) const {
    return n >= 1 && n <= MaxPortNumber ? m_state[n] : TPortState::Missing;
}

QString TKS_RS_Base::PortPath(int n) const {
    // Numbers past the end of the map give "", so a short map leaves the high numbers without
    // devices.
    return n >= 1 && n <= m_map.size() ? m_map[n - 1] : QString();
}

int TKS_RS_Base::PortNumberOf(const QString& path) const {
    if (path.isEmpty()) return 0;
    const qsizetype i = m_map.indexOf(path);
    // Index i is port i + 1.
    return i < 0 ? 0 : int(i) + 1;
}

void TKS_RS_Base::ChoosePort(int n) {
    if (n < 1 || n > MaxPortNumber) throw RangeCheckError();
    // Clearing the pin lets the chosen port fall back again in OpenPort.
    m_pinnedPath.clear();
    m_portNumber = n;
    m_portPath = PortPath(n);
    RememberCurrentPort();
}

void TKS_RS_Base::RememberCurrentPort() {
    m_remembered = m_portNumber > 0;
    m_rememberedNumber = m_portNumber;
    m_rememberedPath = PortPath(m_portNumber);
}

void TKS_RS_Base::UsePort(int n) {
    // Unlike ChoosePort, 0 is accepted here and selects no port.
    if (n < 0 || n > MaxPortNumber) throw RangeCheckError();
    m_portNumber = n;
    m_portPath = PortPath(n);
}

void TKS_RS_Base::SelectPath(const QString& path) {
    // The path is kept for the session, so every later RebuildMap numbers it even when the system
    // does not list it.
    if (!m_listedPaths.contains(path) && !m_sessionPaths.contains(path)) m_sessionPaths.append(path);
    ScanPorts();
    const int n = PortNumberOf(path);
    if (n == 0) throw Error(link_text::NoSuchPort(path)); // more than 32 ports listed
    m_pinnedPath = path;
    m_portNumber = n;
    m_portPath = path;
}

void TKS_RS_Base::ProcessEventsAndCheckCancel() {
    // Events are processed only when an application object exists; the cancel check runs either
    // way.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (m_cancelCheck && m_cancelCheck()) throw TLinkCancelled();
}

int TKS_RS_Base::ReadSome(uint8_t* dst, int max, const QDeadlineTimer& deadline) {
    for (;;) {
        if (IsOpen()) {
            // Waits at most 10 ms, or the time left when that is less, and only when nothing is
            // buffered yet.
            if (m_port->bytesAvailable() == 0)
                m_port->waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), WaitSliceMs)));
            // A resource, read or write error, or a port closed underneath, means the port is
            // lost: it is closed, flagged for TakePortLost and reported as no link.
            if (PortBroken(m_port->error()) || !m_port->isOpen()) {
                ClosePort();
                m_portLost = true;
                throw Error(link_text::NoLink.text());
            }
            // Other errors, such as the timeout a fruitless wait leaves, are cleared so they do
            // not stay on the port.
            m_port->clearError();
            const qint64 got = m_port->read(reinterpret_cast<char*>(dst), max);
            // A read of 0 or -1 goes round again.
            if (got > 0) return int(got);
        } else {
            // Nothing can come, but callers poll a closed port too: wait the time out without spinning.
            QThread::msleep(ulong(qMax<qint64>(0, qMin<qint64>(deadline.remainingTime(), WaitSliceMs))));
        }
        ProcessEventsAndCheckCancel();
        // Expiry is checked after the events, so each slice runs the cancel check, and a deadline
        // already past still gets one read attempt.
        if (deadline.hasExpired()) return 0;
    }
}

void TKS_RS_Base::WritePort(const uint8_t* data, int n) {
    if (!IsOpen()) return;
    m_port->write(reinterpret_cast<const char*>(data), n);
    m_port->flush();
    // Waits up to a second for queued bytes, without processing events.
    if (m_port->bytesToWrite() > 0) m_port->waitForBytesWritten(1000);
}

void TKS_RS_Base::Pause(int ms) {
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        // Sleeps in slices of at most 10 ms so events and the cancel check keep running.
        QThread::msleep(ulong(qMax<qint64>(0, qMin<qint64>(until.remainingTime(), WaitSliceMs))));
        ProcessEventsAndCheckCancel();
    }
}

void TKS_RS_Base::DrainUntilQuiet(int quietMs, int maxMs) {
    const QDeadlineTimer limit(maxMs);
    uint8_t scratch[256];
    for (;;) {
        QDeadlineTimer quiet(quietMs);
        // The quiet window is cut to the overall limit, so the drain never waits past maxMs.
        if (quiet.deadline() > limit.deadline()) quiet = limit;
        // Each batch of bytes restarts the quiet window: with quietMs 50, a line that keeps
        // talking is drained until maxMs, a silent one ends after 50 ms.
        if (ReadSome(scratch, int(sizeof scratch), quiet) == 0 || limit.hasExpired()) return;
    }
}

bool TKS_RS_Base::TakePortLost() {
    // Returns the flag and clears it, so each loss is reported once.
    return std::exchange(m_portLost, false);
}

} // namespace tc
