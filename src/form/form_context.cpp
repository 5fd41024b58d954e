/*
 * Answers the editor rules' questions about the current protocol code, single bytes of the blocks
 * and bits of the option word.
 */
#include "form/form_context.h"

#include <algorithm>

#include "common/bytes.h"

namespace tc::form {

bool TFormContext::CodeIn(std::initializer_list<int> codes) const {
    return std::find(codes.begin(), codes.end(), Code()) != codes.end();
}

uint8_t TFormContext::Byte(int block, int byte) const {
    return le::u8((*blocks)[size_t(block)], byte);
}

bool TFormContext::OptionBit(int bit) const {
    // The option word is block 10's first four bytes, little-endian, as OptionWord() places it.
    return (le::u32((*blocks)[10], 0) >> bit) & 1;
}

} // namespace tc::form
