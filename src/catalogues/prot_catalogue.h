// Engine-control protocols offered for a device; an entry's position is stored in the image.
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

struct TDeviceCaps;

struct TProtOption {
    QString Caption; // empty: slot not in use
    int32_t Count = 0;
    QStringList Items; // 61 names in slot 4, 21 in the others
};

class TProtBase {
  public:
    // The device's capabilities add their parameter ids after the entry's own.
    TProtBase(const QString& name, uint8_t code, int32_t faultCodeFormat, const QList<uint8_t>& ownParamIds,
              const QList<uint8_t>& systemIds, const TDeviceCaps& caps);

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

// The entries a device with this capability set offers, in their fixed order, with texts in the language
// in force now.
TProtList BuildProtList(const TDeviceCaps& caps);

} // namespace tc
