// A settings model over a standard image for a chosen device, with settings bytes set by hand, for the
// editor's tests.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "form/settings_form.h"
#include "model/settings_model.h"

namespace tc::test {

class TEditorModel {
  public:
    // A 32704-byte pattern image for (model code, variant) with protocol entry protIndex selected.
    TEditorModel(uint16_t modelCode, uint8_t variant, int protIndex = 0, uint8_t seed = 0);

    TMK model;

    // Writes the image bytes of block k from byte b on, as a file or a device would hold them.
    void Set(int block, int byte, const QByteArray& bytes);
    void SetU8(int block, int byte, uint8_t v) { Set(block, byte, QByteArray(1, char(v))); }
    void SetU16(int block, int byte, uint16_t v);
    void SetU32(int block, int byte, uint32_t v);
    void SetF32(int block, int byte, float v);
    void Fill(int block, uint8_t v); // the whole block
    // Image bytes of block k as they stand.
    QByteArray ImageBlock(int block) const;
    qsizetype ImagePos(int block, int byte) const;
};

// Devices the editor's tests open: a passenger car, a boat, a hybrid and a truck.
constexpr uint16_t kCar = 0x0001;
constexpr uint16_t kBoat = 0x0E01;
constexpr uint16_t kHybrid = 0x0105;
constexpr uint16_t kTruck = 0x8002;

// The form's control by name; the test stops when the form has none.
const form::TControl& ControlOf(const form::TSettingsForm& f, const char* name);

// Index of the first entry with this protocol code in the device's catalogue; -1 when none.
int ProtocolIndexOfCode(uint16_t modelCode, uint8_t variant, int code);

} // namespace tc::test
