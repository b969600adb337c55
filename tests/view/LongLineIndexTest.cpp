#include "view/layout/LongLineIndex.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tessera::Internal;

namespace {

// An edit inside a measured piece of a wrapped long line: the sub-lines
// before it stay, those starting in removed text go, the rest move with the
// text, and one that would then start where the one before it (or the piece)
// starts goes; the next piece moves with the text.
TEST(LongLineIndex, AnEditMovesTheSubLinesAfterItInItsPiece) {
    struct Case {
        const char *name;
        int offset;
        int removed;
        int inserted;
        std::vector<int> subLines;
        int nextPieceStart;
    };
    // The first piece, [0, 1000), has sub-lines starting at 100, 200 and 300.
    const Case cases[] = {
        {"an insertion between them", 150, 0, 10, {100, 210, 310}, 1010},
        {"an insertion at a sub-line's start", 200, 0, 10, {100, 200, 310}, 1010},
        {"a removal over one", 90, 60, 0, {140, 240}, 940},
        {"a removal over two", 90, 120, 0, {180}, 880},
        {"a removal ending just after one", 198, 5, 0, {100, 295}, 995},
        {"a removal bringing one onto the one before", 100, 100, 0, {100, 200}, 900},
        {"a removal from the piece's start", 0, 100, 0, {100, 200}, 900},
        {"a replacement longer than what it replaces", 120, 3, 5, {100, 202, 302}, 1002},
        {"an edit after them", 500, 2, 0, {100, 200, 300}, 998},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LongLineIndex index;
        index.Reset(true);
        index.Extend({.subLineOffsets = {100, 200, 300}, .reach = 1000, .hasTab = false, .next = 1000, .nextX = 500});
        index.Extend({.subLineOffsets = {50, 150}, .reach = 2000, .hasTab = false, .next = 2000, .nextX = 1000});
        index.NoteEdit(c.offset, c.removed, c.inserted);
        EXPECT_EQ(index.SubLineOffsetsOf(0), c.subLines);
        ASSERT_EQ(index.PieceCount(), 2);
        EXPECT_EQ(index.StartOf(1), c.nextPieceStart);
        EXPECT_EQ(index.SubLineOffsetsOf(1), (std::vector<int>{50, 150}));
    }
}

} // namespace
