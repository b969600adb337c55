// The Customize Schemes command (menu, toolbar and accelerator) on the main
// window's scheme engine.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// A handler of the command dispatch table's form.
void CustomizeSchemesCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
