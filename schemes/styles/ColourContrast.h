// Whether a colour of a scheme stands out enough from the background it is
// drawn on (a caret on the default style's background).
#pragma once

#include "schemes/sink/EditorSink.h"

namespace Korvelin::Schemes {

// The weighted brightness gap at or above which two colours count as apart,
// and the summed channel gap that decides when the brightness gap falls short.
inline constexpr int ContrastBrightnessGap = 400;
inline constexpr int ContrastChannelGap = 400;

// True when |3R + 5G + B of the candidate - (3R + 6G + B of the background)|
// is at least ContrastBrightnessGap, or else when the absolute differences of
// R, G and B add up to at least ContrastChannelGap. The background's green
// weighs 6, the candidate's 5: the test is not symmetric.
constexpr bool ColoursDifferEnough(Colour candidate, Colour background) noexcept {
    const auto red = [](Colour c) { return static_cast<int>(c & 0xFF); };
    const auto green = [](Colour c) { return static_cast<int>((c >> 8) & 0xFF); };
    const auto blue = [](Colour c) { return static_cast<int>((c >> 16) & 0xFF); };
    const auto gap = [](int a, int b) { return a > b ? a - b : b - a; };
    const int candidateBrightness = 3 * red(candidate) + 5 * green(candidate) + blue(candidate);
    const int backgroundBrightness = 3 * red(background) + 6 * green(background) + blue(background);
    if (gap(candidateBrightness, backgroundBrightness) >= ContrastBrightnessGap)
        return true;
    return gap(red(candidate), red(background)) + gap(green(candidate), green(background)) +
               gap(blue(candidate), blue(background)) >=
           ContrastChannelGap;
}

} // namespace Korvelin::Schemes
