// The measured-parameter table: one row per parameter class, in registry order.
#pragma once

#include <cstdint>
#include <span>

#include "common/language.h"

namespace tc::measpar {

// When a row takes part in the registry; id 11 is either the air temperature or the low-beam flag.
enum class Presence { Always, AirTemperature, LightsInsteadOfAir, LightsBesideAir };

// Order of the caption texts in a row.
enum CaptionIndex { Title, Caption1, Caption2, Caption3, ArrowCaption, ArrowUnit, LongCaption, CaptionCount };

struct Row {
    const char* className;
    uint8_t id;
    BiText name;
    BiText unit;
    int32_t sample, min, max; // stored units: display value x 10^decimals
    int32_t decimals, width;
    int32_t arrowMin, arrowMax; // display units
    bool bar, graph;
    uint32_t arrowKind;
    bool scaleMark;
    BiText captions[CaptionCount];
    Presence when = Presence::Always;
};

std::span<const Row> Table();

} // namespace tc::measpar
