/*
 * Supplies the maintenance page's own load and store steps for block 4. There, counter names take
 * 15 Windows-1251 bytes plus one more, and the use boxes share one 16-bit word. When the
 * capabilities report no service counters, the first counter's control reads and writes the signed
 * byte at block 4, byte 0, scaled by 10, instead of its own binding. LoadMaintenancePage and
 * StoreFirstCounter decide by the same test, so load and store agree on the field.
 */
#include "form/maint_rules.h"

#include <QStringEncoder>

#include "common/bytes.h"
#include "common/win1251.h"
#include "form/settings_form.h"

namespace tc::form {

namespace {
constexpr int kNameLength = 15;
constexpr uint16_t kCommonUseBits = 0xF000; // cleared by every use box
constexpr TBinding kServiceInterval = Int(I8(4, 0), 10);
} // namespace

namespace shown {
bool ServiceCounters(const TFormContext& c) {
    return !c.Caps().NoServiceCounters;
}
bool ReducedService(const TFormContext& c) {
    return c.Caps().NoServiceCounters;
}
} // namespace shown

template <int Byte> QString CounterName(const TFormContext& c) {
    // Reads the 15 name bytes and the byte after them. The instances at 68, 84 and 100 give three
    // counters 16 bytes apart.
    return FromDevice1251((*c.blocks)[4].mid(Byte, kNameLength + 1));
}
template QString CounterName<68>(const TFormContext&);
template QString CounterName<84>(const TFormContext&);
template QString CounterName<100>(const TFormContext&);

void StoreFirstCounter(TSettingsForm& form, TControl& c, const TValue& value) {
    Encode(shown::ReducedService(form.Context()) ? kServiceInterval : c.row->binding, form.Blocks(), value);
}

void StoreUseBit(TSettingsForm& form, TControl& c, const TValue& value) {
    QByteArray& block = form.Blocks()[4];
    const int at = c.row->binding.field.byte;
    const uint16_t bit = uint16_t(1u << c.row->binding.codec.bit);
    // Clears the box's own bit and bits 12 to 15, then sets its bit when ticked. For example,
    // ticking bit 3 on word 0xF001 stores 0x0009.
    uint16_t word = le::u16(block, at) & uint16_t(~(bit | kCommonUseBits));
    if (value.ToFlag()) word |= bit;
    le::setU16(block, at, word);
}

void StoreCounterName(TSettingsForm& form, TControl& c, const TValue& value) {
    const QString name = QLatin1String(c.Name());
    const QString text = value.ToText();
    // Counts QString characters before encoding, so 16 characters are refused and the block is not
    // changed.
    if (text.size() > kNameLength)
        throw TRefused(QStringLiteral("%1 takes at most %2 characters, not %3")
                           .arg(name)
                           .arg(kNameLength)
                           .arg(text.size()));
    QStringEncoder enc("windows-1251");
    const QByteArray bytes = enc.encode(text);
    // A character the code page lacks is refused, and so is a zero byte inside the text, since a
    // zero byte follows the name.
    if (enc.hasError() || bytes.contains('\0'))
        throw TRefused(
            QStringLiteral("%1: \"%2\" cannot be written in the device's code page").arg(name, text));
    // The binding encodes the value itself; the checks above only decide whether it may run.
    Encode(c.row->binding, form.Blocks(), value);
}

void CounterNamed(TSettingsForm& form, TControl&) {
    // Re-evaluating tsTO lets the captions taken from CounterName show the new name.
    form.ReevaluatePage("tsTO");
}

void LoadMaintenancePage(TSettingsForm& form) {
    TControl& first = form.Control("seAirFiltCntK");
    // In the full set the page keeps what its generic load gave.
    if (!shown::ReducedService(form.Context())) return;
    first.state.value = Decode(kServiceInterval, form.Blocks());
    // Passes the control's own limits back, so the newly decoded value is shown under them.
    form.SetLimits(first, first.state.limits);
}

} // namespace tc::form
