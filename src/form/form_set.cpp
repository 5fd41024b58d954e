/*
 * Turns settings given as name and text into form commits. CommitSet first tries names that
 * SetDisplayValue handles by hand: palette initialisation, layout fields, hot-menu rows and
 * colours. Any other name goes through GridCellSet, which rewrites TABLE.X into a commit on the
 * table, and then CommitText. CommitText finds the control, activates its page, converts the text
 * with ValueFromText and commits it. Every rejected name or text throws TRefused with a message
 * that names the setting.
 */
#include "form/form_set.h"

#include "catalogues/catalogue_context.h"
#include "form/colour_page.h"
#include "form/display_layouts.h"
#include "form/hot_menus.h"

namespace tc::form {

namespace {

// Parses a trimmed decimal integer; `what` only fills the refusal message, so " 7 " gives 7 and
// "7a" throws.
int Number(const QString& name, const QString& text, const char* what) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok) throw TRefused(QStringLiteral("%1 takes %2, not \"%3\"").arg(name, QLatin1String(what), text));
    return v;
}

void Commit(TSettingsForm& form, const char* control, const TValue& value) {
    form.Commit(QLatin1String(control), value);
}

// Handles day|night.palette.N=R,G,B and day|night.role(s).NAME=N; any other shape returns false so
// the caller can go on, while a well-shaped name with a bad value throws.
bool SetColour(TSettingsForm& form, const QString& name, const QStringList& parts, const QString& text) {
    if (parts.size() != 3) return false;
    const int scheme = parts[0] == QLatin1String("day") ? 0 : parts[0] == QLatin1String("night") ? 1 : -1;
    if (scheme < 0) return false;
    if (parts[1] == QLatin1String("palette")) {
        const int index = Number(name, parts[2], "a colour number 0 to 15");
        const QStringList rgb = text.split(QLatin1Char(','));
        if (rgb.size() != 3) throw TRefused(QStringLiteral("%1 takes R,G,B, not \"%2\"").arg(name, text));
        // The scheme and the palette entry are selected before the three component spins are
        // committed.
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
        // A role may sit in more than one grid; every row holding it is selected and given the
        // same palette index.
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

// A number is taken as the code itself; otherwise the trimmed text is looked up as a menu-item key
// in the catalogue.
int MenuCode(const TSettingsForm& form, const QString& name, const QString& text) {
    bool ok = false;
    const int code = text.trimmed().toInt(&ok, 10);
    if (ok) return code;
    if (const TMKMenuItem* item = form.Context().catalogue->FindMenuItemByKey(text.trimmed()))
        return item->Code;
    throw TRefused(QStringLiteral("%1 takes a menu-item code or key, not \"%2\"").arg(name, text));
}

} // namespace

void CommitSet(TSettingsForm& form, const QString& name, const QString& text) {
    // Names handled by hand are tried before controls, so they win over a control of the same
    // name.
    if (SetDisplayValue(form, name, text)) return;
    // For a table T, name "T.3" with text "x" becomes control "T" with text "3=x"; other names
    // pass through unchanged.
    const auto [control, value] = GridCellSet(form, name, text);
    CommitText(form, control, value);
}

void CommitText(TSettingsForm& form, const QString& name, const QString& text) {
    // GRID.ID names a grid's row by its identifier.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString control = dot < 0 ? name : name.left(dot);
    const TControl* c = form.Find(control);
    if (!c) throw TRefused(QStringLiteral("unknown control %1").arg(name));
    // The user goes to the control's page first; some pages rebuild themselves then.
    form.ActivatePage(QLatin1String(c->page->name));
    if (c->row->kind != TKind::Grid) {
        form.Commit(name, ValueFromText(form, name, text));
        return;
    }
    bool ok = false;
    // Without a dot the key is -1 and `ok` stays false, so the name is refused.
    const int key = dot < 0 ? -1 : name.mid(dot + 1).toInt(&ok);
    const bool wanted = text == QLatin1String("true");
    if (!ok || (!wanted && text != QLatin1String("false")))
        throw TRefused(QStringLiteral("%1 takes %1.ID=true|false, not \"%2=%3\"").arg(control, name, text));
    const qsizetype row = c->state.keys.indexOf(key);
    if (row < 0) throw TRefused(QStringLiteral("%1 has no row %2").arg(control).arg(key));
    // A double-click changes a row; the selection grid only drops rows.
    const bool selected =
        c->state.cells.value(row).typeId() == QMetaType::Bool ? c->state.cells[row].toBool() : true;
    // The commit is the double-click on that row, and it is skipped when the row is already as
    // wanted.
    if (selected != wanted) form.Commit(control, TValue::Index(int(row)));
}

// Converts the text by control kind; kinds without a case below get the text unchanged.
TValue ValueFromText(const TSettingsForm& form, const QString& name, const QString& text) {
    const TControl* c = form.Find(name);
    if (!c) throw TRefused(QStringLiteral("unknown control %1").arg(name));
    auto refuse = [&](const char* what) {
        throw TRefused(QStringLiteral("%1 takes %2, not \"%3\"").arg(name, QLatin1String(what), text));
    };
    bool ok = false;
    switch (c->row->kind) {
    case TKind::Spin: {
        const double v = text.trimmed().toDouble(&ok); // "." whatever the locale
        // A comma is refused outright, so "1,5" never reads as a number.
        if (!ok || text.contains(QLatin1Char(','))) refuse("a number with \".\" as decimal point");
        return TValue::Number(v);
    }
    case TKind::Radio:
    case TKind::List: {
        const int i = text.trimmed().toInt(&ok, 10);
        if (!ok) refuse("an item index");
        return TValue::Index(i);
    }
    case TKind::CodeList: {
        QList<int> codes;
        // Empty parts are skipped, so "" gives an empty list and "3,,5" gives 3 and 5.
        for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            codes << part.trimmed().toInt(&ok, 10);
            if (!ok) refuse("menu-item codes separated by \",\"");
        }
        return TValue::Codes(codes);
    }
    case TKind::Check:
        // Only the exact lowercase words are accepted; `refuse` always throws, so the return after
        // it is never reached.
        if (text == QLatin1String("true")) return TValue::Flag(true);
        if (text == QLatin1String("false")) return TValue::Flag(false);
        refuse("true or false");
        return TValue();
    default:
        return TValue::Text(text);
    }
}

