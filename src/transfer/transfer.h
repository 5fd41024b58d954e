// Reading the device's settings memory and writing settings back: the procedures without a window.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/language.h"

namespace tc {

class TKS_RS;
class TMK;

// What a device procedure shows while it runs; the progress window or the command line.
class ITransferProgress {
  public:
    virtual ~ITransferProgress() = default;
    virtual void SetText(const QString& text) = 0;
    virtual void SetBarVisible(bool visible) = 0;
    virtual void SetPosition(int percent) = 0; // the last page of a read gives just above 100
    virtual void SetCancelVisible(bool visible) = 0;
    // The user asked to stop. A window clears the request when it hides its cancel button.
    virtual bool CancelRequested() = 0;
    virtual void ProcessEvents() = 0;
    // Which port the connection is trying; only shown, so a shower may leave it out.
    virtual void SetPortText(const QString& text) { Q_UNUSED(text); }
};

// The device that answered: its frame address, memory size and model code.
struct TConnection {
    uint8_t DeviceAddress = 0;
    uint32_t MemorySize = 0;
    uint16_t ModelCode = 0;
};

// Opens the link's current port at 115200 baud for one procedure and closes it in every case. A
// remembered port that is not there yet is left to the connection's rounds.
class TPortSession {
  public:
    explicit TPortSession(TKS_RS& link);
    ~TPortSession();
    TPortSession(const TPortSession&) = delete;
    TPortSession& operator=(const TPortSession&) = delete;

  private:
    TKS_RS& m_link;
};

namespace transfer_text {
inline const BiText Connecting("Не могу подключиться к МК...", "I can not connect to the device");
inline const BiText Reading("Чтение настроек...", "The settings are being read...");
inline const BiText Writing("Запись настроек...", "The settings are recorded...");
inline const BiText ModelMismatch("Версия настроек не совпадает с версией устройства!",
                                  "The settings version does not match the device version!");
inline const BiText VariantMismatch("Версия настроек не совпадает с версией прошивки!",
                                    "The settings version does not match the firmware version!");
inline const BiText Written("Настройки записаны в МК", "The settings are recorded in the device");
inline const BiText PreviousSaved("Прежние настройки МК сохранены в файле",
                                  "The previous device settings are saved in the file");
// The port line under "I can not connect": the port tried, or why it is not open.
QString PortTried(const QString& port);
QString PortMissing(const QString& port);
QString PortInUse(const QString& port);
QString PortNoPermission(const QString& port);
// The final message of a write, naming the backup of what the device held before; `verified` adds that
// the device was read back and holds what was sent.
QString WrittenWithBackup(const QString& backupFile, bool verified = false);
} // namespace transfer_text

// Tries the addresses 0xFC, 0xFD, 0xFE in turn, round after round, until one answers. Each round
// reopens the port (see TKS_RS_Base::Reopen) and says which one it tries. Nothing when
// the user cancels; the no-link error once giveUp expires (the command line has no Cancel button).
std::optional<TConnection> ConnectToDevice(TKS_RS& link, ITransferProgress& progress,
                                           QDeadlineTimer giveUp = QDeadlineTimer::Forever);

// The device memory without the first page of each half: MemorySize - 64 bytes.
QByteArray ReadImageFromDevice(TKS_RS& link, ITransferProgress& progress, const TConnection& device);

// Reads the device into the model over an open port: model code, image and settings blocks. False
// when the user cancelled (at any time). A failed read leaves the model's code and image as they
// were, so unsaved settings are never mixed with half a device.
bool ReadDeviceSettings(TKS_RS& link, TMK& model, ITransferProgress& progress,
                        QDeadlineTimer giveUp = QDeadlineTimer::Forever);

struct TWriteResult {
    enum Kind { Cancelled, ModelMismatch, VariantMismatch, Written } kind = Cancelled;
    QString backupFile;    // Written: the device's image before the write
    bool verified = false; // Written: read back and found as sent
    // The message the user gets, empty for a cancel.
    QString Message() const;
};

// Writes the model's settings blocks into the device over an open port: reads the device's current
// image, lays the model's blocks over it and sends every block its header lists. Before anything is
// sent, the header is checked and the device's image is kept as a settings file in backupFolder.
// Refusals and failures before sending leave the model as it was. A cancel is taken while reading and
// between blocks; once the first block request went out, any stop is a TInterruptedWrite naming the
// backup. With `verify`, the pages holding the sent blocks are then read back: a block the device
// does not hold as sent, or a read-back that fails, is a TWriteNotVerified naming the backup. The model
// takes the device's image only from a write that went through.
TWriteResult WriteDeviceSettings(TKS_RS& link, TMK& model, ITransferProgress& progress,
                                 const QString& backupFolder, bool verify = true,
                                 QDeadlineTimer giveUp = QDeadlineTimer::Forever);

// Where the backups go by default: the user's data folder.
QString DefaultBackupFolder();
// "2024-10-04 13-05-22 <model name>.ordvp", safe as a file name.
QString BackupFileName(const QDateTime& when, const QString& modelName);

} // namespace tc
