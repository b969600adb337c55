// Making a window see-through: layered with an opacity in percent, or opaque again.
#pragma once

#include <windows.h>

namespace Korvelin::App {

void SetWindowTransparency(HWND window, bool on, int percent);

} // namespace Korvelin::App
