// Reading and writing a window's placement in the application settings file.
#pragma once

#include <QString>

class QWidget;

namespace tc {

class TAppSettings;

// Keys "State", "Left", "Top", "Width", "Height" of the section. A window with a fixed size
// never has its size read back.
void LoadWindowPlacement(const TAppSettings& ini, const QString& section, QWidget* window);
void SaveWindowPlacement(TAppSettings& ini, const QString& section, const QWidget* window);

} // namespace tc
