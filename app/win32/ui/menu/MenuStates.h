// The enabled, grayed and checked states of the main menu's items, computed
// every time a menu opens from the active document, the component's abilities
// and the settings.
#pragma once

#include <windows.h>

namespace Korvelin::App {

void UpdateMenuStates(HWND window, HMENU menu);

} // namespace Korvelin::App
