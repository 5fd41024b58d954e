/*
 * Keeps the four hot-menu lists of the hot-menu block in step with their grid controls. Each list
 * is ten little-endian 16-bit menu-item codes at a fixed offset, and code 0 marks an empty row.
 * Loading goes through StoredHotMenu and Compacted, so empty rows sit after the entries, and
 * StoreHotMenu compacts again before it rewrites all ten words. The right-click operations copy
 * the grid's shown codes, change the copy and commit it as the grid's value through the form.
 * HotMenuPageLoaded stores the compacted lists back, and HotMenuCaptionsFollow rebuilds the row
 * captions from the catalogue.
 */
#include "form/hot_menus.h"

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "form/settings_form.h"
#include "model/block_map.h"

namespace tc::form {

namespace {
// Indexed by list number 0 to 3. HotMenuGrid and HotMenuList translate through this table in both
// directions.
const char* const kGrids[HotMenuLists] = {"sghmParams", "sghmAver", "sghmTax", "sghmPark"};

// Each list takes HotMenuSize bytes and each row takes 2. For example, list 2, row 3 lies at
// HotMenus.Offset + 2 * HotMenuSize + 6.
int Offset(int list, int row) {
    return block_map::HotMenus.Offset + block_map::HotMenuSize * list + 2 * row;
}

// Reverses Offset for the control's bound byte. The integer division gives the list as long as the
// binding lies inside that list's area.
int ListOf(const TControl& c) {
    return (c.row->binding.field.byte - block_map::HotMenus.Offset) / block_map::HotMenuSize;
}

// Topics of the insert popup and the lists that offer them.
enum TOffer : unsigned { General = 1, Taximeter = 2, Parking = 4 };
struct TGroupKeys {
    BiText caption;
    unsigned offeredTo;
    std::initializer_list<const char*> keys;
};
// clang-format off
const TGroupKeys kGroups[] = {
    {{"Бак", "Fuel"}, General, {"FullTankMenu", "ToTankMenu", "InTankMenu", "TankMethMenu", "FullGasTankMenu",
                                "ToGasTankMenu", "InGasTankMenu"}},
    {{"Двигатель", "Engine"}, General, {"VentOnMenu", "InjTimeHHMenu", "ExpenseHHMenu", "CorrUOZMenu", "EBUResetMenu",
                                        "EBUInitMenu", "CandleDryMenu", "ErrorsMenu"}},
    {{"Границы", "Limits"}, General, {"LiqTemperLimitMenu", "RevolutionsLimitMenu", "VelocityLimitMenu",
                                      "TankLimitMenu", "VentTempLimitMenu", "InjTimeLimitMenu", "LiqTemperReadyMenu",
                                      "Vel100Menu", "Vel100DownMenu", "Exp100ArrowLimMenu", "TareWeightMenu",
                                      "CargoDensMenu"}},
    {{"Дисплей", "Display"}, General, {"Intense0Menu", "Intense1Menu", "IntenseDayTimeMenu", "IntenseNightTimeMenu",
                                       "DispShowArrowMethMenu"}},
    {{"Звук", "Sound"}, General, {"SoundVolumeMenu", "FlagSoundMenu", "SayParamPeriodMenu"}},
    {{"Предупреждения", "Warnings"}, General, {"apVelMenu", "AlarmVelSecNoSayMaxMenu", "apRevMenu", "apTankMenu",
                                               "apHoloMenu", "LightsOnMenu", "apEconomMenu", "apGabarMenu",
                                               "apLightsMenu", "apTankFullMenu", "apInjTimeMenu", "apErrorMenu",
                                               "apLiqTempHighMenu", "apLiqTempReadyMenu"}},
    {{"Сброс", "Reset"}, General, {"InitTripParamsMenu", "InitReset0ParamsMenu", "InitReset1ParamsMenu",
                                   "InitStopParamsMenu", "InitNoStopParamsMenu", "InitResetOnlyGasParamsMenu",
                                   "InitResetOnlyOilParamsMenu"}},
    {{"Журналы", "Logs"}, General, {"TripJournMenu", "ContinueTripMenu", "WriteTripMenu", "ViewTripMenu",
                                    "TankJournMenu", "AlarmPermJournMenu", "MeasParamsHistoryFlagMenu"}},
    {{"Разное", "Other"}, General, {"VirtLockMenu", "PrognozMenu", "WakeTimeMenu", "WakeActiveMenu", "TripMinStopMenu"}},
    {{"Допсистемы", "Add.systems"}, General, {"BlocksABS9Menu", "BlocksABS9UMenu", "BlocksElPakNMenu",
                                              "BlocksElPakUAZMenu", "BlocksClimatUAZMenu", "BlocksBoschESP9Menu",
                                              "BlocksBoschESP91Menu", "BlocksBoschABSESP9Menu"}},
    {{"Таксометр", "Taximeter"}, Taximeter, {"TaxStartFinishMenu", "TaxTarifDNMenu", "TaxTarifNumMenu",
                                             "TaxClearAllSumMenu", "TaxFlagMinMenu", "TaxTarifStartMenu",
                                             "TaxTarifSumMinMenu"}},
    {{"Парктроник", "Parktronic"}, Parking, {"ParkOffMenu", "ParkUseMenu_0", "ParkSenseMenu_0", "ParkSpeedMenu_0",
                                             "ParkBeepTypeMenu", "ParkAlwaysOnMenu", "ParkUseMenu_1",
                                             "ParkForwConstOffMenu", "ParkSenseMenu_1", "ParkSpeedMenu_1"}},
};
// clang-format on
constexpr unsigned kOffers[HotMenuLists] = {General, General, Taximeter, Parking};

// Row 10 or -1 is refused here, before any QList index is used.
void CheckRow(int row) {
    if (row < 0 || row >= HotMenuRows)
        throw TRefused(QStringLiteral("hot-menu rows are 0 to %1, not %2").arg(HotMenuRows - 1).arg(row));
}

// Shows the grid's current codes padded with zeros to ten rows, or cut to ten if longer. With no
// such grid, the result is ten empty rows.
QList<int> Shown(const TSettingsForm& form, int list) {
    const TControl* c = form.Find(QLatin1String(kGrids[list]));
    QList<int> codes = c ? c->state.value.ToCodes() : QList<int>();
    codes.resize(HotMenuRows, 0);
    return codes;
}

void CommitList(TSettingsForm& form, int list, const QList<int>& codes) {
    form.Commit(QLatin1String(kGrids[list]), TValue::Codes(codes));
}
} // namespace

const char* HotMenuGrid(int list) {
    return list >= 0 && list < HotMenuLists ? kGrids[list] : nullptr;
}

int HotMenuList(const QString& grid) {
    for (int l = 0; l < HotMenuLists; ++l)
        if (grid == QLatin1String(kGrids[l])) return l;
    return -1;
}

// Reads the codes straight from the block, uncompacted, in row order.
QList<int> StoredHotMenu(const TBlocks& blocks, int list) {
    QList<int> codes;
    for (int row = 0; row < HotMenuRows; ++row)
        codes << le::u16(blocks[size_t(block_map::HotMenus.Block)], Offset(list, row));
    return codes;
}

// Example: {5,0,7,0,...} becomes {5,7,0,0,...}. The list keeps its size, so ten rows stay ten.
QList<int> Compacted(QList<int> codes) {
    // Stable: the entries keep their order, the freed rows at the end become empty.
    const qsizetype size = codes.size();
    codes.removeAll(0);
    codes.resize(size, 0);
    return codes;
}

QStringList HotMenuCaptions(const TFormContext& c, const QList<int>& codes) {
    QStringList captions;
    for (int code : codes) {
        // Code 0 is not looked up; an unknown code also yields an empty caption.
        const TMKMenuItem* item = code ? c.catalogue->FindMenuItemByCode(uint16_t(code)) : nullptr;
        captions << (item ? item->Caption : QString());
    }
    return captions;
}

TValue HotMenuLoad(const TSettingsForm& form, const TControl& c) {
    return TValue::Codes(Compacted(StoredHotMenu(*form.Context().blocks, ListOf(c))));
}

// Fewer than ten codes are accepted and padded with empty rows; more are refused before anything
// is written.
void StoreHotMenu(TSettingsForm& form, TControl& c, const TValue& value) {
    QList<int> codes = value.ToCodes();
    if (codes.size() > HotMenuRows)
        throw TRefused(QStringLiteral("%1 holds %2 rows, not %3")
                           .arg(QLatin1String(c.Name()))
                           .arg(HotMenuRows)
                           .arg(codes.size()));
    // All codes are checked before the block is touched, so a refused value leaves the stored list
    // as it was.
    for (int code : codes)
        if (code < 0 || code > 0xFFFF) ThrowRangeCheck();
    codes.resize(HotMenuRows, 0);
    // Compacting before the write keeps the stored list free of gaps, whatever order the value
    // held.
    codes = Compacted(codes);
    QByteArray& b = form.Blocks()[size_t(block_map::HotMenus.Block)];
    // All ten words are rewritten, so rows dropped by compaction are stored as 0.
    for (int row = 0; row < HotMenuRows; ++row)
        le::setU16(b, Offset(ListOf(c), row), uint16_t(codes[row]));
}

void HotMenuCaptionsFollow(TSettingsForm& form, TControl& c) {
    // Refreshing the page reloads the grid: it shows the list as stored, compacted.
    c.state.value = HotMenuLoad(form, c);
    c.state.items = HotMenuCaptions(form.Context(), c.state.value.ToCodes());
}

// For example, a stored list {0,12,0,30,...} shows and is written back as {12,30,0,...}.
void HotMenuPageLoaded(TSettingsForm& form) {
    for (int l = 0; l < HotMenuLists; ++l) {
        TControl& c = form.Control(kGrids[l]);
        form.Store(c, HotMenuLoad(form, c));
    }
}

void HotMenuInsert(TSettingsForm& form, int list, int row, int code) {
    CheckRow(row);
    QList<int> codes = Shown(form, list);
    // Inserting makes eleven entries; the resize drops the last. For example, inserting X at row 2
    // of {a,b,c,...,j} gives {a,b,X,c,...,i}, and j is lost.
    codes.insert(row, code);
    codes.resize(HotMenuRows);
    CommitList(form, list, codes);
}

void HotMenuDelete(TSettingsForm& form, int list, int row) {
    CheckRow(row);
    QList<int> codes = Shown(form, list);
    // Only this row is emptied here; the compaction on store moves the later entries up one row.
    codes[row] = 0;
    CommitList(form, list, codes);
}

// Builds ten empty rows directly; the grid's shown codes are not read.
void HotMenuClear(TSettingsForm& form, int list) {
    CommitList(form, list, QList<int>(HotMenuRows, 0));
}

void HotMenuDrag(TSettingsForm& form, int list, int from, int to) {
    CheckRow(from);
    CheckRow(to);
    QList<int> codes = Shown(form, list);
    // QList::move takes the entry out and puts it back at `to`. For example, from 1 to 4 turns
    // {a,b,c,d,e} into {a,c,d,e,b}, and from equal to `to` changes nothing.
    codes.move(from, to);
    CommitList(form, list, codes);
}

void HotMenuSet(TSettingsForm& form, int list, int row, int code) {
    CheckRow(row);
    // The range test runs before the catalogue lookup, so the uint16_t cast never wraps an
    // out-of-range code.
    if (code < 0 || code > 0xFFFF) ThrowRangeCheck();
    if (code != 0 && !form.Context().catalogue->FindMenuItemByCode(uint16_t(code)))
        throw TRefused(
            QStringLiteral("%1: this device has no menu item %2").arg(QLatin1String(kGrids[list])).arg(code));
    QList<int> codes = Shown(form, list);
    codes[row] = code;
    CommitList(form, list, codes);
}

QList<THotMenuGroup> HotMenuInsertGroups(const TFormContext& c, int list) {
    QList<THotMenuGroup> groups;
    for (const TGroupKeys& g : kGroups) {
        // kOffers gives each list its topic bit. The two general lists get the general topics, the
        // taximeter list only its own group and the parking list only the parktronic group.
        if (!(g.offeredTo & kOffers[list])) continue;
        THotMenuGroup group{g.caption.text(c.english), {}};
        for (const char* key : g.keys)
            if (const TMKMenuItem* item = c.catalogue->FindMenuItemByKey(QLatin1String(key)))
                group.items << item;
        // A group whose keys the catalogue lacks entirely is left out of the popup rather than
        // shown empty.
        if (!group.items.isEmpty()) groups << group;
    }
    return groups;
}

// Returns the texts exactly as written, each with its own line breaks.
QString HotMenuHelp(bool english) {
    if (english)
        return QStringLiteral(
            "To add or remove a menu item or clear the entire table, RIGHT-click on the "
            "corresponding row of the table.\n\rTo swap the menu items, click the LEFT mouse "
            "button on the left column of the desired item, pull and release in the desired "
            "row of the table.");
    return QStringLiteral(
        "Для того, чтобы добавить или удалить пункт меню или очистить всю таблицу, щелкните "
        "ПРАВОЙ кнопкой мыши в соответствующей строке таблицы.\r\n\r\nДля того, чтобы "
        "поменять местами пункты меню, нажмите ЛЕВУЮ кнопку мыши на левой колонке нужного "
        "пункта,  потяните и отпустите в нужной строке таблицы.");
}

} // namespace tc::form
