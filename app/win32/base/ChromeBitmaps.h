// Bitmaps of the chrome prepared for the screen: scaled to the DPI and, in
// dark mode, with their grey pixels turned light.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

namespace Korvelin::App {

// Calls work with the pixels of a 32-bit DIB section; false (and no call)
// for any other bitmap.
bool WithDibPixels(HBITMAP bitmap, const std::function<void(std::span<std::uint32_t>)> &work);

// The bitmap at the image height for the DPI, its width in proportion. A
// 32-bit bitmap of that height comes back unchanged; otherwise the original is
// replaced by the scaled copy. On failure the bitmap passed in is returned.
HBITMAP ScaleBitmapForDpi(HBITMAP bitmap, int dpi);

// Inverts the grey pixels of a 32-bit DIB section; coloured pixels stay.
void InvertGreyPixelsForDark(HBITMAP bitmap);

} // namespace Korvelin::App
