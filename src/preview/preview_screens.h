// Previews of the device's screens (value grids, menu, dials, graph, info panel) drawn on the preview canvas.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "preview/colours.h"
#include "preview/preview_canvas.h"

namespace tc {

class TMeasParBase;
struct TInfoPanelItem;

// What a preview reads besides the canvas. The settings model fills it (PreviewSettingsFrom), so do the
// command line and the tests.
struct TPreviewSettings {
    QByteArray Block9;    // settings block 9: layouts, checkerboard options, both colour schemes
    int Scheme = 0;       // colour scheme shown: 0 day, 1 night
    bool English = false; // language of the fixed preview texts (menu, info panel)
    // The measured parameter with this id, or nullptr; the previews call its PrepareData.
    std::function<TMeasParBase*(uint8_t id)> FindParameter;
};

// How the left side of the second dial screen is dressed.
enum class TDialPanel { Car, Hybrid, Boat };

class TScreenPreview {
  public:
    TScreenPreview(TPreviewCanvas& canvas, TPreviewSettings settings);

    TPreviewCanvas& Canvas() { return m_canvas; }
    const TPreviewSettings& Settings() const { return m_settings; }

    // Colour word of a role (TColourRole, 0 ... 23) in the chosen scheme: colour[role byte].
    uint16_t Colour(int role) const;

    // The device's own layouts.
    void ShowParameterScreen(uint8_t id);
    void ShowFourValueScreen(const std::array<uint8_t, 4>& ids);
    void ShowNineValueScreen(const std::array<uint8_t, 9>& ids);
    void ShowSixValueScreen(const std::array<uint8_t, 6>& ids);
    void ShowSevenValueScreen(const std::array<uint8_t, 7>& ids);
    void ShowMenuScreen();

    // Layouts the editor shows in the same manner.
    // One large value (the x1 screens of devices with a one-value display) over a panel of four.
    void ShowOneValueScreen(uint8_t id, const std::array<uint8_t, 4>& panelIds);
    // One large value over two list rows; the fields follow the x3 click bands (5/7, 1/7, 1/7 of the height).
    void ShowThreeValueScreen(const std::array<uint8_t, 3>& ids);
    // Left half-dial (x < 120) and right round dial, each with its needle at the sample value.
    void ShowArrowScreen(uint8_t leftId, uint8_t rightId);
    // The right dial with the vehicle's symbols on the left: check-engine or electric drive, fuel, battery;
    // a boat shows its motor with trim and pitch scales.
    void ShowArrowPanelScreen(uint8_t rightId, TDialPanel panel);
    // Two graphs (upper band y < 90, lower band 90 ... 180) over a time axis; id 0 leaves a graph empty.
    void ShowGraphScreen(uint8_t upperId, uint8_t lowerId);
    // The 80 x 240 additional panel at the left edge of the canvas: four fields of 60 rows. A code is an
    // index into items (InfoPanelItems); a negative or unknown code leaves its field empty.
    void ShowInfoPanel(const std::array<int8_t, 4>& codes, const QList<TInfoPanelItem>& items);

  private:
    TMeasParBase* Prepared(uint8_t id); // found and with its range texts filled, or nullptr
    uint8_t Byte(int offset) const;     // block 9 byte, 0 past its end
    void UseColours(TColourRole backgroundRole, TColourRole foregroundRole);
    void NineValueCell(int cell, uint8_t id);
    void DrawDial(TMeasParBase* p, int cx, int cy, bool left);
    void DrawRightDial(TMeasParBase* p);
    void DrawCentred(int x, int y, int width, const QString& text); // current font, from origin (x, y)

    TPreviewCanvas& m_canvas;
    TPreviewSettings m_settings;
};

// Characters of a text in the device's code page (what the device counts).
int DeviceLength(const QString& text);

} // namespace tc
