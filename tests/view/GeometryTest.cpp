/*
 * Checks the rectangle, interval, pixel alignment and colour blending helpers against worked
 * values, with rectangles written as left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include "view/surface/PixelGeometry.h"
#include "view/surface/RgbaColour.h"

namespace Tessera::Internal {
namespace {

TEST(Geometry, ClampAndStripEdges) {
    const RectangleD rc{10, 20, 30, 40};
    struct Case {
        int edge;
        double position;
        RectangleD clamped;
    };
    // Edge numbers 4 and -1 act on the bottom, and a position beyond the opposite side stops
    // there: 10 becomes the top, 20.
    const Case cases[] = {
        {edgeLeft, 5, {10, 20, 30, 40}},  {edgeLeft, 35, {30, 20, 30, 40}},   {edgeTop, 25, {10, 25, 30, 40}},
        {edgeRight, 5, {10, 20, 10, 40}}, {edgeBottom, 50, {10, 20, 30, 40}}, {4, 30, {10, 20, 30, 30}},
        {-1, 10, {10, 20, 30, 20}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampRectangleEdge(rc, c.edge, c.position), c.clamped) << c.edge << " " << c.position;
    EXPECT_EQ(RectangleSideStrip(rc, edgeLeft, 100), rc);
    EXPECT_EQ(RectangleSideStrip(rc, edgeRight, 4), (RectangleD{26, 20, 30, 40}));
    EXPECT_EQ(RectangleSideStrip(rc, 2, 4), (RectangleD{10, 36, 30, 40}));
}

TEST(Geometry, IntervalsAndAlignment) {
    EXPECT_EQ(IntersectIntervals({0, 5}, {7, 9}), (IntervalD{7, 7}));
    EXPECT_EQ(ClipRectangleToInterval({0, 0, 10, 5}, {3, 20}), (RectangleD{3, 0, 10, 5}));
    // The sides 0.5 and 2.5 round to 1 and 3, but the bottom 2.7 goes down to 2.
    EXPECT_EQ(PixelAlignRectangle({0.5, 0.5, 2.5, 2.7}, 1), (RectangleD{1, 0, 3, 2}));
    EXPECT_EQ(PixelAlignOutside({0.5, 0.5, 2.5, 2.7}, 1), (RectangleD{0, 0, 3, 2}));
    EXPECT_EQ(PixelAlign(0.3, 2), 0.5);
    EXPECT_EQ(PixelFloor(0.3, 2), 0.0);
    EXPECT_EQ(PixelAlign(2.5, 1), 3.0);
    EXPECT_EQ(PixelAlign(-2.5, 1), -3.0);
}

TEST(Geometry, BlendKeepsAlphaChannelRule) {
    EXPECT_EQ(BlendColour({0xFF0000FFu}, {0xFFFFFFFFu}).value, 0xFF0000FFu);
    // The front alpha weights the alpha channel too: 128 * 128 / 255 + 255 * 127 / 255 is about
    // 191, or 0xBF.
    EXPECT_EQ(BlendColour({0x800000FFu}, {0xFF000000u}).value, 0xBF000080u);
}

} // namespace
} // namespace Tessera::Internal
