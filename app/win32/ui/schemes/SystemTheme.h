// The system's side of the style theme: whether dark mode exists on this
// version of Windows and whether the user asked applications to be dark.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// The build number of Windows 10 or later as the kernel reports it; 0 on older systems.
DWORD SystemBuildNumber();

// Windows 10 version 1809 and later draw applications dark on request.
bool SystemSupportsDarkMode();

// Where ResolveStyleTheme asks whether dark mode exists (tests stand in for
// systems they do not run on); returns the previous query.
using DarkModeSupportQuery = bool (*)();
DarkModeSupportQuery SetDarkModeSupportQuery(DarkModeSupportQuery query);

// Whether dark mode exists here, as the query in place says.
bool DarkModeAvailable();

// The user's "AppsUseLightTheme" choice is 0 (a missing value means light).
bool SystemPrefersDarkApps();

// The theme in force (0 light, 1 dark) for a "StyleTheme" value: -1 follows
// the system; dark is only in force where the system supports it.
int ResolveStyleTheme(int styleTheme);

} // namespace Korvelin::App
