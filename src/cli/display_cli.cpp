#include "cli/display_cli.h"

#include "catalogues/catalogue_context.h"
#include "cli/json_out.h"
#include "form/colour_page.h"
#include "form/display_layouts.h"
#include "form/hot_menus.h"

namespace tc::cli {

using namespace tc::form;

namespace {

JsonObject SchemeJson(const TBlocks& blocks, int scheme) {
    JsonArray palette;
    for (int i = 0; i < SchemeColourCount; ++i) {
        const TRgb5 c = PaletteColour(blocks, scheme, i);
        palette.add(JsonArray().add(c.Red).add(c.Green).add(c.Blue));
    }
    JsonObject roles;
    for (int r = 0; r < SchemeRoleCount; ++r)
        roles.add(RoleName(r), RoleIndex(blocks, scheme, r));
    return JsonObject().add("palette", palette).add("roles", roles);
}

} // namespace

QString DisplayJson(const TSettingsForm& form) {
    const TBlocks& blocks = *form.Context().blocks;
    QStringList members;
    for (const TLayoutRow& l : Layouts()) {
        JsonArray screens;
        for (int s = 0; s < l.screens; ++s) {
            JsonArray fields;
            for (int f = 0; f < l.fields; ++f)
                fields.add(FieldCode(blocks, l.layout, s, f));
            screens.add(fields);
        }
        // The info panel is one strip of fields, not a list of screens.
        const QString value = l.screens == 1 && l.layout == TLayout::InfoPanel
                                  ? screens.text().mid(1, screens.text().size() - 2)
                                  : screens.text();
        members << QStringLiteral("    %1: %2").arg(JsonQuote(QLatin1String(l.key)), value);
    }
    members << QStringLiteral("    \"day\": %1").arg(SchemeJson(blocks, 0).text());
    members << QStringLiteral("    \"night\": %1").arg(SchemeJson(blocks, 1).text());
    return QStringLiteral("{\n%1\n  }").arg(members.join(QLatin1String(",\n")));
}

} // namespace tc::cli
