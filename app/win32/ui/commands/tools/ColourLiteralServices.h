// The colour tip over colour literals in the main window: shown on a dwell
// in the digit order the user chose, and a click on it runs the colour
// dialog and writes the picked colour back into the literal.
#pragma once

#include <windows.h>

#include <cstdint>

namespace Korvelin::App {

void ShowColourLiteralTip(std::intptr_t position);
void EditColourLiteral(HWND owner);

} // namespace Korvelin::App
