// Screenshots for a look at the windows: saved only when TRIPCONF_SHOTS names a folder.
#pragma once

#include <QString>

namespace tc::test {

// True when TRIPCONF_SHOTS is set.
bool ShotsWanted();

// Where the screenshot `name` goes: <folder>/<name>.png, the folder created when missing; empty when
// screenshots are off.
QString ShotPath(const QString& name);

// A settings file to take the pictures of `name` from instead of a built-in one: <folder>/<name>.ordvp of
// the folder TRIPCONF_SHOTS_INPUT names, when screenshots are on and that file exists; empty otherwise.
QString ShotInput(const QString& name);

// Saves a picture of the widget (anything with grab()); true when screenshots are off or the picture was
// saved. A template, so this library needs no widgets.
template <typename TWidget> bool SaveShot(TWidget& widget, const QString& name) {
    const QString path = ShotPath(name);
    return path.isEmpty() || widget.grab().save(path);
}

} // namespace tc::test
