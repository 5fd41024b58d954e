/*
 * Turns the two X-macro lists of flags and protocol switches into name lookups. SetNames lists the
 * set members in declaration order, Flag maps a name to its member pointer, and Set writes through
 * that pointer.
 */
#include "catalogues/device_caps.h"

namespace tc {

QStringList TDeviceCaps::SetNames() const {
    QStringList names;
#define TC_NAME_IF_SET(name)                                                                                 \
    if (name) names << QStringLiteral(#name);
    TC_CAPABILITY_FLAGS(TC_NAME_IF_SET)
    TC_PROTOCOL_SWITCHES(TC_NAME_IF_SET)
#undef TC_NAME_IF_SET
    return names;
}

// Each name is compared in turn, exactly and case-sensitively; the first hit returns.
TDeviceCaps::FlagPtr TDeviceCaps::Flag(QStringView name) {
#define TC_MEMBER_IF_NAMED(flag)                                                                             \
    if (name == QLatin1String(#flag)) return &TDeviceCaps::flag;
    TC_CAPABILITY_FLAGS(TC_MEMBER_IF_NAMED)
    TC_PROTOCOL_SWITCHES(TC_MEMBER_IF_NAMED)
#undef TC_MEMBER_IF_NAMED
    return nullptr;
}

bool TDeviceCaps::Set(const QString& name, bool value) {
    FlagPtr flag = Flag(name);
    if (!flag) return false;
    this->*flag = value;
    return true;
}

} // namespace tc
