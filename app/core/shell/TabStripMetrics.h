// Sizes and labels of the document tab strip that follow from numbers alone:
// item width, the strip font's height and a tab's label.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::App {

inline constexpr int MaxTabs = 64;

// n pixels at 96 DPI scaled to dpi, rounded like MulDiv.
int ScaleForDpi(int pixels, int dpi) noexcept;

// The fixed item width: the client width shared by the tabs, kept between
// 64 and 240 pixels at 96 DPI; defaultWidth when no tab is counted.
int TabItemWidth(int clientWidth, int tabCount, int dpi, int defaultWidth) noexcept;

// The strip font is the message font at 110 %; 0 (the default height) when that is too small to scale.
int TabFontHeight(int messageFontHeight) noexcept;

// "*" before the name of a modified document; untitled documents show "Untitled".
std::u16string TabLabel(std::u16string_view path, bool modified, std::u16string_view untitled = u"Untitled");

} // namespace Korvelin::App
