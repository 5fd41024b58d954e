/*
 * Builds the editor's test model from a standard pattern image, then edits that image by block and
 * offset. Each offset is translated to an image position through the standard layout, and the
 * setters write over the image in place in little-endian order.
 */
#include "support/editor_model.h"

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "support/settings_image.h"

namespace tc::test {

TEditorModel::TEditorModel(uint16_t modelCode, uint8_t variant, int protIndex, uint8_t seed) {
    model.Image = MakeImage(32704, StandardLayout(), 14, variant, seed);
    model.ModelCode = modelCode;
    model.LoadSettingsBlocks();
    // The protocol index goes to block 10 byte 4, after LoadSettingsBlocks has read the image.
    SetU16(10, 4, uint16_t(protIndex));
}

qsizetype TEditorModel::ImagePos(int block, int byte) const {
    // Layout addresses are device addresses; subtracting ImageBaseAddress gives the position in
    // the image.
    return qsizetype(StandardLayout()[size_t(block)].Address) - ImageBaseAddress + byte;
}

void TEditorModel::Set(int block, int byte, const QByteArray& bytes) {
    model.Image.replace(ImagePos(block, byte), bytes.size(), bytes);
}

void TEditorModel::SetU16(int block, int byte, uint16_t v) {
    le::setU16(model.Image, ImagePos(block, byte), v);
}

void TEditorModel::SetU32(int block, int byte, uint32_t v) {
    le::setU32(model.Image, ImagePos(block, byte), v);
}

void TEditorModel::SetF32(int block, int byte, float v) {
    le::setF32(model.Image, ImagePos(block, byte), v);
}

void TEditorModel::Fill(int block, uint8_t v) {
    Set(block, 0, QByteArray(TMK::BlockSizes[size_t(block)], char(v)));
}

QByteArray TEditorModel::ImageBlock(int block) const {
    return model.Image.mid(ImagePos(block, 0), TMK::BlockSizes[size_t(block)]);
}

// Searches the catalogue in order, so when a code appears more than once the lowest index is
// returned.
int ProtocolIndexOfCode(uint16_t modelCode, uint8_t variant, int code) {
    const TCatalogueContext c = TCatalogueContext::For(modelCode, variant);
    for (int i = 0; i < c.Prots().Count(); ++i)
        if (c.Prots().Items(i)->Code == code) return i;
    return -1;
}

const form::TControl& ControlOf(const form::TSettingsForm& f, const char* name) {
    const form::TControl* c = f.Find(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return *c;
}

} // namespace tc::test
