// A bitmap of the program as a push button's image: the variant stored for
// the main window's DPI, its grey pixels light in dark mode, scaled to the
// chrome's image height and shown centred from an image list of its own.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Puts bitmap firstId of module, or the DPI variant that follows it (ids
// firstId to firstId + 4), on the button. The dialog's WM_DESTROY calls
// DestroyButtonImage.
void SetButtonBitmapImage(HWND dialog, int control, HINSTANCE module, int firstId);

// Destroys the image list SetButtonBitmapImage gave the button.
void DestroyButtonImage(HWND dialog, int control);

} // namespace Korvelin::App
