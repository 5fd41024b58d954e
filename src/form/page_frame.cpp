// The editor's frame: every page of pcMain and pcDisp with its caption and when it is shown, and the
// group boxes the rows refer to.
#include "form/colour_page.h"
#include "form/display_rules.h"
#include "form/hot_menus.h"
#include "form/limit_rules.h"
#include "form/maint_rules.h"
#include "form/page_tables.h"
#include "form/param_names.h"
#include "form/service_info.h"
#include "form/source_rules.h"
#include "form/system_rules.h"
#include "form/tank_rules.h"
#include "form/visibility_rules.h"

namespace tc::form {

namespace {

// Declares the form's page list for the pcMain and pcDisp tab controls and the group boxes that
// rows name through InGroup, and exposes both lists as spans. Each page entry gives the tab name,
// the tab control holding it, a bilingual caption, a visibility predicate or nullptr, the function
// returning its row table or nullptr, a load hook and a hook run when the page opens. InjectorRule
// only forwards to InjectorRuleOnOpening so it fits the last column, used by tsCorr. tsServiceInfo
// is paired with shown::Never, and several display pages give nullptr for the row table.
void InjectorRule(TSettingsForm& form) {
    InjectorRuleOnOpening(form);
}

// clang-format off
const TPageRow kPages[] = {
    {"tsCorr",        "pcMain", {"Поправки", "Correction"},            nullptr,                   CorrRows, nullptr,          InjectorRule},
    {"tsMeth",        "pcMain", {"Источники", "Resources"},            nullptr,                   MethRows, nullptr,          nullptr},
    {"tsLim",         "pcMain", {"Границы", "Limits"},                 nullptr,                   LimRows,  CoupleTrimOnLoad, nullptr},
    {"tsDisp",        "pcMain", {"Дисплей", "Display"},                nullptr,                   nullptr,  nullptr,          AdaptParameterNames},
    {"tsVoice",       "pcMain", {"Озвуч.сообщения", "Sounds"},         nullptr,                   VoiceRows, nullptr,         nullptr},
    {"tsAver",        "pcMain", {"Средние", "Average"},                nullptr,                   AverRows, nullptr,          nullptr},
    {"tsPark",        "pcMain", {"Парковка", "Parctronic"},            shown::ParkingPage,        ParkRows, nullptr,          nullptr},
    {"tsOil",         "pcMain", {"Бак", "Fuel"},                       nullptr,                   OilRows,  LoadTankPage,     nullptr},
    {"tsTO",          "pcMain", {"ТО", "TS"},                          nullptr,                   ToRows,   LoadMaintenancePage, nullptr},
    {"tsBlocks",      "pcMain", {"Допсистемы", "Add.systems"},         shown::AddSystemsPage,     BlocksRows, BuildBlocksPage, nullptr},
    {"tsUniMeas",     "pcMain", {"Унив.вход/Трим", "Uni.input/Trim"},  shown::UniversalInputPage, UniMeasRows, nullptr,       nullptr},
    {"tsServiceInfo", "pcMain", {"Служ.информ.", "ServiceInfo"},       shown::Never,              ServiceInfoRows, nullptr,   FillServiceInfo},

    {"tsColor",       "pcDisp", {"Цветовые схемы", "Color schemes"},   nullptr,                   ColourRows, nullptr,        ColourPageOpened},
    {"tsParams1",     "pcDisp", {"Дисплеи х1", "Displays x 1"},        shown::DisplayX1Page,      Params1Rows, nullptr,       nullptr},
    {"tsParams4",     "pcDisp", {"Дисплеи х4", "Displays x 4"},        nullptr,                   nullptr,  nullptr,          nullptr},
    {"tsParams9",     "pcDisp", {"Дисплеи х9", "Displays x 9"},        nullptr,                   nullptr,  nullptr,          nullptr},
    {"tsParams7",     "pcDisp", {"Дисплеи х7", "Displays x 7"},        shown::DisplayX7Page,      nullptr,  nullptr,          nullptr},
    {"tsParams3",     "pcDisp", {"Дисплеи х3", "Displays x 3"},        shown::DisplayX3Page,      nullptr,  nullptr,          nullptr},
    {"tsParamsG",     "pcDisp", {"Граф. дисплеи", "Graph.Displays"},   nullptr,                   nullptr,  nullptr,          nullptr},
    {"tsParamsA",     "pcDisp", {"Стрел. дисплеи", "Arrow Dispalys"},  nullptr,                   nullptr,  nullptr,          nullptr},
    {"tsParams6",     "pcDisp", {"Дисплей х6", "Displays x 6"},        nullptr,                   nullptr,  nullptr,          nullptr},
    {"tsHotMenu",     "pcDisp", {"Горячие меню", "Hot menu"},          nullptr,                   HotMenuPageRows, HotMenuPageLoaded, nullptr},
    {"tsInfoPanel",   "pcDisp", {"Доп.панель", "Info.panel"},          shown::InfoPanelPage,      nullptr,  nullptr,          nullptr},
    {"tsDivers",      "pcDisp", {"Разное", "Divers"},                  nullptr,                   DiversRows, nullptr,        nullptr},
};

// Each group is a name, a bilingual caption and an optional visibility predicate. gbShowDisp7 also
// has ShowMaskX7Title as a fourth field. Row tables refer to these names as strings, so renaming a
// group here means renaming every InGroup call that uses it. gbTrim is gated by shown::Boat and so
// also decides whether the trim-limit rows of LimRows appear. Within gbShowDisp7, the fourth box
// has its own ShowMaskX7Fourth predicate on top of the group's ShowMaskX7Group.
const TGroupRow kGroups[] = {
    {"gbProtTypes", {"Дополнительные настройки протокола", "Additional protocol settings"}, nullptr},
    {"gbTrim",      {"Трим", "Trim"},                                                       shown::Boat},
    {"gbPrices",       {"Расчет стоимости", "Cost calculation"},        nullptr},
    {"gbResetPeriods", {"Периоды автосброса, дни", "Autoreset periods"}, nullptr},
    {"gbParkRear",     {"Задний", "Rear"},                               nullptr},
    {"gbParkFront",    {"Передний", "Front"},                            nullptr},
    {"gbOilCalibr2",   {"Линейный по 2 точкам", "Linear 2 points"},      nullptr},
    {"gbOilCalibr7",   {"Линейный по 7 точкам", "Linear 7 points"},      nullptr},
    {"gbTare",         {"Тарированный", "Tare"},                         nullptr},
    {"gbUniMeas",   {"Калибровка", "Calibration"},                                          nullptr},
    {"gbShowDisp4", BiText::Same("x4"),                                                     nullptr},
    {"gbShowDisp9", BiText::Same("x9"),                                                     nullptr},
    {"gbShowDisp7", BiText::Same("x7"),                          shown::ShowMaskX7Group,    ShowMaskX7Title},
    {"gbShowDisp6", BiText::Same("x6"),                                                     nullptr},
    {"gbShowDispG", {"Графики", "Graphics"},                                                nullptr},
    {"gbShowDispA", {"Стрелки", "Arrows"},                                                  nullptr},
    {"gbShowDispS", {"Средние", "Average"},                                                 nullptr},
};
// clang-format on

} // namespace

// Returns a view over the namespace-scope kPages, so the span stays valid for the program's
// lifetime. Entries come in array order: pcMain's pages first, then pcDisp's.
std::span<const TPageRow> FormPages() {
    return kPages;
}

// Returns a view over the namespace-scope kGroups in array order, valid for the program's
// lifetime.
std::span<const TGroupRow> FormGroups() {
    return kGroups;
}

} // namespace tc::form
