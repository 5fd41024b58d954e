#include "model/settings_model.h"

#include <algorithm>
#include <cstring>

#include "catalogues/device_caps.h"
#include "catalogues/menu_items.h"
#include "catalogues/prot_catalogue.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/language.h"
#include "model/initial_contents.h"
#include "preview/colours.h"

namespace tc {

namespace {

constexpr int kProtocolIndexBlock = 10;
constexpr int kProtocolIndexOffset = 4;
constexpr int kColourBlock = 9;
constexpr int kSchemeOffsets[2] = {248, 304};

// Of the bytes j = 0 .. count - 1 that belong at image positions pos + j, those inside the image.
struct Span {
    qsizetype first = 0;
    qsizetype end = 0;
};

Span Inside(qsizetype pos, qsizetype count, qsizetype imageSize) {
    Span s{std::max<qsizetype>(0, -pos), std::min(count, imageSize - pos)};
    if (s.end < s.first) s.end = s.first;
    return s;
}

void CheckModelBlock(int k) {
    if (k < 0 || k >= TMK::BlockSlots || TMK::BlockSizes[k] == 0)
        throw RangeError(QStringLiteral("Settings block %1 has no model block").arg(k));
}

} // namespace

TImageHeader TImageHeader::FromImage(const QByteArray& image) {
    QByteArray bytes = image.left(Size);
    bytes.append(QByteArray(Size - bytes.size(), '\0'));
    TImageHeader h;
    h.BlockCount = le::u32(bytes, 0);
    for (int k = 0; k < DescriptorCount; ++k) {
        h.Blocks[k].Address = le::u16(bytes, 4 + 4 * k);
        h.Blocks[k].Length = le::u16(bytes, 6 + 4 * k);
    }
    h.HardwareVariant = le::u32(bytes, 60);
    h.Reserved = le::u32(bytes, 64);
    return h;
}

TMK::TMK() {
    // The order matters: the schemes see the capability flags as they stand before the first catalogue
    // build, and the quick menus need the menu catalogue built for model code 1.
    for (int k = 0; k < BlockSlots; ++k)
        Blocks[k] = QByteArray(BlockSizes[k], '\0');
    for (QByteArray& rec : OscRecords)
        rec = QByteArray(OscRecordSize, '\0');
    SetDefaultColourSchemes();
    PreviewScheme = 0;
    BuildMeasuredParameters();
    initial::WriteValues(Blocks, OscRecords, initial::TPart::Block9);
    for (int s = 0; s < 2; ++s)
        Blocks[kColourBlock].replace(kSchemeOffsets[s], ColourSchemeSize, DefaultSchemes[s]);
    ModelCode = InitialModelCode;
    le::setU16(Blocks[kProtocolIndexBlock], kProtocolIndexOffset, 0);
    CurrentProt = nullptr;
    BuildProtCatalogue(ModelCode, 0, 0);
    BuildMenuItemCatalogue();
    initial::WriteQuickMenus(Blocks[kColourBlock]);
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
    return le::u16(Blocks[kProtocolIndexBlock], kProtocolIndexOffset);
}

void TMK::RebuildProtCatalogue() {
    if (Header.HardwareVariant >= 256)
        throw RangeError(tr2("Аппаратный вариант настроек (%1) вне допустимого диапазона 0…255.",
                             "The hardware variant of the settings (%1) is outside the range 0…255.")
                             .arg(Header.HardwareVariant));
    if (ProtocolIndex() >= 256)
        throw RangeError(tr2("Номер протокола в настройках (%1) вне допустимого диапазона 0…255.",
                             "The protocol number in the settings (%1) is outside the range 0…255.")
                             .arg(ProtocolIndex()));
    CurrentProt = nullptr;
    BuildProtCatalogue(ModelCode, uint8_t(ProtocolIndex()), uint8_t(Header.HardwareVariant));
}

IModelDialogs& TMK::Dialogs() const {
    if (!m_dialogs) throw Error(QStringLiteral("No dialogs are attached to the settings model"));
    return *m_dialogs;
}

bool TMK::EditSettings() {
    for (int k = 0; k <= 10; ++k)
        LoadBlock(k);
    LoadBlock(13);
    RebuildProtCatalogue();
    std::array<QByteArray, 11> snapshot;
    for (int k = 0; k <= 10; ++k)
        snapshot[k] = Blocks[k];
    auto restore = [&] {
        for (int k = 0; k <= 10; ++k)
            Blocks[k] = snapshot[k];
    };
    bool confirmed = false;
    try {
        BuildMeasuredParameters();
        BuildMenuItemCatalogue();
        confirmed = Dialogs().RunEditor(*this);
    } catch (...) {
        // An editor that fails half-way must not leave half-made edits behind.
        restore();
        throw;
    }
    if (!confirmed) {
        restore();
        return false;
    }
    for (int k = 0; k <= 10; ++k)
        StoreBlock(k);
    StoreBlock(13);
    return true;
}

bool TMK::ViewJournals() {
    LoadBlock(6);
    LoadBlock(0);
    LoadBlock(13);
    // Fault codes are formatted by the protocol of these settings, not of whatever was built last.
    RebuildProtCatalogue();
    // A cancelled viewer must leave nothing behind: block 12 is not reloaded before the next store, and all
    // three would reach the device with the next whole-set store.
    const std::array<QByteArray, 3> before = {Blocks[0], Blocks[6], Blocks[12]};
    auto restore = [&] {
        Blocks[0] = before[0];
        Blocks[6] = before[1];
        Blocks[12] = before[2];
    };
    bool confirmed = false;
    try {
        confirmed = Dialogs().RunJournals(*this);
    } catch (...) {
        restore();
        throw;
    }
    if (!confirmed) {
        restore();
        return false;
    }
    const QByteArray imageBefore = Image;
    StoreBlock(6);
    StoreBlock(0);
    StoreBlock(12);
    return Image != imageBefore;
}

void TMK::ViewOscilloscope() {
    LoadBlock(10);
    RebuildProtCatalogue();
    if (!DeviceCaps.HasOscilloscope) {
        Dialogs().ShowError(tr2("В данной версии МК осцилллограф не поддерживается.",
                                "The oscilloscope is not supported in this version of the device."));
        return;
    }
    LoadOscilloscopeRecords();
    Dialogs().RunOscilloscope(*this);
}

void TMK::BuildMeasuredParameters() {
    MeasPars.clear();
    MeasPars = CreateMeasuredParameters();
}

TMeasParBase* TMK::FindMeasuredParameter(uint8_t id) const {
    return tc::FindMeasuredParameter(MeasPars, id);
}

void TMK::SetDefaultColourSchemes() {
    for (int s = 0; s < 2; ++s)
        DefaultSchemes[s] = DefaultColourScheme(s, DeviceCaps.IsHybridModel);
}

} // namespace tc
