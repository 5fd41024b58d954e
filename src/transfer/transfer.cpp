#include "transfer/transfer.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include "catalogues/device_caps.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/rounding.h"
#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "link/wire_commands.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "transfer/interrupted_write.h"
#include "transfer/write_check.h"

namespace tc {

namespace {

constexpr int IdentifyTimeoutMs = 100;
constexpr int BlockWriteTimeoutMs = 2000;

// The link hands replies over without a pause when they come quickly; the window still has to
// repaint its bar now and then.
class TEventPump {
  public:
    explicit TEventPump(ITransferProgress& progress) : m_progress(progress) { m_clock.start(); }
    void Tick() {
        if (m_clock.elapsed() < IntervalMs) return;
        m_progress.ProcessEvents();
        m_clock.restart();
    }

  private:
    static constexpr int IntervalMs = 20;
    ITransferProgress& m_progress;
    QElapsedTimer m_clock;
};

// While it lives, a wait of the link ends as soon as the user asks to cancel.
class TCancelScope {
  public:
    TCancelScope(TKS_RS& link, ITransferProgress& progress) : m_link(link) {
        link.SetCancelCheck([&progress] { return progress.CancelRequested(); });
    }
    ~TCancelScope() { m_link.SetCancelCheck({}); }

  private:
    TKS_RS& m_link;
};

// Puts the model's image and header back unless the write went ahead.
class TModelRestore {
  public:
    explicit TModelRestore(TMK& model) : m_model(model), m_image(model.Image), m_header(model.Header) {}
    ~TModelRestore() {
        if (m_restore) {
            m_model.Image = m_image;
            m_model.Header = m_header;
        }
    }
    void Keep() { m_restore = false; }

