// The settings editor's pages, group boxes and the row table of each page built so far.
#pragma once

#include <span>

#include "form/form_rows.h"

namespace tc::form {

// pcMain's pages in order, then pcDisp's.
std::span<const TPageRow> FormPages();
std::span<const TGroupRow> FormGroups();

std::span<const TRow> CorrRows();        // tsCorr
std::span<const TRow> MethRows();        // tsMeth
std::span<const TRow> LimRows();         // tsLim
std::span<const TRow> VoiceRows();       // tsVoice
std::span<const TRow> AverRows();        // tsAver
std::span<const TRow> ParkRows();        // tsPark
std::span<const TRow> OilRows();         // tsOil
std::span<const TRow> ToRows();          // tsTO
std::span<const TRow> BlocksRows();      // tsBlocks
std::span<const TRow> UniMeasRows();     // tsUniMeas
std::span<const TRow> ServiceInfoRows(); // tsServiceInfo

// The help text beside the additional-systems grids, and the heading over the calibration rows.
BiText BlocksHelpText();
BiText UniMeasHeading();

// What the page does each time it becomes the active page, or nullptr.
void (*PageActivated(const TPageRow& page))(TSettingsForm&);

std::span<const TRow> ColourRows();      // tsColor
std::span<const TRow> Params1Rows();     // tsParams1
std::span<const TRow> HotMenuPageRows(); // tsHotMenu
std::span<const TRow> DiversRows();      // tsDivers

} // namespace tc::form
