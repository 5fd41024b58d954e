/*
 * Builds the item lists of the sources and corrections pages from the device capabilities and the
 * current protocol entry, and reacts to commits on those pages by showing, hiding or re-evaluating
 * other controls. Each list builder appends bilingual captions in a fixed order, each gated by a
 * flag, so an item's index depends on which earlier items the device offers. Some commit handlers
 * chain: LockTypeChosen ends in SpeedSourceChosen, and EngineSourceChosen runs the same rule as
 * the page opening. StoreProtocol changes the stored protocol only when the chosen index differs
 * from the one in block 10, then always reloads the protocol page.
 */
#include "form/source_rules.h"

#include "common/bytes.h"
#include "common/language.h"
#include "form/settings_form.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {

// Picks the Russian or English half of the pair by the context's language flag.
void Add(QStringList& items, const TFormContext& c, const BiText& text) {
    items << text.text(c.english);
}

// Option at index `slot` of the current protocol entry, or nullptr when none is chosen; the index
// is not checked here.
const TProtOption* Slot(const TFormContext& c, int slot) {
    return c.Prot() ? &c.Prot()->Options[size_t(slot)] : nullptr;
}

} // namespace

// "ECU" is always index 0, and later items move up when an earlier flag is off: a device without
// GPS speed but with a sensor gets ECU at 0 and Sens. at 1.
QStringList SpeedSourceItems(const TFormContext& c) {
    QStringList items;
    Add(items, c, BiText{"ЭБУ", "ECU"});
    if (c.Caps().HasGpsSpeed) Add(items, c, BiText{"GPS", "GPS"});
    if (!c.Caps().NoSpeedSensorSource) Add(items, c, BiText{"Датч.", "Sens."});
    if (c.Caps().HasNmeaSpeed) Add(items, c, BiText{"NMEA", "NMEA"});
    return items;
}

// Index 0 is the ECU item, which SpeedSourceItems always puts first.
QList<int> SpeedSourceDisabledItems(const TFormContext& c) {
    // No engine-control unit to ask.
    return c.CodeIn({254, 255, 225}) ? QList<int>{0} : QList<int>();
}

QStringList SelectionMethodItems(const TFormContext& c) {
    QStringList items;
    Add(items, c, BiText{"Авт.", "Auto"});
    if (c.Caps().ProtObd2) Add(items, c, BiText{"АвтOBD", "AutoOBD"});
    if (c.Caps().ProtVag && !c.Caps().NoVagEcus) Add(items, c, BiText{"АвтVAG", "AutoVAG"});
    if (c.Caps().ProtOpel) Add(items, c, BiText{"АвтOpl", "AutoOpl"});
    // Manual is always the last item, so its index is size - 1; shown::ManualProtocol compares the
    // stored method byte with that index.
    Add(items, c, BiText{"Руч.", "Man."});
    return items;
}

// Every catalogue entry in catalogue order, so a list index is the protocol index that
// StoreProtocol compares with block 10.
QStringList ProtocolItems(const TFormContext& c) {
    QStringList items;
    const TProtList& prots = c.catalogue->Prots();
    for (int i = 0; i < prots.Count(); ++i)
        items << prots.Items(i)->Name;
    return items;
}

QStringList TankMethodItems(const TFormContext& c) {
    QStringList items;
    Add(items, c, BiText{"Расчетный", "Calculated"});
    if (!c.Caps().NoFuelLevelSensor) Add(items, c, BiText{"ДУТ", "FLS"});
    // With no protocol entry the count is 0; counts above 3 add no further items.
    const int ecuSources = c.Prot() ? c.Prot()->EcuFuelLevelSources : 0;
    if (ecuSources > 0) Add(items, c, BiText{"ДУТ ЭБУ", "ECU FLS"});
    if (ecuSources > 1) Add(items, c, BiText{"ДУТ ЭБУ2", "ECU FLS2"});
    if (ecuSources > 2) Add(items, c, BiText{"ДУТ ЭБУ3", "ECU FLS3"});
    return items;
}

