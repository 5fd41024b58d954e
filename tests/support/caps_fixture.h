// Capability sets for catalogue tests, written as a list of flag names.
#pragma once

#include <QStringList>
#include <QTest>

#include "catalogues/device_caps.h"

namespace tc::test {

// "NoVoice HasTaximeter" -> a set with exactly these flags and switches; an unknown name fails the test.
inline TDeviceCaps CapsWith(const QString& flagNames) {
    TDeviceCaps caps;
    for (const QString& name : flagNames.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!caps.Set(name, true)) qFatal("unknown capability flag %s", qPrintable(name));
    return caps;
}

} // namespace tc::test
