/*
 * Subclasses a size grip control so that its painting is done here while dark mode is active and
 * falls through to the control otherwise. WM_PAINT and WM_PRINTCLIENT share PaintGrip, and erasing
 * is suppressed because PaintGrip fills the whole client area itself.
 */
#include "app/win32/base/dark/DarkSizeGrip.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace Korvelin::App {

namespace {

constexpr UINT_PTR SizeGripSubclassId = 0;

void PaintGrip(HWND grip, HDC dc) {
    RECT client{};
    GetClientRect(grip, &client);
    FillRect(dc, &client, TheDarkPalette().Brush(DarkBrush::Band));
    const Tessera::Win32::ThemeHandle theme(OpenThemeData(grip, L"STATUS"));
    // Without a visual style there is no theme to open, and the grip stays a plain filled
    // rectangle.
    if (!theme)
        return;
    SIZE size{};
    GetThemePartSize(theme.Get(), dc, SP_GRIPPER, 0, nullptr, TS_DRAW, &size);
    // Set against the bottom right corner: a 13 by 13 part in a 17 by 17 client is drawn from (4,
    // 4).
    const RECT corner{client.right - size.cx, client.bottom - size.cy, client.right, client.bottom};
    DrawThemeBackground(theme.Get(), dc, SP_GRIPPER, 0, &corner, nullptr);
}

} // namespace

LRESULT CALLBACK DarkSizeGripSubclassProc(HWND grip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR) {
    // Handled before the dark check, so that the subclass is removed in light mode too.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(grip, DarkSizeGripSubclassProc, id);
        return DefSubclassProc(grip, message, wParam, lParam);
    }
    if (!Process().DarkModeActive())
        return DefSubclassProc(grip, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        const Tessera::Win32::PaintSession paint(grip);
        if (paint)
            PaintGrip(grip, paint.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintGrip(grip, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefSubclassProc(grip, message, wParam, lParam);
    }
}

void InstallDarkSizeGrip(HWND grip) {
    SetWindowSubclass(grip, DarkSizeGripSubclassProc, SizeGripSubclassId, 0);
}

} // namespace Korvelin::App