QStringList LockLevelItems(const TFormContext& c) {
    // Levels 1 to 3 are always indices 0 to 2; Strt, when offered, is index 3.
    QStringList items{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    if (c.Caps().HasStartLockLevel) Add(items, c, BiText{"Стрт", "Strt"});
    return items;
}

template <int Slot> QString SubTypeCaption(const TFormContext& c) {
    const TProtOption* o = tc::form::Slot(c, Slot);
    return o ? o->Caption : QString();
}

template <int Slot> bool SubTypeShown(const TFormContext& c) {
    return !SubTypeCaption<Slot>(c).isEmpty();
}

template <int Slot> QStringList SubTypeItems(const TFormContext& c) {
    const TProtOption* o = tc::form::Slot(c, Slot);
    if (!o || o->Caption.isEmpty()) return {};
    // The first Count names; a negative Count gives an empty list, and a Count past the end stops
    // at the last name.
    return o->Items.mid(0, std::max(0, o->Count));
}

// Only slots 0 to 7 are instantiated, so only these can be used from other files.
#define TC_SUBTYPE_SLOT(n)                                                                                   \
    template QString SubTypeCaption<n>(const TFormContext&);                                                 \
    template bool SubTypeShown<n>(const TFormContext&);                                                      \
    template QStringList SubTypeItems<n>(const TFormContext&);
TC_SUBTYPE_SLOT(0)
TC_SUBTYPE_SLOT(1)
TC_SUBTYPE_SLOT(2)
TC_SUBTYPE_SLOT(3)
TC_SUBTYPE_SLOT(4)
TC_SUBTYPE_SLOT(5)
TC_SUBTYPE_SLOT(6)
TC_SUBTYPE_SLOT(7)
#undef TC_SUBTYPE_SLOT

void SpeedSourceChosen(TSettingsForm& form, TControl&) {
    const TFormContext& c = form.Context();
    // Nothing to do unless the device has the rule and option bit 0 is clear.
    if (!c.Caps().SpeedLastItemNeedsLock || c.OptionBit(0)) return;
    TControl& speed = form.Control("rgVelocityMeth");
    // With three items last is 2: a stored value of 2 is replaced by index 0; other values stay.
    const int last = int(speed.state.items.size()) - 1;
    // With one item the last is the first: nothing to move.
    if (last > 0 && speed.state.value.ToInt() == last) form.Store(speed, TValue::Index(0));
}

void LockTypeChosen(TSettingsForm& form, TControl& c) {
    // The lock level group is re-evaluated first, then the speed-source rule runs against the new
    // lock state.
    form.Reevaluate(form.Control("rgLockTypeLevel"));
    SpeedSourceChosen(form, c);
}

void EngineSourceChosen(TSettingsForm& form, TControl&) {
    InjectorRuleOnOpening(form);
}

// Both injector controls show only while shown::InjectorSource finds a non-zero source byte.
void InjectorRuleOnOpening(TSettingsForm& form) {
    const bool injector = shown::InjectorSource(form.Context());
    form.Control("rgForsPosFlag").state.shown = injector;
    form.Control("rgForsCoef").state.shown = injector;
}

void LightsTypeChosen(TSettingsForm& form, TControl&) {
    // Polarity is hidden while option bit 5 is set.
    form.Control("rgGabarInvPol").state.shown = !form.Context().OptionBit(5);
}

void SelectionMethodChosen(TSettingsForm& form, TControl&) {
    // The protocol list is re-evaluated so its state follows the new method.
    form.Reevaluate(form.Control("cbProtocol"));
}

void TankMethodChosen(TSettingsForm& form, TControl&) {
    // The whole voice page is re-evaluated.
    form.ReevaluatePage("tsVoice");
}

void StoreProtocol(TSettingsForm& form, TControl& c, const TValue& value) {
    const TFormContext& ctx = form.Context();
    const int index = int(value.ToInt());
    // The stored protocol index is the 16-bit value at byte 4 of block 10; picking the current
    // entry again skips Encode and ChangeProtocol.
    if (index != le::u16((*ctx.blocks)[10], 4)) {
        Encode(c.row->binding, form.Blocks(), value);
        form.ChangeProtocol(index);
    }
    // Runs in both branches.
    form.LoadProtocolPage();
}

} // namespace tc::form
