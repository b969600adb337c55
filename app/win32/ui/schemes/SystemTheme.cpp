/*
 * Settles whether the window uses the light or the dark theme, from the stored choice, the
 * system's support for dark mode and the user's preference in the registry. The support test is a
 * replaceable function, asked before the other two count.
 */
#include "app/win32/ui/schemes/SystemTheme.h"

#include "schemes/SchemeEngine.h"

#include <windows.h>

namespace Korvelin::App {

namespace {

inline constexpr wchar_t PersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

DarkModeSupportQuery &SupportQuery() {
    static DarkModeSupportQuery query = &SystemSupportsDarkMode;
    return query;
}

} // namespace

DarkModeSupportQuery SetDarkModeSupportQuery(DarkModeSupportQuery query) {
    const DarkModeSupportQuery previous = SupportQuery();
    // Null brings back the system's own test, so the stored pointer can be called without a check.
    SupportQuery() = query != nullptr ? query : &SystemSupportsDarkMode;
    return previous;
}

bool DarkModeAvailable() {
    return SupportQuery()();
}

bool SystemPrefersDarkApps() {
    DWORD value = 1;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, PersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing or unreadable value counts as light; only a stored 0 means dark.
    return status == ERROR_SUCCESS && value == 0;
}

int ResolveStyleTheme(int styleTheme) {
    if (!DarkModeAvailable())
        return Schemes::ThemeLight;
    // A negative choice follows the system. Any other value than ThemeDark ends up light.
    if (styleTheme < 0)
        return SystemPrefersDarkApps() ? Schemes::ThemeDark : Schemes::ThemeLight;
    return styleTheme == Schemes::ThemeDark ? Schemes::ThemeDark : Schemes::ThemeLight;
}

} // namespace Korvelin::App
