// The .ordvp settings file: the model code, then the image XORed with a fixed 4096-byte table.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tc {

class TMK;

constexpr int ScrambleTableSize = 4096;
// Nothing the program writes comes near this; a bigger file is not a settings file.
constexpr qsizetype MaxImageSize = 1 << 20;

// T[index mod 4096]; the index counts image bytes, so it restarts at the first image byte.
uint8_t ScrambleByte(qsizetype imageIndex);
// XORs every byte with the table from index 0; applying it twice gives the bytes back.
void ScrambleImage(QByteArray& bytes);

struct TSettingsFileContents {
    uint16_t ModelCode = 0;
    QByteArray Image;
};

QByteArray EncodeSettingsFile(uint16_t modelCode, const QByteArray& image);
// Any bytes decode: a file shorter than the model code gets zero for the bytes it lacks and an empty image.
TSettingsFileContents DecodeSettingsFile(const QByteArray& file);

TSettingsFileContents ReadSettingsFile(const QString& path);
void WriteSettingsFile(const QString& path, uint16_t modelCode, const QByteArray& image);

// Reads and decodes the whole file first; only then replaces the model's code and image and loads the
// settings blocks, so a failed load leaves the model as it was.
void LoadModelFromFile(TMK& model, const QString& path);
// The same for a file already read from path: replaces the model's code and image, loads the settings
// blocks and records the file's name.
void LoadModelFromContents(TMK& model, TSettingsFileContents contents, const QString& path);
void SaveModelToFile(const TMK& model, const QString& path);

} // namespace tc
