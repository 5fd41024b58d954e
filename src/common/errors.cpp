/*
 * Builds the two standard range errors and extracts a message from any exception, preferring the
 * QString kept by Error.
 */
#include "common/errors.h"

namespace tc {

RangeError ListIndexError(qsizetype index) {
    return RangeError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

RangeError RangeCheckError() {
    return RangeError(QStringLiteral("Range check error"));
}

QString ErrorText(const std::exception& e) {
    if (auto* err = dynamic_cast<const Error*>(&e)) return err->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace tc
