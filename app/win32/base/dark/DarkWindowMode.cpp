#include "app/win32/base/dark/DarkWindowMode.h"

namespace Korvelin::App {

namespace {

inline constexpr DWORD FirstDarkModeBuild = 17763;
inline constexpr DWORD FirstCompositionBuild = 18362;
inline constexpr DWORD FirstWindows11Build = 22000;
inline constexpr int DarkColorsAttribute = 26;

using RtlGetVersionFunction = LONG(WINAPI *)(OSVERSIONINFOW *);

// MAKEINTRESOURCEA puts the ordinal where the name would be, which makes GetProcAddress search by
// number; an absent ordinal gives null.
template <typename Function>
Function Ordinal(HMODULE module, WORD ordinal) {
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

// Returns a reference so that SetDarkModeFunctions can assign through it. The table still belongs
// to the caller and must outlive its use here.
const DarkModeFunctions *&StandIns() {
    static const DarkModeFunctions *standIns = nullptr;
    return standIns;
}

const DarkModeFunctions &Functions() {
    if (StandIns() != nullptr)
        return *StandIns();
    // The result is kept even when nothing was found, so uxtheme.dll has to be loaded before the
    // first call.
    static const DarkModeFunctions functions = [] {
        DarkModeFunctions found;
        // Other systems may export unrelated functions under the same ordinals.
        if (!SystemSupportsDarkMode())
            return found;
        HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
        if (uxtheme == nullptr)
            return found;
        found.refreshColorPolicy = Ordinal<DarkModeFunctions::RefreshColorPolicy>(uxtheme, 104);
        found.allowForWindow = Ordinal<DarkModeFunctions::AllowForWindow>(uxtheme, 133);
        found.setPreferredMode = Ordinal<DarkModeFunctions::SetPreferredMode>(uxtheme, 135);
        found.flushMenus = Ordinal<DarkModeFunctions::FlushMenus>(uxtheme, 136);
        found.allowedForWindow = Ordinal<DarkModeFunctions::AllowedForWindow>(uxtheme, 137);
        found.setComposition = reinterpret_cast<DarkModeFunctions::SetComposition>(
            reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetWindowCompositionAttribute")));
        return found;
    }();
    return functions;
}

} // namespace

DWORD SystemBuildNumber() {
    // GetVersionEx answers what the manifest allows; the kernel's own call tells the truth.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr)
        return 0;
    const auto getVersion =
        reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void *>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (getVersion == nullptr)
        return 0;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    // The call returns 0 for success.
    if (getVersion(&version) != 0 || version.dwMajorVersion < 10)
        return 0;
    return version.dwBuildNumber;
}

bool SystemSupportsDarkMode() {
    return SystemBuildNumber() >= FirstDarkModeBuild;
}

const DarkModeFunctions *SetDarkModeFunctions(const DarkModeFunctions *standIns) {
    const DarkModeFunctions *previous = StandIns();
    StandIns() = standIns;
    return previous;
}

bool DarkModeFunctionsPresent() {
    const DarkModeFunctions &f = Functions();
    return f.Found() && f.refreshColorPolicy != nullptr;
}

void RefreshImmersiveColorPolicy() {
    const DarkModeFunctions &f = Functions();
    if (f.Found() && f.refreshColorPolicy != nullptr)
        f.refreshColorPolicy();
}

void SetAppDarkMode(bool on) {
    const DarkModeFunctions &f = Functions();
    if (!f.Found())
        return;
    const bool legacy = SystemBuildNumber() < FirstCompositionBuild;
    // Turning on passes 1 below build 18362 and 2 from there on: 17763 gives 1, 19045 gives 2.
    // Turning off passes 0 on both.
    f.setPreferredMode(on ? (legacy ? 1 : 2) : 0);
    f.flushMenus();
}

void SetWindowDarkMode(HWND window, bool on) {
    const DarkModeFunctions &f = Functions();
    if (!f.Found())
        return;
    f.allowForWindow(window, on ? TRUE : FALSE);
    // Asked after allowForWindow, so that the answer reflects the permission just given. It has to
    // be a variable because the composition data carries its address.
    BOOL dark = on ? f.allowedForWindow(window) : FALSE;
    const DWORD build = SystemBuildNumber();
    // Older builds take the choice from a window property, builds from 18362 on from the
    // composition attribute.
    if (build < FirstCompositionBuild) {
        SetPropW(window, L"UseImmersiveDarkModeColors", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dark)));
    } else if (f.setComposition != nullptr) {
        DarkModeFunctions::CompositionData data{DarkColorsAttribute, &dark, sizeof(dark)};
        f.setComposition(window, &data);
    }
    if (build < FirstWindows11Build) {
        // The caption repaints only when the window is deactivated and activated again.
        SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    }
}

} // namespace Korvelin::App
