// Pixel work on the 32-bit top-down images of the chrome (blue, green, red,
// alpha in memory, so 0xAARRGGBB as a 32-bit value): the image height for a
// DPI, grey pixels turned light for dark mode, and the faded disabled look.
#pragma once

#include <cstdint>
#include <span>

namespace Korvelin::App {

// The square image size the chrome draws at a DPI: a sixth of the DPI plus
// one, rounded down to even (16 at 96, 20 at 120, 24 at 144, 32 at 192).
int ImageHeightForDpi(int dpi) noexcept;

// The bitmap drawn for a DPI among five variants stored at ids firstId to
// firstId + 4 (up to 120, 144-168, 192, 240 and 288 DPI and above).
int BitmapIdForDpi(int firstId, int dpi) noexcept;

// Inverts red, green and blue of every visible pixel that is close to grey
// (its channel spread doubled stays below its alpha); coloured and fully
// transparent pixels are kept.
void InvertGreyPixels(std::span<std::uint32_t> pixels) noexcept;

// Moves every channel halfway towards a background colour (a COLORREF,
// 0x00BBGGRR), alpha kept: the look of a disabled button.
void FadePixelsTowards(std::span<std::uint32_t> pixels, std::uint32_t backgroundColorRef) noexcept;

} // namespace Korvelin::App
