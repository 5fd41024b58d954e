/*
 * Builds the list of protocol entries a device supports from two static row tables, CAN rows first
 * and then the rest. On first use, each row's texts are parsed and checked once: condition, ids,
 * flag settings and option slots. Any malformed text throws an Error naming the row. Each build
 * keeps the rows whose condition holds, constructs a TProtBase with default ids and option lists,
 * then applies shared settings before the row's own. Option texts are written in English and
 * mapped to Russian through SharedOptionTexts.
 */
#include "catalogues/prot_catalogue.h"

#include <array>

#include <QHash>
#include <QRegularExpression>

#include "catalogues/device_caps.h"
#include "catalogues/prot_table.h"
#include "common/errors.h"
#include "common/language.h"

namespace tc {

namespace {

// Upper bound on both the ParamIds and the SystemIds of one entry.
constexpr qsizetype kMaxIds = 101;
constexpr int kSlotCount = 8;
constexpr int kWideSlot = 4; // the gearbox-oil choice needs the long list

// Names usable in a row's flag text. Each entry points either to a bool member or to an int
// member, and the other pointer is null.
const TProtFlagField kFlagFields[] = {
    {"HasCoolantTemp", &TProtBase::HasCoolantTemp, nullptr},
    {"HasFaults", &TProtBase::HasFaults, nullptr},
    {"HasGearboxOilTemp", &TProtBase::HasGearboxOilTemp, nullptr},
    {"HasEngineOilTemp", &TProtBase::HasEngineOilTemp, nullptr},
    {"HasFanControl", &TProtBase::HasFanControl, nullptr},
    {"HasLightsType", &TProtBase::HasLightsType, nullptr},
    {"HasBatteryMethod", &TProtBase::HasBatteryMethod, nullptr},
    {"IsHybrid", &TProtBase::IsHybrid, nullptr},
    {"EcuFuelLevelSources", nullptr, &TProtBase::EcuFuelLevelSources},
    {"HasExtraCooling", &TProtBase::HasExtraCooling, nullptr},
    {"HasTrim", &TProtBase::HasTrim, nullptr},
    {"HasAirTempSource", &TProtBase::HasAirTempSource, nullptr},
};

// Slot 4 holds 61 items and every other slot holds 21. Both the default lists and the option
// checks use this size.
int SlotCapacity(int slot) {
    return slot == kWideSlot ? 61 : 21;
}

// Maps the English form of each shared option text to its Russian form. Built on the first call
// and kept.
const QHash<QString, QString>& RussianForms() {
    static const QHash<QString, QString> russian = [] {
        QHash<QString, QString> map;
        for (const BiText& t : SharedOptionTexts())
            map.insert(t.text(true), t.text(false));
        return map;
    }();
    return russian;
}

// The form of an option text in one language; texts without a Russian form are kept.
QString OptionText(const QString& en, bool english) {
    return english ? en : RussianForms().value(en, en);
}

// What a slot holds before the entry's options fill it. The same for every entry, so made once per
// language and shared: an entry copies a slot's list only when its options write to it.
const QStringList& DefaultItems(int slot, bool english) {
    static const auto lists = [] {
        std::array<std::array<QStringList, kSlotCount>, 2> all;
        for (bool inEnglish : {false, true}) {
            for (int s = 0; s < kSlotCount; ++s) {
                QStringList items(SlotCapacity(s), QString());
                // Slot 0 gets the "Auto" text and then 1 to 9, ten filled items in all. Slot 4
                // gets 1 to 13, and the other slots get 1 to 10. Remaining positions up to the
                // capacity stay empty strings.
                const int defaults = s == 0 ? 9 : s == kWideSlot ? 13 : 10;
                int first = 0;
                if (s == 0) items[first++] = OptionText(QStringLiteral("Auto"), inEnglish);
                for (int n = 1; n <= defaults; ++n)
                    items[first++] = QString::number(n);
                all[inEnglish][size_t(s)] = items;
            }
        }
        return all;
    }();
    return lists[english][size_t(slot)];
}

// Marked noreturn so callers can use it as the failing branch of a check. The message carries the
// row's order and its English name.
[[noreturn]] void TableFault(const TProtRow& row, const QString& what) {
    throw Error(
        QStringLiteral("Protocol table row %1 (%2): %3").arg(row.order).arg(row.name.text(true), what));
}

struct TFlagSetting {
    const TProtFlagField* field;
    int32_t value;
};

// A row with its texts resolved once: a misspelt name fails the first build for any device.
struct TCompiledRow {
    const TProtRow* row;
    std::vector<std::pair<TDeviceCaps::FlagPtr, bool>> when;
    QList<uint8_t> params;
    QList<uint8_t> systems;
    std::vector<TFlagSetting> sharedFlags;
    std::vector<TFlagSetting> flags;
};

// Ids are whitespace-separated decimals, each from 1 to 255, and a blank text gives an empty list.
// Example: "17 18" gives {17, 18}, while "0" or "x" fails the table.
QList<uint8_t> ParseIds(const TProtRow& row, const char* text) {
    QList<uint8_t> ids;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& part : QString::fromLatin1(text).split(blanks, Qt::SkipEmptyParts)) {
        bool ok = false;
        int id = part.toInt(&ok);
        if (!ok || id < 1 || id > 255) TableFault(row, QStringLiteral("bad id \"%1\"").arg(part));
        ids.append(uint8_t(id));
    }
    return ids;
}

// Group membership adds an implied term first. The row's own text is terms joined by " and ", each
// optionally prefixed by "not ". Example: "A and not B" adds (A, true) and (B, false).
std::vector<std::pair<TDeviceCaps::FlagPtr, bool>> ParseCondition(const TProtRow& row) {
    std::vector<std::pair<TDeviceCaps::FlagPtr, bool>> terms;
    if (row.group == TProtGroup::Can) terms.emplace_back(&TDeviceCaps::HasCan, true);
    if (row.group == TProtGroup::J1850) terms.emplace_back(&TDeviceCaps::HasJ1850, true);
    for (QString term : QString::fromLatin1(row.when).split(QStringLiteral(" and "), Qt::SkipEmptyParts)) {
        term = term.trimmed();
        bool wanted = true;
        if (term.startsWith(QLatin1String("not "))) {
            wanted = false;
            term = term.mid(4).trimmed();
        }
        TDeviceCaps::FlagPtr flag = TDeviceCaps::Flag(term);
        if (!flag) TableFault(row, QStringLiteral("unknown capability \"%1\"").arg(term));
        terms.emplace_back(flag, wanted);
    }
    return terms;
}

// Settings are separated by commas or semicolons. "Name" sets 1, "Name false" sets 0, and "Name=N"
// sets N. Example: "HasTrim; EcuFuelLevelSources=2" sets HasTrim true and EcuFuelLevelSources to
// 2. A bool field given a value above 1 fails.
std::vector<TFlagSetting> ParseFlags(const TProtRow& row, const char* text) {
    std::vector<TFlagSetting> settings;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (QString part : QString::fromLatin1(text).split(separators, Qt::SkipEmptyParts)) {
        part = part.trimmed();
        QString name = part;
        int32_t value = 1;
        if (part.endsWith(QLatin1String(" false"))) {
            name = part.chopped(6).trimmed();
            value = 0;
        } else if (part.contains('=')) {
            bool ok = false;
            name = part.section('=', 0, 0).trimmed();
            value = part.section('=', 1).trimmed().toInt(&ok);
            if (!ok) TableFault(row, QStringLiteral("bad value in \"%1\"").arg(part));
        }
        const TProtFlagField* field = nullptr;
        for (const TProtFlagField& f : kFlagFields)
            if (name == QLatin1String(f.name)) field = &f;
        if (!field || (field->flag && value > 1))
            TableFault(row, QStringLiteral("unknown flag setting \"%1\"").arg(part));
        settings.push_back({field, value});
    }
    return settings;
}

// Each option must name a slot from 0 to 7, fit that slot's capacity, and have a caption with a
// Russian form. This means OptionText always translates a caption.
void CheckOptions(const TProtRow& row, const std::vector<TOptionDef>& options) {
    for (const TOptionDef& o : options) {
        if (o.slot < 0 || o.slot >= kSlotCount) TableFault(row, QStringLiteral("bad slot %1").arg(o.slot));
        if (o.items.size() > SlotCapacity(o.slot)) TableFault(row, QStringLiteral("too many items"));
        if (!RussianForms().contains(QString::fromUtf8(o.caption)))
            TableFault(
                row, QStringLiteral("caption \"%1\" has no Russian form").arg(QString::fromUtf8(o.caption)));
    }
}

// Both a row's shared block and its own options and flags are checked here. A build for any device
// therefore sees only rows that passed the checks.
std::vector<TCompiledRow> Compile(const std::vector<TProtRow>& rows) {
    std::vector<TCompiledRow> out;
    for (const TProtRow& row : rows) {
        TCompiledRow c{&row, ParseCondition(row), ParseIds(row, row.params), ParseIds(row, row.systems), {},
                       {}};
        if (row.shared) {
            CheckOptions(row, row.shared->options);
            c.sharedFlags = ParseFlags(row, row.shared->flags);
        }
        CheckOptions(row, row.options);
        c.flags = ParseFlags(row, row.flags);
        out.push_back(std::move(c));
    }
    return out;
}

const std::vector<TCompiledRow>& CompiledRows() {
    // If compiling throws, the static stays uninitialised, so the next call compiles again and
    // throws again. CAN rows come first, which fixes their place in every built list.
    static const std::vector<TCompiledRow> rows = [] {
        std::vector<TCompiledRow> all = Compile(ProtRowsCan());
        for (TCompiledRow& c : Compile(ProtRowsRest()))
            all.push_back(std::move(c));
        return all;
    }();
    return rows;
}

// Every term must match, so a row with no terms holds for every device.
bool Holds(const TCompiledRow& c, const TDeviceCaps& caps) {
    for (const auto& [flag, wanted] : c.when)
        if (caps.*flag != wanted) return false;
    return true;
}

// Only the first Count items of a slot are overwritten, and later positions keep the defaults set
// by the constructor.
void ApplyOptions(TProtBase& entry, const std::vector<TOptionDef>& options, bool english) {
    for (const TOptionDef& o : options) {
        TProtOption& slot = entry.Options[size_t(o.slot)];
        slot.Caption = OptionText(QString::fromUtf8(o.caption), english);
        slot.Count = int32_t(o.items.size());
        for (qsizetype i = 0; i < o.items.size(); ++i)
            slot.Items[i] = OptionText(o.items[i], english);
    }
}

// A bool field becomes true for any non-zero value.
void ApplyFlags(TProtBase& entry, const std::vector<TFlagSetting>& settings) {
    for (const TFlagSetting& s : settings) {
        if (s.field->flag)
            entry.*(s.field->flag) = s.value != 0;
        else
            entry.*(s.field->number) = s.value;
    }
}

} // namespace

