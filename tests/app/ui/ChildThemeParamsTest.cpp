// The records of the theming pass: dark and light switches and one dialog, with and without the dark theme class.
#include "app/core/ui/ChildThemeParams.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

// Builds theme records with and without the dark theme class flag and compares their themes, flags
// and colours. In the dark records the flag moves the main theme to DarkMode_DarkTheme while the
// list theme stays DarkMode_Explorer. The light record keeps Explorer for both although the flag
// is set.
TEST(ChildThemeParams, RecordsByTheDarkThemeClass) {
    struct Case {
        const char *what;
        ChildThemeParams params;
        std::u16string_view theme;
        std::u16string_view listTheme;
        std::uint32_t flags;
        std::uint32_t text;
        std::uint32_t background;
    };
    constexpr std::uint32_t Supported = DarkModeFlag::Supported | DarkModeFlag::Active;
    constexpr std::uint32_t WithClass = Supported | DarkModeFlag::DarkThemeClass;
    // The colours 1 and 2 passed to the dark switches must not come back, as dark records carry
    // fixed ones; the light switch returns the two it was given. With the theme class the flags
    // are lower by 2: 7 becomes 5, and 3 becomes 1.
    const Case cases[] = {
        {"dark switch", SwitchThemeParams(true, Supported, 1, 2), u"DarkMode_Explorer", u"DarkMode_Explorer", 7,
         0xDEDEDE, 0x292929},
        {"dark switch, theme class", SwitchThemeParams(true, WithClass, 1, 2), u"DarkMode_DarkTheme",
         u"DarkMode_Explorer", 5, 0xDEDEDE, 0x292929},
        {"light switch", SwitchThemeParams(false, WithClass, 0x000000, 0xFFFFFF), u"Explorer", u"Explorer", 4, 0x000000,
         0xFFFFFF},
        {"dialog", DialogThemeParams(Supported), u"DarkMode_Explorer", u"DarkMode_Explorer", 3, 0xDEDEDE, 0x292929},
        {"dialog, theme class", DialogThemeParams(WithClass), u"DarkMode_DarkTheme", u"DarkMode_Explorer", 1, 0xDEDEDE,
         0x292929},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.params.theme, c.theme) << c.what;
        EXPECT_EQ(c.params.listTheme, c.listTheme) << c.what;
        EXPECT_EQ(c.params.flags, c.flags) << c.what;
        EXPECT_EQ(c.params.textColour, c.text) << c.what;
        EXPECT_EQ(c.params.backgroundColour, c.background) << c.what;
    }
}

} // namespace
} // namespace Korvelin::App
