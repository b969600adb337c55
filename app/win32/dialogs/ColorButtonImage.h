// The colour swatch a push button shows beside its text (the colour pickers
// of the Customize Schemes dialog).
#pragma once

#include <windows.h>

namespace Korvelin::App {

// No swatch: the button shows none.
inline constexpr COLORREF NoButtonColour = static_cast<COLORREF>(-1);

// Shows the colour as a framed swatch at the right of the button, or nothing
// when the colour is NoButtonColour or the button is disabled. The image comes
// from bitmap 120 of module, scaled for the dialog's DPI.
void SetColorButtonImage(HWND dialog, int control, HINSTANCE module, COLORREF colour);

// Takes the swatch off the button and frees it (before the dialog is destroyed).
void ClearColorButtonImage(HWND dialog, int control);

} // namespace Korvelin::App
