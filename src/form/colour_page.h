// The colour-scheme page: the scheme being edited, the palette and role grids with their spin edits, and
// "Initialize all"; every edit goes to the edited scheme in block 9 at once.
#pragma once

#include <QStringList>
#include <span>

#include "common/language.h"
#include "form/form_context.h"
#include "preview/colours.h"

namespace tc::form {

class TSettingsForm;
struct TControl;
class TValue;

// The role grids in page order: sgDigit, sgMenu, sgGraph, sgArrow, each with its spin edit and the roles
// of its rows.
struct TRoleGrid {
    const char* grid;
    const char* spin;
    std::span<const int> roles;
    std::span<const BiText> rows;
};
std::span<const TRoleGrid> RoleGrids();
// The caption of a role as its grid row shows it, and the name the command line uses for it.
BiText RoleCaption(int role);
const char* RoleName(int role);
int RoleByName(const QString& name); // -1 when unknown; a number 0 ... 23 is taken as it is

// 0 day, 1 night: the scheme the colour page edits.
int EditedScheme(const TSettingsForm& form);
// Block 9 offset of a scheme's colour word and role byte.
int PaletteOffset(int scheme, int index);
int RoleOffset(int scheme, int role);
TRgb5 PaletteColour(const TBlocks& blocks, int scheme, int index);
int RoleIndex(const TBlocks& blocks, int scheme, int role);

QStringList PaletteRowItems(const TFormContext& c);

// Row commits of the colour page.
void SelectEditedScheme(TSettingsForm& form, TControl& c, const TValue& value);
void SelectRow(TSettingsForm& form, TControl& c, const TValue& value);
TValue KeepSelection(const TSettingsForm& form, const TControl& c);
void ColoursFollow(TSettingsForm& form, TControl& c);
template <int Component> TValue ComponentLoad(const TSettingsForm& form, const TControl& c);
template <int Component> void StoreComponent(TSettingsForm& form, TControl& c, const TValue& value);
template <int Grid> TValue RoleLoad(const TSettingsForm& form, const TControl& c);
template <int Grid> void StoreRole(TSettingsForm& form, TControl& c, const TValue& value);

// "Initialize all" answered Yes: both schemes become the model's defaults and the day scheme is edited.
void InitializeColourSchemes(TSettingsForm& form);
// The last opening step: the day scheme is edited and the defaults are those of the device in hand.
void ColourPageOpened(TSettingsForm& form);

} // namespace tc::form
