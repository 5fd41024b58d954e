// Whether a loaded settings file looks like settings at all: the file has no signature, so any bytes
// load, and only the image header and the model code can tell a settings file from anything else.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tc {

enum class TDoubtKind {
    ShortImage,   // size
    BlockCount,   // count, descriptors
    ShortLength,  // block, length
    OutsideImage, // block, address, length, image size
    OverHeader,   // block, address
    LengthOff,    // block, data bytes, model block size
    Overlap,      // block, block
    UnknownModel, // code
    VariantRange, // variant
};

// One reason to doubt the file; Numbers fill its text's %1, %2, ... in order.
struct TDoubt {
    TDoubtKind Kind;
    std::vector<qint64> Numbers;

    QString Text() const; // in the language in force now
    QString Text(bool english) const;
};

struct TPlausibility {
    std::vector<TDoubt> Doubts; // every reason found, in header order; empty: plausible

    bool Plausible() const { return Doubts.empty(); }
    QStringList Texts(bool english) const;
};

// Looks at the header and the model code only, never past the image's end; any bytes give an answer.
TPlausibility CheckPlausibility(uint16_t modelCode, const QByteArray& image);

} // namespace tc
