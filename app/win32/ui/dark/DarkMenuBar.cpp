/*
 * Paints the menu bar dark by answering the window's drawing and non-client messages.
 * HandleDarkMenuBar is the way in: it fills the bar, passes item messages to DrawDarkMenuBarItem,
 * and lets the default non-client painting run before CoverMenuBarLine paints over the line it
 * leaves. One theme handle serves all items; it is opened when an item first needs it and dropped
 * by CloseMenuBarTheme.
 */
#include "app/win32/ui/dark/DarkMenuBar.h"

#include "app/win32/base/dark/DarkPalette.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace Korvelin::App {

namespace {

// The records behind the two drawing messages.
struct MenuBarDraw {
    HMENU menu;
    HDC dc;
    DWORD flags;
};

// lParam is cast straight to this record, so the order and types of the fields must match what the
// system sends; moving one would shift those after it.
struct MenuBarItemDraw {
    DRAWITEMSTRUCT item;
    MenuBarDraw bar;
    int position;
};

inline constexpr int MenuBarItemPart = 8;
inline constexpr int ItemTextLimit = 128;

Tessera::Win32::ThemeHandle &CachedMenuTheme() {
    static Tessera::Win32::ThemeHandle theme;
    return theme;
}

struct ItemLook {
    DarkBrush brush;
    COLORREF text;
    int state;
};

// The order of the tests ranks the flags: selected beats hot, and hot beats grayed. An item both
// selected and hot gets the Control brush and state 3, not the Hot brush.
ItemLook LookOfItem(UINT state) {
    if (state & ODS_SELECTED)
        return {.brush = DarkBrush::Control, .text = DarkColour::Text, .state = 3};
    if (state & ODS_HOTLIGHT) {
        if (state & ODS_INACTIVE)
            return {.brush = DarkBrush::Hot, .text = DarkColour::DisabledText, .state = 5};
        return {.brush = DarkBrush::Hot, .text = DarkColour::Text, .state = 2};
    }
    if (state & (ODS_GRAYED | ODS_DISABLED | ODS_INACTIVE))
        return {.brush = DarkBrush::Background, .text = DarkColour::DisabledText, .state = 4};
    return {.brush = DarkBrush::Background, .text = DarkColour::Text, .state = 1};
}

void DrawDarkMenuBarItem(const MenuBarItemDraw &draw, HTHEME theme) {
    wchar_t text[ItemTextLimit]{};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = ItemTextLimit - 1;
    // TRUE asks by position, since draw.position is an index and not a command id. If the call
    // fails, the zeroed buffer still ends in a null.
    GetMenuItemInfoW(draw.bar.menu, static_cast<UINT>(draw.position), TRUE, &info);
    const ItemLook look = LookOfItem(draw.item.itemState);
    RECT rect = draw.item.rcItem;
    FillRect(draw.bar.dc, &rect, TheDarkPalette().Brush(look.brush));
    DWORD flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (draw.item.itemState & ODS_NOACCEL)
        flags |= DT_HIDEPREFIX;
    DTTOPTS options{};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_TEXTCOLOR;
    options.crText = look.text;
    DrawThemeTextEx(theme, draw.bar.dc, MenuBarItemPart, look.state, text, -1, flags, &rect, &options);
}

// The line Windows draws between the menu bar and the client area.
void CoverMenuBarLine(HWND window) {
    MENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    if (!GetMenuBarInfo(window, OBJID_MENU, 0, &bar))
        return;
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    RECT client{};
    GetClientRect(window, &client);
    // The rectangle goes from client to screen to window coordinates, because a whole-window DC
    // starts at the window's corner. With the window's top at 50 and the client's at screen row
    // 101, client.top becomes 51 and the row from 50 to 51 is filled.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    OffsetRect(&client, -windowRect.left, -windowRect.top);
    RECT line = client;
    line.bottom = line.top;
    line.top -= 1;
    const Tessera::Win32::WindowDc dc(window, Tessera::Win32::DcArea::WholeWindow);
    FillRect(dc.Get(), &line, TheDarkPalette().Brush(DarkBrush::Background));
}

} // namespace

void CloseMenuBarTheme() {
    CachedMenuTheme().Reset();
}

// result is written only when true is returned.
bool HandleDarkMenuBar(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    if (!DarkChrome())
        return false;
    switch (message) {
    case WM_DRAW_MENU_BAR: {
        const auto &draw = *reinterpret_cast<const MenuBarDraw *>(lParam);
        MENUBARINFO bar{};
        bar.cbSize = sizeof(bar);
        if (!GetMenuBarInfo(window, OBJID_MENU, 0, &bar))
            return false;
        RECT windowRect{};
        GetWindowRect(window, &windowRect);
        RECT rect = bar.rcBar;
        OffsetRect(&rect, -windowRect.left, -windowRect.top);
        rect.top -= 1;
        FillRect(draw.dc, &rect, TheDarkPalette().Brush(DarkBrush::Background));
        result = 0;
        return true;
    }
    case WM_DRAW_MENU_BAR_ITEM: {
        Tessera::Win32::ThemeHandle &theme = CachedMenuTheme();
        if (!theme)
            theme.Reset(OpenThemeData(window, L"MENU"));
        if (!theme)
            return false;
        DrawDarkMenuBarItem(*reinterpret_cast<const MenuBarItemDraw *>(lParam), theme.Get());
        result = 0;
        return true;
    }
    // The default runs first, as its painting would otherwise cover ours; true then keeps the
    // caller from running it again.
    case WM_NCPAINT:
    case WM_NCACTIVATE:
        result = DefWindowProcW(window, message, wParam, lParam);
        if (GetMenu(window) != nullptr)
            CoverMenuBarLine(window);
        return true;
    default:
        return false;
    }
}

} // namespace Korvelin::App
