/*
 * Compares two settings editors and lists what differs, grouped by A's pages, as rows holding both
 * sides' texts and the name/value commits that give B's values. TComparison walks A's pages and,
 * for each one, compares the controls pairwise by index, then that page's display layouts, then
 * the colour schemes on the palette's page. Every byte range a comparison reads is marked as
 * covered. SummariseBlocks then counts the differing bytes that no row accounted for, per block
 * and outside all blocks. ApplyDiffRows replays chosen rows' commits on a form and collects one
 * error per failing row.
 */
#include "form/settings_diff.h"

#include <algorithm>
#include <bitset>

#include "form/colour_page.h"
#include "form/display_layouts.h"
#include "form/form_set.h"
#include "form/hot_menus.h"
#include "form/tank_rules.h"
#include "model/block_names.h"
#include "model/edit_session.h"
#include "model/settings_model.h"

namespace tc::form {

namespace {

const BiText kTicked("отмечен", "ticked");
const BiText kUnticked("не отмечен", "unticked");
const BiText kHidden("(скрыт)", "(hidden)");
const BiText kNone("—", "—");
// Screens and fields are numbered from 1 in captions: screen 0, field 2 reads "Screen 1, field 3".
const BiText kScreenField("Экран %1, поле %2", "Screen %1, field %2");
const BiText kPanelField("Поле %1", "Field %1");
const BiText kPalette("Палитра (%1), цвет #%2", "Palette (%1), color #%2");
const BiText kRole("%1 (%2)", "%1 (%2)");
const BiText kRoleColour("Цвет #%1", "Color #%1");
const BiText kScheme[] = {{"день", "day"}, {"ночь", "night"}};
// Both arrays are indexed by scheme, 0 for day and 1 for night. The key starts every palette and
// role commit name, as in night.palette.5.
const char* const kSchemeKey[] = {"day", "night"};

// The tare table's points: litres at block 3 byte 8 + i, readings (16-bit) at 144 + 2i.
constexpr int kTareLitres = 8;
constexpr int kTareReadings = 144;

using TCovered = std::array<std::bitset<1024>, 14>;

// Blocks outside 0..13 are ignored, and the range is clipped to 0..1023: byte -2 with width 5
// marks bytes 0..2.
void Cover(TCovered& covered, int block, int byte, int width) {
    if (block < 0 || block >= int(covered.size())) return;
    for (int i = std::max(byte, 0); i < byte + width && i < int(covered[block].size()); ++i)
        covered[block].set(i);
}

// The colour page's controls show a chosen row of a chosen scheme; the schemes are compared whole instead.
bool ShowsSelection(const TSettingsForm& form, const TControl& c) {
    // Every control on the palette grid's page is skipped, the grid included. A form without the
    // grid skips nothing.
    const TControl* palette = form.Find("sgPalette");
    return palette && c.page == palette->page;
}

// A page counts as shown only if the form has a page of that name and that page is visible.
bool PageShown(const TSettingsForm& form, const TPageRow* page) {
    const TPage* p = form.FindPage(QLatin1String(page->name));
    return p && p->visible;
}

bool Shown(const TSettingsForm& form, const TControl& c) {
    return PageShown(form, c.page) && form.Visible(c);
}

QString Tick(bool ticked, bool en) {
    return (ticked ? kTicked : kUnticked).text(en);
}

// Zero codes are left out. A code with no caption at its position shows as its number, so codes
// {0, 7} with no second caption give "7". All zeros give "—".
QString CodesText(const TControl& c, bool en) {
    QStringList texts;
    const QList<int>& codes = c.state.value.ToCodes();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (codes[i] == 0) continue;
        const QString caption = c.state.items.value(i);
        texts << (caption.isEmpty() ? QString::number(codes[i]) : caption);
    }
    return texts.isEmpty() ? kNone.text(en) : texts.join(QLatin1String(", "));
}

// What a plain control shows.
QString ValueText(const TControl& c, bool en) {
    const TValue& v = c.state.value;
    // A value of None shows as empty text, whatever the control kind.
    if (v.IsNone()) return {};
    switch (c.row->kind) {
    case TKind::Spin:
        return QString::number(v.ToNumber(), 'f', c.state.limits.decimals);
    case TKind::Radio:
    case TKind::List:
        return c.state.items.value(v.ToInt());
    case TKind::Check:
        return Tick(v.ToFlag(), en);
    case TKind::CodeList:
        return CodesText(c, en);
    default:
        return v.ToText();
    }
}

// The text a commit takes, not what the control displays. Radio and list give the index, a check
// gives true or false, and a code list gives its codes joined by commas with no spaces, e.g.
// "3,0,12".
QString SetText(const TControl& c) {
    const TValue& v = c.state.value;
    switch (c.row->kind) {
    case TKind::Spin:
        return QString::number(v.ToNumber(), 'f', c.state.limits.decimals);
    case TKind::Radio:
    case TKind::List:
        return QString::number(v.ToInt());
    case TKind::Check:
        return v.ToFlag() ? QStringLiteral("true") : QStringLiteral("false");
    case TKind::CodeList: {
        QStringList codes;
        for (int code : v.ToCodes())
            codes << QString::number(code);
        return codes.join(QLatin1Char(','));
    }
    default:
        return v.ToText();
    }
}

// An absent cell, meaning the row exists on one side only, shows as "—". A bool cell shows as
// ticked or unticked.
QString CellText(const QVariant& cell, bool en) {
    if (!cell.isValid()) return kNone.text(en);
    if (cell.typeId() == QMetaType::Bool) return Tick(cell.toBool(), en);
    if (cell.typeId() == QMetaType::Int) return {}; // the selection grid: the row's presence is its value
    return cell.toString();
}

// A grid's rows matched by identifier: the differing ones as "name: cell" on each side, and B's ticks (or
// A's rows B drops from a selection grid) as the commits that give them.
void CompareGrid(TDiffRow& row, bool en) {
    const TControlState& a = row.a.control->state;
    const TControlState& b = row.b.control->state;
    // Keys come in A's order, followed by B's new ones: A {1, 2} and B {2, 3} give {1, 2, 3}.
    QList<int> keys = a.keys;
    for (int k : b.keys)
        if (!keys.contains(k)) keys << k;
    QStringList ta, tb;
    const QString grid = row.name;
    for (int key : keys) {
        const qsizetype ia = a.keys.indexOf(key);
        const qsizetype ib = b.keys.indexOf(key);
        const QVariant ca = ia < 0 ? QVariant() : a.cells.value(ia);
        const QVariant cb = ib < 0 ? QVariant() : b.cells.value(ib);
        if (ca == cb) continue;
        // The row's name is taken from A when A has the row, otherwise from B.
        const QString name = ia >= 0 ? a.items.value(ia) : b.items.value(ib);
        auto line = [&](const QVariant& cell) {
            const QString text = CellText(cell, en);
            return text.isEmpty() ? name : name + QLatin1String(": ") + text;
        };
        // A side that lacks the row shows "— name".
        ta << (ia < 0 ? kNone.text(en) + QLatin1Char(' ') + name : line(ca));
        tb << (ib < 0 ? kNone.text(en) + QLatin1Char(' ') + name : line(cb));
        const QString set = grid + QLatin1Char('.') + QString::number(key);
        // Commits are named grid.key. A bool cell commits B's tick. An Int cell that B lacks,
        // meaning a selection row B drops, commits false. Any other change gets no commit.
        if (cb.typeId() == QMetaType::Bool)
            row.sets.append({set, cb.toBool() ? QStringLiteral("true") : QStringLiteral("false")});
        else if (ib < 0 && ca.typeId() == QMetaType::Int)
            row.sets.append({set, QStringLiteral("false")});
    }
    row.a.text = ta.join(QLatin1String("; "));
    row.b.text = tb.join(QLatin1String("; "));
}

// A table's data rows by position; B's rows as the ROW=CELLS commits `edit --set` takes.
void CompareTable(TDiffRow& row, bool en) {
    const QList<QStringList>& a = row.a.control->state.rows;
    const QList<QStringList>& b = row.b.control->state.rows;
    QStringList ta, tb;
    // A position past one side's end reads as an empty list and shows as "—".
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QStringList ra = a.value(i), rb = b.value(i);
        if (ra == rb) continue;
        ta << (ra.isEmpty() ? kNone.text(en) : ra.join(QLatin1String(", ")));
        tb << (rb.isEmpty() ? kNone.text(en) : rb.join(QLatin1String(", ")));
        // Only a B row of exactly three cells with a non-empty first cell yields a commit. The row
        // {"10", "25", "300"} gives name.10 = 25,300. A row only A has yields none.
        if (rb.size() == 3 && !rb[0].isEmpty())
            row.sets.append({row.name + QLatin1Char('.') + rb[0], rb[1] + QLatin1Char(',') + rb[2]});
    }
    row.a.text = ta.join(QLatin1String("; "));
    row.b.text = tb.join(QLatin1String("; "));
}

