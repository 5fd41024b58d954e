// The display sub-pages of the editor window: layout pages with their screen previews, the x1 and info-panel
// pages, the colour page with its grids and previews, the hot-menu page with its four grids.
#pragma once

#include <QList>
#include <functional>

#include "ui/editor/edit_runner_ui.h"
#include "ui/editor/page_layout_ui.h"

class QWidget;

namespace tc::form {
class TSettingsForm;
}

namespace tc {

class TBoundWidget;

// What the pages need from the dialog that hosts them.
struct TDisplayPageHost {
    form::TSettingsForm* form;
    TEditRunner runner;                              // every edit a widget makes goes through it
    std::function<TBoundWidget*(const char*)> bound; // the page's bound widgets by control name
    std::function<void()> initializeColours;         // "Initialize all" was clicked
};

// Lays out a display sub-page of pcDisp (its bound widgets in `entries`); false for a page laid out as a
// plain one.
bool LayOutDisplayPage(QWidget* page, const QList<TPageEntry>& entries, const TDisplayPageHost& host);

// The question "Initialize all" asks first.
QString InitializeColoursQuestion(bool english);

} // namespace tc
