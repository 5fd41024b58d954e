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

QString ValueJson(const TControl& c) {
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
        o.addRaw("value", ValueJson(c));
        controls << QStringLiteral("    %1: %2").arg(JsonQuote(QLatin1String(c.Name())), o.text());
    }
    return QStringLiteral("{\n  \"pages\": {\n%1\n  },\n  \"controls\": {\n%2\n  },\n  \"display\": %3\n}\n")
        .arg(pages.join(QLatin1String(",\n")), controls.join(QLatin1String(",\n")), DisplayJson(form));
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
    const int key = dot < 0 ? -1 : name.mid(dot + 1).toInt(&ok);
    const bool wanted = text == QLatin1String("true");
    if (!ok || (!wanted && text != QLatin1String("false")))
        throw TRefused(QStringLiteral("%1 takes %1.ID=true|false, not \"%2=%3\"").arg(control, name, text));
    const qsizetype row = c->state.keys.indexOf(key);
    if (row < 0) throw TRefused(QStringLiteral("%1 has no row %2").arg(control).arg(key));
    // A double-click changes a row; the selection grid only drops rows.
    const bool selected =
        c->state.cells.value(row).typeId() == QMetaType::Bool ? c->state.cells[row].toBool() : true;
    if (selected != wanted) form.Commit(control, TValue::Index(int(row)));
}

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
        for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            codes << part.trimmed().toInt(&ok, 10);
            if (!ok) refuse("menu-item codes separated by \",\"");
        }
        return TValue::Codes(codes);
    }
    case TKind::Check:
        if (text == QLatin1String("true")) return TValue::Flag(true);
        if (text == QLatin1String("false")) return TValue::Flag(false);
        refuse("true or false");
        return TValue();
    default:
        return TValue::Text(text);
    }
}

} // namespace tc::cli

namespace tc::cli {

std::pair<QString, QString> GridCellSet(const form::TSettingsForm& form, const QString& name,
                                        const QString& text) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot <= 0) return {name, text};
    const form::TControl* grid = form.Find(name.left(dot));
    if (!grid || grid->row->kind != form::TKind::Table) return {name, text};
    return {name.left(dot), name.mid(dot + 1) + QLatin1Char('=') + text};
}

} // namespace tc::cli
