// Test helpers for the device procedures: a recording progress, the emulator's request log, memories.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "transfer/transfer.h"

namespace tc::test {

// Remembers what a procedure showed; cancels when asked to.
class TRecordingProgress : public ITransferProgress {
  public:
    void SetText(const QString& text) override { texts.append(text); }
    void SetBarVisible(bool visible) override { barVisible = visible; }
    void SetPosition(int percent) override { positions.append(percent); }
    void SetCancelVisible(bool visible) override {
        cancelVisible = visible;
        if (visible) cancelWasShown = true;
    }
    bool CancelRequested() override { return cancelWhen && cancelWhen(); }
    void ProcessEvents() override;

    // Cancels once the given time has passed since this call.
    void CancelAfter(int ms);

    QStringList texts;
    QList<int> positions;
    bool barVisible = false;
    bool cancelVisible = false;
    bool cancelWasShown = false;
    std::function<bool()> cancelWhen;

  private:
    QElapsedTimer m_clock;
};

// One request as tripconf-sim logged it with --verbose.
struct TSimRequest {
    uint8_t address = 0;
    uint8_t command = 0;
    QByteArray params;
    uint16_t word(int i) const; // i-th 16-bit parameter
};
QList<TSimRequest> SimRequests(const QString& log);
QList<TSimRequest> OfCommand(const QList<TSimRequest>& requests, uint8_t command);

// A memory of the given size whose image holds a header for these blocks, laid one after another,
// and pattern bytes everywhere else (see settings_image.h).
struct TBlockPlan {
    QList<int> dataLengths; // 14 entries
    uint32_t blockCount = 14;
    uint32_t hardwareVariant = 0;
    int firstAddress = 128;
};
// Device addresses of the blocks: one after another from firstAddress, each data followed by its 4 bytes.
QList<int> BlockAddresses(const TBlockPlan& plan);
QByteArray MakeMemory(uint32_t size, const TBlockPlan& plan, uint8_t seed);
// Data lengths equal to the model block sizes (block 11: 100 bytes).
QList<int> ModelDataLengths();
// What a whole write of settings taken from memory `settings` leaves in memory `device`, both laid out by
// plan with ModelDataLengths(): blocks 0 ... 10 and 12 from the settings, the others as the device had them.
QByteArray WrittenMemory(const QByteArray& device, const QByteArray& settings, const TBlockPlan& plan);
// The blocks whose data differ between two memories laid out by plan.
QList<int> BlocksDifferingIn(const QByteArray& a, const QByteArray& b, const TBlockPlan& plan);

} // namespace tc::test
