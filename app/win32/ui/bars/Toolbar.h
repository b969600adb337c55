// The toolbar inside its one-band rebar and the status bar: creation with the
// user's button layout and the image strips for the DPI, layout in the main
// window, button states and the toolbar's notifications.
#pragma once

#include "app/win32/base/MainWindowHooks.h"

#include <windows.h>

#include <string_view>

namespace Korvelin::App {

void CreateBars(HWND parent, HINSTANCE instance);
void RecreateBars(HWND parent, HINSTANCE instance);
BarSpace LayoutBars(int width, int height);
// After a theme or toolbar-scale change: the edit view's frame, the bars made anew, the layout and their states.
void RefreshChrome(HWND mainWindow);

// Replaces the buttons by the rows of a layout text; returns the number added
// (an empty text changes nothing and returns the current count).
int LoadToolbarLayout(HWND toolbar, std::u16string_view text);
// Writes the toolbar's current rows into the "ToolbarButtons" setting.
void SaveToolbarLayout(HWND toolbar);

void UpdateToolbarButtons();

// Messages of the main window that concern the chrome: theme changes and,
// in dark mode, the menu bar's drawing; false when the message is not handled.
bool HandleChromeMessage(HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

// Tooltips, customisation and the drop-down buttons; false when the
// notification is not the toolbar's.
bool HandleToolbarNotify(HWND mainWindow, const NMHDR &header, LPARAM lParam, LRESULT &result);

} // namespace Korvelin::App
