// Where the screen layouts keep their measured-parameter ids in settings block 9.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace tc {

// Field f of screen s is block 9 byte First + Stride * s + f.
struct TStoredLayout {
    const char* Key; // "x4", "x7", "x3", "x1", "graph", "arrows", "x9", "x6"
    int First;
    int Stride;
    int Fields;
    int Screens;
};

const QList<TStoredLayout>& StoredLayouts();
const TStoredLayout* FindStoredLayout(const QString& key); // nullptr for an unknown key

// The ids of one screen; throws RangeError for a screen the layout does not have. Bytes past the end of
// the block read as 0 (no parameter).
QList<uint8_t> StoredLayoutIds(const QByteArray& block9, const TStoredLayout& layout, int screen);

} // namespace tc
