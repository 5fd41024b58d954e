/*
 * Moves the bytes of the tank and maintenance settings files between disk and the settings blocks.
 * Each file kind is an ordered list of block pieces, and a file is those pieces joined with
 * nothing in between. Saving joins the pieces in layout order. Loading writes them into a copy of
 * the blocks and swaps the copy in only once every piece has fit, so an Error leaves the blocks
 * unchanged. The form overload then reloads each control whose bound field overlaps a piece, and
 * reruns the tank, maintenance and protocol page loads.
 */
#include "form/setting_files.h"

#include "common/errors.h"
#include "common/files.h"
#include "form/maint_rules.h"
#include "form/settings_form.h"
#include "form/tank_rules.h"

namespace tc::form {

namespace {

// The pieces add up to 37 + 1 + 1 + 1 + 1 + 68 + 136 = 245 bytes. Block 3 is taken in separate
// pieces, skipping the bytes between them.
constexpr TFilePiece kTank[] = {{2, 0, 37}, {3, 0, 1},  {3, 1, 1},    {3, 2, 1},
                                {3, 6, 1},  {3, 8, 68}, {3, 144, 136}};
constexpr TFilePiece kMaintenance[] = {{4, 0, 125}};

// Anything bigger is refused unread.
constexpr qsizetype kReadLimit = 1 << 16;

// Both ranges are half-open. A field at byte 10 of width 2 and a piece from 11 of count 3 overlap,
// because 10 < 14 and 11 < 12. A field of width 1 at byte 10 does not, because 11 < 11 fails.
bool Overlaps(const TField& f, const TFilePiece& p) {
    return f.block == p.block && f.byte < p.from + p.count && p.from < f.byte + f.width;
}

} // namespace

qsizetype TSettingFile::Size() const {
    qsizetype n = 0;
    for (const TFilePiece& p : layout)
        n += p.count;
    return n;
}

const TSettingFile& TankFile() {
    static const TSettingFile file{"ordvo",
                                   {"Файлы настроек бака (*.ordvo)", "Tank settings files (*.ordvo)"},
                                   {"настроек бака", "tank settings"},
                                   kTank};
    return file;
}

const TSettingFile& MaintenanceFile() {
    static const TSettingFile file{"ordvt",
                                   {"Файлы настроек ТО (*.ordvt)", "Maintenance settings files (*.ordvt)"},
                                   {"настроек ТО", "maintenance settings"},
                                   kMaintenance};
    return file;
}

// `mid` returns fewer bytes when a block is shorter than from + count. The total then falls short,
// and the size check turns that into an Error.
QByteArray SettingFileBytes(const TSettingFile& file, const TBlocks& blocks) {
    QByteArray bytes;
    for (const TFilePiece& p : file.layout)
        bytes += blocks[size_t(p.block)].mid(p.from, p.count);
    if (bytes.size() != file.Size())
        throw Error(QStringLiteral("The settings blocks are too short for the file"));
    return bytes;
}

void ApplySettingFile(const TSettingFile& file, TBlocks& blocks, const QByteArray& bytes) {
    // Only a longer file is refused here. A shorter one is applied as far as its bytes reach.
    if (bytes.size() > file.Size())
        throw Error(tr2("Это не файл %1: в нём %2 байт, а в файле %1 их %3.",
                        "This is not a file of %1: it holds %2 bytes, a file of %1 holds %3.")
                        .arg(file.kind.text())
                        .arg(bytes.size())
                        .arg(file.Size()));
    TBlocks result = blocks;
    qsizetype at = 0;
    for (const TFilePiece& p : file.layout) {
        // For a 100-byte tank file, the first five pieces take 41 bytes and the 68-byte piece
        // takes the remaining 59. The next piece then gets n = 0 and the loop stops.
        const qsizetype n = std::min<qsizetype>(p.count, bytes.size() - at);
        if (n <= 0) break;
        QByteArray& block = result[size_t(p.block)];
        // The whole piece must fit in the block, even when only part of it is being written.
        if (block.size() < p.from + p.count)
            throw Error(QStringLiteral("The settings blocks are too short for the file"));
        block.replace(p.from, n, bytes.mid(at, n));
        at += n;
    }
    // The caller's blocks change only here, after every piece has been written to the copy.
    blocks = std::move(result);
}

void SaveSettingFile(const TSettingFile& file, const TBlocks& blocks, const QString& path) {
    WriteFileAtomically(path, SettingFileBytes(file, blocks));
}

void LoadSettingFile(const TSettingFile& file, TBlocks& blocks, const QString& path) {
    // Files larger than kReadLimit (64 KiB) are refused before anything is applied.
    const QByteArray bytes = ReadWholeFile(path, kReadLimit);
    try {
        ApplySettingFile(file, blocks, bytes);
    } catch (const Error& e) {
        // The path is put in front of the message. The blocks are already unchanged, because
        // ApplySettingFile swaps only on success.
        throw Error(QStringLiteral("\"%1\": %2").arg(path, e.message()));
    }
}

void LoadSettingFile(const TSettingFile& file, TSettingsForm& form, const QString& path) {
    LoadSettingFile(file, form.Blocks(), path);
    // A control that overlaps several pieces is listed only once, so it is reloaded once.
    QList<const char*> touched;
    for (const TControl& c : form.Controls())
        for (const TFilePiece& p : file.layout)
            if (Overlaps(c.row->binding.field, p) && !touched.contains(c.Name())) touched << c.Name();
    for (const char* name : touched)
        form.ReloadValue(form.Control(name));
    // These page loads run after the controls are reloaded, so they see the loaded bytes.
    LoadTankPage(form);
    LoadMaintenancePage(form);
    form.LoadProtocolPage();
}

} // namespace tc::form
