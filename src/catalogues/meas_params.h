// Measured parameters: what the device can show, with names, units, sample values and ranges.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

struct TDeviceCaps;

class TMeasParBase {
  public:
    virtual ~TMeasParBase() = default;
    virtual void PrepareData(); // fills MinText and MaxText

    QString ClassName; // "TVelocity", ...
    uint8_t Id = 0;
    bool HasBar = false;
    uint32_t ArrowKind = 0;
    bool OnGraph = false;
    int32_t Sample = 0;
    int32_t Min = 0;
    int32_t Max = 100;
    int32_t ArrowMin = 0;
    int32_t ArrowMax = 100;
    int32_t Width = 3;
    int32_t Decimals = 0;
    QString Name;
    QString Unit; // the parameter's own unit; Unit1 and Unit2 start as copies of it
    QString SampleText;
    QString Title;
    QString MinText;
    QString MaxText;
    QString Caption1;
    QString Unit1;
    QString Caption2;
    QString Unit2;
    QString Caption3;
    QString ArrowCaption;
    QString ArrowUnit;
    QString LongCaption;
    bool HasScaleMark = false;
    bool WideScale = false;
};

// Fuel consumption per 100 km: its previews use a wider range than the one it is built with.
class TMomentaryExpenseK : public TMeasParBase {
  public:
    void PrepareData() override;
};

using TMeasParList = std::vector<std::unique_ptr<TMeasParBase>>;

// One object per parameter class in registry order, for this capability set and the language in force now.
TMeasParList CreateMeasuredParameters(const TDeviceCaps& caps);

// First object in list order with this id, or nullptr.
TMeasParBase* FindMeasuredParameter(const TMeasParList& list, uint8_t id);
// First object of this class ("TTemperAir", ...), or nullptr; for callers that adjust one object.
TMeasParBase* FindMeasuredParameterByClass(const TMeasParList& list, const QString& className);

// A stored value (units of 10^-decimals) as fixed-point text, right-aligned in at least `width` characters.
QString FormatStoredValue(int32_t stored, int32_t decimals, int32_t width = 0);

} // namespace tc