std::span<const TProtFlagField> ProtFlagFields() {
    return kFlagFields;
}

// Parameter ids are added in a fixed order: 1 to 16 first, then the entry's own ids, then ids
// added for capabilities.
TProtBase::TProtBase(const QString& name, uint8_t code, int32_t faultCodeFormat,
                     const QList<uint8_t>& ownParamIds, const QList<uint8_t>& systemIds,
                     const TDeviceCaps& caps)
    : Name(name), Code(code) {
    for (uint8_t id = 1; id <= 16; ++id)
        AddParamId(id);
    for (uint8_t id : ownParamIds)
        AddParamId(id);
    if (caps.HasMarineSet) AddParamId(94);
    if (caps.HasLowBeamControl && !caps.NoAirTemperature) AddParamId(34);
    if (caps.HasUniversalInput) AddParamId(40);
    if (caps.IsBoat) AddParamId(91);
    if (caps.HasAccelerometer) {
        AddParamId(55);
        AddParamId(56);
    }
    // System ids are checked as a whole, while parameter ids are checked one by one in AddParamId,
    // so the constructor can throw at either point.
    if (systemIds.size() > kMaxIds)
        throw Error(QStringLiteral("Too many system ids for protocol %1").arg(name));
    SystemIds = systemIds;
    FaultCodeFormat = faultCodeFormat;
    // Flags keep their construction defaults (coolant and faults on, the rest off).
    for (int slot = 0; slot < kSlotCount; ++slot) {
        TProtOption& option = Options[size_t(slot)];
        option.Caption.clear();
        option.Count = 0;
        // Each slot starts with an empty caption, a count of 0 and the shared default list for the
        // current language.
        option.Items = DefaultItems(slot, IsEnglish());
    }
}

