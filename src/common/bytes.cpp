/*
 * Builds the text of the bounds failure thrown by the byte readers and writers.
 */
#include "common/bytes.h"

namespace tc::le {

void ThrowOutOfRange(qsizetype offset, qsizetype width, qsizetype size) {
    throw Error(
        QStringLiteral("Byte offset %1 (+%2) outside a buffer of %3 bytes").arg(offset).arg(width).arg(size));
}

} // namespace tc::le
