// The editor benches' device: a 32 KB image of a capability-rich model, and the median/worst summary.
#pragma once

#include <QByteArray>
#include <algorithm>
#include <vector>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "model/image_layout.h"
#include "model/settings_model.h"

namespace tc::bench {

inline constexpr uint16_t kRichModel = 0x8002; // most capabilities, the long protocol list, 24 V, info panel
inline constexpr int kImageSize = 32704;

// The truck's own protocol: the one with the most controls on the limits page.
inline int J1939Index() {
    const TCatalogueContext c = TCatalogueContext::For(kRichModel, 0);
    for (int i = 0; i < c.Prots().Count(); ++i)
        if (c.Prots().Items(i)->Code == 14) return i;
    return 0;
}

// Blocks one after another from position 68 at their model sizes (block 11: 100 bytes), the rest a pattern.
inline QByteArray RichImage() {
    QByteArray image(kImageSize, '\0');
    for (int p = 68; p < kImageSize; ++p)
        image[p] = char(p * 7 + p / 251 + 3);
    le::setU32(image, 0, 14);
    int pos = 68;
    for (int k = 0; k < 14; ++k) {
        const int size = k == 11 ? 100 : TMK::BlockSizes[size_t(k)];
        le::setU16(image, 4 + 4 * k, uint16_t(pos + ImageBaseAddress));
        le::setU16(image, 6 + 4 * k, uint16_t(size + 4));
        if (k == 10) le::setU16(image, pos + 4, uint16_t(J1939Index()));
        pos += size + 4;
    }
    le::setU32(image, 60, 0);
    return image;
}

struct TFigures {
    double median = 0;
    double worst = 0;
};

inline TFigures Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace tc::bench
