// Device settings memory versus the image the program keeps: the first 32-byte page of each half is
// never read, so image position p lies at memory offset p + 32 in the first half and p + 64 in the second.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace tc {

constexpr int PageSize = 32;

// S - 64 bytes: the pages 1 ... S/64 - 1 and S/64 + 1 ... S/32 - 1 of a memory of S bytes.
QByteArray ImageFromMemory(const QByteArray& memory);
// The memory of `size` bytes an image came from; the two skipped pages are filled with `fill`.
QByteArray MemoryFromImage(const QByteArray& image, uint32_t size, char fill = char(0xFF));
qsizetype MemoryOffsetOfImagePosition(qsizetype position, uint32_t size);

} // namespace tc
