/*
 * Holds a fixed table of additional vehicle systems, each with an id, a name and a condition under
 * which it is offered. SystemCatalogue filters that table against the device capabilities and the
 * protocol entry, keeping table order, and builds the QString names only on the first call.
 * SelectionBit maps a system id to the byte and bit of block 4 that hold its selection. These
 * bytes lie after the mode byte, so the selection bits never overlap the mode bits. The page rules
 * use the rows for their grid keys and use SelectionBit to read and write selections.
 */
#include "form/system_catalogue.h"

#include "catalogues/device_caps.h"
#include "catalogues/prot_catalogue.h"
#include "common/errors.h"

namespace tc::form {

namespace {

// Conditions for offering a system: always, on CAN devices with extended J1939, on devices without
// CAN, or with a hybrid protocol entry.
enum class TWhen : uint8_t { Always, CanJ1939, NoCan, Hybrid };

// One table row: the system id, which also picks its selection bit, its display name, and its
// condition.
struct TEntry {
    int id;
    const char* name; // the names are Russian in both languages
    TWhen when;
};

// Short aliases used only to keep the table rows below narrow.
constexpr TWhen A = TWhen::Always;
constexpr TWhen J = TWhen::CanJ1939;
constexpr TWhen N = TWhen::NoCan;
constexpr TWhen H = TWhen::Hybrid;

// clang-format off
const TEntry kSystems[] = {
    {8, "Иммо АПС-4", A}, {10, "Иммо АПС-6", A}, {11, "Иммо АПС-6.1Люкс", A}, {12, "Отопитель/Климат", A},
    {13, "ЭМУР Калуга", A}, {14, "ЭМУР Махачкала", A}, {15, "ЭМУР Mando", A}, {16, "СНПБ (подушки)", A},
    {17, "Электропак.Приора", A}, {18, "Электропак.Норма", A}, {19, "Электропак.Люкс", A},
    {20, "МДВ Калина Люкс", A}, {21, "ABS 5.3", A}, {22, "ABS 8/9", A}, {23, "ABS 9У", A},
    {24, "Бл.Упр.Стеклоочист.", A}, {26, "СНПБ Ш-Н(подушки)", A}, {31, "Электропакет УАЗ", A},
    {32, "Пульт клим.уст.УАЗ", A}, {34, "UAZ AWD Dymos", A}, {35, "UAZ AWD Dymos2", A}, {51, "ABS Largus", A},
    {52, "ЭП Largus", A}, {66, "Электропак. УАЗ 1", A}, {67, "Под.Нива TRW", A}, {68, "Под.Нива Siemens", A},
    {116, "Duster ABS 1", A}, {117, "Duster подушки 1", A}, {118, "Duster ЭМУР 1", A},

    {93, "Доп.устройства", J},
    {25, "Таката (подушки)", N},

    {27, "Bosch ESP9", A}, {28, "Bosch ABS/ESP9", A}, {29, "АКПП Jatco AY-K3", A}, {30, "Электропакет Гранта", A},
    {36, "Клим.уст. Visteon", A}, {37, "АКПП AMT ZF 2180", A}, {38, "ABS Ford", A}, {39, "АКПП Ford", A},
    {40, "HEC (приборка) Ford", A}, {41, "ЭГУР Ford", A}, {42, "HCM (фары) Ford", A}, {43, "FACM (впрыск) Ford", A},
    {44, "AWD Ford", A}, {45, "АКПП Niss2", A}, {46, "CVT Outlander", A}, {47, "АКПП Pajero", A},
    {48, "АКПП Captiva", A}, {49, "АКПП SsangYong", A}, {50, "АКПП Hover H5", A}, {53, "АКПП Niss3", A},
    {54, "АКПП Outl 3.0", A}, {55, "Веста ABS9", A}, {56, "Веста под.Takata", A}, {57, "Веста приб.панель", A},
    {58, "Веста ЭМУР", A}, {59, "Веста ЭП BCM", A}, {60, "Веста ЭП EMM", A}, {61, "X-Ray ABS 9.1", A},
    {62, "X-Ray EPS", A}, {63, "X-Ray приб.панель", A}, {64, "X-Ray ЭП BCM", A}, {65, "X-Ray подушки", A},
    {69, "АКПП Hyund/Kia", A}, {71, "АКПП Mazda1", A}, {72, "АКПП Mazda23", A}, {73, "АКПП Suzuki1", A},
    {74, "CVT Outlander16", A}, {75, "АКПП Astra", A}, {76, "Климат.Valeo", A}, {77, "Bosch ESP9.1", A},

    {78, "HV ECU Estima20", H}, {79, "HV Battery Prius2", H}, {80, "HV ECU Prius3", H}, {140, "HV ECU Prius5", H},
    {81, "Климат Тойота", H}, {82, "HV ECU Aqua", H}, {84, "HV ECU RX450H", H}, {85, "HV ECU ES300H", H},
    {115, "HV ECU RX400H", H}, {119, "HV ECU Camry5", H}, {141, "HV ECU Camry4", H}, {120, "HV ECU Sai", H},
    {121, "HV ECU Harrier", H}, {130, "HV control Prius2", H}, {143, "HV ECU GS450H", H},
    {131, "Сист.рекупер.2", H}, {136, "Подушки Тойота", H}, {142, "HV ECU Prius51", H},
    {134, "HV ECU Prius35", H}, {143, "HV ECU GS450H", H}, {149, "ECU Estima10", H},
    {145, "HV contr.Estima10", H}, {144, "HV batt.Estima10", H}, {150, "HV ECU Prius52", H},
    {151, "MotGen Prius51", H},

    {83, "Веста Эра-Глонас", A}, {86, "АКПП Niss4", A}, {87, "АКПП Niss1", A}, {88, "АКПП Chery QR019", A},
    {89, "АКПП Kuga1", A}, {133, "АКПП Kuga2", A}, {90, "АКПП Niss5", A}, {91, "АКПП Suzuki2", A},
    {92, "АКПП Suzuki3", A}, {94, "Duster Упр.впрыском", A}, {95, "Duster ABS", A}, {96, "Duster приборка", A},
    {97, "Duster ЦЭКБС", A}, {98, "Duster подушки", A}, {99, "Duster климат", A}, {100, "Duster АКПП", A},
    {101, "Duster ЭМУР", A}, {102, "Duster коммутация", A}, {103, "Duster полн.привод", A},
    {104, "Duster Радио", A}, {105, "Duster телематика", A}, {106, "Duster HandsFree", A},
    {107, "Duster Multimedia", A}, {108, "CVT Patriot", A}, {109, "АКПП Hyund/Kia3", A},
    {110, "АКПП A13 Bonus/Very", A}, {111, "АКПП Chery A16 Arr 3", A}, {112, "CVT Geely Emgr EC7", A},
    {113, "CVT Punch VT2", A}, {114, "CVT TCU", A}, {122, "Creta конд.", A}, {123, "Creta ус.руля", A},
    {124, "Creta ABS", A}, {125, "Creta подушки", A}, {126, "Creta ЭП BCM", A}, {127, "Creta приборка", A},
    {128, "Creta смарт-ключ", A}, {129, "Creta соед.блок", A}, {132, "АКПП Hyund/Kia3", A},
    {137, "АКПП Punch 6L60", A}, {139, "ABS Тойота", A}, {138, "УАЗ селектор АКПП", A},
    {146, "Рено саж.фильтр", A}, {147, "АКПП Volvo XC60", A}, {148, "АКПП Skoda", A}, {152, "ABS APG", A},
    {153, "TPMS HyundKia1", A}, {154, "TPMS HyundKia2", A}, {155, "TPMS Peugeot", A}, {156, "TPMS Mazda", A},
    {157, "TPMS Mitsu", A}, {158, "TPMS Opel", A}, {159, "TPMS Renault", A}, {160, "TPMS Suzuki", A},
    {161, "TPMS Toyota", A}, {162, "TPMS Ford", A}, {163, "TPMS Honda", A}, {164, "TPMS Jeep", A},
};
// clang-format on

// The page's grid has room for this many rows.
constexpr size_t kMaxRows = 201;
// Checks at compile time that the table never outgrows the grid.
static_assert(std::size(kSystems) <= kMaxRows);

// CanJ1939 needs both flags. Hybrid needs a chosen entry, so a null `prot` is never hybrid. A
// value outside the enum falls through to false.
bool Offered(TWhen when, const TDeviceCaps& caps, const TProtBase* prot) {
    switch (when) {
    case TWhen::Always:
        return true;
    case TWhen::CanJ1939:
        return caps.HasCan && caps.J1939Extended;
    case TWhen::NoCan:
        return !caps.HasCan;
    case TWhen::Hybrid:
        return prot && prot->IsHybrid;
    }
    return false;
}

} // namespace

// Rows follow table order, not id order. An id listed twice in the table, such as 143, gives two
// rows.
std::vector<TSystemRow> SystemCatalogue(const TDeviceCaps& caps, const TProtBase* prot) {
    // The names are made once and shared: the blocks page asks at every opening.
    static const std::vector<QString> names = [] {
        std::vector<QString> n;
        for (const TEntry& e : kSystems)
            n.push_back(QString::fromUtf8(e.name));
        return n;
    }();
    std::vector<TSystemRow> rows;
    rows.reserve(std::size(kSystems));
    for (size_t i = 0; i < std::size(kSystems); ++i)
        if (Offered(kSystems[i].when, caps, prot)) rows.push_back({kSystems[i].id, names[i]});
    return rows;
}

TSelectionBit SelectionBit(int id) {
    // Ids below 8 would land on byte 20, the mode byte, so they are refused together with ids past
    // 255.
    if (id < 8 || id > 255) throw RangeCheckError();
    // Byte is 20 + id/8 and mask is 1 << (id%8): id 93 gives byte 31, mask 32; id 8 gives byte 21,
    // mask 1; id 255 gives byte 51, mask 128.
    return {kBlocksModeByte + id / 8, 1 << (id % 8)};
}

} // namespace tc::form
