// The process-wide state the start-up sets and every other part of the program
// reads: module handles, paths, the system's code pages, elevation and the
// flags that steer refreshing.
#pragma once

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/EncodingLookup.h"
#include "app/core/settings/Settings2Section.h"
#include "app/core/settings/SettingsSection.h"
#include "app/core/settings/WindowPosition.h"
#include "app/core/shell/WindowCommandRules.h"
#include "base/handles/GdiHandles.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

struct AppProcess {
    HINSTANCE moduleInstance = nullptr;   // the program's own module (carried data)
    HINSTANCE resourceInstance = nullptr; // strings, menus, dialogs: the language library when loaded
    Tessera::Win32::ModuleHandle languageLibrary;
    DWORD librarySearchFlags = 0; // LOAD_LIBRARY_SEARCH_SYSTEM32 when the system offers it
    DWORD windowsVersion = 0;     // major << 8 | minor
    DWORD windowsBuild = 0;
    std::wstring startDirectory;
    std::wstring modulePath;
    std::wstring moduleFolder;
    std::wstring iniPath;
    bool elevated = false;
    std::wstring mainClassName = L"Korvelin";
    std::wstring appIdentity;     // the taskbar identity in use, passed on to new instances
    bool shellRecentList = false; // the shell's recent list is in use
    UINT taskbarCreatedMessage = 0;
    Tessera::Win32::KernelHandle backgroundTimer;
    LARGE_INTEGER performanceFrequency{};
    bool backgroundWorkPending = false;
    HACCEL mainAccelerators = nullptr;
    HACCEL findAccelerators = nullptr;
    HWND findDialog = nullptr;

    // Encoding rows 0 and 1 stand for these; the converters go through the system.
    SystemCodePages codePages;
    EncodingEnvironment encodings;
    std::wstring ansiSuffix;
    std::wstring oemSuffix;
    unsigned ansiDocumentCodePage = 0;
    unsigned ansiCharset = 0; // the character set of the ANSI code page, for fonts; 0 when unknown
    EncodingRowIndex nfoRow = EncodingRows::Oem;

    SettingsValues settings;
    Settings2Values settings2{Settings2Keys, nullptr};
    WindowValues window{WindowKeys, nullptr};
    int alwaysOnTopOverride = AlwaysOnTopFollowsSetting; // the command line's choice until the first toggle

    // The encoding row of "DefaultEncoding". The setting holds the stored form
    // (small numbers for rows 0-8, code pages for the others), never a row:
    // every reader goes through here.
    EncodingRowIndex DefaultEncodingRow() const {
        const EncodingRowIndex row = EncodingRowFromSetting(settings.Number(Setting::DefaultEncoding), encodings);
        return IsEncodingRow(row) ? row : EncodingRows::Utf8;
    }

    // Bit 0: dark mode is active; the dark-mode switch sets it and the chrome
    // (the tab strip among others) reads it at its next paint.
    DWORD darkModeFlags = 0;
    bool DarkModeActive() const { return (darkModeFlags & DarkModeActiveBit) != 0; }
    static constexpr DWORD DarkModeActiveBit = 0x01;

    bool pasteBoard = false; // started with /b: collects the clipboard's texts
    bool uiReady = false;
    bool loadingFile = false;
    DWORD lastError = 0; // recorded by the file code for the messages that show the system's text
};

// The one instance; lives for the process.
AppProcess &Process();

// Loads a string of the resource instance; empty when it is missing.
std::wstring LoadText(UINT id);
// The same string as the platform-neutral code holds it.
std::u16string LoadUiText(UINT id);

// Loads a system library from the system folder only.
HMODULE LoadSystemLibrary(const wchar_t *name);

} // namespace Korvelin::App
