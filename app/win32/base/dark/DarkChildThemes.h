// The theming passes of a mode switch: every top-level window of the thread
// that the program made (its dialogs, and system dialogs it caught), and the
// child controls of each, get the theme classes and colours of the new mode.
#pragma once

#include "app/core/ui/ChildThemeParams.h"

#include <windows.h>

namespace Korvelin::App {

// The window's class name (read into 16 characters) is the given one, in any case.
bool IsWindowOfClass(HWND window, const wchar_t *className);

// EnumChildWindows callback: one control by its class. Always TRUE.
BOOL CALLBACK ThemeChildWindowProc(HWND window, LPARAM params);
// EnumThreadWindows callback of the switch: one dialog-framed window of the
// program other than the main window (lParam: the ChildThemeParams). Always TRUE.
BOOL CALLBACK ThemeThreadWindowProc(HWND window, LPARAM params);

// The list theme and the colours of the record on a tree or list view and its tooltip.
void ThemeTreeView(HWND tree, const ChildThemeParams &params);
void ThemeListView(HWND list, const ChildThemeParams &params);

// Themes every dialog of the thread for the mode the dark flag shows.
void ThemeThreadDialogs(HWND mainWindow, const ChildThemeParams &params);

} // namespace Korvelin::App