// Item captions are not compared here. ValueText still catches a changed caption of the chosen
// item.
bool SameState(const TControlState& a, const TControlState& b) {
    return a.value == b.value && a.cells == b.cells && a.keys == b.keys && a.rows == b.rows;
}

class TComparison {
  public:
    TComparison(const TSettingsForm& a, const TSettingsForm& b) : m_a(a), m_b(b), m_en(a.English()) {}

    // Controls are matched by index, so both forms must have built the same control list. Rows
    // come out in A's page order: controls, then layouts, then schemes.
    TSettingsDiff Run() {
        for (const TPage& page : m_a.Pages()) {
            for (size_t i = 0; i < m_a.Controls().size(); ++i)
                if (m_a.Controls()[i].page == page.row) CompareControl(m_a.Controls()[i], m_b.Controls()[i]);
            for (const TLayoutRow& l : Layouts())
                if (qstrcmp(l.page, page.row->name) == 0) CompareLayout(l);
            if (const TControl* palette = m_a.Find("sgPalette"); palette && palette->page == page.row)
                CompareSchemes(page.row);
        }
        SummariseBlocks();
        return std::move(m_diff);
    }

  private:
    // The page caption comes from the side that shows the row, A when both do. The returned
    // reference holds only until the next Add, because push_back may move the rows.
    TDiffRow& Add(TDiffKind kind, const QString& name, const TPageRow* page, bool shownA, bool shownB) {
        TDiffRow row;
        row.kind = kind;
        row.name = name;
        row.page = page;
        row.a.shown = shownA;
        row.b.shown = shownB;
        const TSettingsForm& side = shownA ? m_a : m_b;
        if (const TPage* p = side.FindPage(QLatin1String(page->name))) row.pageCaption = side.Caption(*p);
        m_diff.rows.push_back(std::move(row));
        return m_diff.rows.back();
    }

