// Engine-control protocols offered for the current device; an entry's position is stored in the image.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tc {

struct TProtOption {
    QString Caption; // empty: slot not in use
    int32_t Count = 0;
    QStringList Items; // 61 names in slot 4, 21 in the others
};

class TProtBase {
  public:
    TProtBase(const QString& name, uint8_t code, int32_t faultCodeFormat, const QList<uint8_t>& ownParamIds,
              const QList<uint8_t>& systemIds);

    void AddParamId(uint8_t id); // 0 is ignored

    QString Name;
    uint8_t Code = 0;
    QList<uint8_t> ParamIds;
    QList<uint8_t> SystemIds;
    int32_t FaultCodeFormat = 0;
    std::array<TProtOption, 8> Options;
    bool HasCoolantTemp = true;
    bool HasFaults = true;
    bool HasGearboxOilTemp = false;
    bool HasEngineOilTemp = false;
    bool HasFanControl = false;
    bool HasLightsType = false;
    bool HasBatteryMethod = false;
    bool IsHybrid = false;
    int32_t EcuFuelLevelSources = 0;
    bool HasExtraCooling = false;
    bool HasTrim = false;
    bool HasAirTempSource = false;
};

// An owning ordered list; Items() past the end throws RangeError "List index out of bounds (%d)".
class TProtList {
  public:
    int Count() const { return int(m_items.size()); }
    TProtBase* Items(int index) const;
    void Clear() { m_items.clear(); }
    TProtBase* Add(std::unique_ptr<TProtBase> entry);

  private:
    std::vector<std::unique_ptr<TProtBase>> m_items;
};

// The twelve feature flags of an entry, in declaration order; exactly one of flag and number is set.
struct TProtFlagField {
    const char* name;
    bool TProtBase::*flag;
    int32_t TProtBase::*number;
};
std::span<const TProtFlagField> ProtFlagFields();

extern TProtList ProtCatalogue;
extern TProtBase* CurrentProt; // none until the first build

// Fills DeviceCaps for (modelCode, variant), rebuilds ProtCatalogue in its fixed order and selects
// CurrentProt := ProtCatalogue.Items(protIndex), which throws for an index past the end.
void BuildProtCatalogue(uint16_t modelCode, uint8_t protIndex, uint8_t hardwareVariant);

// The second phase alone: rebuilds ProtCatalogue from the current DeviceCaps and language and leaves
// CurrentProt none. For callers that list the catalogue without selecting an entry.
void BuildProtList();

} // namespace tc
