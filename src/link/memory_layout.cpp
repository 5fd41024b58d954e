/*
 * Converts between the device's whole settings memory and the program's image by dropping or
 * restoring the first 32-byte page of each half. Each conversion first passes CheckSize, so the
 * halves always split on page boundaries.
 */
#include "link/memory_layout.h"

#include "common/errors.h"

namespace tc {

namespace {
void CheckSize(uint32_t size) {
    // At least two pages per half and whole pages in each half: 128 and 192 pass, while 160 fails
    // because its halves of 80 bytes are not whole pages.
    if (size < 4 * PageSize || size % (2 * PageSize) != 0)
        throw Error(QStringLiteral("A device memory of %1 bytes is not two halves of whole pages").arg(size));
}
} // namespace

QByteArray ImageFromMemory(const QByteArray& memory) {
    const auto size = uint32_t(memory.size());
    CheckSize(size);
    const qsizetype half = size / 2;
    // For 256 bytes: half is 128, so bytes 32 ... 127 and 160 ... 255 are kept, an image of 192
    // bytes.
    return memory.mid(PageSize, half - PageSize) + memory.mid(half + PageSize, half - PageSize);
}

QByteArray MemoryFromImage(const QByteArray& image, uint32_t size, char fill) {
    CheckSize(size);
    if (image.size() != qsizetype(size) - 2 * PageSize)
        throw Error(QStringLiteral("An image of %1 bytes does not fit a memory of %2 bytes")
                        .arg(image.size())
                        .arg(size));
    const qsizetype part = size / 2 - PageSize;
    return QByteArray(PageSize, fill) + image.left(part) + QByteArray(PageSize, fill) + image.mid(part);
}

qsizetype MemoryOffsetOfImagePosition(qsizetype position, uint32_t size) {
    // For size 256: image positions 0 ... 95 map to 32 ... 127, and position 96 maps to 160.
    return position < qsizetype(size / 2 - PageSize) ? position + PageSize : position + 2 * PageSize;
}

} // namespace tc
