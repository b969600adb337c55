/*
 * Checks the view that a GapVector gives of its text as two segments, front and back, around the
 * gap. The tests place the gap, take the view and read it by text position, covering every gap
 * position, vectors without text and a body with no gap left.
 */
#include "document/storage/SplitTextView.h"
#include "document/storage/GapVector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Tessera::Internal;

namespace {

std::string ReadAll(const SplitTextView &view) {
    std::string out;
    for (Position p = 0; p < view.length; p++)
        out += view.ByteAtOrDefault(p, '?');
    return out;
}

} // namespace

TEST(SplitTextViewTest, SegmentsOfGapPositions) {
    for (Position gap = 0; gap <= 6; gap++) {
        SCOPED_TRACE(gap);
        GapVector<char> v;
        v.InsertArray(0, "abcdef", 6);
        v.MoveGap(gap);
        const SplitTextView view = v.SegmentsView();
        EXPECT_EQ(view.length, 6);
        EXPECT_EQ(ReadAll(view), "abcdef");
        EXPECT_EQ(view.ByteAtOrDefault(-1, 'd'), 'd');
        EXPECT_EQ(view.ByteAtOrDefault(6, 'd'), 'd');
        // back is indexed by text position, not from the start of the second segment, so index 6
        // is one past the text wherever the gap is.
        EXPECT_EQ(view.back[6], '\0'); // the zero written after the last byte
        if (gap == 0) {
            EXPECT_EQ(view.front, view.back);
            EXPECT_EQ(view.frontLength, 6);
        } else {
            EXPECT_EQ(view.frontLength, gap);
        }
        EXPECT_EQ(v.GapPosition(), gap); // making a view never moves the gap
    }
}

TEST(SplitTextViewTest, EmptyVectors) {
    GapVector<char> none;
    const SplitTextView view = none.SegmentsView();
    EXPECT_EQ(view.front, nullptr);
    EXPECT_EQ(view.back, nullptr);
    EXPECT_EQ(view.length, 0);
    EXPECT_EQ(view.ByteAtOrDefault(0, 'x'), 'x');

    GapVector<char> reserved;
    // Even a size of 0 allocates, so back is no longer null and can hold the terminating zero.
    reserved.ResizeStorage(0); // spare bytes only
    const SplitTextView spare = reserved.SegmentsView();
    ASSERT_NE(spare.back, nullptr);
    EXPECT_EQ(spare.back[0], '\0');
    EXPECT_EQ(spare.ByteAtOrDefault(0, 'x'), 'x');
}

TEST(SplitTextViewTest, FullBodyWritesIntoSpareBytes) {
    GapVector<char> v;
    v.ResizeStorage(3);
    v.InsertArray(0, "xyz", 3);
    v.MoveGap(1);
    // With no gap left, the four zeros checked below must lie in spare storage behind the body.
    ASSERT_EQ(v.GapSize(), 0);
    const SplitTextView view = v.SegmentsView();
    EXPECT_EQ(ReadAll(view), "xyz");
    EXPECT_EQ(std::memcmp(view.back + 3, "\0\0\0\0", 4), 0);
}
