/*
 * Checks, measures and draws text that carries its own style numbers, each counted from an offset
 * into the view's styles. Callers run StyledTextValid first, because measuring and drawing look up
 * offset plus style number without a check of their own. Both cut the text into runs of one style,
 * so that a run is measured in the font it is drawn in.
 */
#include "view/paint/StyledText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tessera::Internal {

namespace {

// These must stay equal to phaseBack and phaseText of DrawPhase, as painters pass their phase
// masks straight through.
constexpr int phaseBackBit = 0x1;
constexpr int phaseTextBit = 0x4;

} // namespace

bool StyledTextValid(const ViewSettings &vs, int styleOffset, const LineTextWithStyles &text) {
    // Sums in 64 bits: an offset near the limits of int must not wrap into range.
    const auto valid = [&](int style) {
        const std::int64_t sum = std::int64_t{styleOffset} + style;
        return sum >= 0 && vs.IsValidStyle(static_cast<std::size_t>(sum));
    };
    // The offset itself names a style that painters use for borders and backgrounds.
    if (!valid(0))
        return false;
    // Falls back to the single style just as StyleOfStyledText does, so what is checked here is
    // what gets drawn.
    if (!text.multipleStyles || !text.styles)
        return valid(text.style);
    for (int i = 0; i < text.length; i++)
        if (!valid(text.styles[i]))
            return false;
    return true;
}

int WidestStyledLineWidth(DrawSurface &surface, const ViewSettings &vs, int styleOffset,
                          const LineTextWithStyles &text) {
    int widest = 0;
    int start = 0;
    // The bound is inclusive so that a last line without bytes counts too: "a\n" has lines
    // starting at 0 and 2, the second of width 0.
    while (start <= text.length) {
        int end = start;
        while (end < text.length && text.text[end] != '\n')
            end++;
        double width = 0.0;
        for (int run = start; run < end;) {
            int runEnd = run + 1;
            if (text.multipleStyles)
                while (runEnd < end && StyleOfStyledText(text, runEnd) == StyleOfStyledText(text, run))
                    runEnd++;
            else
                runEnd = end;
            width +=
                surface.MeasureTextWidth(vs.Style(styleOffset + StyleOfStyledText(text, run)).Font(),
                                         std::string_view(text.text + run, static_cast<std::size_t>(runEnd - run)));
            run = runEnd;
        }
        // Rounds the sum and not the runs: two runs of 10.4 make 21, not 20.
        widest = std::max(widest, static_cast<int>(std::round(width)));
        start = end + 1;
    }
    return widest;
}

void DrawTextInStyle(DrawSurface &surface, const ViewSettings &vs, RectangleD rc, int style, double baseline,
                     std::string_view text, int phases) {
    const TextStyle &ts = vs.Style(style);
    const bool back = (phases & phaseBackBit) != 0;
    const bool fore = (phases & phaseTextBit) != 0;
    if (back && fore)
        surface.DrawTextOpaque(rc, ts.Font(), baseline, text, ts.foreground, ts.background);
    else if (back)
        surface.FillAlignedRectangle(rc, ts.background);
    else if (fore)
        surface.DrawTextTransparent(rc, ts.Font(), baseline, text, ts.foreground);
}

void DrawStyledText(DrawSurface &surface, const ViewSettings &vs, int styleOffset, RectangleD rcText,
                    const LineTextWithStyles &text, int start, int length, int phases) {
    const double baseline = rcText.top + vs.ascent;
    // A single style fills the whole of rcText, even for no bytes; the runs below fill little more
    // than their own text.
    if (!text.multipleStyles) {
        DrawTextInStyle(surface, vs, rcText, styleOffset + text.style, baseline,
                        std::string_view(text.text + start, static_cast<std::size_t>(length)), phases);
        return;
    }
    double x = rcText.left;
    for (int run = start; run < start + length;) {
        int runEnd = run + 1;
        while (runEnd < start + length && StyleOfStyledText(text, runEnd) == StyleOfStyledText(text, run))
            runEnd++;
        const int style = styleOffset + StyleOfStyledText(text, run);
        const std::string_view piece(text.text + run, static_cast<std::size_t>(runEnd - run));
        const double width = surface.MeasureTextWidth(vs.Style(style).Font(), piece);
        // The box is one unit wider than its text, so neighbouring backgrounds overlap and
        // fractional widths leave no gap.
        DrawTextInStyle(surface, vs, {x, rcText.top, x + width + 1, rcText.bottom}, style, baseline, piece, phases);
        x += width;
        run = runEnd;
    }
}

} // namespace Tessera::Internal
