#include "cli/form_cli.h"

#include "cli/display_cli.h"
#include "cli/json_out.h"

namespace tc::cli {

using namespace tc::form;

namespace {

// A grid's value: one tick, identifier or text per row.
QString CellsJson(const TControl& c) {
    QStringList cells;
    for (const QVariant& v : c.state.cells) {
        if (v.typeId() == QMetaType::Bool)
            cells << (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (v.typeId() == QMetaType::Int)
            cells << QString::number(v.toInt());
        else
            cells << JsonQuote(v.toString());
    }
    return QLatin1Char('[') + cells.join(QLatin1String(", ")) + QLatin1Char(']');
}

} // namespace

QString ControlValueJson(const TControl& c) {
    if (c.row->kind == TKind::Grid) return CellsJson(c);
    if (c.row->kind == TKind::Table) {
        JsonArray rows;
        for (const QStringList& cells : c.state.rows) {
            JsonArray row;
            for (const QString& cell : cells)
                row.add(cell);
            rows.add(row);
        }
        return rows.text();
    }
    const TValue& v = c.state.value;
    switch (v.Type()) {
    case TValue::TType::None:
        return QStringLiteral("null");
    case TValue::TType::Number:
        return JsonNumber(v.ToNumber(), c.state.limits.decimals);
    case TValue::TType::Index:
        return QString::number(v.ToInt());
    case TValue::TType::Flag:
        return v.ToFlag() ? QStringLiteral("true") : QStringLiteral("false");
    case TValue::TType::Text:
        return JsonQuote(v.ToText());
    case TValue::TType::Codes: {
        JsonArray codes;
        for (int code : v.ToCodes())
            codes.add(code);
        return codes.text();
    }
    }
    return QStringLiteral("null");
}

namespace {

bool HasItems(TKind kind) {
    return kind == TKind::Radio || kind == TKind::List || kind == TKind::Grid || kind == TKind::Table ||
           kind == TKind::CodeList;
}

} // namespace

QString FormJson(const TSettingsForm& form) {
    QStringList pages;
    for (const TPage& p : form.Pages())
        pages << QStringLiteral("    %1: %2")
                     .arg(JsonQuote(QLatin1String(p.row->name)),
                          JsonObject().add("visible", p.visible).add("caption", form.Caption(p)).text());
    QStringList controls;
    for (const TControl& c : form.Controls()) {
        JsonObject o;
        o.add("visible", form.Visible(c)).add("enabled", c.state.enabled).add("caption", c.state.caption);
        if (HasItems(c.row->kind)) {
            JsonArray items;
            for (const QString& item : c.state.items)
                items.add(item);
            o.add("items", items);
            if (!c.state.disabledItems.isEmpty()) {
                JsonArray disabled;
                for (int i : c.state.disabledItems)
                    disabled.add(i);
                o.add("disabledItems", disabled);
            }
        }
        o.addRaw("value", ControlValueJson(c));
        controls << QStringLiteral("    %1: %2").arg(JsonQuote(QLatin1String(c.Name())), o.text());
    }
    return QStringLiteral("{\n  \"pages\": {\n%1\n  },\n  \"controls\": {\n%2\n  },\n  \"display\": %3\n}\n")
        .arg(pages.join(QLatin1String(",\n")), controls.join(QLatin1String(",\n")), DisplayJson(form));
}

} // namespace tc::cli
