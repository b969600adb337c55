#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/storage/TextLengthLimit.h"
#include "support/DocumentOfText.h"
#include "support/RecordingSurface.h"
#include "support/TestViewModel.h"
#include "view/layout/LaidOutLine.h"
#include "view/layout/SegmentSplitter.h"

namespace Tessera::Internal {
namespace {

// Lays out line 0 of a document by hand: every character 8 pixels wide.
std::unique_ptr<LaidOutLine> LayOutByHand(TextDocument &document, const std::string &styles = {}) {
    const int length = static_cast<int>(document.Length());
    auto layout = std::make_unique<LaidOutLine>(0, length);
    document.Storage().CopyText(layout->text + 0, 0, length);
    for (int i = 0; i < length; i++)
        layout->styles[i] = i < static_cast<int>(styles.size()) ? static_cast<unsigned char>(styles[i]) : 0;
    layout->length = layout->visibleLength = layout->measuredLength = length;
    Testing::RecordingSurface surface(false);
    surface.SetCodePageMode(document.CodePage());
    surface.MeasureCharacterPositions(nullptr, std::string_view(layout->text + 0, static_cast<std::size_t>(length)),
                                      layout->positions + 1);
    return layout;
}

std::string SubLines(const LaidOutLine &layout) {
    std::string out;
    for (int s = 0; s < layout.subLineCount; s++)
        out += (s ? "|" : "") +
               std::string(layout.text + layout.SubLineStart(s), layout.SubLineStart(s + 1) - layout.SubLineStart(s));
    return out;
}

TEST(LaidOutLine, SizingRoundsToSixteenWithFourSpare) {
    const LaidOutLine one(0, 1);
    EXPECT_EQ(one.Capacity(), 12);
    const LaidOutLine thirteen(0, 13);
    EXPECT_EQ(thirteen.Capacity(), 28);
}

TEST(LaidOutLine, WrapPointsByBreakClass) {
    struct Case {
        const char *text;
        int mode;
        double width;
        const char *expected;
    };
    const Case cases[] = {
        // A character whose right edge equals the width moves on.
        {"abcdefgh", 2, 32, "abc|def|gh"},
        {"abcdefgh", 2, 33, "abcd|efgh"},
        // A character wider than the width still gets a sub-line of its own.
        {"abc", 2, 4, "a|b|c"},
        // Whitespace mode breaks after blanks, or at the first character that does not fit.
        {"ab cd ef", 3, 48, "ab |cd ef"},
        {"abcdefgh", 3, 40, "abcd|efgh"},
        // Mode 4 breaks before "(", never before ")".
        {"abcd(efgh)", 4, 56, "abcd|(efgh)"},
        {"abcd(efgh)", 4, 48, "abcd|(efgh|)"}, // ")" alone only when nothing else fits
        {"ab)cdefgh", 4, 32, "ab)|cde|fgh"},
        // U+FF08 breaks like "(".
        {"abcd\xEF\xBC\x88"
         "ef",
         4, 48,
         "abcd|\xEF\xBC\x88"
         "ef"},
        // Mode 1 classes every non-ASCII character as a letter.
        {"abcd\xEF\xBC\x88"
         "ef",
         1, 48, "abcd\xEF\xBC\x88|ef"},
        // CJK ideographs may break between each other.
        {"\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 4, 24,
         "\xE4\xB8\x80\xE4\xB8\x80|\xE4\xB8\x80\xE4\xB8\x80"},
    };
    for (const Case &c : cases) {
        auto document = Testing::DocumentOf(c.text);
        auto layout = LayOutByHand(*document);
        layout->BreakIntoSubLines(*document, 0, c.mode, c.width, 0, false);
        EXPECT_EQ(SubLines(*layout), c.expected) << c.text << " mode " << c.mode;
    }
}

TEST(LaidOutLine, StyleChangeIsABreak) {
    auto document = Testing::DocumentOf("abcdefgh");
    auto layout = LayOutByHand(*document, std::string("\0\0\0\1\1\1\1\1", 8));
    layout->BreakIntoSubLines(*document, 0, 1, 48, 0, false);
    EXPECT_EQ(SubLines(*layout), "abc|defgh");
}

TEST(LaidOutLine, OffsetsAndPointsOnSubLines) {
    auto document = Testing::DocumentOf("abcdefgh");
    auto layout = LayOutByHand(*document);
    layout->BreakIntoSubLines(*document, 0, 2, 33, 8, false);
    ASSERT_EQ(SubLines(*layout), "abcd|efg|h");
    EXPECT_EQ(layout->SubLineOfOffset(4, 0), 1);
    EXPECT_EQ(layout->SubLineOfOffset(4, pointSubLineEnd), 0);
    EXPECT_EQ(layout->PointOfOffset(4, 15, 0), (PointD{8, 15}));
    EXPECT_EQ(layout->PointOfOffset(4, 15, pointSubLineEnd), (PointD{32, 0}));
    EXPECT_EQ(layout->XOfOffset(9), 65.0);
    EXPECT_EQ(layout->OffsetAtX(13, 0, 4, false), 2);
    EXPECT_EQ(layout->OffsetAtX(13, 0, 4, true), 1);
    EXPECT_TRUE(layout->SubLineHolds(8, 2));
    EXPECT_FALSE(layout->SubLineHolds(4, 0));
}

TEST(LaidOutLine, BracesMarkedAndRestored) {
    auto document = Testing::DocumentOf("(ab)");
    auto layout = LayOutByHand(*document, std::string("\5\5\5\5", 4));
    const Position braces[2] = {0, 3};
    layout->MarkBraces(0, 4, braces, 34, 16, false);
    EXPECT_EQ(layout->styles[0], 34);
    EXPECT_EQ(layout->styles[3], 34);
    EXPECT_EQ(layout->guideX, 16);
    layout->UnmarkBraces(0, braces, false);
    EXPECT_EQ(layout->styles[0], 5);
    EXPECT_EQ(layout->guideX, 0);
}

// A long line's window as deep in it as a line reaches: the end of a line of
// the longest text a document holds. Finding the character at an x and
// collecting the window's segments for measuring keep to the line, however
// near its end lies to the largest offset.
TEST(LaidOutLine, AWindowAtTheEndOfTheLongestLine) {
    constexpr int length = static_cast<int>(MaxTextLength);
    constexpr int start = length - 3000;
    LaidOutLine layout(0, 0);
    layout.MakeWindowed();
    layout.length = layout.visibleLength = length;
    layout.PlaceWindow(start, length);
    const double startX = 1e10;
    layout.text[start - 1] = 0;
    for (int i = start; i < length; i++)
        layout.text[i] = i % 7 == 0 ? ' ' : 'a';
    for (int i = start; i <= length; i++)
        layout.positions[i] = startX + 8.0 * (i - start);

    EXPECT_EQ(layout.OffsetAtX(startX + 8.0 * 2000 + 3, start, length, false), start + 2000);
    EXPECT_EQ(layout.OffsetAtX(startX + 8.0 * 2000 + 5, start, length, false), start + 2001);
    EXPECT_EQ(layout.OffsetAtX(startX + 8.0 * 2999 + 1, start, length, true), length - 1);
    EXPECT_EQ(layout.OffsetAtX(startX + 8.0 * 4000, start, length, true), length);
    EXPECT_EQ(layout.XOfOffset(length), startX + 8.0 * 3000);

    // Measuring from a place near the window's start collects on to the line's end.
    auto document = Testing::DocumentOf("");
    Testing::TestViewModel model(*document);
    SegmentSplitter splitter(layout, start, length, 0, 0, splitLayout, model, nullptr, start + 100);
    EXPECT_EQ(splitter.CollectionLimit(), length);
    int end = start;
    for (LineSegment segment = splitter.Next(); segment.length > 0; segment = splitter.Next()) {
        EXPECT_EQ(segment.start, end);
        end = segment.End();
    }
    EXPECT_EQ(end, length);
}

} // namespace
} // namespace Tessera::Internal