    void CompareControl(const TControl& a, const TControl& b) {
        if (ShowsSelection(m_a, a)) return;
        const bool shownA = Shown(m_a, a), shownB = Shown(m_b, b);
        // A control hidden on both sides is not compared and its bytes stay uncovered, so any
        // differences there appear in the block counts.
        if (!shownA && !shownB) return;
        const TBinding& bind = a.row->binding;
        Cover(m_covered, bind.field.block, bind.field.byte, bind.field.width);
        // A code list also covers 2 bytes per hot menu row from its field. A table also covers the
        // tare litres and the 16-bit tare readings in block 3.
        if (a.row->kind == TKind::CodeList)
            Cover(m_covered, bind.field.block, bind.field.byte, 2 * HotMenuRows);
        if (a.row->kind == TKind::Table) {
            Cover(m_covered, 3, kTareLitres, kTarePoints);
            Cover(m_covered, 3, kTareReadings, 2 * kTarePoints);
        }
        const QString textA = ValueText(a, m_en), textB = ValueText(b, m_en);
        // Equal controls add no row, but their bytes stay covered.
        if (SameState(a.state, b.state) && textA == textB) return;
        TDiffRow& row = Add(TDiffKind::Control, QLatin1String(a.Name()), a.page, shownA, shownB);
        row.caption = (shownA ? a : b).state.caption;
        // An empty caption falls back to the caption of the group on the showing side.
        if (row.caption.isEmpty() && a.group) row.caption = (shownA ? m_a : m_b).GroupCaption(a.group->name);
        row.a.control = &a;
        row.b.control = &b;
        if (a.row->kind == TKind::Grid) {
            CompareGrid(row, m_en);
        } else if (a.row->kind == TKind::Table) {
            CompareTable(row, m_en);
        } else {
            row.a.text = textA;
            row.b.text = textB;
            // A plain control commits B's value under its own name, but only when B has a value
            // and A's control is enabled.
            if (!b.state.value.IsNone() && a.state.enabled) row.sets.append({row.name, SetText(b)});
        }
        // A disabled control keeps its row but loses every commit, grid and table commits
        // included.
        if (!a.state.enabled) row.sets.clear(); // shown, never committed
    }

