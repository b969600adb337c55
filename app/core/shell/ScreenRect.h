// A rectangle of screen pixels, right and bottom exclusive, as the window
// functions give it; for the shell's platform-neutral placement rules.
#pragma once

namespace Korvelin::App {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect &) const = default;
};

} // namespace Korvelin::App
