// The commands that place the main window or change how it stands among the
// others: always on top, the two transparency modes, the default position,
// the sticky position and the clearing of the remembered positions.
#include "app/core/settings/Settings2Section.h"
#include "app/core/settings/WindowPosition.h"
#include "app/core/shell/WindowCommandRules.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/WindowTransparency.h"
#include "app/win32/settings/IniFile.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"

namespace Korvelin::App {

namespace {

void AlwaysOnTopCommand(HWND window, int, LPARAM) {
    AppProcess &process = Process();
    const AlwaysOnTopState next = ToggleAlwaysOnTop(
        {.override = process.alwaysOnTopOverride, .setting = process.settings.Flag(Setting::AlwaysOnTop)});
    process.alwaysOnTopOverride = next.override;
    process.settings.SetFlag(Setting::AlwaysOnTop, next.setting);
    SetWindowPos(window, WindowOnTop(next) ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RefreshToolbar();
}

// The inactive mode is applied by the main window when it loses the activation.
void TransparencyCommand(HWND window, int command, LPARAM) {
    AppProcess &process = Process();
    const int chosen = command == CMD_SETTINGS_TRANSPARENT_MODE ? TransparencyAlways : TransparencyWhileInactive;
    const TransparencyChange change = ChooseTransparency(process.settings.Number(Setting::TransparentMode), chosen);
    process.settings.SetNumber(Setting::TransparentMode, change.mode);
    SetWindowTransparency(window, change.layered, process.settings2.Number(Setting2::OpacityLevel));
}

ScreenRect ScreenRectOf(const RECT &r) {
    return {.left = r.left, .top = r.top, .right = r.right, .bottom = r.bottom};
}

RECT RectOf(const ScreenRect &r) {
    return {r.left, r.top, r.right, r.bottom};
}

void DefaultWindowPositionCommand(HWND window, int, LPARAM) {
    RECT current{};
    GetWindowRect(window, &current);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT target = RectOf(DefaultWindowRect(ScreenRectOf(monitor.rcWork), ScreenRectOf(current)));

    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.flags = WPF_ASYNCWINDOWPLACEMENT;
    placement.showCmd = SW_RESTORE;
    ANIMATIONINFO animation{};
    animation.cbSize = sizeof(animation);
    if (SystemParametersInfoW(SPI_GETANIMATION, sizeof(animation), &animation, 0) && animation.iMinAnimate != 0)
        DrawAnimatedRects(window, IDANI_CAPTION, &current, &target);
    // The normal position is given in workspace coordinates: the work area's corner is the origin.
    OffsetRect(&target, monitor.rcMonitor.left - monitor.rcWork.left, monitor.rcMonitor.top - monitor.rcWork.top);
    placement.rcNormalPosition = target;
    SetWindowPlacement(window, &placement);
}

// Made sticky, the window's present place is saved first, quietly: it is the place kept.
void StickyPositionCommand(HWND window, int, LPARAM) {
    AppProcess &process = Process();
    const IniFile ini(process.iniPath);
    const std::wstring section = ToWide(Settings2SectionName);
    const std::wstring key = ToWide(Settings2Keys[static_cast<int>(Setting2::StickyWindowPosition)].key);
    if (process.settings2.Flag(Setting2::StickyWindowPosition)) {
        process.settings2.SetFlag(Setting2::StickyWindowPosition, false);
        if (!process.iniPath.empty())
            ini.DeleteKey(section, key);
        return;
    }
    SaveSettingsNow(window, false, true);
    process.settings2.SetFlag(Setting2::StickyWindowPosition, true);
    if (!process.iniPath.empty())
        ini.WriteKey(section, key, L"1");
}

// The remembered dialog sizes, and every window-position section of the ini file.
void ClearPositionHistoryCommand(HWND, int, LPARAM) {
    AppProcess &process = Process();
    for (int key = static_cast<int>(WindowKey::RunDlgSizeX); key <= static_cast<int>(WindowKey::StyleCustomizeDlgSizeY);
         ++key)
        process.window.SetNumber(static_cast<WindowKey>(key), 0);
    if (process.iniPath.empty())
        return;
    const IniFile ini(process.iniPath);
    for (const std::wstring &name : ini.SectionNames()) {
        if (IsWindowPositionSection(ToU16(name)))
            ini.DeleteSection(name);
    }
}

constexpr CommandRoute WindowRoutes[] = {
    {CMD_SETTINGS_ALWAYS_ON_TOP, AlwaysOnTopCommand},
    {CMD_TOOLBAR_ALWAYS_ON_TOP, AlwaysOnTopCommand},
    {CMD_SETTINGS_TRANSPARENT_MODE, TransparencyCommand},
    {CMD_SETTINGS_TRANSPARENT_ON_LOSING_FOCUS, TransparencyCommand},
    {CMD_DEFAULT_WINDOW_POSITION, DefaultWindowPositionCommand},
    {CMD_SETTINGS_STICKY_WINDOW_POSITION, StickyPositionCommand},
    {CMD_SETTINGS_CLEAR_POSITION_HISTORY, ClearPositionHistoryCommand},
};

} // namespace

std::span<const CommandRoute> WindowCommandRoutes() {
    return WindowRoutes;
}

} // namespace Korvelin::App
