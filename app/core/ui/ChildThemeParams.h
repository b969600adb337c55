// What the theming pass gives the child windows of a dialog or of every
// window of the program when the mode switches: the theme classes of its
// controls, whether the program paints some controls itself, and the colours
// of tree and list views.
#pragma once

#include <cstdint>
#include <string_view>

namespace Korvelin::App {

// Bits of the process's dark-mode flags the theming reads.
namespace DarkModeFlag {
inline constexpr std::uint32_t Active = 0x01;
inline constexpr std::uint32_t Supported = 0x04;
inline constexpr std::uint32_t DarkThemeClass = 0x08; // "DarkMode_DarkTheme" draws dialogs and their controls
} // namespace DarkModeFlag

namespace ChildThemeFlag {
inline constexpr std::uint32_t Dark = 0x1;
// "DarkMode_CFD" for edits without scroll bars and combo boxes, and the
// program's own painting of check boxes, radio buttons and group boxes.
inline constexpr std::uint32_t OwnPainting = 0x2;
inline constexpr std::uint32_t RecolourLists = 0x4; // tree and list views get the colours below
} // namespace ChildThemeFlag

struct ChildThemeParams {
    std::u16string_view theme;     // edits, buttons, list boxes, combo boxes
    std::u16string_view listTheme; // tree views, list views and their tooltips
    std::uint32_t flags = 0;
    std::uint32_t textColour = 0; // COLORREF
    std::uint32_t backgroundColour = 0;
};

// Switching every window: dark or light. The light colours are the system's window text and window colours.
ChildThemeParams SwitchThemeParams(bool dark, std::uint32_t darkModeFlags, std::uint32_t windowText,
                                   std::uint32_t window);
// Preparing one dialog while dark mode is active.
ChildThemeParams DialogThemeParams(std::uint32_t darkModeFlags);

} // namespace Korvelin::App
