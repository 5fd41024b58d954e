#include "model/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <cstring>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "model/settings_model.h"

namespace tc {

namespace {

// Any fixed sequence will do; files are interchangeable only between programs with the same one.
constexpr std::array<uint8_t, ScrambleTableSize> MakeScrambleTable() {
    std::array<uint8_t, ScrambleTableSize> t{};
    uint32_t x = 0x4F524456u;
    for (auto& b : t) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x >> 24);
    }
    return t;
}

constexpr std::array<uint8_t, ScrambleTableSize> kScrambleTable = MakeScrambleTable();

constexpr qsizetype kModelCodeSize = 2;

} // namespace

uint8_t ScrambleByte(qsizetype imageIndex) {
    return kScrambleTable[size_t(imageIndex % ScrambleTableSize)];
}

void ScrambleImage(QByteArray& bytes) {
    char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = char(uint8_t(p[i]) ^ ScrambleByte(i));
}

QByteArray EncodeSettingsFile(uint16_t modelCode, const QByteArray& image) {
    QByteArray scrambled = image;
    ScrambleImage(scrambled);
    return le::Writer().u16(modelCode).bytes(scrambled).data();
}

TSettingsFileContents DecodeSettingsFile(const QByteArray& file) {
    TSettingsFileContents c;
    QByteArray code = file.left(kModelCodeSize);
    code.append(QByteArray(kModelCodeSize - code.size(), '\0'));
    c.ModelCode = le::u16(code, 0);
    c.Image = file.mid(kModelCodeSize);
    ScrambleImage(c.Image);
    return c;
}

QByteArray ReadWholeFile(const QString& path, qsizetype maxSize) {
    QFile f(path);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly))
        throw Error(
            tr2("Не удалось открыть файл \"%1\": %2", "Cannot open the file \"%1\": %2")
                .arg(path, QFileInfo(path).isDir() ? tr2("это папка", "it is a folder") : f.errorString()));
    // Read at most one byte more than allowed, so an oversized or endless source is refused, never swallowed.
    QByteArray data;
    while (data.size() <= maxSize) {
        const QByteArray chunk = f.read(maxSize + 1 - data.size());
        if (chunk.isEmpty()) break;
        data += chunk;
    }
    if (f.error() != QFileDevice::NoError)
        throw Error(tr2("Не удалось прочитать файл \"%1\": %2", "Cannot read the file \"%1\": %2")
                        .arg(path, f.errorString()));
    if (data.size() > maxSize)
        throw Error(
            tr2("Файл \"%1\" слишком велик (более %2 байт).", "The file \"%1\" is too large (over %2 bytes).")
                .arg(path)
                .arg(maxSize));
    return data;
}

void WriteFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile f(path);
    // An uncommitted QSaveFile removes its temporary file and leaves the target alone.
    auto fail = [&](const QString& reason) {
        throw Error(
            tr2("Не удалось записать файл \"%1\": %2", "Cannot write the file \"%1\": %2").arg(path, reason));
    };
    if (!f.open(QIODevice::WriteOnly)) fail(f.errorString());
    // A short write (disk full, size limit) is not always flagged as an error, and commit would then keep
    // the truncated file: check the count.
    errno = 0;
    if (f.write(data) != data.size())
        fail(f.error() != QFileDevice::NoError || errno == 0 ? f.errorString()
                                                             : QString::fromLocal8Bit(strerror(errno)));
    if (!f.commit()) fail(f.errorString());
}

TSettingsFileContents ReadSettingsFile(const QString& path) {
    return DecodeSettingsFile(ReadWholeFile(path, kModelCodeSize + MaxImageSize));
}

void WriteSettingsFile(const QString& path, uint16_t modelCode, const QByteArray& image) {
    WriteFileAtomically(path, EncodeSettingsFile(modelCode, image));
}

void LoadModelFromFile(TMK& model, const QString& path) {
    TSettingsFileContents c = ReadSettingsFile(path);
    model.ModelCode = c.ModelCode;
    model.Image = std::move(c.Image);
    model.LoadSettingsBlocks();
}

void SaveModelToFile(const TMK& model, const QString& path) {
    WriteSettingsFile(path, model.ModelCode, model.Image);
}

} // namespace tc