  private:
    TMK& m_model;
    QByteArray m_image;
    TImageHeader m_header;
    bool m_restore = true;
};

QString DamagedHeader(const QString& detailRu, const QString& detailEn) {
    return BiText("Заголовок настроек в МК повреждён (%1). Запись отменена, в МК ничего не записано.",
                  "The settings header in the device is damaged (%1). The write is cancelled, nothing was "
                  "written to the device.")
        .text()
        .arg(IsEnglish() ? detailEn : detailRu);
}

// Every block the write will send must have a length and lie inside the image; a damaged header
// must not leave the device half-written.
void CheckDescriptors(const QByteArray& image) {
    if (image.size() < TImageHeader::Size)
        throw Error(DamagedHeader(QStringLiteral("образ %1 байт").arg(image.size()),
                                  QStringLiteral("image of %1 bytes").arg(image.size())));
    const TImageHeader header = TImageHeader::FromImage(image);
    if (header.BlockCount > uint32_t(TImageHeader::DescriptorCount))
        throw Error(DamagedHeader(QStringLiteral("число блоков %1").arg(header.BlockCount),
                                  QStringLiteral("block count %1").arg(header.BlockCount)));
    for (uint32_t r = 0; r < header.BlockCount; ++r) {
        const TBlockDescriptor& d = header.Blocks[r];
        if (d.Length >= 4 && d.DataInside(image.size())) continue;
        throw Error(DamagedHeader(
            QStringLiteral("блок %1: адрес %2, длина %3").arg(r).arg(d.Address).arg(d.Length),
            QStringLiteral("block %1: address %2, length %3").arg(r).arg(d.Address).arg(d.Length)));
    }
}

QString ModelNameOf(uint16_t modelCode, uint32_t hardwareVariant) {
    if (hardwareVariant > 255) return QStringLiteral("model %1").arg(modelCode);
    const QString name = DeviceCapsFor(modelCode, uint8_t(hardwareVariant)).ModelName;
    return name.isEmpty() ? QStringLiteral("model %1").arg(modelCode) : name;
}

// Keeps what the device held before the write, so the user can always go back.
QString WriteBackup(const QString& folder, uint16_t modelCode, uint32_t variant,
                    const QByteArray& deviceImage) {
    try {
        if (!QDir().mkpath(folder))
            throw Error(BiText("не могу создать папку %1", "can not create the folder %1")
                            .text()
                            .arg(QDir::toNativeSeparators(folder)));
        const QString base = BackupFileName(QDateTime::currentDateTime(), ModelNameOf(modelCode, variant));
        QString path = QDir(folder).filePath(base);
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = QDir(folder).filePath(QFileInfo(base).completeBaseName() +
                                         QStringLiteral(" (%1).ordvp").arg(n));
        WriteFileAtomically(path, EncodeSettingsFile(modelCode, deviceImage));
        return path;
    } catch (const std::exception& e) {
        throw Error(
            BiText("Не могу сохранить резервную копию настроек МК: %1\nВ МК ничего не записано.",
                   "Can not save a backup of the device settings: %1\nNothing was written to the device.")
                .text()
                .arg(ErrorText(e)));
    }
}

void SendBlock(TKS_RS& link, uint8_t address, uint16_t start, const QByteArray& data) {
    const auto length = uint16_t(data.size());
    link.FirstByteTimeout = BlockWriteTimeoutMs;
    link.BeginCommand(address, CmdBeginBlockWrite);
    link.PutWord(start);
    link.PutWord(length);
    link.Transact();
    for (int offset = 0, chunk = 0; offset < length; offset += PageSize, ++chunk) {
        const int count = std::min(PageSize, length - offset);
        link.BeginCommand(address, CmdWriteChunk);
        link.PutWord(uint16_t(chunk));
        link.PutWord(uint16_t(count));
        for (int i = 0; i < count; ++i)
            link.PutByte(uint8_t(data[offset + i]));
        link.Transact();
    }
    link.BeginCommand(address, CmdFinishBlockWrite);
    link.PutWord(start);
    link.PutWord(length);
    link.Transact();
}

} // namespace

TPortSession::TPortSession(TKS_RS& link) : m_link(link) {
    try {
        link.SetActive(true);
    } catch (const Error&) {
        // The port the user chose is not plugged in yet: the connection's rounds wait for it. A port
        // named on the command line, a taken port or a refused one are reported at once.
        const int remembered = link.RememberedPort();
        if (link.Pinned() || remembered == 0 || link.PortState(remembered) != TPortState::Missing) throw;
    }
    link.SetBaudRate(115200);
}

TPortSession::~TPortSession() {
    m_link.SetCancelCheck({});
    m_link.SetActive(false);
}

QString transfer_text::WrittenWithBackup(const QString& backupFile, bool verified) {
    // The path on a line of its own, so that it is never broken in the middle.
    return Written.text() + '\n' + (verified ? Verified.text() + '\n' : QString()) + PreviousSaved.text() +
           '\n' + QDir::toNativeSeparators(backupFile);
}

QString transfer_text::PortTried(const QString& port) {
    return BiText("Порт: %1", "Port: %1").text().arg(port);
}

QString transfer_text::PortMissing(const QString& port) {
    return BiText("Порта %1 нет, жду его появления", "Port %1 is not there, waiting for it").text().arg(port);
}

QString transfer_text::PortInUse(const QString& port) {
    return BiText("Порт %1 занят другой программой", "Port %1 is in use by another program").text().arg(port);
}

QString transfer_text::PortNoPermission(const QString& port) {
    return BiText("Нет прав на открытие порта %1", "No permission to open port %1").text().arg(port);
}

namespace {

// A fresh open of the port for one round of the connection, told in the progress window.
void ReopenForRound(TKS_RS& link, ITransferProgress& progress) {
    const int n = link.Reopen();
    const QString tried = QDir::toNativeSeparators(link.TriedPath());
    if (n > 0)
        progress.SetPortText(transfer_text::PortTried(link.PortLabel(n)));
    else if (tried.isEmpty())
        progress.SetPortText({});
    else if (link.TriedState() == TPortState::InUse)
        progress.SetPortText(transfer_text::PortInUse(tried));
    else if (link.TriedState() == TPortState::NoPermission)
        progress.SetPortText(transfer_text::PortNoPermission(tried));
    else
        progress.SetPortText(transfer_text::PortMissing(tried));
}

} // namespace

std::optional<TConnection> ConnectToDevice(TKS_RS& link, ITransferProgress& progress, QDeadlineTimer giveUp) {
    progress.SetCancelVisible(true);
    progress.SetText(transfer_text::Connecting.text());
    progress.SetBarVisible(false);
    TCancelScope cancel(link, progress);
    for (int round = 0;; ++round) {
        // A device plugged in after the start, or re-plugged, is found on the next round.
        ReopenForRound(link, progress);
        for (uint8_t address : DeviceAddresses) {
            try {
                link.FirstByteTimeout = IdentifyTimeoutMs;
                link.Request(address, CmdIdentify);
                link.GetByte();
                const uint16_t modelCode = link.GetWord();
                return TConnection{address, MemorySizeAt(address), modelCode};
            } catch (const TLinkCancelled&) {
                return std::nullopt;
            } catch (const std::exception&) {
                // No answer under this address: try the next one.
            }
            progress.ProcessEvents();
            if (progress.CancelRequested()) return std::nullopt;
            if (giveUp.hasExpired()) throw Error(link_text::NoLink.text());
        }
    }
}

QByteArray ReadImageFromDevice(TKS_RS& link, ITransferProgress& progress, const TConnection& device) {
    progress.SetText(transfer_text::Reading.text());
    progress.SetBarVisible(true);
    progress.SetPosition(0);
    progress.ProcessEvents();
    // Stopping a read leaves nothing half-done: the image is taken only once it is whole.
    progress.SetCancelVisible(true);
    TCancelScope cancel(link, progress);

    const int pagesPerHalf = int(device.MemorySize / (2 * PageSize));
    const int progressBase = int(device.MemorySize / PageSize) - 2;
    TEventPump pump(progress);
    QByteArray image;
    image.reserve(qsizetype(device.MemorySize) - 2 * PageSize);
    for (int half = 0; half < 2; ++half) {
        for (int p = 1; p < pagesPerHalf; ++p) {
            const int page = half * pagesPerHalf + p;
            link.BeginCommand(device.DeviceAddress, CmdReadPage);
            link.PutWord(uint16_t(page));
            link.Transact();
            for (int i = 0; i < PageSize; ++i)
                image.append(char(link.GetByte()));
            progress.SetPosition(int(RoundHalfEven(100.0 * page / progressBase)));
            pump.Tick();
            // Replies that come at once leave the link's waits no turn to notice a cancel.
            if (progress.CancelRequested()) throw TLinkCancelled();
        }
    }
    return image;
}

bool ReadDeviceSettings(TKS_RS& link, TMK& model, ITransferProgress& progress, QDeadlineTimer giveUp) {
    const std::optional<TConnection> device = ConnectToDevice(link, progress, giveUp);
    if (!device) return false;
    QByteArray image;
    try {
        image = ReadImageFromDevice(link, progress, *device);
    } catch (const TLinkCancelled&) {
        return false;
    }
    model.ModelCode = device->ModelCode;
    model.Image = std::move(image);
    model.LoadSettingsBlocks();
    model.FileName.clear();
    return true;
}

QString TWriteResult::Message() const {
    switch (kind) {
    case ModelMismatch:
        return transfer_text::ModelMismatch.text();
    case VariantMismatch:
        return transfer_text::VariantMismatch.text();
    case Written:
        if (backupFile.isEmpty())
            return verified ? transfer_text::Written.text() + '\n' + transfer_text::Verified.text()
                            : transfer_text::Written.text();
        return transfer_text::WrittenWithBackup(backupFile, verified);
    case Cancelled:
        break;
    }
    return {};
}

TWriteResult WriteDeviceSettings(TKS_RS& link, TMK& model, ITransferProgress& progress,
                                 const QString& backupFolder, bool verify, QDeadlineTimer giveUp) {
    // The variant the settings were made for.
    const uint32_t settingsVariant = model.Header.HardwareVariant;
    const std::optional<TConnection> device = ConnectToDevice(link, progress, giveUp);
    if (!device) return {TWriteResult::Cancelled, {}};
    if (device->ModelCode != model.ModelCode) return {TWriteResult::ModelMismatch, {}};

    TModelRestore restore(model);
    QByteArray deviceImage;
    try {
        deviceImage = ReadImageFromDevice(link, progress, *device);
    } catch (const TLinkCancelled&) {
        return {TWriteResult::Cancelled, {}};
    }
    model.Image = deviceImage;
    model.StoreSettingsBlocks();
    if (model.Header.HardwareVariant != settingsVariant) return {TWriteResult::VariantMismatch, {}};
    CheckDescriptors(model.Image);
    const QString backup =
        WriteBackup(backupFolder, device->ModelCode, model.Header.HardwareVariant, deviceImage);

    progress.SetText(transfer_text::Writing.text());
    progress.SetPosition(0);
    progress.SetBarVisible(true);
    progress.ProcessEvents();
    const TImageHeader header = TImageHeader::FromImage(model.Image);
    const int count = int(header.BlockCount);
    TEventPump pump(progress);
    QList<TSentBlock> sent;
    // From the first request on, the device may hold part of the new settings: whatever stops the
    // write now must name the backup that puts it back.
    try {
        for (int r = 1; r <= count; ++r) {
            const TBlockDescriptor& d = header.Blocks[r - 1];
            sent.append({r - 1, d.Address, model.Image.mid(d.Position(), d.DataLength())});
            SendBlock(link, device->DeviceAddress, d.Address, sent.last().data);
            progress.SetPosition(int(RoundHalfEven(100.0 * r / count)));
            pump.Tick();
            // Stopping between blocks never leaves a block begun and unfinished.
            if (progress.CancelRequested()) throw TLinkCancelled();
        }
    } catch (const TLinkCancelled& e) {
        throw TInterruptedWrite(e.message(), backup, true);
    } catch (const std::exception& e) {
        throw TInterruptedWrite(ErrorText(e), backup, false);
    }
    if (verify) {
        QList<int> differing;
        try {
            differing = BlocksDiffering(link, progress, device->DeviceAddress, sent);
        } catch (const TLinkCancelled& e) {
            throw TWriteNotVerified({}, e.message(), backup, true);
        } catch (const std::exception& e) {
            throw TWriteNotVerified({}, ErrorText(e), backup, false);
        }
        if (!differing.isEmpty()) throw TWriteNotVerified(differing, {}, backup, false);
    }
    // Only a finished write makes the device's image the one in hand.
    restore.Keep();
    return {TWriteResult::Written, backup, verify};
}

QString DefaultBackupFolder() {
    // Shared by the window and the command line, whatever the program file is called.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tripconf/backups"));
}

QString BackupFileName(const QDateTime& when, const QString& modelName) {
    QString safe;
    for (QChar c : modelName)
        safe += (c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_' || c == '.') ? c : '_';
    safe = safe.trimmed();
    if (safe.isEmpty()) safe = QStringLiteral("device");
    return when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + ' ' + safe + QStringLiteral(".ordvp");
}

} // namespace tc
