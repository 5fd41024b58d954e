// The four hot menus of block 9: ten menu-item codes a list, compacted on load, edited by insert, delete,
// clear and drag, each going through the list's grid control.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "form/form_context.h"

namespace tc {
struct TMKMenuItem;
}

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

constexpr int HotMenuLists = 4;
constexpr int HotMenuRows = 10;

// "sghmParams", "sghmAver", "sghmTax", "sghmPark"; -1 for another name.
const char* HotMenuGrid(int list);
int HotMenuList(const QString& grid);

QList<int> StoredHotMenu(const TBlocks& blocks, int list);
// Every entry after an empty one moves up until no empty row precedes an entry.
QList<int> Compacted(QList<int> codes);
// The caption of each row: empty for 0 or a code the menu-item catalogue lacks.
QStringList HotMenuCaptions(const TFormContext& c, const QList<int>& codes);

// The grid rows' own paths: loaded compacted, stored compacted, captions following.
TValue HotMenuLoad(const TSettingsForm& form, const TControl& c);
void StoreHotMenu(TSettingsForm& form, TControl& c, const TValue& value);
void HotMenuCaptionsFollow(TSettingsForm& form, TControl& c);
// Loading the page writes the compacted lists back, all four of them.
void HotMenuPageLoaded(TSettingsForm& form);

// The right-click menu's operations, each a commit of the list's grid. Rows count from 0.
// Insert: rows `row` ... 8 move one down (row 9's entry is lost) and the item goes into `row`.
void HotMenuInsert(TSettingsForm& form, int list, int row, int code);
void HotMenuDelete(TSettingsForm& form, int list, int row);
void HotMenuClear(TSettingsForm& form, int list);
// Dragging row `from` onto row `to`: the entry moves there, those between shift by one row.
void HotMenuDrag(TSettingsForm& form, int list, int from, int to);
// Replaces one row's entry (0 empties it); the code must be a device menu item.
void HotMenuSet(TSettingsForm& form, int list, int row, int code);

// The page's help text, as the device's own utility words it (line breaks included).
QString HotMenuHelp(bool english);

// The insert popup: device menu items by topic, an entry only where the catalogue has the key.
struct THotMenuGroup {
    QString caption;
    QList<const TMKMenuItem*> items;
};
QList<THotMenuGroup> HotMenuInsertGroups(const TFormContext& c, int list);

} // namespace tc::form
