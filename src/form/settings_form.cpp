/*
 * Runs the settings editor without a window on an edit session's blocks. The control list for each
 * language is built once from the page tables and copied into every form, which then keeps its own
 * control states. Opening runs the rules, loads each page's values and hooks, then the protocol
 * page, then the pages' opened hooks. Commit checks a value against the control as shown,
 * snapshots the blocks, protocol entry and all states, stores through the row's store rule or
 * binding, rolls everything back if that throws, and reports which other controls moved. State and
 * Restore copy that same snapshot for undo and redo.
 */
#include "form/settings_form.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "common/bytes.h"
#include "form/page_tables.h"
#include "model/edit_session.h"
#include "model/settings_model.h"

namespace tc::form {

namespace {

// Lets Checked accept a value lying just past a bound through binary rounding noise instead of
// refusing it.
constexpr double kSlack = 1e-9; // decimal values arrive as binary doubles

// Rounds half away from zero at the given decimals, e.g. 1.236 with 2 decimals gives round(123.6)
// = 124, so 1.24. Adding 0.0 turns a -0.0 result, as -0.004 gives, into +0.0 so it shows as 0.
double RoundedTo(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f + 0.0;
}

// Keeps the items' order, so an item's index is the same in both languages.
QStringList Texts(std::span<const BiText> items, bool english) {
    QStringList texts;
    for (const BiText& t : items)
        texts << t.text(english);
    return texts;
}

// Wording for Checked's refusal; its cases pair with Accepts, and every kind not listed is
// described as text.
const char* KindName(TKind k) {
    switch (k) {
    case TKind::Spin:
        return "a number";
    case TKind::Radio:
    case TKind::List:
        return "an item index";
    case TKind::Check:
        return "true or false";
    case TKind::Grid:
        return "a row index";
    case TKind::CodeList:
        return "a list of codes";
    default:
        return "a text";
    }
}

// The one TValue type each kind takes; a grid is chosen by row index like a list.
bool Accepts(TKind kind, TValue::TType type) {
    switch (kind) {
    case TKind::Spin:
        return type == TValue::TType::Number;
    case TKind::Radio:
    case TKind::List:
    case TKind::Grid:
        return type == TValue::TType::Index;
    case TKind::Check:
        return type == TValue::TType::Flag;
    case TKind::CodeList:
        return type == TValue::TType::Codes;
    default:
        return type == TValue::TType::Text;
    }
}

// Every form has the same controls in the same order: the rows of the page tables, their page and group
// box, their captions and fixed items in either language, and the index of their names, worked out once.
struct TFormLayout {
    // Indexed by the bool english, so 0 is Russian and 1 English; both vectors hold the same rows
    // in the same order.
    std::vector<TControl> controls[2]; // Russian, English; the states hold only the texts and the limits
    // Name -> position, first wins: the rules look controls up by name hundreds of times per opening.
    std::unordered_map<std::string_view, size_t> index;
};

// Built on first use by a function-local static and shared by every form afterwards.
const TFormLayout& FormLayout() {
    static const TFormLayout layout = [] {
        TFormLayout l;
        for (const TPageRow& page : FormPages()) {
            // A page without a rows table adds no controls.
            if (!page.rows) continue;
            for (const TRow& r : page.rows()) {
                TControl c{&r, &page, nullptr, {}};
                // The loop does not stop at a match, so with duplicate group names the last one
                // wins; a row without a group keeps nullptr.
                for (const TGroupRow& g : FormGroups())
                    if (r.group && qstrcmp(r.group, g.name) == 0) c.group = &g;
                c.state.limits = r.limits;
                for (const bool english : {false, true}) {
                    c.state.caption = r.caption.text(english);
                    c.state.items = Texts(r.items, english);
                    l.controls[english].push_back(c);
                }
            }
        }
        // Keys view the rows' own name strings; emplace keeps the first position when a name
        // repeats.
        for (size_t i = 0; i < l.controls[0].size(); ++i)
            l.index.emplace(l.controls[0][i].row->name, i);
        return l;
    }();
    return layout;
}

} // namespace

// m_blocks refers to the session's blocks, so every Encode or store rule writes straight into
// them.
TSettingsForm::TSettingsForm(TEditSession& session) : m_session(session), m_blocks(session.Model().Blocks) {
    m_ctx.catalogue = &session.Context();
    m_ctx.blocks = &session.Model().Blocks;
    m_ctx.params = &session.Model().MeasPars;
    m_ctx.english = IsEnglish();

    // A page's visibility is decided once here, from its shown rule or true when it has none.
    for (const TPageRow& p : FormPages())
        m_pages.push_back({&p, !p.shown || p.shown(m_ctx)});
    // The first page table entry is active on opening, so FormPages must not be empty.
    m_active = &FormPages().front();
    // Groups start visible; Refresh then applies their rules.
    for (const TGroupRow& g : FormGroups())
        m_groups.emplace_back(&g, true);
    // Each form takes its own copy so states never leak between forms.
    m_controls = FormLayout().controls[m_ctx.english];
    // Lists built from the protocol entry are filled by the first Refresh.
    for (TControl& c : m_controls)
        if (c.row->itemsFn && c.row->kind != TKind::List) c.state.items = c.row->itemsFn(m_ctx);
    // The capability rules first, then the values (radio groups and click check boxes commit here), then the
    // protocol page; the injector rule of the opening has the last word on the injector controls.
    Refresh();
    // Per page, values load before that page's loaded hook so the hook sees them.
    for (const TPage& page : m_pages) {
        if (!page.row->rows) continue;
        for (TControl& c : m_controls)
            if (c.page == page.row) LoadValue(c);
        if (page.row->loaded) page.row->loaded(*this);
    }
    LoadProtocolPage();
    for (const TPage& page : m_pages)
        if (page.row->opened) page.row->opened(*this);
}

const TPage* TSettingsForm::FindPage(QAnyStringView name) const {
    for (const TPage& p : m_pages)
        if (name == QLatin1String(p.row->name)) return &p;
    return nullptr;
}

QString TSettingsForm::Caption(const TPage& page) const {
    return page.row->caption.text(m_ctx.english);
}

size_t TSettingsForm::IndexOf(QAnyStringView name) const {
    return name.visit([this](auto view) -> size_t {
        // Names are plain ASCII: spelt in Latin-1 or UTF-8 they are their bytes.
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            // A UTF-16 name is converted to UTF-8 and looked up again through the byte branch.
            return IndexOf(view.toUtf8());
        } else {
            const auto& index = FormLayout().index;
            const auto it =
                index.find(std::string_view(reinterpret_cast<const char*>(view.data()), size_t(view.size())));
            // A miss yields m_controls.size(), the sentinel Find and Control test for.
            return it == index.end() ? m_controls.size() : it->second;
        }
    });
}

