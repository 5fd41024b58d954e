// Measured parameters: what the device can show, with names, units, sample values and ranges.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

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

using TMeasParList = std::vector<std::unique_ptr<TMeasParBase>>;

// One object per parameter class in registry order, for the current DeviceCaps and language.
TMeasParList CreateMeasuredParameters();

// First object in list order with this id, or nullptr.
TMeasParBase* FindMeasuredParameter(const TMeasParList& list, uint8_t id);

} // namespace tc
