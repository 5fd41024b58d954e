// Two sets of settings compared in the editor's terms: every control that shows a different value, the
// layout fields and colours by their display names, and the bytes no control shows summarised by block.
#pragma once

#include <QList>
#include <QString>
#include <utility>
#include <vector>

#include "form/settings_form.h"

namespace tc::form {

enum class TDiffKind : uint8_t { Control, LayoutField, PaletteColour, Role };

struct TDiffSide {
    bool shown = false;                // as the user would see it: page, group box and control visible
    QString text;                      // the value as the editor shows it
    const TControl* control = nullptr; // the control compared (TDiffKind::Control)
    QList<int> numbers;                // a layout field's code, a colour's R, G, B, a role's palette index
};

struct TDiffRow {
    TDiffKind kind = TDiffKind::Control;
    QString name; // the control's name, or the display name `edit --set` takes
    const TPageRow* page = nullptr;
    QString pageCaption;
    QString caption;
    TDiffSide a;
    TDiffSide b;
    // B's value as `edit --set` takes it, in the order to commit; empty when no commit can give it.
    QList<std::pair<QString, QString>> sets;
};

// A block whose bytes differ where no compared row shows them. Block -1: image bytes outside every
// block (header, oscilloscope records, free space).
struct TBlockDiff {
    int block = -1;
    int bytes = 0;
};

struct TSettingsDiff {
    std::vector<TDiffRow> rows; // page order
    std::vector<TBlockDiff> blocks;
    bool Equal() const { return rows.empty() && blocks.empty(); }
};

// Both forms open in the same language. A row is listed when its value differs and it is shown on at
// least one side; a side that hides it is marked so (its value still given). What no listed or shown
// row accounts for goes to the block summary, hidden controls' bytes included.
TSettingsDiff CompareSettings(const TSettingsForm& a, const TSettingsForm& b);

// Commits each row's sets on the form, in order, as the user would; what a control refused or could not
// hold is given back as "caption: message", and the other rows still go ahead.
QStringList ApplyDiffRows(TSettingsForm& form, const std::vector<const TDiffRow*>& rows);

// The mark of a side that hides a row, and a block summary's name, in the language given.
QString HiddenMark(bool english);
QString BlockCaption(int block, bool english);

} // namespace tc::form
