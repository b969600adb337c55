// Fonts handed to GDI surfaces: a font without a GDI form (as a DirectWrite
// font has none) is redrawn through a GDI font of the same description, so the
// popups keep the style's face and size whatever the editor draws with.
#include <gtest/gtest.h>

#include "win32/surface/Win32Font.h"

namespace Tessera::Internal {
namespace {

TEST(GdiDrawableFont, FontsWithoutAGdiFormGetOneOfTheSameDescription) {
    FontParameters parameters;
    parameters.name = "Courier New";
    parameters.size = 20.0;
    parameters.weight = 700;
    parameters.technology = 1;
    const auto gdi = std::make_shared<Win32Font>(parameters);
    ASSERT_NE(gdi->GdiFont(), nullptr);
    EXPECT_EQ(GdiDrawableFont(gdi), gdi);

    // A font of the description only stands for one the platform would make differently.
    const auto described = std::make_shared<PlatformFont>(parameters);
    const std::shared_ptr<PlatformFont> drawable = GdiDrawableFont(described);
    ASSERT_NE(drawable, nullptr);
    ASSERT_NE(GdiFontOf(drawable.get()), nullptr);
    const LOGFONTW &made = static_cast<const Win32Font &>(*drawable).LogicalFont();
    EXPECT_EQ(made.lfHeight, -20);
    EXPECT_EQ(made.lfWeight, 700);
    EXPECT_STREQ(made.lfFaceName, L"Courier New");
    EXPECT_EQ(drawable->Parameters().technology, 0);

    EXPECT_EQ(GdiDrawableFont(nullptr), nullptr);
}

} // namespace
} // namespace Tessera::Internal
