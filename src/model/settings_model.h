// The settings model TMK: the settings image, its header, the decoded model blocks and the dialog operations.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "catalogues/catalogue_context.h"
#include "catalogues/meas_params.h"
#include "model/image_layout.h"
#include "preview/preview_canvas.h"

namespace tc {

class TEditSession;
class TMK;

// The dialogs the model runs; the window layer supplies them, tests fake them.
class IModelDialogs {
  public:
    virtual ~IModelDialogs() = default;
    // Each runs modally on the model's blocks; true when the user confirmed. The editor works in the
    // settings edit session EditSettings opened.
    virtual bool RunEditor(TEditSession& session) = 0;
    virtual bool RunJournals(TMK& model) = 0;
    virtual void RunOscilloscope(TMK& model) = 0;
    virtual void ShowError(const QString& text) = 0;
};

class TMK {
  public:
    static constexpr int BlockSlots = TImageHeader::DescriptorCount;
    static constexpr const std::array<int, BlockSlots>& BlockSizes = ModelBlockSizes;
    static constexpr uint16_t InitialModelCode = 1;

    // Create: the initial contents, and the catalogue context built for model code 1.
    TMK();
    TMK(const TMK&) = delete;
    TMK& operator=(const TMK&) = delete;

    // The settings image as it lies in the device memory from address 32 on.
    QByteArray Image;
    // Copy of the image header, refreshed before every block load or store.
    TImageHeader Header;
    uint16_t ModelCode = InitialModelCode;
    // The settings file the image was last read from; empty for a new model or an image from the device.
    QString FileName;
    // Model blocks 0..13 at their fixed sizes (Blocks[11] is empty). Edit bytes in place; never resize.
    std::array<QByteArray, BlockSlots> Blocks;
    // Oscilloscope records A and B: 8-byte header, then 512 samples.
    std::array<QByteArray, 2> OscRecords;
    // Measured parameters in registry order.
    TMeasParList MeasPars;
    // Default colour schemes 0 (day) and 1 (night), 56 bytes each, for the current device kind.
    std::array<QByteArray, 2> DefaultSchemes;
    // The colour scheme the previews draw with (0 day, 1 night).
    int PreviewScheme = 0;
    // The preview surface, made at its first use: most models never draw.
    TPreviewCanvas& Canvas();

    void ReadHeader();
    // Image -> model block k: at most min(Length - 4, model size) bytes, only those inside the image;
    // the rest of the model block keeps its values.
    void LoadBlock(int k);
    // Model block k -> image: the same byte range as LoadBlock, so a device block shorter than the model
    // block never spills into the next block and nothing is written outside the image.
    void StoreBlock(int k);
    void LoadSettingsBlocks();  // 0..10, 12
    void StoreSettingsBlocks(); // 0..10, 12
    // Copies the bytes of both records that lie inside the image; the rest keep their values.
    void LoadOscilloscopeRecords();

    // Editor, in a settings edit session: true when confirmed (blocks 0..10 and 13 stored); on cancel or
    // failure blocks 0..10 are restored.
    bool EditSettings();
    // Journals viewer: when confirmed, blocks 6, 0 and 12 are stored; otherwise the three are restored.
    // True when the viewer ended with OK and its changes reached the image.
    bool ViewJournals();
    // Oscilloscope viewer, or the not-supported message for devices without one.
    void ViewOscilloscope();

    // MeasPars for the capability set of the current catalogue context.
    void BuildMeasuredParameters();
    TMeasParBase* FindMeasuredParameter(uint8_t id) const;
    // Recomputes DefaultSchemes for the IsHybridModel flag of the current catalogue context.
    void SetDefaultColourSchemes();

    // Block 10 bytes 4..5: the selected protocol's index in the catalogue.
    uint16_t ProtocolIndex() const;
    // Checks the variant and protocol index (RangeError at 256 and above) and replaces the catalogue
    // context with the one for this model's code, variant and protocol; a failure leaves it as it was.
    void RebuildProtCatalogue();
    // The catalogue context last built for the model (none: an empty one before the first build).
    TCatalogueContext& Catalogues() { return m_catalogues; }
    const TCatalogueContext& Catalogues() const { return m_catalogues; }

    // Not owned; must outlive the dialog operations that use it.
    void SetDialogs(IModelDialogs* dialogs) { m_dialogs = dialogs; }

  private:
    IModelDialogs& Dialogs() const;
    // The bytes both directions copy: at most min(Length - 4, model size), only those inside the image.
    void TransferBlock(int k, bool intoImage);

    IModelDialogs* m_dialogs = nullptr;
    TCatalogueContext m_catalogues;
    std::unique_ptr<TPreviewCanvas> m_canvas;
};

} // namespace tc
