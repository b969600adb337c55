/*
 * Works out what a window command should lead to from plain values, without touching a window or
 * the settings store. The functions keep no state: the caller hands in the present state, gets the
 * new one back and has to apply and save it. Numbers that belong to a setting go through the
 * settings' own number rules.
 */
#include "app/core/shell/WindowCommandRules.h"

#include "app/core/settings/SettingsSection.h"
#include "document/text/CaseInsensitive.h"

#include <algorithm>

namespace Korvelin::App {

namespace {

constexpr std::u16string_view WindowPositionPrefix = u"Window Position";

} // namespace

ScreenRect DefaultWindowRect(const ScreenRect &workArea, const ScreenRect &current) noexcept {
    // In a work area from 0,0 to 1920,1040 the height is 1040 - 32 = 1008 and the width min(1888,
    // 1008) = 1008, so the window spans 896 to 1904 across and 16 to 1024 down.
    const int height = workArea.bottom - workArea.top - 2 * DefaultWindowMargin;
    const int width = std::min(workArea.right - workArea.left - 2 * DefaultWindowMargin, height);
    ScreenRect target{.left = workArea.right - DefaultWindowMargin - width,
                      .top = workArea.top + DefaultWindowMargin,
                      .right = workArea.right - DefaultWindowMargin,
                      .bottom = workArea.top + DefaultWindowMargin + height};
    // All four edges must agree; a window moved by one pixel goes to the right edge first. In the
    // example above a second call gives 16 to 1024 across.
    if (current == target) {
        target.left = workArea.left + DefaultWindowMargin;
        target.right = target.left + width;
    }
    return target;
}

bool WindowOnTop(const AlwaysOnTopState &state) noexcept {
    return state.override == 1 || (state.override == AlwaysOnTopFollowsSetting && state.setting);
}

AlwaysOnTopState ToggleAlwaysOnTop(const AlwaysOnTopState &state) noexcept {
    // The new setting is the opposite of what is in force, not of the old setting: with override 1
    // and the setting off, the result is still off.
    return {.override = AlwaysOnTopFollowsSetting, .setting = !WindowOnTop(state)};
}

TransparencyChange ChooseTransparency(int current, int chosen) noexcept {
    if (current == chosen)
        return {.mode = TransparencyOff, .layered = false};
    return {.mode = chosen, .layered = chosen == TransparencyAlways};
}

int StepLongLinesLimit(int limit, int step) noexcept {
    return ApplyNumberRules(SettingsKeys[static_cast<int>(Setting::LongLinesLimit)], limit + step);
}

int ToggleChangeHistory(int current, bool canUndo) noexcept {
    if (current != 0)
        return 0;
    return canUndo ? 0 : ChangeHistoryShown;
}

bool IsWindowPositionSection(std::u16string_view name) {
    return Tessera::Internal::StartsWithIgnoringCase(name, WindowPositionPrefix);
}

} // namespace Korvelin::App