    // Uses the caption of the checked entry in the field's popup, or the bare code when no entry
    // is checked.
    QString FieldText(const TSettingsForm& form, TLayout layout, int screen, int field, int code) const {
        for (const TPopupEntry& e : FieldPopup(form.Context(), layout, screen, field))
            if (e.checked) return e.caption;
        return QString::number(code);
    }

    void CompareLayout(const TLayoutRow& l) {
        const bool shownA = LayoutShown(m_a, l.layout), shownB = LayoutShown(m_b, l.layout);
        if (!shownA && !shownB) return;
        const TPageRow* page = m_a.FindPage(QLatin1String(l.page))->row;
        // Info panel fields are named key.field with no screen, e.g. key.3. Other layouts use
        // key.screen.field, e.g. key.1.3.
        const bool strip = l.layout == TLayout::InfoPanel;
        for (int s = 0; s < l.screens; ++s)
            for (int f = 0; f < l.fields; ++f) {
                // Screen s, field f sits at first + stride × s + f. With first 10 and stride 8,
                // screen 1 field 3 is byte 21.
                Cover(m_covered, l.block, l.first + l.stride * s + f, 1);
                const int ca = FieldCode(*m_a.Context().blocks, l.layout, s, f);
                const int cb = FieldCode(*m_b.Context().blocks, l.layout, s, f);
                if (ca == cb) continue;
                const QString name = strip
                                         ? QStringLiteral("%1.%2").arg(QLatin1String(l.key)).arg(f)
                                         : QStringLiteral("%1.%2.%3").arg(QLatin1String(l.key)).arg(s).arg(f);
                TDiffRow& row = Add(TDiffKind::LayoutField, name, page, shownA, shownB);
                row.caption =
                    strip ? kPanelField.text(m_en).arg(f + 1) : kScreenField.text(m_en).arg(s + 1).arg(f + 1);
                row.a.numbers = {ca};
                row.b.numbers = {cb};
                row.a.text = FieldText(m_a, l.layout, s, f, ca);
                row.b.text = FieldText(m_b, l.layout, s, f, cb);
                row.sets.append({name, QString::number(cb)});
            }
    }

    void CompareSchemes(const TPageRow* page) {
        const bool shownA = PageShown(m_a, page), shownB = PageShown(m_b, page);
        if (!shownA && !shownB) return;
        const TBlocks& ba = *m_a.Context().blocks;
        const TBlocks& bb = *m_b.Context().blocks;
        for (int scheme = 0; scheme < 2; ++scheme) {
            // Each scheme's whole byte range is covered, whether or not any colour in it differs.
            Cover(m_covered, ColourSchemeBlock, ColourSchemeOffset(scheme), ColourSchemeSize);
            const QString word = kScheme[scheme].text(m_en);
            const QString key = QLatin1String(kSchemeKey[scheme]);
            for (int i = 0; i < SchemeColourCount; ++i) {
                const TRgb5 ca = PaletteColour(ba, scheme, i), cb = PaletteColour(bb, scheme, i);
                // Colours are compared by their red, green and blue parts. The commit takes them
                // joined by commas, e.g. night.palette.5 = 31,0,12.
                const QList<int> na = {ca.Red, ca.Green, ca.Blue}, nb = {cb.Red, cb.Green, cb.Blue};
                if (na == nb) continue;
                TDiffRow& row = Add(TDiffKind::PaletteColour, key + QStringLiteral(".palette.%1").arg(i),
                                    page, shownA, shownB);
                row.caption = kPalette.text(m_en).arg(word).arg(i);
                row.a.numbers = na;
                row.b.numbers = nb;
                row.a.text = QStringLiteral("RGB %1, %2, %3").arg(na[0]).arg(na[1]).arg(na[2]);
                row.b.text = QStringLiteral("RGB %1, %2, %3").arg(nb[0]).arg(nb[1]).arg(nb[2]);
                row.sets.append({row.name, QStringLiteral("%1,%2,%3").arg(nb[0]).arg(nb[1]).arg(nb[2])});
            }
            for (int r = 0; r < SchemeRoleCount; ++r) {
                // A role is compared by the palette index it points to, and its commit is B's
                // index.
                const int ia = RoleIndex(ba, scheme, r), ib = RoleIndex(bb, scheme, r);
                if (ia == ib) continue;
                TDiffRow& row =
                    Add(TDiffKind::Role, key + QStringLiteral(".role.") + QLatin1String(RoleName(r)), page,
                        shownA, shownB);
                row.caption = kRole.text(m_en).arg(RoleCaption(r).text(m_en), word);
                row.a.numbers = {ia};
                row.b.numbers = {ib};
                row.a.text = kRoleColour.text(m_en).arg(ia);
                row.b.text = kRoleColour.text(m_en).arg(ib);
                row.sets.append({row.name, QString::number(ib)});
            }
        }
    }