const TControl* TSettingsForm::Find(QAnyStringView name) const {
    const size_t i = IndexOf(name);
    return i < m_controls.size() ? &m_controls[i] : nullptr;
}

TControl& TSettingsForm::Control(const char* name) {
    const size_t i = IndexOf(name);
    if (i == m_controls.size())
        throw Error(QStringLiteral("The editor has no control %1").arg(QLatin1String(name)));
    return m_controls[i];
}

// A group name that is not in the table counts as visible.
bool TSettingsForm::GroupVisible(const char* group) const {
    for (const auto& [g, visible] : m_groups)
        if (qstrcmp(g->name, group) == 0) return visible;
    return true;
}

// A computed caption takes precedence over the fixed one; an unknown group gives an empty string.
QString TSettingsForm::GroupCaption(const char* group) const {
    for (const auto& [g, visible] : m_groups)
        if (qstrcmp(g->name, group) == 0)
            return g->captionFn ? g->captionFn(m_ctx) : g->caption.text(m_ctx.english);
    return {};
}

bool TSettingsForm::Visible(const TControl& c) const {
    return c.state.shown && (!c.group || GroupVisible(c.group->name));
}

void TSettingsForm::SetLimits(TControl& c, const TLimits& limits) {
    c.state.limits = limits;
    // Only a spin edit that already holds a value is clamped; other kinds just take the limits.
    if (c.row->kind != TKind::Spin || c.state.value.IsNone()) return;
    // A spin edit whose minimum passes its maximum takes the minimum for both.
    const double max = std::max(limits.min, limits.max);
    // With min 5 and max 3 the upper bound becomes 5, so both 7 and 1 become 5.
    c.state.value = TValue::Number(std::clamp(c.state.value.ToNumber(), limits.min, max));
}

// The row's own caption in the form's language, as the layout made it once.
QString TSettingsForm::FixedCaption(const TControl& c) const {
    const auto& made = FormLayout().controls[m_ctx.english];
    // The control's position in m_controls picks the same position in the layout; the row check
    // falls back to the table caption when they disagree.
    const auto i = size_t(&c - m_controls.data());
    return i < made.size() && made[i].row == c.row ? made[i].state.caption
                                                   : c.row->caption.text(m_ctx.english);
}

