/*
 * Implements the settings model: fixed-size model blocks copied to and from the settings image
 * through the block descriptors of its header, the oscilloscope records, the catalogue context and
 * the dialog operations. Every block transfer rereads the header and clips the copy to both the
 * image and the model block. The dialog operations run inside edit sessions and reach the window
 * layer only through the attached IModelDialogs.
 */
#include "model/settings_model.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "model/block_map.h"
#include "model/edit_session.h"
#include "model/initial_contents.h"
#include "preview/colours.h"

namespace tc {

namespace {

// Of the bytes j = 0 .. count - 1 that belong at image positions pos + j, those inside the image.
struct Span {
    qsizetype first = 0;
    qsizetype end = 0;
};

Span Inside(qsizetype pos, qsizetype count, qsizetype imageSize) {
    // Example: pos = -3, count = 10 and a 5-byte image give j = 3 .. 7, landing at image positions
    // 0 .. 4; a pos at or past the image's end gives an empty span.
    Span s{std::max<qsizetype>(0, -pos), std::min(count, imageSize - pos)};
    // The clamp also covers a negative count and a pos far below zero, either of which would
    // otherwise put end below first.
    if (s.end < s.first) s.end = s.first;
    return s;
}

void CheckModelBlock(int k) {
    // Slot 11 has size 0, so LoadBlock(11) or StoreBlock(11) throws here.
    if (k < 0 || k >= TMK::BlockSlots || TMK::BlockSizes[k] == 0)
        throw RangeError(QStringLiteral("Settings block %1 has no model block").arg(k));
}

} // namespace

TMK::TMK() {
    // The order matters: the schemes and the parameters see the empty context of no device, and the quick
    // menus need the menu items of model code 1.
    for (int k = 0; k < BlockSlots; ++k)
        Blocks[k] = QByteArray(BlockSizes[k], '\0');
    for (QByteArray& rec : OscRecords)
        rec = QByteArray(OscRecordSize, '\0');
    SetDefaultColourSchemes();
    PreviewScheme = 0;
    BuildMeasuredParameters();
    initial::WriteValues(Blocks, OscRecords, initial::TPart::Block9);
    for (int s = 0; s < 2; ++s) {
        const block_map::TField scheme = block_map::ColourSchemes[s];
        Blocks[scheme.Block].replace(scheme.Offset, ColourSchemeSize, DefaultSchemes[s]);
    }
    ModelCode = InitialModelCode;
    le::setU16(Blocks[block_map::ProtocolIndex.Block], block_map::ProtocolIndex.Offset, 0);
    m_catalogues = TCatalogueContext::For(ModelCode, 0, 0);
    initial::WriteQuickMenus(Blocks[block_map::HotMenus.Block], m_catalogues);
    initial::WriteValues(Blocks, OscRecords, initial::TPart::Rest);
}

void TMK::ReadHeader() {
    Header = TImageHeader::FromImage(Image);
}

void TMK::LoadBlock(int k) {
    TransferBlock(k, false);
}

void TMK::StoreBlock(int k) {
    TransferBlock(k, true);
}

void TMK::TransferBlock(int k, bool intoImage) {
    CheckModelBlock(k);
    // Rereading for each block makes every copy follow the descriptors of the current image, not
    // those seen at the last load.
    ReadHeader();
    const TBlockDescriptor& d = Header.Blocks[k];
    const qsizetype pos = d.Position();
    QByteArray& block = Blocks[k];
    const Span s = Inside(pos, std::min(d.DataLength(), block.size()), Image.size());
    if (s.end == s.first) return;
    if (intoImage)
        std::memcpy(Image.data() + pos + s.first, block.constData() + s.first, size_t(s.end - s.first));
    else
        std::memcpy(block.data() + s.first, Image.constData() + pos + s.first, size_t(s.end - s.first));
}

void TMK::LoadSettingsBlocks() {
    for (int k = 0; k <= 10; ++k)
        LoadBlock(k);
    // Block 11 is skipped because it has no model block; block 13 is not loaded here.
    LoadBlock(12);
}

void TMK::StoreSettingsBlocks() {
    for (int k = 0; k <= 10; ++k)
        StoreBlock(k);
    StoreBlock(12);
}

void TMK::LoadOscilloscopeRecords() {
    for (int r = 0; r < 2; ++r) {
        const qsizetype pos = OscRecordPositions[r];
        QByteArray& rec = OscRecords[r];
        const Span s = Inside(pos, rec.size(), Image.size());
        if (s.end > s.first)
            std::memcpy(rec.data() + s.first, Image.constData() + pos + s.first, size_t(s.end - s.first));
    }
}

uint16_t TMK::ProtocolIndex() const {
    return le::u16(Blocks[block_map::ProtocolIndex.Block], block_map::ProtocolIndex.Offset);
}

void TMK::RebuildProtCatalogue() {
    // Both checks run before m_catalogues is touched, so a RangeError leaves the old context, and
    // the uint8_t cast below loses nothing.
    if (Header.HardwareVariant >= 256)
        throw RangeError(tr2("Аппаратный вариант настроек (%1) вне допустимого диапазона 0…255.",
                             "The hardware variant of the settings (%1) is outside the range 0…255.")
                             .arg(Header.HardwareVariant));
    if (ProtocolIndex() >= 256)
        throw RangeError(tr2("Номер протокола в настройках (%1) вне допустимого диапазона 0…255.",
                             "The protocol number in the settings (%1) is outside the range 0…255.")
                             .arg(ProtocolIndex()));
    m_catalogues = TCatalogueContext::For(ModelCode, uint8_t(Header.HardwareVariant), ProtocolIndex());
}

TPreviewCanvas& TMK::Canvas() {
    // Made on first use and kept for the model's lifetime, so every preview draws on the same
    // surface.
    if (!m_canvas) m_canvas = std::make_unique<TPreviewCanvas>();
    return *m_canvas;
}

IModelDialogs& TMK::Dialogs() const {
    if (!m_dialogs) throw Error(QStringLiteral("No dialogs are attached to the settings model"));
    return *m_dialogs;
}

bool TMK::EditSettings() {
    TEditSession session(*this, TEditKind::Settings);
    if (!Dialogs().RunEditor(session)) return false;
    // Stores only when the editor left the session unconfirmed, so the blocks are not stored
    // twice.
    if (!session.Confirmed()) session.Confirm(); // the editor's OK may have stored them already
    return true;
}

bool TMK::ViewJournals() {
    TEditSession session(*this, TEditKind::Journals);
    if (!Dialogs().RunJournals(*this)) return false;
    // The copy is taken after the viewer closes, so the comparison sees only what Confirm writes
    // into the image.
    const QByteArray imageBefore = Image;
    session.Confirm();
    return Image != imageBefore;
}

void TMK::ViewOscilloscope() {
    // Block 10 must be loaded first because ProtocolIndex reads it. RebuildProtCatalogue may throw
    // RangeError before any dialog opens.
    LoadBlock(10);
    RebuildProtCatalogue();
    if (!m_catalogues.Caps().HasOscilloscope) {
        Dialogs().ShowError(tr2("В данной версии МК осцилллограф не поддерживается.",
                                "The oscilloscope is not supported in this version of the device."));
        return;
    }
    LoadOscilloscopeRecords();
    Dialogs().RunOscilloscope(*this);
}

void TMK::BuildMeasuredParameters() {
    MeasPars.clear();
    MeasPars = CreateMeasuredParameters(m_catalogues.Caps());
}

TMeasParBase* TMK::FindMeasuredParameter(uint8_t id) const {
    return tc::FindMeasuredParameter(MeasPars, id);
}

void TMK::SetDefaultColourSchemes() {
    for (int s = 0; s < 2; ++s)
        DefaultSchemes[s] = DefaultColourScheme(s, m_catalogues.Caps().IsHybridModel);
}

} // namespace tc
