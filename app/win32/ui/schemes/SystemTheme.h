// The system's side of the style theme: whether dark mode exists on this
// version of Windows and whether the user asked applications to be dark.
#pragma once

#include "app/win32/base/dark/DarkWindowMode.h"

#include <windows.h>

namespace Korvelin::App {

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
