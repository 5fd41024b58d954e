/*
 * Derives the display pages' visibility rules from the device caps, builds the x1 box list from
 * the protocol entry's parameter list (capped at OneValueBoxes), and reads and writes the two
 * half-bytes of block 9 byte 372 without disturbing each other.
 */
#include "form/display_rules.h"

#include "common/bytes.h"
#include "form/settings_form.h"
#include "model/edit_session.h"

namespace tc::form {

namespace shown {
bool ShowMaskX7Group(const TFormContext& c) {
    return !c.Caps().HasDisplayX1;
}
bool ShowMaskX7Fourth(const TFormContext& c) {
    return !c.Caps().HasDisplayX3;
}
bool StatsFreeFlow(const TFormContext& c) {
    return !c.Caps().NoFreeFlowStats;
}
bool StatsTaximeter(const TFormContext& c) {
    return c.Caps().HasTaximeter;
}
bool StatsGas(const TFormContext& c) {
    return !c.Caps().NoGas;
}
} // namespace shown

QString ShowMaskX7Title(const TFormContext& c) {
    return c.Caps().HasDisplayX3 ? QStringLiteral("x3") : QStringLiteral("x7");
}

int OneValueBoxCount(const TFormContext& c) {
    const TProtBase* entry = c.Prot();
    // No protocol entry means no boxes; an entry with 55 ids shows 40.
    return entry ? std::min<int>(int(entry->ParamIds.size()), OneValueBoxes) : 0;
}

QString OneValueBoxCaption(const TFormContext& c, int i) {
    // Past the count, or without a catalogue, the caption is empty; an index below the count
    // implies that the protocol entry exists.
    if (i >= OneValueBoxCount(c) || !c.params) return {};
    const TMeasParBase* p = FindMeasuredParameter(*c.params, c.Prot()->ParamIds[i]);
    return p ? p->Name : QString();
}

TValue OneValueBoxLoad(const TSettingsForm& form, const TControl& c) {
    const TFormContext& ctx = form.Context();
    // A row without a shown rule always decodes its bit.
    if (c.row->shown && !c.row->shown(ctx)) return TValue::Index(0);
    return Decode(c.row->binding, *ctx.blocks);
}

namespace {
constexpr int kMethodsByte = 372;

TValue HalfLoad(const TSettingsForm& form, int shift) {
    return TValue::Index((form.Context().Byte(9, kMethodsByte) >> shift) & 0x0F);
}

void StoreHalf(TSettingsForm& form, const TValue& value, int shift) {
    const long long v = value.ToInt();
    // Values outside 0 ... 15 throw before the byte is touched.
    if (v < 0 || v > 15) ThrowRangeCheck();
    QByteArray& b = form.Blocks()[9];
    const uint8_t old = le::u8(b, kMethodsByte);
    // Only the chosen half changes: for example, old 0x3A with 5 stored in the high half becomes
    // 0x5A.
    le::setU8(b, kMethodsByte, uint8_t((old & ~(0x0F << shift)) | (v << shift)));
}
} // namespace

TValue LowHalfLoad(const TSettingsForm& form, const TControl&) {
    return HalfLoad(form, 0);
}
TValue HighHalfLoad(const TSettingsForm& form, const TControl&) {
    return HalfLoad(form, 4);
}
void StoreLowHalf(TSettingsForm& form, TControl&, const TValue& value) {
    StoreHalf(form, value, 0);
}
void StoreHighHalf(TSettingsForm& form, TControl&, const TValue& value) {
    StoreHalf(form, value, 4);
}

QList<int> BrightnessDisabledItems(const TFormContext& c) {
    // Only item 2 is disabled, and only on devices without engine inputs.
    if (c.Caps().NoEngineInputs) return {2}; // "Габар.": the parking-lights input
    return {};
}

} // namespace tc::form
