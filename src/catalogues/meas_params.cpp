/*
 * Builds the measured-parameter catalogue from the static table. Each row becomes a TMeasParBase,
 * or a TMomentaryExpenseK for that one class, with texts in Russian or English. Both language sets
 * are built on first use and kept as prototypes. CreateMeasuredParameters filters them by device
 * capabilities and hands out copies the caller owns and may edit. FormatStoredValue turns the
 * table's scaled integers into text, and the Find functions look objects up in a list.
 */
#include "catalogues/meas_params.h"

#include "catalogues/device_caps.h"
#include "catalogues/meas_params_table.h"
#include "common/language.h"

namespace tc {

namespace {

using measpar::Presence;
using measpar::Row;

// Id 11 is shared. When the device lacks air temperature but has low-beam control, the lights row
// takes the id and the air-temperature row drops out. LightsBesideAir rows need both low beam and
// air temperature.
bool IsPresent(Presence when, const TDeviceCaps& caps) {
    const bool lightsOnId11 = caps.NoAirTemperature && caps.HasLowBeamControl;
    switch (when) {
    case Presence::Always:
        return true;
    case Presence::AirTemperature:
        return !lightsOnId11;
    case Presence::LightsInsteadOfAir:
        return lightsOnId11;
    case Presence::LightsBesideAir:
        return caps.HasLowBeamControl && !caps.NoAirTemperature;
    }
    return false;
}

// Only this class name gets the subclass, so only it runs the PrepareData override. A new subclass
// must be added both here and in Copy.
std::unique_ptr<TMeasParBase> NewObject(const Row& row) {
    if (qstrcmp(row.className, "TMomentaryExpenseK") == 0) return std::make_unique<TMomentaryExpenseK>();
    return std::make_unique<TMeasParBase>();
}

std::unique_ptr<TMeasParBase> Build(const Row& row, bool english) {
    auto caption = [&](measpar::CaptionIndex i) { return row.captions[i].text(english); };
    auto p = NewObject(row);
    p->ClassName = QString::fromLatin1(row.className);
    p->Id = row.id;
    p->HasBar = row.bar;
    p->ArrowKind = row.arrowKind;
    p->OnGraph = row.graph;
    p->Sample = row.sample;
    p->Min = row.min;
    p->Max = row.max;
    p->ArrowMin = row.arrowMin;
    p->ArrowMax = row.arrowMax;
    p->Width = row.width;
    p->Decimals = row.decimals;
    p->Name = row.name.text(english);
    p->Unit = row.unit.text(english);
    // The injection time is shown as "5.00" although five characters are reserved for it.
    const int sampleWidth = p->ClassName == QLatin1String("TInjectionTime") ? 3 : row.width;
    p->SampleText = FormatStoredValue(row.sample, row.decimals, sampleWidth);
    p->Title = caption(measpar::Title);
    p->Caption1 = caption(measpar::Caption1);
    p->Unit1 = p->Unit;
    p->Caption2 = caption(measpar::Caption2);
    p->Unit2 = p->Unit;
    p->Caption3 = caption(measpar::Caption3);
    p->ArrowCaption = caption(measpar::ArrowCaption);
    p->ArrowUnit = caption(measpar::ArrowUnit);
    p->LongCaption = caption(measpar::LongCaption);
    p->HasScaleMark = row.scaleMark;
    return p;
}

// A copy keeps the dynamic type, so a copied TMomentaryExpenseK still overrides PrepareData.
std::unique_ptr<TMeasParBase> Copy(const TMeasParBase& p) {
    if (const auto* k = dynamic_cast<const TMomentaryExpenseK*>(&p))
        return std::make_unique<TMomentaryExpenseK>(*k);
    return std::make_unique<TMeasParBase>(p);
}

} // namespace

QString FormatStoredValue(int32_t stored, int32_t decimals, int32_t width) {
    // Integer arithmetic keeps the digits exact (no binary rounding of e.g. -0.35).
    const int64_t value = stored;
    // Widening to 64 bits lets INT32_MIN be negated without overflow. Example: stored -35 with 2
    // decimals gives "35", padded to "035", then "0.35" after the dot is inserted, then "-0.35".
    const int64_t magnitude = value < 0 ? -value : value;
    QString text = QString::number(magnitude);
    if (decimals > 0) {
        text = text.rightJustified(decimals + 1, QLatin1Char('0'));
        text.insert(text.size() - decimals, QLatin1Char('.'));
    }
    if (value < 0) text.prepend(QLatin1Char('-'));
    return text.rightJustified(width, QLatin1Char(' '));
}

void TMeasParBase::PrepareData() {
    MinText = FormatStoredValue(Min, Decimals);
    MaxText = FormatStoredValue(Max, Decimals);
}

// Max is raised before the base call, so MaxText is formatted from 800 rather than from the table
// value.
void TMomentaryExpenseK::PrepareData() {
    WideScale = true;
    Max = 800;
    ArrowMin = 0;
    ArrowMax = 80;
    TMeasParBase::PrepareData();
}

TMeasParList CreateMeasuredParameters(const TDeviceCaps& caps) {
    // Every model and editor opening makes a list; the objects of a language are made from its texts once,
    // and each list gets copies (its texts shared, not converted again), since holders may adjust them.
    static const auto prototypes = [](bool english) {
        TMeasParList all;
        for (const Row& row : measpar::Table())
            all.push_back(Build(row, english));
        return all;
    };
    static const TMeasParList russian = prototypes(false), english = prototypes(true);
    const TMeasParList& source = IsEnglish() ? english : russian;
    TMeasParList list;
    // Index i matches the table row because the prototypes were built from Table() in the same
    // order. A filtered-out row leaves no gap in the returned list.
    for (size_t i = 0; i < source.size(); ++i)
        if (IsPresent(measpar::Table()[i].when, caps)) list.push_back(Copy(*source[i]));
    return list;
}

// Linear search. The returned pointer is owned by the list and is valid only while the list lives.
TMeasParBase* FindMeasuredParameter(const TMeasParList& list, uint8_t id) {
    for (const auto& p : list)
        if (p->Id == id) return p.get();
    return nullptr;
}

TMeasParBase* FindMeasuredParameterByClass(const TMeasParList& list, const QString& className) {
    for (const auto& p : list)
        if (p->ClassName == className) return p.get();
    return nullptr;
}

} // namespace tc
