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

int Number(const QString& name, const QString& text, const char* what) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok) throw TRefused(QStringLiteral("%1 takes %2, not \"%3\"").arg(name, QLatin1String(what), text));
    return v;
}

void Commit(TSettingsForm& form, const char* control, const TValue& value) {
    form.Commit(QLatin1String(control), value);
}

bool SetColour(TSettingsForm& form, const QString& name, const QStringList& parts, const QString& text) {
    if (parts.size() != 3) return false;
    const int scheme = parts[0] == QLatin1String("day") ? 0 : parts[0] == QLatin1String("night") ? 1 : -1;
    if (scheme < 0) return false;
    if (parts[1] == QLatin1String("palette")) {
        const int index = Number(name, parts[2], "a colour number 0 to 15");
        const QStringList rgb = text.split(QLatin1Char(','));
        if (rgb.size() != 3) throw TRefused(QStringLiteral("%1 takes R,G,B, not \"%2\"").arg(name, text));
        Commit(form, "rgCurrColorSchemeNum", TValue::Index(scheme));
        Commit(form, "sgPalette", TValue::Index(index));
        const char* spins[] = {"seR", "seG", "seB"};
        for (int k = 0; k < 3; ++k)
            Commit(form, spins[k], TValue::Number(Number(name, rgb[k], "components 0 to 31")));
        return true;
    }
    if (parts[1] == QLatin1String("role") || parts[1] == QLatin1String("roles")) {
        const int role = RoleByName(parts[2]);
        if (role < 0) throw TRefused(QStringLiteral("%1: no colour role \"%2\"").arg(name, parts[2]));
        const int index = Number(name, text, "a palette colour 0 to 15");
        Commit(form, "rgCurrColorSchemeNum", TValue::Index(scheme));
        for (const TRoleGrid& g : RoleGrids())
            for (size_t row = 0; row < g.roles.size(); ++row)
                if (g.roles[row] == role) {
                    Commit(form, g.grid, TValue::Index(int(row)));
                    Commit(form, g.spin, TValue::Number(index));
                }
        return true;
    }
    return false;
}

int MenuCode(const TSettingsForm& form, const QString& name, const QString& text) {
    bool ok = false;
    const int code = text.trimmed().toInt(&ok, 10);
    if (ok) return code;
    if (const TMKMenuItem* item = form.Context().catalogue->FindMenuItemByKey(text.trimmed()))
        return item->Code;
    throw TRefused(QStringLiteral("%1 takes a menu-item code or key, not \"%2\"").arg(name, text));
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

bool SetDisplayValue(TSettingsForm& form, const QString& name, const QString& text) {
    if (name == QLatin1String("bPaletteInit")) {
        if (text != QLatin1String("yes"))
            throw TRefused(QStringLiteral("bPaletteInit takes yes, not \"%1\"").arg(text));
        InitializeColourSchemes(form);
        return true;
    }
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2) return false;
    if (const TLayoutRow* l = FindLayout(parts[0])) {
        const bool strip = l->layout == TLayout::InfoPanel;
        if (parts.size() != (strip ? 2 : 3))
            throw TRefused(
                QStringLiteral("%1: a layout field is named %2")
                    .arg(name, strip ? QStringLiteral("infoPanel.F") : parts[0] + QStringLiteral(".S.F")));
        const int screen = strip ? 0 : Number(name, parts[1], "a screen number");
        const int field = Number(name, parts.last(), "a field number");
        PickParameter(form, l->layout, screen, field, Number(name, text, "a parameter code"));
        return true;
    }
    if (const int list = HotMenuList(parts[0]); list >= 0) {
        if (parts.size() != 2) return false;
        HotMenuSet(form, list, Number(name, parts[1], "a row number 0 to 9"), MenuCode(form, name, text));
        return true;
    }
    return SetColour(form, name, parts, text);
}

} // namespace tc::cli
