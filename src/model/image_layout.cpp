/*
 * Maps the settings image to and from the device memory, and decodes and encodes its 68-byte
 * header. Both header directions walk one shared field list. ImageFromMemory and MemoryFromImage
 * first require a memory size that splits into two halves of whole pages.
 */
#include "model/image_layout.h"

#include "common/bytes.h"
#include "common/errors.h"

namespace tc {

namespace {

// The header's fields with their image positions, in image order. Decoding and encoding both walk this one
// list, so the two directions cannot drift apart.
template <typename Header, typename Visit> void ForEachHeaderField(Header& h, Visit&& visit) {
    // Field widths come from the field types: descriptor k's 2-byte address and length lie at 4 +
    // 4k and 6 + 4k, so descriptor 13 ends at 60, where the 4-byte variant starts.
    visit(0, h.BlockCount);
    for (int k = 0; k < TImageHeader::DescriptorCount; ++k) {
        visit(4 + 4 * k, h.Blocks[k].Address);
        visit(6 + 4 * k, h.Blocks[k].Length);
    }
    visit(60, h.HardwareVariant);
    visit(64, h.Reserved);
}

void CheckMemorySize(uint32_t size) {
    // The size must be at least four pages and a multiple of two pages: 8192 passes with halves of
    // 4096, while 8160 fails.
    if (size < 4 * PageSize || size % (2 * PageSize) != 0)
        throw Error(QStringLiteral("A device memory of %1 bytes is not two halves of whole pages").arg(size));
}

} // namespace

TImageHeader TImageHeader::FromImage(const QByteArray& image) {
    QByteArray bytes = image.left(Size);
    // A short image is padded with zeros to 68 bytes, so every field read stays in range.
    bytes.append(QByteArray(Size - bytes.size(), '\0'));
    TImageHeader h;
    ForEachHeaderField(h, [&](int at, auto& field) {
        if constexpr (sizeof(field) == 2)
            field = le::u16(bytes, at);
        else
            field = le::u32(bytes, at);
    });
    return h;
}

QByteArray TImageHeader::ToBytes() const {
    QByteArray bytes(Size, '\0');
    ForEachHeaderField(*this, [&](int at, const auto& field) {
        if constexpr (sizeof(field) == 2)
            le::setU16(bytes, at, field);
        else
            le::setU32(bytes, at, field);
    });
    return bytes;
}

QByteArray ImageFromMemory(const QByteArray& memory) {
    const auto size = uint32_t(memory.size());
    CheckMemorySize(size);
    const qsizetype half = size / 2;
    // For 8192 bytes this takes memory 32 ... 4095, then 4128 ... 8191, 8128 bytes in all.
    return memory.mid(PageSize, half - PageSize) + memory.mid(half + PageSize, half - PageSize);
}

QByteArray MemoryFromImage(const QByteArray& image, uint32_t size, char fill) {
    CheckMemorySize(size);
    if (image.size() != qsizetype(size) - 2 * PageSize)
        throw Error(QStringLiteral("An image of %1 bytes does not fit a memory of %2 bytes")
                        .arg(image.size())
                        .arg(size));
    const qsizetype part = size / 2 - PageSize;
    return QByteArray(PageSize, fill) + image.left(part) + QByteArray(PageSize, fill) + image.mid(part);
}

qsizetype MemoryOffsetOfImagePosition(qsizetype position, uint32_t size) {
    // For a size of 8192 the halves split at image position 4064: position 4063 lies at 4095, and
    // 4064 lies at 4128.
    return position < qsizetype(size / 2 - PageSize) ? position + PageSize : position + 2 * PageSize;
}

} // namespace tc
