// The additional-systems page: its catalogue grid, the selection grid and the show and list modes.
#pragma once

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

// Rebuilds the catalogue rows for the device and the current protocol entry, sets the two mode groups from
// the stored byte without applying the show mode, and refills both grids. Runs when the dialog opens and
// each time the page becomes the active page.
void BuildBlocksPage(TSettingsForm& form);

// Show mode: applied (and stored) only while the page is the active page.
void StoreShowMode(TSettingsForm& form, TControl& c, const TValue& v);
// List mode: bit 7 of the mode byte; the bits between the two modes are cleared.
void StoreListMode(TSettingsForm& form, TControl& c, const TValue& v);
// Double-click on a row of the catalogue grid: toggles that system.
void ToggleSystem(TSettingsForm& form, TControl& c, const TValue& row);
// Double-click on a row of the selection grid: drops that system.
void DropSystem(TSettingsForm& form, TControl& c, const TValue& row);
// After a double-click: both grids show the selection.
void RefillSystemGrids(TSettingsForm& form, TControl& c);

} // namespace tc::form
