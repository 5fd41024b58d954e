/*
 * Reads and writes settings files as a two-byte model code followed by the image XORed with a
 * fixed 4096-byte table, and moves their contents into and out of the settings model. The table is
 * computed at compile time, and the same XOR both scrambles and unscrambles, so encoding and
 * decoding share ScrambleImage. Loading goes from file to decoded contents, then to the model's
 * image and its settings blocks.
 */
#include "model/settings_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/bytes.h"
#include "common/files.h"
#include "model/settings_model.h"

namespace tc {

namespace {

// Any fixed sequence will do; files are interchangeable only between programs with the same one.
constexpr std::array<uint8_t, ScrambleTableSize> MakeScrambleTable() {
    std::array<uint8_t, ScrambleTableSize> t{};
    uint32_t x = 0x4F524456u;
    // Xorshift steps (13, 17, 5) from the fixed seed; each table byte is the state's top byte.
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
    // A table's length at a time, so no byte pays for a division, and eight bytes at a word.
    for (qsizetype start = 0; start < bytes.size(); start += ScrambleTableSize) {
        const qsizetype count = std::min<qsizetype>(ScrambleTableSize, bytes.size() - start);
        qsizetype j = 0;
        for (; j + 8 <= count; j += 8) {
            uint64_t word, key;
            std::memcpy(&word, p + start + j, 8);
            std::memcpy(&key, kScrambleTable.data() + j, 8);
            word ^= key;
            std::memcpy(p + start + j, &word, 8);
        }
        for (; j < count; ++j)
            p[start + j] = char(uint8_t(p[start + j]) ^ kScrambleTable[size_t(j)]);
    }
}

QByteArray EncodeSettingsFile(uint16_t modelCode, const QByteArray& image) {
    QByteArray scrambled = image;
    ScrambleImage(scrambled);
    return le::Writer().u16(modelCode).bytes(scrambled).data();
}

TSettingsFileContents DecodeSettingsFile(const QByteArray& file) {
    TSettingsFileContents c;
    QByteArray code = file.left(kModelCodeSize);
    // A one-byte file is padded with a zero second byte, and mid(2) then gives an empty image.
    code.append(QByteArray(kModelCodeSize - code.size(), '\0'));
    c.ModelCode = le::u16(code, 0);
    c.Image = file.mid(kModelCodeSize);
    ScrambleImage(c.Image);
    return c;
}

TSettingsFileContents ReadSettingsFile(const QString& path) {
    return DecodeSettingsFile(ReadWholeFile(path, kModelCodeSize + MaxImageSize));
}

void WriteSettingsFile(const QString& path, uint16_t modelCode, const QByteArray& image) {
    WriteFileAtomically(path, EncodeSettingsFile(modelCode, image));
}

void LoadModelFromFile(TMK& model, const QString& path) {
    LoadModelFromContents(model, ReadSettingsFile(path), path);
}

void LoadModelFromContents(TMK& model, TSettingsFileContents contents, const QString& path) {
    model.ModelCode = contents.ModelCode;
    model.Image = std::move(contents.Image);
    model.LoadSettingsBlocks();
    // The name is recorded only after the blocks have loaded, so a load that throws does not
    // record the path.
    model.FileName = path;
}

void SaveModelToFile(const TMK& model, const QString& path) {
    WriteSettingsFile(path, model.ModelCode, model.Image);
}

} // namespace tc
