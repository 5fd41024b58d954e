// One row per bound control of a settings-editor page: kind, caption, items, binding, commit event, rules.
#pragma once

#include <QList>
#include <QStringList>
#include <optional>
#include <span>

#include "common/language.h"
#include "form/field_codec.h"
#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;
struct TControl;

// A grid's rows are built by its page (see form_grid.h); a table's data rows are texts; a code list is
// a grid of device codes its page loads and stores by hand.
enum class TKind : uint8_t { Spin, Radio, List, Check, Text, Time, Date, Grid, Table, CodeList };
enum class TCommit : uint8_t { OnExit, OnClick, OnChange };

struct TLimits {
    double min = 0;
    double max = 0;
    double step = 1;
    int decimals = 0;
    bool operator==(const TLimits&) const = default;
};

constexpr TLimits Limits(double min, double max, double step = 1, int decimals = 0) {
    return {min, max, step, decimals};
}

using TPredicate = bool (*)(const TFormContext&);
using TCaptionFn = QString (*)(const TFormContext&); // in the form's language
using TItemsFn = QStringList (*)(const TFormContext&);
using TDisabledItemsFn = QList<int> (*)(const TFormContext&);
// Hand-written consequences of a commit (visibility, items, other controls).
using TAfterFn = void (*)(TSettingsForm&, TControl&);
// A commit path that replaces the codec's.
using TStoreFn = void (*)(TSettingsForm&, TControl&, const TValue&);
// What the control shows when it is not the codec's reading of its field (dialog state, derived values);
// such controls are loaded again whenever the form refreshes.
using TLoadFn = TValue (*)(const TSettingsForm&, const TControl&);

// Marks a control whose visibility only hand-written rules change.
bool ByHand(const TFormContext&);

// A second set of limits (and caption) that holds while `when` does.
struct TAlternative {
    TPredicate when = nullptr;
    TLimits limits{};
    std::optional<BiText> caption;
};

struct TRow {
    const char* name;
    TKind kind;
    BiText caption;
    TBinding binding;
    TCommit commit;
    TLimits limits{};
    std::span<const BiText> items{};
    TItemsFn itemsFn = nullptr;
    TDisabledItemsFn disabledItems = nullptr;
    TPredicate shown = nullptr; // nullptr: always
    TPredicate enabled = nullptr;
    TCaptionFn captionFn = nullptr;
    TAlternative alternative{};
    const char* group = nullptr;
    TAfterFn after = nullptr;
    TStoreFn store = nullptr;
    TLoadFn load = nullptr;

    TRow Shown(TPredicate p) const;
    TRow Enabled(TPredicate p) const;
    TRow Disabled() const; // shown, never enabled
    TRow ItemsFrom(TItemsFn fn) const;
    TRow DisabledItems(TDisabledItemsFn fn) const;
    TRow CaptionFrom(TCaptionFn fn) const;
    TRow Or(TPredicate when, TLimits limits) const;
    TRow Or(TPredicate when, TLimits limits, const BiText& caption) const;
    TRow InGroup(const char* groupName) const;
    TRow After(TAfterFn fn) const;
    TRow StoredBy(TStoreFn fn) const;
    TRow CommitOn(TCommit c) const;
    TRow LoadedBy(TLoadFn fn) const;
};

// Spin edits commit on leaving, radio groups and check boxes on a click, lists on a change.
TRow Spin(const char* name, const BiText& caption, const TBinding& b, const TLimits& limits);
TRow Radio(const char* name, const BiText& caption, const TBinding& b, std::span<const BiText> items = {});
TRow List(const char* name, const BiText& caption, const TBinding& b, std::span<const BiText> items = {});
TRow Check(const char* name, const BiText& caption, const TBinding& b);
TRow TextField(const char* name, const BiText& caption, const TBinding& b);
TRow TimeField(const char* name, const BiText& caption, const TBinding& b);
TRow DateField(const char* name, const BiText& caption, const TBinding& b);
// A column of codes (a hot-menu list): value TValue::Codes, items the captions of the codes.
TRow CodeGrid(const char* name, const BiText& caption, const TBinding& b);

// A group box holding some rows; it hides them all when hidden.
struct TGroupRow {
    const char* name;
    BiText caption;
    TPredicate shown = nullptr;
    TCaptionFn captionFn = nullptr; // a title that depends on the device
};

// A page of pcMain or pcDisp, with the rows of its own controls.
struct TPageRow {
    const char* name;
    const char* pageControl; // "pcMain" or "pcDisp"
    BiText caption;
    TPredicate shown;                // nullptr: always
    std::span<const TRow> (*rows)(); // nullptr: no bound controls yet
    void (*loaded)(TSettingsForm&);  // after the page's values are loaded, or nullptr
    void (*opened)(TSettingsForm&);  // at the end of the opening sequence, or nullptr
};

} // namespace tc::form
