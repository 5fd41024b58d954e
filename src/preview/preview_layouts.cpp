/*
 * Locates the measured-parameter ids of each screen layout inside settings block 9 and reads them
 * out. StoredLayouts is a fixed table, and FindStoredLayout picks an entry by its key.
 * StoredLayoutIds turns an entry and a screen number into that screen's field ids.
 */
#include "preview/preview_layouts.h"

#include "common/errors.h"

namespace tc {

const QList<TStoredLayout>& StoredLayouts() {
    // The x3 screens and the x1 panel borrow the bytes of the x7 screens.
    static const QList<TStoredLayout> layouts = {
        {"x4", 12, 4, 4, 6},    {"x7", 36, 7, 7, 4},     {"x3", 36, 7, 3, 3}, {"x1", 36, 0, 4, 1},
        {"graph", 64, 2, 2, 8}, {"arrows", 80, 2, 2, 8}, {"x9", 96, 9, 9, 3}, {"x6", 400, 6, 6, 2},
    };
    return layouts;
}

const TStoredLayout* FindStoredLayout(const QString& key) {
    for (const TStoredLayout& l : StoredLayouts())
        if (key == QLatin1String(l.Key)) return &l;
    return nullptr;
}

QList<uint8_t> StoredLayoutIds(const QByteArray& block9, const TStoredLayout& layout, int screen) {
    // A screen outside 0 ... Screens - 1 is rejected before any byte is read.
    if (screen < 0 || screen >= layout.Screens) throw ListIndexError(screen);
    QList<uint8_t> ids;
    for (int f = 0; f < layout.Fields; ++f) {
        // For x7 screen 2, field 5 this is 36 + 7 * 2 + 5 = 55. The x1 entry has stride 0, so its
        // single screen reads bytes 36 ... 39.
        const int at = layout.First + layout.Stride * screen + f;
        ids << (at < block9.size() ? uint8_t(block9[at]) : uint8_t(0));
    }
    return ids;
}

} // namespace tc