// Id 0 is skipped silently, and adding a 102nd id throws.
void TProtBase::AddParamId(uint8_t id) {
    if (id == 0) return;
    if (ParamIds.size() >= kMaxIds)
        throw Error(QStringLiteral("Too many parameter ids for protocol %1").arg(Name));
    ParamIds.append(id);
}

TProtBase* TProtList::Items(int index) const {
    if (index < 0 || index >= Count()) throw ListIndexError(index);
    return m_items[size_t(index)].get();
}

// The list owns the entry. The returned pointer stays valid as long as the list holds it.
TProtBase* TProtList::Add(std::unique_ptr<TProtBase> entry) {
    m_items.push_back(std::move(entry));
    return m_items.back().get();
}

// The compiled rows are reused across calls, and only the entries are new each time.
TProtList BuildProtList(const TDeviceCaps& caps) {
    const std::vector<TCompiledRow>& rows = CompiledRows();
    TProtList list;
    const bool english = IsEnglish();
    for (const TCompiledRow& c : rows) {
        if (!Holds(c, caps)) continue;
        const TProtRow& row = *c.row;
        auto entry = std::make_unique<TProtBase>(row.name.text(english), row.code, row.faultFormat, c.params,
                                                 c.systems, caps);
        // Shared settings go first, so the row's own options and flags overwrite them on the same
        // slot or field.
        if (row.shared) {
            ApplyOptions(*entry, row.shared->options, english);
            ApplyFlags(*entry, c.sharedFlags);
        }
        ApplyOptions(*entry, row.options, english);
        ApplyFlags(*entry, c.flags);
        list.Add(std::move(entry));
    }
    return list;
}

} // namespace tc
