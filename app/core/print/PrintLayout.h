// Page geometry of a printed document: margins in the user's units turned into
// printer pixels, the text rectangle with the header and footer bands around
// it, and the font heights of the header and footer lines.
#pragma once

namespace Korvelin::App {

// How the user's locale measures: margins are kept in thousandths of an inch
// (US) or hundredths of a millimetre (metric).
enum class MeasureSystem {
    Metric,
    Us
};

inline constexpr int UnsetPrintMargin = -1;
inline constexpr int UsDefaultPrintMargin = 1000;     // one inch
inline constexpr int MetricDefaultPrintMargin = 2000; // 20 mm

// The four page margins in the locale's units; negative means not set yet.
struct PrintMargins {
    int left = UnsetPrintMargin;
    int top = UnsetPrintMargin;
    int right = UnsetPrintMargin;
    int bottom = UnsetPrintMargin;

    bool AnyUnset() const { return left < 0 || top < 0 || right < 0 || bottom < 0; }
    bool AnyNonZero() const { return left != 0 || top != 0 || right != 0 || bottom != 0; }
    bool AllZero() const { return !AnyNonZero(); }
};

// When any margin is unset, all four take the locale's default; otherwise they stay.
PrintMargins WithDefaultPrintMargins(const PrintMargins &margins, MeasureSystem system);

// What a printer context reports about its page, in printer pixels.
struct PrinterPage {
    int dpiX = 0;
    int dpiY = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int offsetX = 0; // the unprintable left edge
    int offsetY = 0; // the unprintable top edge
    int printableWidth = 0;
    int printableHeight = 0;

    int UnprintableRight() const { return physicalWidth - printableWidth - offsetX; }
    int UnprintableBottom() const { return physicalHeight - printableHeight - offsetY; }
};

// A rectangle in printer pixels; for margins each side is a distance from that page edge.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PixelBox &) const = default;
};

// The margins in printer pixels from the physical page edges: all zero means
// the unprintable edges; otherwise each side converted and raised to at least
// that side's unprintable edge.
PixelBox MarginsInPixels(const PrintMargins &margins, const PrinterPage &page, MeasureSystem system);

// Where things go on every page, relative to the printable area's origin.
struct PageGeometry {
    PixelBox text;
    PixelBox page;
    PixelBox headerBand;
    PixelBox footerBand;
    int headerRuleY = 0; // the line under the header
    int footerRuleY = 0; // the line over the footer
};

// headerHeight and footerHeight are the line heights of the two fonts, 0 when
// that line is not printed (then no band is reserved).
PageGeometry LayOutPage(const PrinterPage &page, const PixelBox &margins, int headerHeight, int footerHeight);

// Whether the text rectangle has an area at all (margins larger than the page leave none).
bool HasTextArea(const PageGeometry &geometry);

// Font heights in printer pixels from the base style's size in hundredths of
// a point: the header half a point smaller, the footer two points smaller.
int HeaderFontHeight(int sizeHundredths, int dpiY);
int FooterFontHeight(int sizeHundredths, int dpiY);

} // namespace Korvelin::App
