// Paths the tests need: the emulator, the command line and the fixture folder.
#pragma once

#include <QString>

namespace tc::test {

inline QString SimPath() {
    return QStringLiteral(TRIPCONF_SIM_PATH);
}
inline QString CliPath() {
    return QStringLiteral(TRIPCONF_CLI_PATH);
}
inline QString DataDir() {
    return QStringLiteral(TRIPCONF_TEST_DATA);
}

} // namespace tc::test
