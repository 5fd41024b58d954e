// The items the additional information panel can show, in the order their codes count them.
#pragma once

#include <QList>
#include <cstdint>

#include "common/language.h"

namespace tc {

struct TDeviceCaps;

struct TInfoPanelItem {
    BiText Caption;      // as the editor's choice list names it
    uint8_t ParamId = 0; // measured parameter whose sample the preview shows, or 0
    BiText Sample;       // shown when there is no such parameter
};

// Items present on this device; a code stored in the settings is an index into this list.
// entryIsHybrid: the current protocol entry drives a hybrid (its engine speed reads "Обор/Эл").
QList<TInfoPanelItem> InfoPanelItems(const TDeviceCaps& caps, bool entryIsHybrid);

} // namespace tc
