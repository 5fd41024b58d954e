// The text of the error an action throws, for tests that compare messages.
#pragma once

#include <QString>
#include <functional>

#include "common/errors.h"

namespace tc::test {

// The message of the Error the action throws; empty when it throws none.
inline QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

} // namespace tc::test
