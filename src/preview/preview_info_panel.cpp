/*
 * Builds the list of items the additional information panel can show on a device. It starts with
 * eleven fixed items and then appends optional groups according to the device's capability flags.
 * An item's position in the returned list is the code stored for it in the settings, so the order
 * of the appends decides what each code means.
 */
#include "preview/preview_info_panel.h"

#include "catalogues/device_caps.h"

namespace tc {

namespace {

// Holds both captions of an item; the sample defaults to an empty BiText, which items read from a
// nonzero parameter id leave as it is.
TInfoPanelItem Item(const char* ru, const char* en, uint8_t id, BiText sample = {}) {
    return {BiText(ru, en), id, std::move(sample)};
}

} // namespace

QList<TInfoPanelItem> InfoPanelItems(const TDeviceCaps& caps, bool entryIsHybrid) {
    const BiText none("нет", "none");
    QList<TInfoPanelItem> items = {
        Item("CheckEn", "CheckEn", 0, none),
        Item("Предупр", "Warning", 0, none),
        Item("Обороты", "Eng.sp.", 13),
        Item("Скор.", "Speed", 12),
        Item("СкорПКм", "Sp.LtKm", 0, BiText::Same("58")),
        Item("ТОЖ", "T cool.", 17),
        Item("Т возд.", "T air", 11),
        Item("Т КПП", "T AT", 36),
        Item("Перед.", "AT mode", 0, BiText::Same("D")),
        Item("НапрАКБ", "Batt.V", 10),
        Item("Бак", "Tank", 8),
    };
    // Appended only when the device has gas, so every later item moves up one code: on a hybrid,
    // the second engine-speed item is code 12 with gas and 11 without.
    if (!caps.NoGas) items << Item("ГазБенз", "GasPetr", 0, BiText("Бенз", "Petr"));
    if (caps.IsHybridModel) {
        // Hybrid models list engine speed a second time. The caption depends on whether the
        // current entry drives a hybrid, and both captions read parameter 13.
        items << (entryIsHybrid ? Item("Обор/Эл", "EngSpEl", 13) : Item("Обороты", "Eng.sp.", 13));
        // "Т HVB" keeps the Cyrillic Т the device's texts have.
        items << Item("Т ВВБ", "Т HVB", 47) << Item("ТВВ ВВБ", "IAT HVB", 49)
              << Item("ВентВВБ", "HVB fan", 48) << Item("Т ЭлДв", "T ElMot", 92);
    }
    if (caps.HasMarineSet)
        items << Item("Т двиг.", "Т eng.", 86) << Item("Т воды", "T water", 87)
              << Item("Т цил.", "Т cyl.", 88);
    if (caps.IsBoat) items << Item("Трим", "Trim", 91);
    // Roll and pitch need both the marine set and the accelerometer; a boat without the marine set
    // still gets trim but not these two.
    if (caps.HasMarineSet && caps.HasAccelerometer)
        items << Item("Крен", "Roll", 56) << Item("Дифф.", "Pitch", 55);
    return items;
}

} // namespace tc
