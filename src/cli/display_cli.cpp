/*
 * Builds the display object of the form's JSON from the settings blocks: one member per layout row
 * holding the field codes of each of its screens, then the day and night colour schemes. Members
 * are written one per line through AppendMemberLine, and the closing brace is indented to sit
 * inside FormJson's output.
 */
#include "cli/display_cli.h"

#include "catalogues/catalogue_context.h"
#include "cli/json_out.h"
#include "form/colour_page.h"
#include "form/display_layouts.h"
#include "form/hot_menus.h"

namespace tc::cli {

using namespace tc::form;

namespace {

// The palette is SchemeColourCount [r, g, b] triples; roles maps each role name to its palette
// index in this scheme (0 day, 1 night).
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
    QString out = QStringLiteral("{\n");
    bool first = true;
    JsonArray screens;
    JsonArray fields;
    for (const TLayoutRow& l : Layouts()) {
        // One screens and one fields array are reused for all rows; clear keeps their room.
        screens.clear();
        for (int s = 0; s < l.screens; ++s) {
            fields.clear();
            for (int f = 0; f < l.fields; ++f)
                fields.add(FieldCode(blocks, l.layout, s, f));
            // Fields is copied in as text here, so after the loop it still holds the last screen,
            // which the info panel branch prints alone.
            screens.add(fields);
        }
        AppendMemberLine(out, first, QLatin1String(l.key));
        // The info panel is one strip of fields, not a list of screens.
        if (l.screens == 1 && l.layout == TLayout::InfoPanel)
            fields.appendTo(out);
        else
            screens.appendTo(out);
    }
    AppendMemberLine(out, first, QLatin1String("day"));
    SchemeJson(blocks, 0).appendTo(out);
    AppendMemberLine(out, first, QLatin1String("night"));
    SchemeJson(blocks, 1).appendTo(out);
    // The closing brace is indented two spaces because the object is the value of FormJson's
    // "display" member.
    out += QLatin1String("\n  }");
    return out;
}

} // namespace tc::cli
