// How fault codes are written, by the fault-code format of the current protocol entry.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace tc {

// What rendering a fault code depends on: the protocol's format and its eight option selections.
struct FaultCodeContext {
    int32_t format = 0;
    std::array<uint8_t, 8> options{}; // selected item of option slots 0 ... 7
};

// The option selections as block 10 keeps them: bytes 12-15 for slots 0-3, 52-55 for slots 4-7.
std::array<uint8_t, 8> OptionSelections(const QByteArray& block10);

// Letter by the top two bits of the low 16 bits (none from 0x10000 on), then the low 14 bits in hex.
QString FaultCodeFormat0(uint32_t code);

// Format 8's conversion of codes from 0x4000 on into packed decimal digits.
uint32_t ConvertFormat8Code(uint32_t code);

QString FaultCodeText(uint32_t code, const FaultCodeContext& context);

} // namespace tc
