// The screen layouts of the display pages: where each field's parameter code lives, which field a click
// on a preview selects, the popup of parameters a field offers, picking one, and drawing the previews.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <span>

#include "form/form_context.h"

namespace tc::form {

class TSettingsForm;

enum class TLayout : uint8_t { X4, X7, X3, X1, Graph, Arrows, X9, X6, InfoPanel };

struct TLayoutRow {
    TLayout layout;
    const char* key;  // "x4" ... as the command line and the "display" object name it
    const char* page; // the sub-page of pcDisp showing its previews
    int screens;
    int fields;
    int block;
    int first; // field f of screen s: byte first + stride * s + f
    int stride;
    bool isSigned; // the info-panel codes are signed bytes
    int width;     // preview size in pixels
    int height;
};

std::span<const TLayoutRow> Layouts();
const TLayoutRow& LayoutRow(TLayout layout);
const TLayoutRow* FindLayout(const QString& key);

// The field a right-click at (x, y) on a preview selects, or -1 when the click selects none.
int FieldAt(TLayout layout, int x, int y);

// The code stored for a field (-1 .. 127 for the info panel, 0 .. 255 elsewhere).
int FieldCode(const TBlocks& blocks, TLayout layout, int screen, int field);

struct TPopupEntry {
    int code;
    QString caption;
    bool checked; // the field holds this code now
};
// The parameters a field's popup offers, in order, the current one ticked.
QList<TPopupEntry> FieldPopup(const TFormContext& c, TLayout layout, int screen, int field);

// Whether the layout's page is shown on this device.
bool LayoutShown(const TSettingsForm& form, TLayout layout);

// Stores the code the popup offered into the field's byte: TRefused when the page is hidden, the screen
// or field does not exist or the popup does not offer the code; RangeError "Range check error" when the
// byte cannot hold it. Nothing else changes.
void PickParameter(TSettingsForm& form, TLayout layout, int screen, int field, int code);

// The preview of one screen (of the info panel: 80 x 240) in the scheme being edited.
QImage LayoutPreview(TSettingsForm& form, TLayout layout, int screen);
// The colour page's previews: x1, x7, x4, x9, x6, x3, the menu, the graph and the two arrow screens.
constexpr int ColourPreviews = 10;
QImage ColourPreview(TSettingsForm& form, int index);

// Help text of a layout page.
QString LayoutHelp(TLayout layout, bool english);

} // namespace tc::form