void TSettingsForm::Reevaluate(TControl& c) {
    const TRow& r = *c.row;
    // Rows marked ByHand keep whatever visibility page code set.
    if (r.shown != &ByHand) c.state.shown = !r.shown || r.shown(m_ctx);
    c.state.enabled = !r.enabled || r.enabled(m_ctx);
    // Caption priority is the computed caption, then the alternative one while its rule holds,
    // then the fixed caption.
    const bool alternative = r.alternative.when && r.alternative.when(m_ctx);
    if (r.captionFn)
        c.state.caption = r.captionFn(m_ctx);
    else if (alternative && r.alternative.caption)
        c.state.caption = r.alternative.caption->text(m_ctx.english);
    else
        c.state.caption = FixedCaption(c);
    // Limits are reset only for rows with an alternative rule; other rows keep limits set through
    // SetLimits.
    if (r.alternative.when) SetLimits(c, alternative ? r.alternative.limits : r.limits);
    c.state.disabledItems = r.disabledItems ? r.disabledItems(m_ctx) : QList<int>();
}

void TSettingsForm::ReevaluatePage(const char* page) {
    for (TControl& c : m_controls)
        if (qstrcmp(c.page->name, page) == 0) Reevaluate(c);
}

void TSettingsForm::Refresh() {
    // Groups go first so Visible in the same pass sees their new state.
    for (auto& [g, visible] : m_groups)
        visible = !g->shown || g->shown(m_ctx);
    for (TControl& c : m_controls) {
        Reevaluate(c);
        // Lists built from the protocol entry are filled again and show the stored choice.
        if (c.row->kind == TKind::List && c.row->itemsFn) {
            c.state.items = c.row->itemsFn(m_ctx);
            LoadValue(c);
        } else if (c.row->load && !c.state.value.IsNone()) {
            LoadValue(c); // once loaded, derived values follow the entry and the dialog state
        }
    }
}

void TSettingsForm::LoadValue(TControl& c) {
    const TRow& r = *c.row;
    // The row's load rule if it has one, otherwise the value decoded from its binding in the
    // blocks.
    const TValue stored = r.load ? r.load(*this, c) : Decode(r.binding, *m_ctx.blocks);
    const int count = int(c.state.items.size());
    switch (r.kind) {
    case TKind::Spin:
        c.state.value = TValue();
        if (!stored.IsNone()) {
            // The stored value is rounded to the row's decimals, e.g. 12.34 with 1 decimal shows
            // 12.3, then clamped into the current limits.
            c.state.value = TValue::Number(RoundedTo(stored.ToNumber(), r.limits.decimals));
            SetLimits(c, c.state.limits);
        }
        return;
    case TKind::List: {
        const long long i = stored.ToInt();
        // A stored index outside the items shows nothing chosen (-1).
        c.state.value = TValue::Index(i >= 0 && i < count ? int(i) : -1);
        return;
    }
    case TKind::Radio: {
        // A radio group starts with nothing chosen, so choosing the stored item is a click: it commits.
        long long i = std::min<long long>(stored.ToInt(), count - 1);
        c.state.value = TValue::Index(-1);
        if (i >= 0) Store(c, TValue::Index(int(i)));
        return;
    }
    case TKind::Check:
        c.state.value = TValue::Flag(false);
        // Only click check boxes go through Store and its after hook; the others just show the
        // flag.
        if (stored.ToFlag()) {
            if (r.commit == TCommit::OnClick)
                Store(c, TValue::Flag(true));
            else
                c.state.value = TValue::Flag(true);
        }
        return;
    case TKind::Grid: // its page fills it
        return;
    default:
        c.state.value = stored;
        return;
    }
}

void TSettingsForm::Store(TControl& c, const TValue& value) {
    // The after hook runs last, when both the blocks and the shown value already hold the new
    // value.
    if (c.row->store)
        c.row->store(*this, c, value);
    else
        Encode(c.row->binding, m_blocks, value);
    c.state.value = value;
    if (c.row->after) c.row->after(*this, c);
}

TValue TSettingsForm::Checked(const TControl& c, const TValue& value) const {
    const QString name = QLatin1String(c.row->name);
    // Checks run in order hidden, disabled, type, range or item, and the first failure is the
    // refusal given.
    if (!Visible(c)) throw TRefused(QStringLiteral("%1 is hidden").arg(name));
    if (!c.state.enabled) throw TRefused(QStringLiteral("%1 is disabled").arg(name));
    if (!Accepts(c.row->kind, value.Type()))
        throw TRefused(QStringLiteral("%1 takes %2, not %3")
                           .arg(name, QLatin1String(KindName(c.row->kind)), value.Describe()));
    const TLimits& l = c.state.limits;
    switch (c.row->kind) {
    case TKind::Spin: {
        const double v = RoundedTo(value.ToNumber(), l.decimals);
        // With limits 0 to 10 and 1 decimal, 10.04 rounds to 10.0 and passes, while 10.06 rounds
        // to 10.1 and is refused; NaN and infinities are always refused.
        if (!std::isfinite(v) || v < l.min - kSlack || v > std::max(l.min, l.max) + kSlack)
            throw TRefused(QStringLiteral("%1: %2 is outside its range %3 to %4")
                               .arg(name, value.Describe(), QString::number(l.min, 'f', l.decimals),
                                    QString::number(std::max(l.min, l.max), 'f', l.decimals)));
        // The rounded number is what gets stored, so a spin edit never commits more decimals than
        // it shows.
        return TValue::Number(v);
    }
    case TKind::Radio:
    case TKind::List:
    case TKind::Grid: {
        const long long i = value.ToInt();
        if (i < 0 || i >= c.state.items.size())
            throw TRefused(QStringLiteral("%1 has no item %2 (items 0 to %3)")
                               .arg(name)
                               .arg(i)
                               .arg(c.state.items.size() - 1));
        if (c.state.disabledItems.contains(int(i)))
            throw TRefused(QStringLiteral("%1: item %2 is disabled").arg(name).arg(i));
        return value;
    }
    default:
        return value;
    }
}

