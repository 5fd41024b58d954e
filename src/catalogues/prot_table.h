// The candidate protocol entries as data, in construction order, with the conditions that gate them.
#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

#include "common/language.h"

namespace tc {

// One option slot as a row gives it. Caption and items are written in English; the Russian forms of
// the shared texts are chosen when the catalogue is built.
struct TOptionDef {
    int slot;
    const char* caption;
    QStringList items; // offered in this order; their number is the slot's count
};

// Options several rows share, with the flags they turn on.
struct TOptionSet {
    std::vector<TOptionDef> options;
    const char* flags;
};

enum class TProtGroup { Can, J1850, None };

// One candidate entry. Texts that list things are written as the tables say them:
//   when:    flags and switches joined by "and", each may carry "not"; "" means no condition of its own
//   params:  the entry's own parameter ids, blank-separated; systems likewise
//   flags:   "Name" turns a flag on, "Name false" off, "Name=n" sets a number; "," or ";" separate
struct TProtRow {
    int order; // order of construction; rows with one number are alternatives of which at most one holds
    TProtGroup group;
    const char* when;
    BiText name;
    uint8_t code;
    int32_t faultFormat;
    const char* params;
    const char* systems;
    const TOptionSet* shared = nullptr; // applied before the row's own options
    std::vector<TOptionDef> options = {};
    const char* flags = "";
};

// The option texts with a Russian form; the tables write the English one.
const std::vector<BiText>& SharedOptionTexts();

const TOptionSet& OptionSetCanAt();
const TOptionSet& OptionSetCanToyota();

// The rows under the CAN heading, then the rest, each in construction order.
const std::vector<TProtRow>& ProtRowsCan();
const std::vector<TProtRow>& ProtRowsRest();

// Pieces the two parts of the table share.
extern const char* const kM74CanSystems;
const std::vector<TOptionDef>& M74CanOptions();
extern const TOptionDef kFanChannel;
extern const TOptionDef kThrottleType;

} // namespace tc
