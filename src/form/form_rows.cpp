/*
 * Builds the TRow descriptions that pages list. Each factory per control kind sets that kind's
 * default commit event, and each builder method returns a changed copy of its row. Calls therefore
 * chain, as in Spin(...).Shown(p).After(fn), and never alter the row they start from, so one base
 * row can yield several variants.
 */
#include "form/form_rows.h"

namespace tc::form {

// Always true; passed as a row's `shown` predicate, it marks controls whose visibility only
// hand-written rules change.
bool ByHand(const TFormContext&) {
    return true;
}

namespace {
// Copies the row, applies `change` to the copy and returns the copy; the lambdas capture by
// reference, which holds because `change` runs before With returns.
template <typename F> TRow With(const TRow& row, F change) {
    TRow r = row;
    change(r);
    return r;
}

TRow Make(const char* name, TKind kind, const BiText& caption, const TBinding& b, TCommit commit) {
    return TRow{name, kind, caption, b, commit};
}
} // namespace

TRow TRow::Shown(TPredicate p) const {
    return With(*this, [&](TRow& r) { r.shown = p; });
}
TRow TRow::Enabled(TPredicate p) const {
    return With(*this, [&](TRow& r) { r.enabled = p; });
}
TRow TRow::Disabled() const {
    // Enabled by a predicate that is false for every context, so the control stays visible but can
    // never be edited.
    return Enabled([](const TFormContext&) { return false; });
}
TRow TRow::ItemsFrom(TItemsFn fn) const {
    return With(*this, [&](TRow& r) { r.itemsFn = fn; });
}
TRow TRow::DisabledItems(TDisabledItemsFn fn) const {
    return With(*this, [&](TRow& r) { r.disabledItems = fn; });
}
TRow TRow::CaptionFrom(TCaptionFn fn) const {
    return With(*this, [&](TRow& r) { r.captionFn = fn; });
}
// Sets an alternative with no caption of its own (nullopt); each Or replaces the whole
// alternative, so a second Or overwrites the first.
TRow TRow::Or(TPredicate when, TLimits limits) const {
    return With(*this, [&](TRow& r) { r.alternative = {when, limits, std::nullopt}; });
}
TRow TRow::Or(TPredicate when, TLimits limits, const BiText& caption) const {
    return With(*this, [&](TRow& r) { r.alternative = {when, limits, caption}; });
}
TRow TRow::InGroup(const char* groupName) const {
    return With(*this, [&](TRow& r) { r.group = groupName; });
}
TRow TRow::After(TAfterFn fn) const {
    return With(*this, [&](TRow& r) { r.after = fn; });
}
TRow TRow::StoredBy(TStoreFn fn) const {
    return With(*this, [&](TRow& r) { r.store = fn; });
}
TRow TRow::CommitOn(TCommit c) const {
    return With(*this, [&](TRow& r) { r.commit = c; });
}
TRow TRow::LoadedBy(TLoadFn fn) const {
    return With(*this, [&](TRow& r) { r.load = fn; });
}

// A spin starts with OnExit as its commit event and the given limits; CommitOn can change the
// event afterwards.
TRow Spin(const char* name, const BiText& caption, const TBinding& b, const TLimits& limits) {
    return With(Make(name, TKind::Spin, caption, b, TCommit::OnExit), [&](TRow& r) { r.limits = limits; });
}
TRow Radio(const char* name, const BiText& caption, const TBinding& b, std::span<const BiText> items) {
    return With(Make(name, TKind::Radio, caption, b, TCommit::OnClick), [&](TRow& r) { r.items = items; });
}
TRow List(const char* name, const BiText& caption, const TBinding& b, std::span<const BiText> items) {
    return With(Make(name, TKind::List, caption, b, TCommit::OnChange), [&](TRow& r) { r.items = items; });
}
TRow Check(const char* name, const BiText& caption, const TBinding& b) {
    return Make(name, TKind::Check, caption, b, TCommit::OnClick);
}
TRow TextField(const char* name, const BiText& caption, const TBinding& b) {
    return Make(name, TKind::Text, caption, b, TCommit::OnExit);
}
TRow TimeField(const char* name, const BiText& caption, const TBinding& b) {
    return Make(name, TKind::Time, caption, b, TCommit::OnExit);
}
TRow DateField(const char* name, const BiText& caption, const TBinding& b) {
    return Make(name, TKind::Date, caption, b, TCommit::OnExit);
}

// A code list gets the CodeList kind and commits on a change, the same event as a list.
TRow CodeGrid(const char* name, const BiText& caption, const TBinding& b) {
    return Make(name, TKind::CodeList, caption, b, TCommit::OnChange);
}

} // namespace tc::form
