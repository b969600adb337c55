/*
 * Chooses theme names, flags and list colours for child windows from the mode and the dark-mode
 * flags. Nothing is applied here; the result is a plain record for the code that walks the
 * windows. The dialog variant takes the dark result and removes the part that concerns lists, so a
 * change to the dark values reaches both.
 */
#include "app/core/ui/ChildThemeParams.h"

namespace Korvelin::App {

namespace {

constexpr std::u16string_view DarkExplorer = u"DarkMode_Explorer";
constexpr std::u16string_view DarkTheme = u"DarkMode_DarkTheme";
constexpr std::u16string_view LightExplorer = u"Explorer";
// The three colour bytes are equal, so the order of red and blue in a COLORREF makes no
// difference.
constexpr std::uint32_t DarkListText = 0xDEDEDE;
constexpr std::uint32_t DarkListBackground = 0x292929;

bool HasDarkThemeClass(std::uint32_t darkModeFlags) {
    return (darkModeFlags & DarkModeFlag::DarkThemeClass) != 0;
}

} // namespace

ChildThemeParams SwitchThemeParams(bool dark, std::uint32_t darkModeFlags, std::uint32_t windowText,
                                   std::uint32_t window) {
    // The dark-mode flags have no say in light mode. Recolouring stays on so that lists coloured
    // for dark mode get the system's colours back.
    if (!dark) {
        return ChildThemeParams{.theme = LightExplorer,
                                .listTheme = LightExplorer,
                                .flags = ChildThemeFlag::RecolourLists,
                                .textColour = windowText,
                                .backgroundColour = window};
    }
    // The dark theme class draws edits, combo boxes and buttons itself: no painting of our own.
    const bool themeClass = HasDarkThemeClass(darkModeFlags);
    // Lists keep the explorer theme in either case; the theme class decides about the other
    // controls. With it the flags are 0x1 | 0x4 = 0x5, without it 0x7.
    return ChildThemeParams{.theme = themeClass ? DarkTheme : DarkExplorer,
                            .listTheme = DarkExplorer,
                            .flags = ChildThemeFlag::Dark | ChildThemeFlag::RecolourLists |
                                     (themeClass ? 0 : ChildThemeFlag::OwnPainting),
                            .textColour = DarkListText,
                            .backgroundColour = DarkListBackground};
}

ChildThemeParams DialogThemeParams(std::uint32_t darkModeFlags) {
    // A dialog's tree and list views are set up by the dialog itself.
    ChildThemeParams params = SwitchThemeParams(true, darkModeFlags, 0, 0);
    // The list colours stay filled in, so whoever reads the record must go by the flag and not by
    // the colours. What remains is 0x1, or 0x3 with own painting.
    params.flags &= ~ChildThemeFlag::RecolourLists;
    return params;
}

} // namespace Korvelin::App
