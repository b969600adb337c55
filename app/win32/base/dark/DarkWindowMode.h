// The system's undocumented dark-mode functions and what they switch: the
// application's preferred mode, and one window's title bar and permission.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// The build number of Windows 10 or later as the kernel reports it; 0 on older systems.
DWORD SystemBuildNumber();

// Windows 10 version 1809 and later draw applications dark on request.
bool SystemSupportsDarkMode();

// The system's dark-mode functions, exported by uxtheme by ordinal only (and
// user32's composition attribute); tests put stand-ins in their place.
struct DarkModeFunctions {
    using RefreshColorPolicy = void(WINAPI *)();
    using AllowForWindow = BOOL(WINAPI *)(HWND, BOOL);
    using SetPreferredMode = int(WINAPI *)(int);
    using FlushMenus = void(WINAPI *)();
    using AllowedForWindow = BOOL(WINAPI *)(HWND);
    struct CompositionData {
        DWORD attribute;
        void *data;
        SIZE_T size;
    };
    using SetComposition = BOOL(WINAPI *)(HWND, CompositionData *);

    RefreshColorPolicy refreshColorPolicy = nullptr; // ordinal 104
    AllowForWindow allowForWindow = nullptr;         // 133
    SetPreferredMode setPreferredMode = nullptr;     // 135
    FlushMenus flushMenus = nullptr;                 // 136
    AllowedForWindow allowedForWindow = nullptr;     // 137
    SetComposition setComposition = nullptr;

    bool Found() const { return allowForWindow && setPreferredMode && flushMenus && allowedForWindow; }
};
// Null puts the system's functions back; returns the stand-ins in place before.
const DarkModeFunctions *SetDarkModeFunctions(const DarkModeFunctions *standIns);

// All five of the system's dark-mode functions were found.
bool DarkModeFunctionsPresent();

// The system re-reads its colour policy (after "ImmersiveColorSet" changed).
void RefreshImmersiveColorPolicy();

// The application's preferred mode and the popup menus' themes.
void SetAppDarkMode(bool on);

// Dark or light title bar and dark-mode permission for one top-level window;
// nothing on systems without the undocumented dark-mode functions.
void SetWindowDarkMode(HWND window, bool on);

} // namespace Korvelin::App
