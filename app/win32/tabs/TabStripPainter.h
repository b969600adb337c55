// How the document tabs look: the colours of the light and dark strip, the
// background and accent of one tab, its label and its close mark.
#pragma once

#include <windows.h>

namespace Korvelin::App {

enum class TabColour {
    StripBackground,
    InactiveTab,
    InactiveTabHot,
    SelectedTab,
    InactiveText,
    SelectedText,
    CloseMarkInactive,
    CloseMarkSelected,
    CloseMarkOverCircle,
    CloseCircle,
    AccentBar,
    BottomLine,
    Count
};

struct TabColours {
    COLORREF colour[static_cast<int>(TabColour::Count)];
    COLORREF operator[](TabColour role) const { return colour[static_cast<int>(role)]; }
};

// The selected tab takes the edit view's default style colours in the light strip.
TabColours GetTabColors(bool dark, COLORREF editBack, COLORREF editFore);

// A solid rectangle with a 1-pixel border, clipped to the rectangle.
void FillFramedRect(HDC dc, const RECT &r, COLORREF fill, COLORREF border);

// The close button of an item: a square of 14 pixels (at 96 DPI), 5 pixels in from the right.
RECT CloseButtonRect(const RECT &item, int dpi);

void DrawTabBackground(HDC dc, const RECT &item, bool selected, bool hot, const TabColours &colours, int dpi);

void DrawCloseMark(HDC dc, const RECT &item, bool selected, bool closeHot, const TabColours &colours, int dpi);

} // namespace Korvelin::App
