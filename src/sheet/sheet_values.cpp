/*
 * Turns a form control's state into the text the sheet prints. ValueText serves single-value
 * controls, and GridText serves those IsGrid picks out, giving headings and rows. A value the
 * control cannot show comes out as a dash, and kinds ValueText does not handle come out as an
 * empty string.
 */
#include "sheet/sheet_values.h"

#include "common/language.h"
#include "common/number_text.h"
#include "form/form_grid.h"
#include "form/settings_form.h"

namespace tc::sheet {

using namespace tc::form;

namespace {

const QString kNothing = QStringLiteral("—");

QString Item(const TControl& c) {
    // A value that is none, or an index outside the item list, shows as the dash: with items {"A",
    // "B"}, index 2 gives "—".
    const long long i = c.state.value.ToInt();
    if (c.state.value.IsNone() || i < 0 || i >= c.state.items.size()) return kNothing;
    return c.state.items[qsizetype(i)];
}

} // namespace

bool IsGrid(TKind kind) {
    return kind == TKind::Grid || kind == TKind::Table || kind == TKind::CodeList;
}

QString TickText(bool ticked, bool english) {
    if (ticked) return english ? QStringLiteral("☑ yes") : QStringLiteral("☑ да");
    return english ? QStringLiteral("☐ no") : QStringLiteral("☐ нет");
}

QString ValueText(const TControl& c, bool english) {
    const TValue& v = c.state.value;
    switch (c.row->kind) {
    case TKind::Spin:
        return v.IsNone() ? kNothing
                          : FixedText(v.ToNumber(), c.state.limits.decimals, TextStyle::Current().point);
    case TKind::Radio:
    case TKind::List:
        return Item(c);
    case TKind::Check:
        return TickText(v.ToFlag(), english);
    case TKind::Text:
    case TKind::Time:
    case TKind::Date:
        return v.ToText().isEmpty() ? kNothing : v.ToText();
    default:
        return {};
    }
}

TGridText GridText(const TControl& c, bool english) {
    TGridText g;
    const TControlState& s = c.state;
    switch (c.row->kind) {
    case TKind::Grid: {
        bool named = false;
        for (const BiText& h : GridColumns(c.row->name)) {
            g.headings << h.text(english);
            named = named || !g.headings.last().isEmpty();
        }
        // Headings are kept only when at least one column has a name in this language; if all are
        // blank, none are shown.
        if (!named) g.headings.clear();
        for (qsizetype r = 0; r < s.items.size(); ++r) {
            const QVariant cell = s.cells.value(r);
            // A missing cell reads as an invalid variant and so as empty text; a true flag shows
            // as a tick, a false one as nothing.
            const QString text = cell.typeId() == QMetaType::Bool
                                     ? (cell.toBool() ? QStringLiteral("✓") : QString())
                                     : cell.toString();
            g.rows << QStringList{s.items[r], text};
        }
        break;
    }
    case TKind::Table:
        g.headings = s.items;
        for (const QStringList& cells : s.rows) {
            QStringList row;
            // Each row is cut or padded with empty cells to the column count, so every row has as
            // many cells as there are headings.
            for (qsizetype col = 0; col < s.items.size(); ++col)
                row << cells.value(col);
            g.rows << row;
        }
        break;
    default: // a code list: numbered rows
        for (qsizetype r = 0; r < s.items.size(); ++r)
            g.rows << QStringList{QString::number(r + 1), s.items[r]};
        break;
    }
    return g;
}

} // namespace tc::sheet
