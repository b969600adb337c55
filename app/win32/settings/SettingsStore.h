// The settings of the process in the ini file: reading [Settings2], [Settings]
// and the window position at start-up, and writing them back at the exit and
// on Save Settings Now.
#pragma once

#include "app/core/settings/Settings2Section.h"

#include <windows.h>

namespace Korvelin::App {

// Reads [Settings2] into the process's values; the command line's choices keep their keys unread.
void ReadSettings2FromIni(const CommandLineChoices &choices);
// Reads [Settings] and the window-position section of the primary monitor's size.
void ReadSettingsFromIni(bool windowGivenOnCommandLine);

// The exit's write: everything when "SaveSettings" is on, else only that switch.
void SaveSettingsForExit(HWND mainWindow);
// Save Settings Now; returns the message's answer (or 1 after a quiet success).
int SaveSettingsNow(HWND mainWindow, bool stylesOnly, bool quiet);

// The scheme engine's styles are saved with the settings. The engine belongs
// to the user interface; start-up connects its save here. Unconnected, only
// the settings sections are written.
void ConnectSchemeSettingsSaver(void (*save)());

} // namespace Korvelin::App