std::pair<QString, QString> GridCellSet(const TSettingsForm& form, const QString& name, const QString& text) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A dot at position 0 or no dot leaves the name as it is, as does a control before the dot
    // that is missing or is not a table.
    if (dot <= 0) return {name, text};
    const TControl* grid = form.Find(name.left(dot));
    if (!grid || grid->row->kind != TKind::Table) return {name, text};
    return {name.left(dot), name.mid(dot + 1) + QLatin1Char('=') + text};
}

bool SetDisplayValue(TSettingsForm& form, const QString& name, const QString& text) {
    // bPaletteInit is an action, not a stored value: only "yes" runs it, and any other text
    // throws.
    if (name == QLatin1String("bPaletteInit")) {
        if (text != QLatin1String("yes"))
            throw TRefused(QStringLiteral("bPaletteInit takes yes, not \"%1\"").arg(text));
        InitializeColourSchemes(form);
        return true;
    }
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2) return false;
    if (const TLayoutRow* l = FindLayout(parts[0])) {
        // The info panel has a single strip, so its fields are named with two parts and use screen
        // 0; other layouts need three parts, LAYOUT.S.F.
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
    // A hot-menu name must be exactly LIST.ROW; any other shape returns false at once and is not
    // tried as a colour.
    if (const int list = HotMenuList(parts[0]); list >= 0) {
        if (parts.size() != 2) return false;
        HotMenuSet(form, list, Number(name, parts[1], "a row number 0 to 9"), MenuCode(form, name, text));
        return true;
    }
    // Any name still unmatched is tried as a colour; false sends the caller on to the controls.
    return SetColour(form, name, parts, text);
}

} // namespace tc::form