    void SummariseBlocks() {
        const TMK& ma = m_a.Session().Model();
        const TMK& mb = m_b.Session().Model();
        std::array<int, 14> counts{};
        int outside = 0;
        // The model blocks as the two editors hold them.
        for (int k = 0; k < int(counts.size()); ++k) {
            const QByteArray& a = ma.Blocks[k];
            const QByteArray& b = mb.Blocks[k];
            // A byte counts when it lies past either side's block end, or differs, and no row
            // covered it. Bytes past 1023 always count, since coverage holds 1024 bits per block.
            for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
                if ((i >= a.size() || i >= b.size() || a[i] != b[i]) && (i >= 1024 || !m_covered[k].test(i)))
                    ++counts[k];
        }
        // The image bytes no model block holds: block 11 and what lies outside every block.
        std::vector<int> owner(std::max(ma.Image.size(), mb.Image.size()), -1);
        // Owners come from A's header only. Each image position within a descriptor's
        // position..data length gets that descriptor's index, and a later descriptor overwrites an
        // earlier one where they share positions.
        for (int k = 0; k < TImageHeader::DescriptorCount; ++k) {
            const TBlockDescriptor& d = ma.Header.Blocks[k];
            for (qsizetype p = std::max<qsizetype>(d.Position(), 0);
                 p < d.Position() + d.DataLength() && p < qsizetype(owner.size()); ++p)
                owner[p] = k;
        }
        for (qsizetype p = 0; p < qsizetype(owner.size()); ++p) {
            // Positions of model-held blocks were already counted above. Block 11 and unowned
            // positions compare raw image bytes, and a position past either image's end counts as
            // different.
            if (owner[p] >= 0 && owner[p] != 11) continue;
            if (p < ma.Image.size() && p < mb.Image.size() && ma.Image[p] == mb.Image[p]) continue;
            ++(owner[p] == 11 ? counts[11] : outside);
        }
        for (int k = 0; k < int(counts.size()); ++k)
            if (counts[k] > 0) m_diff.blocks.push_back({k, counts[k]});
        if (outside > 0) m_diff.blocks.push_back({-1, outside});
    }

    const TSettingsForm& m_a;
    const TSettingsForm& m_b;
    bool m_en;
    TSettingsDiff m_diff;
    TCovered m_covered;
};

} // namespace

TSettingsDiff CompareSettings(const TSettingsForm& a, const TSettingsForm& b) {
    return TComparison(a, b).Run();
}

// A row's commits run in order, and the first error stops that row's remaining commits. The error
// is recorded under the row's caption and the next row still runs. Nothing here undoes the failing
// row's earlier commits.
QStringList ApplyDiffRows(TSettingsForm& form, const std::vector<const TDiffRow*>& rows) {
    QStringList errors;
    for (const TDiffRow* row : rows) {
        try {
            for (const auto& [name, text] : row->sets)
                CommitSet(form, name, text);
        } catch (const Error& e) {
            errors << row->caption + QLatin1String(": ") + e.message();
        }
    }
    return errors;
}

QString HiddenMark(bool english) {
    return kHidden.text(english);
}

QString BlockCaption(int block, bool english) {
    // -1 is the bucket SummariseBlocks uses for bytes outside every block.
    if (block < 0) return BiText("вне блоков", "outside the blocks").text(english);
    return BlockName(block, english);
}

} // namespace tc::form
