// tripconf-cli menu-items: the device menu functions a model offers, with their codes.
#include "catalogues/menu_items.h"
#include "cli/cli_command.h"
#include "cli/device_args.h"
#include "cli/json_text.h"

namespace tc::cli {

namespace {
int Run(const Args& args) {
    SelectDevice(args);
    BuildMenuItemCatalogue();
    QStringList items;
    for (const TMKMenuItem& item : MenuItemCatalogue)
        items.append(JsonObjectText()
                         .add(QStringLiteral("key"), item.Key)
                         .add(QStringLiteral("code"), int(item.Code))
                         .add(QStringLiteral("caption"), item.Caption)
                         .text());
    Out(JsonListDocument(QStringLiteral("items"), items));
    return 0;
}

const bool registered = Register({"menu-items", "menu-items --model CODE --variant V [--lang en|ru]", Run});
} // namespace

} // namespace tc::cli
