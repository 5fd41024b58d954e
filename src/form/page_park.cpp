// Page "Парковка" (tsPark): the rear (…0) and front (…1) parking sensors.
#include "form/page_tables.h"

namespace tc::form {

namespace {
// Lists the parking-sensor controls for the rear and front sensor groups, plus a few shared beep,
// tow-bar and mode rows, all bound to addresses whose first argument is 1. Distance spins go
// through Cm, which scales the stored byte. The sensor-type radio is hidden by a capability check.
const BiText kBeepType[] = {{"Нет", "No"}, {"Zumm", "Buzz"}, {"Пред.", "Limit"}, {"Голос", "Voice"}};
const BiText kForwardMode[] = {{"Вкл", "On"}, {"Вкл3с", "On 3sec"}, {"ДвЗад", "Reverse"}};
const BiText kParkType[] = {BiText::Same("PT"), BiText::Same("PU")};

// Returns false when the capabilities report NoParkType, which hides rgParkType.
bool ParkType(const TFormContext& c) {
    return !c.Caps().NoParkType;
}
// Distances are kept in tens of centimetres.
TBinding Cm(int byte) {
    // For example, a shown 120 cm is stored as 12, so each 10 cm step of the distance spins is one
    // stored unit.
    return Int(I8(1, byte), 0.1);
}
} // namespace

// Rear and front rows use neighbouring bytes: sensor count 21 and 22, sensitivity 2 and 3, speed 4
// and 5, alarm distance 6 and 7, stop speed 8 and 9, stop distance 10 and 11. The front stop speed
// allows 0 to 90, whereas the rear allows only 0 to 20. seParkFarkopLen binds its byte without the
// Cm scaling. The span points at a function-local static.
std::span<const TRow> ParkRows() {
    // clang-format off
    static const TRow rows[] = {
        Check("cbParkUse0", {"Использовать", "Use"}, Flag(1, 0)).InGroup("gbParkRear"),
        Spin("seParkProbesQntReal0", {"Количество датчиков", "Number of sensors"}, Int(I8(1, 21)), Limits(2, 4))
            .InGroup("gbParkRear"),
        Spin("seParkSense0", {"Чувствительность", "Sensitivity"}, Int(I8(1, 2)), Limits(1, 7)).InGroup("gbParkRear"),
        Spin("seParkSpeed0", {"Быстродействие", "Speed"}, Int(I8(1, 4)), Limits(1, 3)).InGroup("gbParkRear"),
        Spin("seParkMinLeng0", {"Граница тревога", "Alarm limit"}, Cm(6), Limits(30, 90, 10)).InGroup("gbParkRear"),
        Spin("seParkStopVel0", {"ПаркStop скорость", "ParkStop speed"}, Int(I8(1, 8)), Limits(0, 20))
            .InGroup("gbParkRear"),
        Spin("seParkStopLeng0", {"ПаркStop cм", "ParkStop,cm"}, Cm(10), Limits(40, 250, 10)).InGroup("gbParkRear"),
        Check("cbParkUse1", {"Использовать", "Use"}, Flag(1, 1)).InGroup("gbParkFront"),
        Spin("seParkProbesQntReal1", {"Количество датчиков", "Number of sensors"}, Int(I8(1, 22)), Limits(2, 4))
            .InGroup("gbParkFront"),
        Spin("seParkSense1", {"Чувствительность", "Sensitivity"}, Int(I8(1, 3)), Limits(1, 7)).InGroup("gbParkFront"),
        Spin("seParkSpeed1", {"Быстродействие", "Speed"}, Int(I8(1, 5)), Limits(1, 3)).InGroup("gbParkFront"),
        Spin("seParkMinLeng1", {"Граница тревога", "Alarm limit"}, Cm(7), Limits(30, 90, 10)).InGroup("gbParkFront"),
        Spin("seParkStopVel1", {"Парк скорость", "Park.speed"}, Int(I8(1, 9)), Limits(0, 90)).InGroup("gbParkFront"),
        Spin("seParkStopLeng1", {"Парк cм", "Park,cm"}, Cm(11), Limits(50, 250, 10)).InGroup("gbParkFront"),
        Spin("seParkStopLengBeep", {"Бип Stop cм", "Stop buzz cm"}, Cm(15), Limits(40, 250, 10)),
        Spin("seParkFarkopLen", {"Фаркоп см", "Tow bar cm"}, Int(I8(1, 17)), Limits(0, 50)),
        Radio("rgParkBeepType", {"Тип озвучки", "Sound type"}, Item(U8(1, 14)), kBeepType),
        Radio("rgParkForwConstOff", {"Режим работы", "Opration mode"}, Item(U8(1, 16)), kForwardMode),
        Radio("rgParkType", {"Тип ", "Type"}, Item(U8(1, 18)), kParkType).Shown(ParkType),
    };
    // clang-format on
    return rows;
}

} // namespace tc::form
