// What each settings block holds, in the user's words, for messages that name a block.
#pragma once

#include <QString>

#include "common/language.h"

namespace tc {

// The settings block k (0 ... 13) holds, without its number.
BiText BlockMeaning(int block);
// The meaning followed by the block number: "display settings (block 9)".
QString BlockName(int block);
QString BlockName(int block, bool english);

} // namespace tc
