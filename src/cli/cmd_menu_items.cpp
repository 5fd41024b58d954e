// tripconf-cli menu-items: the device menu functions a model offers, with their codes.
#include "catalogues/catalogue_context.h"
#include "cli/catalogue_args.h"
#include "cli/json_out.h"

namespace tc::cli {

namespace {
int Run(const Args& args) {
    const CatalogueArgs device = ReadCatalogueArgs(args);
    const TCatalogueContext catalogues = TCatalogueContext::For(device.modelCode, device.variant);
    JsonArray items;
    for (const TMKMenuItem& item : catalogues.MenuItems())
        items.add(JsonObject().add("key", item.Key).add("code", int(item.Code)).add("caption", item.Caption));
    Out(JsonObject().add("items", items).text() + '\n');
    return 0;
}

const bool registered = Register({"menu-items", "menu-items --model CODE --variant V [--lang en|ru]", Run});
} // namespace

} // namespace tc::cli
