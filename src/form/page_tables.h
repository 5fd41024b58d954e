// The settings editor's pages, group boxes and the row table of each page built so far.
#pragma once

#include <span>

#include "form/form_rows.h"

namespace tc::form {

// pcMain's pages in order, then pcDisp's.
std::span<const TPageRow> FormPages();
std::span<const TGroupRow> FormGroups();

std::span<const TRow> CorrRows(); // tsCorr
std::span<const TRow> MethRows(); // tsMeth
std::span<const TRow> LimRows();  // tsLim

std::span<const TRow> ColourRows();      // tsColor
std::span<const TRow> Params1Rows();     // tsParams1
std::span<const TRow> HotMenuPageRows(); // tsHotMenu
std::span<const TRow> DiversRows();      // tsDivers

} // namespace tc::form
