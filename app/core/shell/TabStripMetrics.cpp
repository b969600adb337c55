/*
 * Computes tab strip sizes and tab captions from numbers and a path, scaling pixel limits given
 * for 96 DPI.
 */
#include "app/core/shell/TabStripMetrics.h"

#include "app/core/shell/WindowTitle.h"
#include "base/paths/FilePaths.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Korvelin::App {

int ScaleForDpi(int pixels, int dpi) noexcept {
    // MulDiv rounds halves away from zero.
    const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
    // Half the divisor, applied away from zero because integer division truncates: 3 pixels at 120
    // DPI is 3.75 and gives 4.
    const std::int64_t half = 48;
    return static_cast<int>(product >= 0 ? (product + half) / 96 : (product - half) / 96);
}

int TabItemWidth(int clientWidth, int tabCount, int dpi, int defaultWidth) noexcept {
    if (tabCount <= 0)
        return defaultWidth;
    const int width = (clientWidth - ScaleForDpi(4, dpi)) / tabCount;
    // The minimum wins over fitting, so many tabs may need more than the client width.
    return std::clamp(width, ScaleForDpi(64, dpi), ScaleForDpi(240, dpi));
}

int TabFontHeight(int messageFontHeight) noexcept {
    const int scaled = std::abs(messageFontHeight) * 110;
    if (scaled <= 48)
        return 0;
    const int height = (scaled + 50) / 100;
    // The sign is carried over: -12 scales to 13.2 in size, hence -13.
    return messageFontHeight < 0 ? -height : height;
}

std::u16string TabLabel(std::u16string_view path, bool modified, std::u16string_view untitled) {
    std::u16string label = modified ? u"*" : u"";
    label += path.empty() ? untitled : FileNamePart(path).substr(0, 260);
    return label;
}

} // namespace Korvelin::App
