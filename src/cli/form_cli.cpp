/*
 * Turns a settings form into JSON text: each page with its visibility and caption, then each
 * control with visibility, enabled flag, caption, items for list kinds and its value, then the
 * display object. AppendControlValueJson chooses the value's shape by the control's kind and then
 * by its value's type. FormJson writes everything into one string, reusing a few builders that it
 * clears for each control.
 */
#include "cli/form_cli.h"

#include "cli/display_cli.h"
#include "cli/json_out.h"

namespace tc::cli {

using namespace tc::form;

namespace {

// A grid's value: one tick, identifier or text per row.
void AppendCells(QString& out, const TControl& c) {
    // Bool cells print as true or false, int cells as numbers, every other cell as a quoted
    // string.
    out += u'[';
    bool first = true;
    for (const QVariant& v : c.state.cells) {
        if (!first) out += QLatin1String(", ");
        first = false;
        if (v.typeId() == QMetaType::Bool)
            out += v.toBool() ? QLatin1String("true") : QLatin1String("false");
        else if (v.typeId() == QMetaType::Int)
            out += QString::number(v.toInt());
        else
            AppendJsonQuoted(out, v.toString());
    }
    out += u']';
}

} // namespace

void AppendControlValueJson(QString& out, const TControl& c) {
    // Grid and Table controls take their value from cells or rows, never from state.value.
    if (c.row->kind == TKind::Grid) return AppendCells(out, c);
    if (c.row->kind == TKind::Table) {
        JsonArray rows;
        for (const QStringList& cells : c.state.rows) {
            JsonArray row;
            for (const QString& cell : cells)
                row.add(cell);
            rows.add(row);
        }
        return rows.appendTo(out);
    }
    const TValue& v = c.state.value;
    switch (v.Type()) {
    case TValue::TType::None:
        out += QLatin1String("null");
        return;
    case TValue::TType::Number:
        // Printed with the control's own decimals; a negative that rounds to zero prints without
        // its sign.
        out += JsonNumber(v.ToNumber(), c.state.limits.decimals);
        return;
    case TValue::TType::Index:
        out += QString::number(v.ToInt());
        return;
    case TValue::TType::Flag:
        out += v.ToFlag() ? QLatin1String("true") : QLatin1String("false");
        return;
    case TValue::TType::Text:
        AppendJsonQuoted(out, v.ToText());
        return;
    case TValue::TType::Codes: {
        JsonArray codes;
        for (int code : v.ToCodes())
            codes.add(code);
        codes.appendTo(out);
        return;
    }
    }
    // Reached only for a type the switch does not list, which prints null like None.
    out += QLatin1String("null");
}

QString ControlValueJson(const TControl& c) {
    QString out;
    AppendControlValueJson(out, c);
    return out;
}

namespace {

// The kinds that show choices; only these get "items" and, when some exist, "disabledItems".
bool HasItems(TKind kind) {
    return kind == TKind::Radio || kind == TKind::List || kind == TKind::Grid || kind == TKind::Table ||
           kind == TKind::CodeList;
}

} // namespace

QString FormJson(const TSettingsForm& form) {
    // Written straight into one text: thousands of members, and the fuzzing runs print it per input.
    QString out;
    // About what a control takes: growing a text this size step by step costs more than writing it.
    out.reserve(qsizetype(form.Controls().size()) * 256);
    out += QLatin1String("{\n  \"pages\": {\n");
    bool first = true;
    for (const TPage& p : form.Pages()) {
        AppendMemberLine(out, first, QLatin1String(p.row->name));
        JsonObject().add("visible", p.visible).add("caption", form.Caption(p)).appendTo(out);
    }
    out += QLatin1String("\n  },\n  \"controls\": {\n");
    first = true;
    JsonObject o;
    JsonArray items;
    JsonArray disabled;
    for (const TControl& c : form.Controls()) {
        // The same o, items and disabled builders serve every control; clearing keeps their room.
        o.clear();
        o.add("visible", form.Visible(c)).add("enabled", c.state.enabled).add("caption", c.state.caption);
        if (HasItems(c.row->kind)) {
            items.clear();
            for (const QString& item : c.state.items)
                items.add(item);
            o.add("items", items);
            // disabledItems is left out entirely when empty rather than written as [].
            if (!c.state.disabledItems.isEmpty()) {
                disabled.clear();
                for (int i : c.state.disabledItems)
                    disabled.add(i);
                o.add("disabledItems", disabled);
            }
        }
        // The value is appended straight into o's text after the key and separator that member
        // adds.
        AppendControlValueJson(o.member("value"), c);
        AppendMemberLine(out, first, QLatin1String(c.Name()));
        o.appendTo(out);
    }
    // The pages and controls members are indented by AppendMemberLine's four spaces, their closing
    // braces by two.
    out += QLatin1String("\n  },\n  \"display\": ");
    out += DisplayJson(form);
    out += QLatin1String("\n}\n");
    return out;
}

} // namespace tc::cli
