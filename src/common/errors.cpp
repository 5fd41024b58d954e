#include "common/errors.h"

namespace tc {

QString ErrorText(const std::exception& e) {
    if (auto* err = dynamic_cast<const Error*>(&e)) return err->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace tc
