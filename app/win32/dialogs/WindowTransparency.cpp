/*
 * Switches a window between layered drawing with one overall alpha and normal drawing, then
 * repaints it together with its frame and children.
 */
#include "app/win32/dialogs/WindowTransparency.h"

namespace Korvelin::App {

void SetWindowTransparency(HWND window, bool on, int percent) {
    constexpr int FullOpacity = 100;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (on) {
        SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
        // The layered style must be set first or this call fails. The percentage must lie within 0
        // to 100 to fit a byte: 75 becomes 191.
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(percent * 255 / FullOpacity), LWA_ALPHA);
    } else {
        SetWindowLongPtrW(window, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    }
    RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace Korvelin::App
