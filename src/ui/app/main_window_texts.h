// Every caption of the main window in both languages, by control name.
#pragma once

#include <QList>

#include "common/language.h"

namespace tc::main_text {

struct TCaption {
    const char* control; // object name; "" is the window title
    BiText text;
};

// The captions the language switch sets (the language check box keeps its own).
const QList<TCaption>& Captions();

// The design text of the warning, with its line breaks.
BiText WarningDesign();
BiText SaveQuestion();
// Closing the window while a device procedure runs.
BiText CancelProcedureQuestion();
// The drop-down beside the "read from a file" button and what it says.
BiText RecentFilesHint();
BiText ClearRecentFiles();
BiText NoRecentFiles();
// %1: the file.
BiText RecentFileMissing();

} // namespace tc::main_text
