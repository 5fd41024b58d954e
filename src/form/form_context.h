// What the editor's rules look at: the device's catalogues, the current protocol entry and the blocks.
#pragma once

#include "catalogues/catalogue_context.h"
#include "catalogues/meas_params.h"
#include "form/field_codec.h"

namespace tc::form {

struct TFormContext {
    const TCatalogueContext* catalogue = nullptr;
    const TBlocks* blocks = nullptr;
    bool english = false;
    const TMeasParList* params = nullptr; // the session's measured-parameter registry

    const TDeviceCaps& Caps() const { return catalogue->Caps(); }
    // The current protocol entry; nullptr when none is selected.
    const TProtBase* Prot() const { return catalogue->CurrentProt(); }
    // A mark of the current entry, false without one.
    bool Prot(bool TProtBase::*mark) const { return Prot() && Prot()->*mark; }
    // The current entry's protocol code, -1 without one.
    int Code() const { return Prot() ? Prot()->Code : -1; }
    bool CodeIn(std::initializer_list<int> codes) const;
    uint8_t Byte(int block, int byte) const;
    bool OptionBit(int bit) const;
};

} // namespace tc::form
