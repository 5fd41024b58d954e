// The tank (.ordvo) and maintenance (.ordvt) settings files: fixed byte ranges of the settings blocks, no
// header, so a calibrated tank or a maintenance plan moves between settings images.
#pragma once

#include <QByteArray>
#include <QString>
#include <span>

#include "common/language.h"
#include "form/field_codec.h"

namespace tc::form {

class TSettingsForm;

// Block k, bytes from..from+count-1, in file order.
struct TFilePiece {
    int block;
    int from;
    int count;
};

struct TSettingFile {
    const char* extension; // without the dot
    BiText filter;         // for the file dialogs
    BiText kind;           // "tank settings" in messages
    std::span<const TFilePiece> layout;
    qsizetype Size() const;
};

const TSettingFile& TankFile();        // 245 bytes
const TSettingFile& MaintenanceFile(); // 125 bytes

QByteArray SettingFileBytes(const TSettingFile& file, const TBlocks& blocks);
// Copies the bytes into the blocks in layout order; a shorter file fills only what its bytes reach. A longer
// one is not such a file: Error, and nothing changes.
void ApplySettingFile(const TSettingFile& file, TBlocks& blocks, const QByteArray& bytes);

// Writes through a temporary file, so a failed save leaves the old file.
void SaveSettingFile(const TSettingFile& file, const TBlocks& blocks, const QString& path);
// Reads and checks the whole file before anything changes.
void LoadSettingFile(const TSettingFile& file, TBlocks& blocks, const QString& path);

// The page buttons: load into the open editor, then show the loaded values on every control bound to the
// file's bytes and re-apply the rules (a failed load changes nothing).
void LoadSettingFile(const TSettingFile& file, TSettingsForm& form, const QString& path);

} // namespace tc::form
