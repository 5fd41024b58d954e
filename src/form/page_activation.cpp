// What a page does each time it becomes the active page of pcMain.
#include "form/page_tables.h"
#include "form/system_rules.h"

namespace tc::form {

namespace {

struct TActivation {
    const char* page;
    void (*activated)(TSettingsForm&);
};

const TActivation kActivations[] = {
    {"tsBlocks", BuildBlocksPage},
};

} // namespace

void (*PageActivated(const TPageRow& page))(TSettingsForm&) {
    for (const TActivation& a : kActivations)
        if (qstrcmp(a.page, page.name) == 0) return a.activated;
    return nullptr;
}

} // namespace tc::form
