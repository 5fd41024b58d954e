/*
 * Turns a stored 32-bit fault code into text by the protocol's fault-code format and its option
 * selections. FaultCodeText switches on context.format: formats 7, 8 and 9 choose between other
 * formats by option slot 0 or 2, and unlisted formats give an empty string. OptionSelections fills
 * the options from block 10.
 */
#include "journals/fault_codes.h"

#include "common/bytes.h"
#include "model/block_map.h"

namespace tc {

namespace {

// Uppercase hex padded to at least four digits: 0x1A gives "001A", and longer values are not cut.
QString Hex4(uint32_t value) {
    return QString::number(value, 16).toUpper().rightJustified(4, '0');
}

// Keeps only the low 14 bits: 0x4301 gives "0301".
QString Format1(uint32_t code) {
    return Hex4(code & 0x3FFF);
}

QString Format2(uint32_t code) {
    return QString::number(code);
}

// Marker by bits 7, 6, 5 of the second byte, the highest set bit winning.
QString Format3(uint32_t code) {
    static const char* const markers[] = {"п", "н", "м"};
    QString text = QString::number(code);
    for (int i = 0; i < 3; ++i)
        if (code & (0x8000u >> i)) return text + QString::fromUtf8(markers[i]);
    return text;
}

QString Format4(uint32_t code) {
    // "Sub" follows codes below 256 or above 4095: 0x00FF gives "00FFSub".
    return Hex4(code) + (code < 256 || code > 4095 ? QStringLiteral("Sub") : QString());
}

// J1939: SPN from the low 16 bits and bits 21-23, FMI from bits 16-20, occurrence count in the top byte.
QString Format5(uint32_t code) {
    const uint32_t spn = (code & 0xFFFF) | ((code >> 21) & 7) << 16;
    const uint32_t fmi = (code >> 16) & 0x1F;
    const uint32_t q = code >> 24;
    return QStringLiteral("SPN = %1  FMI = %2  Q = %3")
        .arg(spn)
        .arg(fmi)
        .arg(q > 126 ? QStringLiteral("----") : QString::number(q));
}

QString Format10(uint32_t code) {
    return QStringLiteral("%1-%2").arg((code >> 8) & 0xFF).arg(code % 7);
}

} // namespace

std::array<uint8_t, 8> OptionSelections(const QByteArray& block10) {
    std::array<uint8_t, 8> options{};
    for (size_t i = 0; i < options.size(); ++i)
        options[i] = le::u8(block10, block_map::ProtocolSubtypeOffsets[i]);
    return options;
}

// The letter comes from bits 14 and 15. For example, 0xC100 gives index 3 and "U0100", and 0x0301
// gives "P0301".
QString FaultCodeFormat0(uint32_t code) {
    static const char letters[] = {'P', 'C', 'B', 'U'};
    const QString digits = Hex4(code & 0x3FFF);
    if (code >= 0x10000) return digits;
    return QChar::fromLatin1(letters[code >> 14]) + digits;
}

// Codes 0x4000 ... 0x4FFF lose the base of their 0x400 range, then their decimal digits are packed
// into nibbles. For example, 0x4400 + 123 gives 0x123.
uint32_t ConvertFormat8Code(uint32_t code) {
    if (code < 0x4000) return code;
    uint32_t r = 0;
    if (code <= 0x43FF)
        r = code - 0x4000;
    else if (code <= 0x47FF)
        r = code - 0x4400;
    else if (code <= 0x4BFF)
        r = code - 0x4800;
    else if (code <= 0x4FFF)
        r = code - 0x4C00;
    return (r / 100) << 8 | ((r / 10) % 10) << 4 | (r % 10);
}

QString FaultCodeText(uint32_t code, const FaultCodeContext& context) {
    const auto& opt = context.options;
    switch (context.format) {
    case 0:
        return FaultCodeFormat0(code);
    case 1:
        return Format1(code);
    case 2:
        return Format2(code);
    case 3:
        return Format3(code);
    case 4:
        return Format4(code);
    case 5:
        return Format5(code);
    case 7:
        return opt[2] == 1 ? FaultCodeFormat0(code) : Format1(code);
    case 8:
        if (code >= 0x4000) return FaultCodeFormat0(ConvertFormat8Code(code));
        return opt[0] == 1 ? Format2(code) : QString();
    case 9:
        return opt[2] != 0 ? FaultCodeFormat0(code) : Format2(code);
    case 10:
        return Format10(code);
    default:
        return QString(); // 1000: the protocol has no fault codes
    }
}

} // namespace tc
