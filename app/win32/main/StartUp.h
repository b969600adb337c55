// The steps of the start-up that prepare the process before any window exists:
// the library search path, the facts about the system the rest of the program
// reads, the ini file and the carried resources.
#pragma once

#include "app/win32/main/CommandLine.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

// Narrows the library search path, installs the lexer catalogue as the
// component's lexer maker, connects the scheme engine's save to the settings
// saves, notes version, folders, elevation and code pages.
void PrepareProcess(HINSTANCE instance);

// Notes in the process's dark-mode flags what this system's build allows of
// dark mode, when its dark-mode functions are all present.
void DetectDarkModeCapability();

// Finds (and when missing creates and seeds) the ini file; stores its path.
void PrepareIniFile();

// Writes the carried language libraries into the data folder.
void WriteCarriedLibraries();

// The resource-only language library for a Windows language id (0x400: the
// user's own), beside the program or in the data folder; null when none loads.
HMODULE LoadLanguageLibrary(int languageId);

// The work a crash does before the process ends: an autosave copy of the
// current document. It runs under a lock so that two crashing threads do not
// write at once; the previous filter then decides.
void InstallCrashHandler(void (*crashWork)());

// Sets the taskbar identity unless it is empty or "(default)".
void SetApplicationIdentity(const std::wstring &identity);

// The main window's rectangle (left, top, width, height): from the command
// line's placement when one was given, else from the remembered window
// position, kept inside the work area of its monitor.
RECT InitialWindowRect(const CommandLineOptions &options, bool &maximized);

// A window on one side of the work area, as tall as it less a margin and at
// most as wide as tall (left or right side); {left, top, width, height}.
RECT SidePlacement(bool leftSide, const RECT &work);

// The rectangle of the side-letter placement flags within the work area; {left, top, width, height}.
RECT LetterPlacement(int flags, const RECT &work);

} // namespace Korvelin::App