QStringList TSettingsForm::Commit(QAnyStringView name, const TValue& value) {
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [&](const TControl& c) { return name == QLatin1String(c.row->name); });
    if (it == m_controls.end()) throw TRefused(QStringLiteral("unknown control %1").arg(name.toString()));
    // Events raised under TRefreshGuard are dropped unchecked, after the name is still checked.
    if (m_refreshing) return {};
    const TValue checked = Checked(*it, value);

    // The snapshot taken before storing serves both the rollback below and the change list after.
    std::vector<std::pair<TControlState, bool>> before;
    before.reserve(m_controls.size());
    for (const TControl& c : m_controls)
        before.emplace_back(c.state, Visible(c));
    const std::vector<std::pair<const TGroupRow*, bool>> groups = m_groups;
    const TBlocks blocks = *m_ctx.blocks;
    const int prot = m_session.Context().CurrentProtIndex();
    try {
        Store(*it, checked);
    } catch (...) {
        // The protocol entry is reselected only when one was current.
        if (prot >= 0) m_session.Context().SelectProt(prot);
        // The field keeps its value, and so does everything the commit had begun to change.
        m_blocks = blocks;
        for (size_t i = 0; i < m_controls.size(); ++i)
            m_controls[i].state = before[i].first;
        m_groups = groups;
        // The original exception reaches the caller unchanged.
        throw;
    }
    QStringList changed;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const TControl& c = m_controls[i];
        TControlState now = c.state;
        // The value the user gave is not news; anything else that moved is.
        if (&c == &*it && now.value == checked) now.value = before[i].first.value;
        if (now == before[i].first && Visible(c) == before[i].second) continue;
        changed << QLatin1String(c.row->name);
    }
    return changed;
}

void TSettingsForm::ActivatePage(QAnyStringView name) {
    const TPage* page = FindPage(name);
    if (!page) throw TRefused(QStringLiteral("unknown page %1").arg(name.toString()));
    m_active = page->row;
    // The page may have no activation hook.
    if (const auto activated = PageActivated(*page->row)) activated(*this);
}

void TSettingsForm::ChangeProtocol(int index) {
    m_session.Context().SelectProt(index);
    static constexpr int kSubTypeBytes[8] = {12, 13, 14, 15, 52, 53, 54, 55};
    // Zeroes these eight byte offsets of block 10 after the entry is selected.
    for (int b : kSubTypeBytes)
        (m_blocks)[10][b] = 0;
}

void TSettingsForm::LoadProtocolPage() {
    // Copies the little-endian 16-bit value at offset 4 of block 10 to offset 6, then reruns every
    // rule.
    le::setU16(m_blocks[10], 6, le::u16(m_blocks[10], 4));
    Refresh();
}

TSettingsForm::TState TSettingsForm::State() const {
    // The active page is left out, as the header says, so undo does not move the user.
    TState s{m_blocks, m_session.Context().CurrentProtIndex(), {}, {}};
    s.controls.reserve(m_controls.size());
    for (const TControl& c : m_controls)
        s.controls.push_back(c.state);
    for (const auto& [g, visible] : m_groups)
        s.groups.push_back(visible);
    return s;
}

void TSettingsForm::Restore(const TState& state) {
    // A state from another form, with different control or group counts, is refused before
    // anything changes.
    if (state.controls.size() != m_controls.size() || state.groups.size() != m_groups.size())
        throw Error(QStringLiteral("The state is not one of this form"));
    // Reselects the protocol only when it differs; no rule or hook runs, the states are simply
    // copied.
    if (state.prot >= 0 && state.prot != m_session.Context().CurrentProtIndex())
        m_session.Context().SelectProt(state.prot);
    m_blocks = state.blocks;
    for (size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i].state = state.controls[i];
    for (size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i].second = state.groups[i];
}

void TSettingsForm::Ok() {
    // The blocks already live in the session, so confirming it is all OK needs.
    m_session.Confirm();
}

void TSettingsForm::Cancel() {
    // Nothing is stored; the session puts the blocks back when it ends.
}

} // namespace tc::form
