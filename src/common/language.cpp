/*
 * Holds the single program-wide language flag, which stays Russian until SetEnglish(true) is
 * called.
 */
#include "common/language.h"

namespace tc {

namespace {
bool g_english = false;
}

bool IsEnglish() {
    return g_english;
}
void SetEnglish(bool english) {
    g_english = english;
}

} // namespace tc
