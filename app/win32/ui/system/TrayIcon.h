// The main window as an icon in the notification area: going there and back
// with the minimize animation, the icon's tip and menu, and the icon again
// after the shell restarted. A window is hidden only once its icon is there.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Adds or removes the window's icon; true when the shell took the request.
bool SetTrayIcon(HWND window, bool add);
// The tip: "* " for unsaved changes, then the given title, the file's name or "Untitled".
void SetTrayIconTip(HWND window);
// The window leaves the screen for its icon; minimised instead when no icon can be added.
void MinimizeToTray(HWND window);
// The window comes back from its icon.
void RestoreFromTray(HWND window);
// APPM_TRAY_ICON: the mouse message on the icon; 1 when it was handled.
LRESULT OnTrayIconMessage(HWND window, LPARAM mouseMessage);
// The shell restarted: a hidden window's icon is added again.
void OnTaskbarCreated(HWND window);

} // namespace Korvelin::App
