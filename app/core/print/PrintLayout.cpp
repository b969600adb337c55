/*
 * Computes in printer pixels where text, header and footer go on a page. Margins pass through in
 * order: unset ones are replaced by defaults, the result is converted to pixel distances from the
 * physical edges, and those distances together with the line heights give the rectangles. The
 * rectangles are relative to the printable area's origin, so the unprintable offset is taken off
 * exactly once, in the last step. Nothing is kept between calls.
 */
#include "app/core/print/PrintLayout.h"

#include <algorithm>
#include <cstdint>

namespace Korvelin::App {

namespace {

constexpr int HundredthsOfMillimetrePerInch = 2540;
constexpr int ThousandthsPerInch = 1000;
constexpr int HundredthsOfPointPerInch = 7200;
constexpr int HeaderSizeReduction = 50; // half a point
constexpr int FooterSizeReduction = 200;

int ToPixels(int value, int dpi, MeasureSystem system) {
    const int unitsPerInch = system == MeasureSystem::Us ? ThousandthsPerInch : HundredthsOfMillimetrePerInch;
    // The product is formed in 64 bits so that a large margin cannot overflow before the division,
    // which truncates: 2000 metric units at 600 dpi give 1200000 / 2540 = 472 pixels.
    return static_cast<int>(static_cast<std::int64_t>(value) * dpi / unitsPerInch);
}

int FontHeight(int sizeHundredths, int reduction, int dpiY) {
    // For a size of 1000 (10 points) at 600 dpi the header gets 950 * 600 / 7200 = 79 pixels and
    // the footer 800 * 600 / 7200 = 66.
    return static_cast<int>(static_cast<std::int64_t>(sizeHundredths - reduction) * dpiY / HundredthsOfPointPerInch);
}

} // namespace

PrintMargins WithDefaultPrintMargins(const PrintMargins &margins, MeasureSystem system) {
    // A single unset side discards the other three as well, even if they were set.
    if (!margins.AnyUnset())
        return margins;
    const int value = system == MeasureSystem::Us ? UsDefaultPrintMargin : MetricDefaultPrintMargin;
    return PrintMargins{.left = value, .top = value, .right = value, .bottom = value};
}

PixelBox MarginsInPixels(const PrintMargins &margins, const PrinterPage &page, MeasureSystem system) {
    const PixelBox edges{.left = page.offsetX,
                         .top = page.offsetY,
                         .right = page.UnprintableRight(),
                         .bottom = page.UnprintableBottom()};
    if (margins.AllZero())
        return edges;
    // If the unprintable edge is 100 pixels, a margin of 472 stays and one of 47 becomes 100.
    return PixelBox{.left = std::max(ToPixels(margins.left, page.dpiX, system), edges.left),
                    .top = std::max(ToPixels(margins.top, page.dpiY, system), edges.top),
                    .right = std::max(ToPixels(margins.right, page.dpiX, system), edges.right),
                    .bottom = std::max(ToPixels(margins.bottom, page.dpiY, system), edges.bottom)};
}

PageGeometry LayOutPage(const PrinterPage &page, const PixelBox &margins, int headerHeight, int footerHeight) {
    const int h = headerHeight;
    const int f = footerHeight;
    PageGeometry geometry;
    // One and a half line heights are reserved at each end. With h = 100 the text starts 150 below
    // the top margin: the header band fills the first 100, and the rule lies 25 above the text,
    // inside the remaining gap of 50. The footer mirrors this, its band ending exactly at the
    // bottom margin.
    geometry.text = PixelBox{.left = margins.left - page.offsetX,
                             .top = margins.top - page.offsetY + h + h / 2,
                             .right = page.physicalWidth - margins.right - page.offsetX,
                             .bottom = page.physicalHeight - margins.bottom - page.offsetY - (f + f / 2)};
    // Right and bottom are the last printable pixel, hence the minus one.
    geometry.page = PixelBox{.left = 0, .top = 0, .right = page.printableWidth - 1, .bottom = page.printableHeight - 1};
    geometry.headerBand = PixelBox{.left = geometry.text.left,
                                   .top = geometry.text.top - h - h / 2,
                                   .right = geometry.text.right,
                                   .bottom = geometry.text.top - h / 2};
    geometry.footerBand = PixelBox{.left = geometry.text.left,
                                   .top = geometry.text.bottom + f / 2,
                                   .right = geometry.text.right,
                                   .bottom = geometry.text.bottom + f + f / 2};
    geometry.headerRuleY = geometry.text.top - h / 4;
    geometry.footerRuleY = geometry.text.bottom + f / 4;
    return geometry;
}

int HeaderFontHeight(int sizeHundredths, int dpiY) {
    return FontHeight(sizeHundredths, HeaderSizeReduction, dpiY);
}

int FooterFontHeight(int sizeHundredths, int dpiY) {
    return FontHeight(sizeHundredths, FooterSizeReduction, dpiY);
}

bool HasTextArea(const PageGeometry &geometry) {
    return geometry.text.right > geometry.text.left && geometry.text.bottom > geometry.text.top;
}

} // namespace Korvelin::App
