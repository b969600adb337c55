/*
 * Carries the current dark setting through the application, the main window, its bars, the edit
 * view and the dialogs, in that order. The mode is set first, so the bars are refreshed with it
 * already in force.
 */
#include "app/win32/ui/bars/DarkModeSwitch.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/dark/DarkChildThemes.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/Toolbar.h"

#include <uxtheme.h>

namespace Korvelin::App {

namespace {

inline constexpr DWORD FirstWindows11Build = 22000;

} // namespace

void ApplyDarkModeToChrome(HWND mainWindow) {
    if (mainWindow == nullptr)
        return;
    const bool dark = DarkChrome();
    // Set before SwitchThemeParams reads the flags below; the bit is only ever added here.
    if (SystemBuildNumber() >= FirstWindows11Build)
        Process().darkModeFlags |= DarkModeBit::Windows11;
    SetAppDarkMode(dark);
    SetWindowDarkMode(mainWindow, dark);
    const Chrome &chrome = TheChrome();
    // With neither bar made yet there is nothing to refresh.
    if (chrome.toolbar != nullptr || chrome.statusBar != nullptr)
        RefreshChrome(mainWindow);
    if (HWND edit = TheMainWindow().Edit().Window())
        SetWindowTheme(edit, dark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
    // Painted at the next turn of the message loop, with everything else the switch changed.
    RedrawWindow(mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    const ChildThemeParams params =
        SwitchThemeParams(dark, Process().darkModeFlags, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    ThemeThreadDialogs(mainWindow, params);
}

} // namespace Korvelin::App
