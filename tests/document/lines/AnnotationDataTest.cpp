/*
 * Exercises a per-line store of annotation text, height and styling through its public calls, with
 * a fresh store in each test. Text comes first and fixes length and height; a line then carries
 * either one style or one style byte per text byte. Line events shift whole blocks, so later
 * checks depend on the earlier calls.
 */
#include "document/lines/AnnotationData.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tessera::Internal;

TEST(AnnotationDataTest, StoreTextSetsHeightAndLength) {
    struct Case {
        const char *text;
        int height;
        int length;
    };
    // Height is the newline count plus one, while length counts the newlines too: "a\nb" gives 2
    // and 3. Empty text still has height 1, unlike a line with no text, which has 0.
    const Case cases[] = {{"a\nb", 2, 3}, {"", 1, 0}, {"one line", 1, 8}, {"\n\n", 3, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        AnnotationData store;
        store.StoreText(3, c.text);
        EXPECT_EQ(store.HeightOf(3), c.height);
        EXPECT_EQ(store.TextLengthOf(3), c.length);
        EXPECT_EQ(std::string(store.TextOf(3), static_cast<std::size_t>(c.length)), c.text);
        EXPECT_FALSE(store.HasStyleBytes(3));
    }
}

TEST(AnnotationDataTest, ReadsWithoutBlock) {
    AnnotationData store;
    EXPECT_TRUE(store.HoldsNothing());
    store.StoreText(-1, "x"); // ignored
    store.StoreText(2, nullptr);
    EXPECT_TRUE(store.HoldsNothing());
    store.StoreText(1, "x");
    for (Line line : {-1, 0, 2, 50}) {
        EXPECT_EQ(store.TextOf(line), nullptr);
        EXPECT_EQ(store.StyleBytesOf(line), nullptr);
        EXPECT_EQ(store.TextLengthOf(line), 0);
        EXPECT_EQ(store.HeightOf(line), 0);
        EXPECT_EQ(store.SingleStyle(line), 0);
    }
    store.StoreText(1, nullptr);
    EXPECT_EQ(store.TextOf(1), nullptr);
    EXPECT_FALSE(store.HoldsNothing()); // never shrinks
}

TEST(AnnotationDataTest, StylesAndStyleBytes) {
    AnnotationData store;
    store.StoreSingleStyle(2, 7);
    EXPECT_EQ(store.SingleStyle(2), 7);
    EXPECT_EQ(store.HeightOf(2), 0);
    store.StoreText(2, "abc"); // keeps the style
    EXPECT_EQ(store.SingleStyle(2), 7);
    const unsigned char styles[] = {1, 2, 3};
    // No length is passed, so the array must cover the stored text, here 3 bytes for "abc".
    store.StoreStyleBytes(2, styles);
    ASSERT_TRUE(store.HasStyleBytes(2));
    // 256 is one above the largest unsigned char, so it can't clash with a style byte and marks a
    // line styled byte by byte.
    EXPECT_EQ(store.SingleStyle(2), 256);
    EXPECT_EQ(std::string(store.TextOf(2), 3), "abc");
    EXPECT_EQ(store.StyleBytesOf(2)[2], 3);
    // The new text is one byte longer than the old, so the style bytes have to grow with it.
    store.StoreText(2, "xyzw"); // new text: style bytes reset to 0
    ASSERT_TRUE(store.HasStyleBytes(2));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(store.StyleBytesOf(2)[i], 0);
    // Setting 256 as a single style gives zeroed style bytes, never missing ones.
    store.StoreText(5, "hi");
    store.StoreSingleStyle(5, 256);
    ASSERT_NE(store.StyleBytesOf(5), nullptr);
    EXPECT_EQ(store.StyleBytesOf(5)[1], 0);
    store.StoreSingleStyle(5, -3);
    EXPECT_EQ(store.SingleStyle(5), -3);
    EXPECT_EQ(store.StyleBytesOf(5), nullptr);
}

TEST(AnnotationDataTest, HeightOfManyLinesDoesNotWrapNegative) {
    AnnotationData store;
    // 40000 newlines make 40001 lines, which would wrap to -25535 in a signed 16-bit height; it
    // stops at 32767 instead, while the length stays exact.
    store.StoreText(0, std::string(40000, '\n').c_str());
    EXPECT_EQ(store.HeightOf(0), 32767);
    EXPECT_EQ(store.TextLengthOf(0), 40000);
}

TEST(AnnotationDataTest, LineEvents) {
    AnnotationData store;
    store.StoreText(1, "one");
    store.StoreText(4, "four");
    store.StoreText(5, "five");
    store.LineRemoved(5); // line 5 joins line 4, which keeps its own block
    EXPECT_EQ(std::string(store.TextOf(4)), "four");
    EXPECT_EQ(store.TextOf(5), nullptr);
    // Inserting at the top moves "one" from 1 to 2 and "four" from 4 to 5.
    store.LineInserted(0);
    EXPECT_EQ(std::string(store.TextOf(2)), "one");
    EXPECT_EQ(store.TextOf(1), nullptr);
    store.LinesInserted(9, 2); // past the end: extended first
    store.StoreText(12, "end");
    EXPECT_EQ(std::string(store.TextOf(5)), "four");
    EXPECT_EQ(std::string(store.TextOf(12)), "end");
    store.LineRemoved(14); // beyond the store: ignored
    EXPECT_EQ(std::string(store.TextOf(12)), "end");
}
