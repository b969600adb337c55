/*
 * Checks the derived values and state changes of ViewSettings, TextStyle and IndicatorLook by
 * calling them directly, with no window. Tests set fields on fresh objects, run the step that
 * works out dependent values, such as Refresh or CalculateMarginWidths, and read the results back.
 * A RecordingSurface stands in for a real drawing surface: it supplies fixed font metrics and logs
 * drawing calls as text, so painting is compared as strings.
 */
#include <gtest/gtest.h>

#include "support/RecordingSurface.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {
namespace {

using Testing::RecordingSurface;

// Steps are 10 below 200 and 25 from there up, and 200 itself steps by 25 going in but by 10 going
// out. Results stay within 10 to 500: 15 less 10 would be 5 and gives 10. The return value is
// false only when the zoom was already at the limit.
TEST(ViewSettings, ZoomSteps) {
    struct Case {
        int from;
        bool in;
        int to;
        bool changed;
    };
    const Case cases[] = {
        {190, true, 200, true}, {200, true, 225, true},  {225, false, 200, true}, {200, false, 190, true},
        {490, true, 500, true}, {500, true, 500, false}, {10, false, 10, false},  {15, false, 10, true},
    };
    for (const Case &c : cases) {
        ViewSettings settings;
        settings.zoomPercent = c.from;
        EXPECT_EQ(c.in ? settings.ZoomIn() : settings.ZoomOut(), c.changed) << c.from;
        EXPECT_EQ(settings.zoomPercent, c.to) << c.from;
    }
}

// Height is ascent plus descent plus the extra ascent: 12 + 3 + 20 = 35. A tenth of 35 rounds down
// to 3, but 15 would give 1, so the expected 2 shows a lower bound on the overlap.
TEST(ViewSettings, LineHeightAndOverlapFromFonts) {
    // The recording surface's fonts have ascent 12 and descent 3.
    for (const auto &[extra, height, overlap] : {std::tuple{0, 15, 2}, std::tuple{20, 35, 3}}) {
        ViewSettings settings;
        settings.extraAscent = extra;
        RecordingSurface surface(false);
        settings.Refresh(surface, 4);
        EXPECT_EQ(settings.lineHeight, height);
        EXPECT_EQ(settings.lineOverlap, overlap);
        EXPECT_EQ(settings.averageCharWidth, 8.0);
        // Four characters, as passed to Refresh, of average width 8.
        EXPECT_EQ(settings.tabWidth, 32.0);
        EXPECT_TRUE(settings.styles[0].monospaceAscii);
    }
}

TEST(ViewSettings, FontsRealisedOncePerSpecification) {
    ViewSettings settings;
    // Two separate buffers with equal text, so a shared name or font cannot come from passing the
    // same pointer twice.
    std::string first = "Consolas", second = "Consolas";
    settings.SetStyleFontName(1, first.c_str());
    settings.SetStyleFontName(2, second.c_str());
    EXPECT_EQ(settings.styles[1].fontName, settings.styles[2].fontName);
    RecordingSurface surface(false);
    settings.Refresh(surface, 8);
    EXPECT_EQ(settings.fonts.size(), 2u); // Segoe UI and Consolas
    EXPECT_EQ(settings.styles[1].font, settings.styles[2].font);
    EXPECT_EQ(settings.styles[1].zoomedSize, 900);
    // Ten per cent of 900 is 90, so the 200 expected below is a floor on the zoomed size. Refresh
    // has to run again before zoomedSize follows the new zoom.
    settings.SetZoom(10);
    settings.Refresh(surface, 8);
    EXPECT_EQ(settings.styles[1].zoomedSize, 200);
}

TEST(ViewSettings, InvisibleRepresentationCutToFifteenBytes) {
    TextStyle style;
    style.SetInvisibleRepresentation("0123456789abcdefghij");
    EXPECT_EQ(style.invisibleRepresentationLength, 15);
    // The string comparison also needs a terminating zero right after the fifteenth byte.
    EXPECT_STREQ(style.invisibleRepresentation, "0123456789abcde");
}

TEST(ViewSettings, InvertLightColour) {
    EXPECT_EQ(InvertLightColour({0xFFFFFFFFu}).value, 0xFF000000u);
    EXPECT_EQ(InvertLightColour({0xFF000000u}).value, 0xFFFFFFFFu);
    // Greys mirror around the middle, 255 - 128 = 127, and alpha stays at FF.
    EXPECT_EQ(InvertLightColour({0xFF808080u}).value, 0xFF7F7F7Fu);
}

TEST(ViewSettings, CopyStyleToList) {
    ViewSettings settings;
    settings.styles[5].foreground = {0xFF0000FFu};
    // The arguments are lists of style numbers packed one per byte, with the source in the lowest
    // byte of the first: 0x0105 copies style 5 to style 1.
    settings.CopyStyleToList(0x0105, 0);
    EXPECT_EQ(settings.styles[1].foreground.value, 0xFF0000FFu);
    EXPECT_NE(settings.styles[2].foreground.value, 0xFF0000FFu);
    // The first argument names only the source here; its zero bytes do not stop the second from
    // being read, which gives targets 11 and 10.
    settings.CopyStyleToList(5, 0x0A0B);
    EXPECT_EQ(settings.styles[10].foreground.value, 0xFF0000FFu);
    EXPECT_EQ(settings.styles[11].foreground.value, 0xFF0000FFu);
}

TEST(ViewSettings, EdgesElementsAndMarkerHeight) {
    ViewSettings settings;
    settings.AddEdgeLine(80, {0xFF000001u});
    settings.AddEdgeLine(40, {0xFF000002u});
    // Edges are kept sorted by column, and one with an equal column goes after those already
    // there, so this becomes the last entry.
    settings.AddEdgeLine(80, {0xFF000003u});
    ASSERT_EQ(settings.edgeLines.size(), 3u);
    EXPECT_EQ(settings.edgeLines[0].column, 40);
    EXPECT_EQ(settings.edgeLines[2].colour.value, 0xFF000003u);

    EXPECT_FALSE(settings.ElementColour(elementCaretLineBack).has_value());
    EXPECT_EQ(settings.ElementColourOrBlack(elementCaretLineBack).value, 0xFF000000u);
    EXPECT_EQ(settings.ElementColour(elementSelectionBack)->value, 0xFFC0C0C0u);
    EXPECT_TRUE(settings.SetElementColour(elementSelectionBack, {0xFF112233u}));
    // Setting the colour already in force reports no change.
    EXPECT_FALSE(settings.SetElementColour(elementSelectionBack, {0xFF112233u}));
    EXPECT_TRUE(settings.ResetElementColour(elementSelectionBack));
    EXPECT_EQ(settings.ElementColour(elementSelectionBack)->value, 0xFFC0C0C0u);

    settings.lineHeight = 15;
    const unsigned char pixels[16 * 30 * 4] = {};
    settings.markers[3].SetRgbaImage(16, 30, 1.0f, pixels);
    settings.markers[4].symbol = markBar;
    settings.CalculateMarkerHeight();
    // The bar marker gives line height 15 plus 2; the 30 pixel high image does not raise the
    // result.
    EXPECT_EQ(settings.largestMarkerHeight, 17);
}

TEST(ViewSettings, MarginMasksAndCaretRules) {
    ViewSettings settings;
    settings.markers[2].symbol = markBackground;
    settings.markers[3].symbol = markEmpty;
    settings.CalculateMarginWidths();
    EXPECT_EQ(settings.textStart, 17); // left margin 1 + symbol margin 16
    EXPECT_TRUE(settings.markersDrawnInText & (1u << 2));
    EXPECT_FALSE(settings.markersInNoMargin & (1u << 3));
    EXPECT_TRUE(settings.markersOnWrappedLines & (1u << 21));
    EXPECT_EQ(settings.MarginAtX(5), 1);
    // The margins end at 17, so x 20 is in the text and has no margin index.
    EXPECT_EQ(settings.MarginAtX(20), -1);

    settings.caretStyle = 0x12;
    EXPECT_EQ(settings.CaretShape(true, true, false, true, false), 2);
    settings.caretStyle = 1;
    // Same arguments as the call before, so the change from 2 to 3 comes from caretStyle alone.
    EXPECT_EQ(settings.CaretShape(true, true, false, true, false), 3);
    EXPECT_EQ(settings.CaretShape(false, true, true, true, false), 1);
    settings.caretStyle = 0x20;
    EXPECT_FALSE(settings.IsCaretVisible(true));
    EXPECT_TRUE(settings.IsCaretVisible(false));
    EXPECT_TRUE(settings.DrawsCaretInsideSelection(false, false));
    settings.caretStyle = 0x122;
    EXPECT_FALSE(settings.DrawsCaretInsideSelection(false, false));
}

TEST(IndicatorLook, DrawsByStyleAndState) {
    const RectangleD line{0, 0, 100, 15};
    struct Case {
        int style;
        RectangleD rc;
        const char *expected;
    };
    // Plain fills the bottom pixel row of its rectangle, 14 to 15, and strike a row four above its
    // top, 12 - 4 = 8. The box takes its top from the line rectangle, 0 + 1, not from its own. The
    // squiggle's segment runs on to 12.5, past the right edge at 11, so the clip is what keeps it
    // inside.
    const Case cases[] = {
        {indicatorPlain, {10, 12, 30, 15}, "Fill (10,14,30,15) #FF0000FF\n"},
        {23, {10, 12, 30, 15}, "Fill (10,14,30,15) #FF0000FF\n"}, // out of range draws plain
        {indicatorPlain, {10, 12, 10.00001, 15}, ""},             // too narrow
        {indicatorCompositionThick, {10, 12, 30, 15}, "Fill (11,13,29,15) #320000FF\n"},
        {indicatorStrike, {10, 12, 30, 15}, "Fill (10,8,30,9) #FF0000FF\n"},
        {indicatorBox, {10, 12, 30, 15}, "Frame (10,1,30,15) #320000FF w=1\n"},
        {indicatorSquiggle,
         {10, 12, 11, 15},
         "PushClip (10,12,11,15)\nPolyline (10.5,12.5)-(12.5,14.5) #FF0000FF w=1\nPopClip\n"},
    };
    for (const Case &c : cases) {
        IndicatorLook look;
        look.SetStyle(c.style);
        look.SetColour({0xFF0000FFu});
        // A new surface per case keeps the log to that case's calls.
        RecordingSurface surface;
        look.Draw(surface, c.rc, line, {10, 0, 18, 15}, IndicatorLook::stateNormal, 1);
        EXPECT_EQ(surface.Text(), c.expected) << c.style;
    }
    // The value gives the colour; hovering takes the hover look even then.
    IndicatorLook look;
    look.flags = indicatorValueGivesColour;
    look.hoverColour = {0xFF00FF00u};
    RecordingSurface surface;
    // The value carries no alpha, yet the fill is logged as opaque FF007F00. Both draws go to one
    // surface, so the log holds them in order.
    look.Draw(surface, {10, 12, 30, 15}, line, {}, IndicatorLook::stateNormal, 0x007F00);
    look.Draw(surface, {10, 12, 30, 15}, line, {}, IndicatorLook::stateHover, 0x007F00);
    EXPECT_EQ(surface.Text(), "Fill (10,14,30,15) #FF007F00\nFill (10,14,30,15) #FF00FF00\n");
}

} // namespace
} // namespace Tessera::Internal
