/*
 * Resolves the light or dark palette into plain colours and paints the parts of a tab from them
 * with GDI. GetTabColors does the lookup and returns a TabColours, which the tab drawing functions
 * take as an argument, so they need not know the theme. DrawTabBackground covers the whole item
 * and so has to run before DrawCloseMark. Nothing is kept between calls.
 */
#include "app/win32/tabs/TabStripPainter.h"

#include "app/core/shell/TabStripMetrics.h"
#include "base/handles/GdiHandles.h"

#include <algorithm>

namespace Korvelin::App {

namespace {

// A light colour below this value is a system colour index plus one.
constexpr COLORREF SystemColourMark = 0x80000000u;

// Tags a system colour index with the top bit, which a plain RGB value leaves clear, so one column
// can hold both kinds. COLOR_BTNFACE, index 15, becomes 0x8000000F.
constexpr COLORREF System(int index) {
    return SystemColourMark | static_cast<COLORREF>(index);
}
// Placeholders for the caller's two edit colours. They are compared whole and do not contain
// SystemColourMark, so neither can be taken for a system colour.
constexpr COLORREF EditBack = 0x40000000u;
constexpr COLORREF EditFore = 0x40000001u;

struct TabColourRow {
    TabColour role;
    COLORREF light;
    COLORREF dark;
};

// COLORREF runs blue, green, red: 0xD77800 is blue 0xD7, green 0x78, red 0. Placeholders and
// marked indices belong in the light column only, because dark values are used as they stand.
constexpr TabColourRow TabColourTable[] = {
    {.role = TabColour::StripBackground, .light = System(COLOR_BTNFACE), .dark = 0x313030},
    {.role = TabColour::InactiveTab, .light = 0xE2E2E2, .dark = 0x343434},
    {.role = TabColour::InactiveTabHot, .light = 0xEEEEEE, .dark = 0x393939},
    {.role = TabColour::SelectedTab, .light = EditBack, .dark = 0x3E3E3E},
    {.role = TabColour::InactiveText, .light = System(COLOR_BTNTEXT), .dark = 0xA8A8A8},
    {.role = TabColour::SelectedText, .light = EditFore, .dark = 0xF2F2F2},
    {.role = TabColour::CloseMarkInactive, .light = System(COLOR_GRAYTEXT), .dark = 0x808080},
    {.role = TabColour::CloseMarkSelected, .light = System(COLOR_BTNTEXT), .dark = 0xD6D6D6},
    {.role = TabColour::CloseMarkOverCircle, .light = 0x202020, .dark = 0xECECEC},
    {.role = TabColour::CloseCircle, .light = 0xD6D6D6, .dark = 0x4E4E4E},
    {.role = TabColour::AccentBar, .light = 0xD77800, .dark = 0xF0A060},
    {.role = TabColour::BottomLine, .light = 0xC8C8C8, .dark = 0x242424},
};
// Each role needs its own row, in any order, since GetTabColors stores by role. A role without a
// row would stay zero, which is black.
static_assert(std::size(TabColourTable) == static_cast<std::size_t>(TabColour::Count));

void FillSolid(HDC dc, const RECT &r, COLORREF colour) {
    FillFramedRect(dc, r, colour, colour);
}

} // namespace

TabColours GetTabColors(bool dark, COLORREF editBack, COLORREF editFore) {
    TabColours colours{};
    for (const TabColourRow &row : TabColourTable) {
        COLORREF value = dark ? row.dark : row.light;
        // System colours are read at the time of the call, so a kept result does not follow a
        // later change of them.
        if (!dark) {
            if (value == EditBack)
                value = editBack;
            else if (value == EditFore)
                value = editFore;
            else if ((value & SystemColourMark) != 0)
                value = GetSysColor(static_cast<int>(value & ~SystemColourMark));
        }
        colours.colour[static_cast<int>(row.role)] = value;
    }
    return colours;
}

void FillFramedRect(HDC dc, const RECT &r, COLORREF fill, COLORREF border) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // The saved state brings back the old clip region, brush and pen. RestoreDC must run before
    // the handles go out of scope, because GDI objects should not be deleted while selected.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    const Tessera::Win32::BrushHandle brush(CreateSolidBrush(fill));
    const Tessera::Win32::PenHandle pen(CreatePen(PS_SOLID, 1, border));
    SelectObject(dc, brush.Get());
    SelectObject(dc, pen.Get());
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    RestoreDC(dc, saved);
}

// Centred vertically in the item. At 96 DPI an item of 0,0 to 100,24 gives 81,5 to 95,19.
RECT CloseButtonRect(const RECT &item, int dpi) {
    const int side = ScaleForDpi(14, dpi);
    const int right = item.right - ScaleForDpi(5, dpi);
    const int top = item.top + (item.bottom - item.top) / 2 - side / 2;
    return RECT{right - side, top, right, top + side};
}

void DrawTabBackground(HDC dc, const RECT &item, bool selected, bool hot, const TabColours &colours, int dpi) {
    // The strip colour goes under the whole item first, because the tab is inset on both sides and
    // the gaps would otherwise keep old pixels.
    FillSolid(dc, item, colours[TabColour::StripBackground]);
    const int inset = ScaleForDpi(2, dpi);
    const RECT inner{item.left + inset, item.top, item.right - inset, item.bottom};
    if (selected) {
        FillSolid(dc, inner, colours[TabColour::SelectedTab]);
        const int bar = std::max(ScaleForDpi(3, dpi), 2);
        FillSolid(dc, RECT{inner.left, item.top, inner.right, item.top + bar}, colours[TabColour::AccentBar]);
    } else {
        FillSolid(dc, inner, colours[hot ? TabColour::InactiveTabHot : TabColour::InactiveTab]);
    }
}

void DrawCloseMark(HDC dc, const RECT &item, bool selected, bool closeHot, const TabColours &colours, int dpi) {
    const RECT button = CloseButtonRect(item, dpi);
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    // With the button at 81,5 to 95,19 the centre is 88,12 and half is 4, so the cross spans 84,8
    // to 92,16.
    const int half = std::max(ScaleForDpi(4, dpi), 3);
    COLORREF mark = colours[selected ? TabColour::CloseMarkSelected : TabColour::CloseMarkInactive];
    if (closeHot) {
        const COLORREF circle = colours[TabColour::CloseCircle];
        const Tessera::Win32::BrushHandle brush(CreateSolidBrush(circle));
        const Tessera::Win32::PenHandle pen(CreatePen(PS_SOLID, 1, circle));
        const Tessera::Win32::ScopedSelection brushSelected(dc, brush.Get());
        const Tessera::Win32::ScopedSelection penSelected(dc, pen.Get());
        Ellipse(dc, button.left, button.top, button.right, button.bottom);
        mark = colours[TabColour::CloseMarkOverCircle];
    }
    const Tessera::Win32::PenHandle pen(CreatePen(PS_SOLID, std::max(ScaleForDpi(1, dpi), 1), mark));
    const Tessera::Win32::ScopedSelection penSelected(dc, pen.Get());
    MoveToEx(dc, cx - half, cy - half, nullptr);
    // LineTo leaves out its end point, so the extra 1 makes both strokes reach their last corner.
    LineTo(dc, cx + half + 1, cy + half + 1);
    MoveToEx(dc, cx + half, cy - half, nullptr);
    LineTo(dc, cx - half - 1, cy + half + 1);
}

} // namespace Korvelin::App
