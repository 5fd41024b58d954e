/*
 * Judges whether a settings image and a model code look like real settings, collecting doubts
 * instead of throwing. CheckPlausibility reads the header and checks the block count. It then
 * tests each used descriptor in turn against the image size, the header and ModelBlockSizes, and
 * tests the surviving spans for overlap. Each doubt keeps a kind and its numbers, which Text fills
 * into that kind's sentence in the chosen language.
 */
#include "model/plausibility.h"

#include <algorithm>

#include "catalogues/device_caps.h"
#include "common/language.h"
#include "model/image_layout.h"

namespace tc {

namespace {

// By TDoubtKind.
const BiText kDoubtTexts[] = {
    {"образ настроек (%1 байт) короче своего заголовка в 68 байт",
     "the settings image (%1 bytes) is shorter than its 68-byte header"},
    {"число блоков %1, а их бывает от 1 до %2", "the block count is %1, where there are 1 to %2 blocks"},
    {"блок %1: длина %2 меньше 4 байт, которые МК добавляет к каждому блоку",
     "block %1: its length %2 is less than the 4 bytes the device adds to every block"},
    {"блок %1: данные (адрес %2, длина %3) лежат вне образа в %4 байт",
     "block %1: its data (address %2, length %3) lie outside the image of %4 bytes"},
    {"блок %1: данные (адрес %2) лежат на заголовке образа",
     "block %1: its data (address %2) lie over the image header"},
    {"блок %1: %2 байт данных при %3 байтах настроек этого блока",
     "block %1: %2 data bytes where this block's settings take %3"},
    {"блоки %1 и %2 перекрываются", "blocks %1 and %2 overlap"},
    {"код модели %1 неизвестен программе", "the model code %1 is unknown to the program"},
    {"аппаратный вариант %1 вне диапазона 0…255", "the hardware variant %1 is outside the range 0…255"},
};

// Firmware versions add or drop settings at a block's end, but a block half or twice its model size is
// another layout or no settings at all.
bool LengthFits(qsizetype dataLength, int modelSize) {
    // For block 3 (420 bytes), data lengths 210 ... 840 pass and 209 fails.
    return dataLength * 2 >= modelSize && dataLength <= 2 * qsizetype(modelSize);
}

// The half-open image positions [first, end) of one block's data.
struct TSpan {
    int block;
    qsizetype first;
    qsizetype end;
};

} // namespace

QString TDoubt::Text() const {
    return Text(IsEnglish());
}

QString TDoubt::Text(bool english) const {
    // kDoubtTexts is indexed by int(Kind), so its rows must follow the order of TDoubtKind; each
    // number then fills the lowest remaining %n in turn.
    QString text = kDoubtTexts[int(Kind)].text(english);
    for (qint64 n : Numbers)
        text = text.arg(n);
    return text;
}

QStringList TPlausibility::Texts(bool english) const {
    QStringList texts;
    for (const TDoubt& d : Doubts)
        texts << d.Text(english);
    return texts;
}

TPlausibility CheckPlausibility(uint16_t modelCode, const QByteArray& image) {
    TPlausibility p;
    auto doubt = [&](TDoubtKind kind, std::vector<qint64> numbers) { p.Doubts.push_back({kind, numbers}); };
    constexpr int descriptors = TImageHeader::DescriptorCount;

    if (image.size() < TImageHeader::Size) {
        // Whatever the header's fields say, they are mostly bytes the file lacks.
        doubt(TDoubtKind::ShortImage, {image.size()});
    } else {
        const TImageHeader h = TImageHeader::FromImage(image);
        // A count of 0 leaves no descriptor checked; a count above 14 still has all 14 checked.
        if (h.BlockCount < 1 || h.BlockCount > uint32_t(descriptors))
            doubt(TDoubtKind::BlockCount, {h.BlockCount, descriptors});
        // The descriptors in use; past the table's end, every one the model reads.
        const int used = h.BlockCount > uint32_t(descriptors) ? descriptors : int(h.BlockCount);
        std::vector<TSpan> sound;
        // The checks run in this order, and the first failure is the block's only doubt; a doubted
        // block joins no overlap test. The length below 4 comes first, since DataLength is then 0.
        for (int k = 0; k < used; ++k) {
            const TBlockDescriptor& d = h.Blocks[k];
            if (d.Length < 4) {
                doubt(TDoubtKind::ShortLength, {k, d.Length});
                continue;
            }
            if (!d.DataInside(image.size())) {
                doubt(TDoubtKind::OutsideImage, {k, d.Address, d.Length, image.size()});
                continue;
            }
            // DataInside has already made the position non-negative; address 90 gives position 58,
            // which is inside the header.
            if (d.Position() < TImageHeader::Size) {
                doubt(TDoubtKind::OverHeader, {k, d.Address});
                continue;
            }
            // Block 11 has model size 0, so it skips the length test.
            if (ModelBlockSizes[k] > 0 && !LengthFits(d.DataLength(), ModelBlockSizes[k])) {
                doubt(TDoubtKind::LengthOff, {k, d.DataLength(), ModelBlockSizes[k]});
                continue;
            }
            const TSpan span{k, d.Position(), d.Position() + d.DataLength()};
            // One reason a block: the first earlier block it shares bytes with.
            const auto other = std::find_if(sound.begin(), sound.end(), [&](const TSpan& s) {
                // The half-open spans [100, 200) and [199, 300) overlap, while [100, 200) and
                // [200, 300) do not.
                return span.first < s.end && s.first < span.end;
            });
            // Empty spans are not kept, so they are never named as the other block of an overlap.
            if (other != sound.end())
                doubt(TDoubtKind::Overlap, {other->block, k});
            else if (span.end > span.first)
                sound.push_back(span);
        }
        if (h.HardwareVariant > 255) doubt(TDoubtKind::VariantRange, {h.HardwareVariant});
    }
    // This check runs even for a short image, so an unknown model code is always reported.
    if (!IsKnownModelCode(modelCode)) doubt(TDoubtKind::UnknownModel, {modelCode});
    return p;
}

} // namespace tc
