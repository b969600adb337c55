/*
 * Checks how TextAccessor reads a document and how it writes styles back to it. Reads must give
 * the same bytes wherever the gap lies and harmless values outside the text. Styling starts with
 * StartStylingAt, goes on with StyleUpTo calls that collect styles in a buffer, and ends with
 * Flush; until then the document may lack the latest styles. MemoryLexerDocument records each
 * write it receives, so the tests can check the batching as well as the resulting styles.
 */
#include "lexers/framework/TextAccessor.h"

#include <string>

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"
#include "lexers/MemoryLexerDocument.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/ScanContext.h"

namespace Tessera::Internal {
namespace {

using Write = MemoryLexerDocument::StyleWrite;

// Reduces each recorded write to its kind and length, true meaning a fill with one style, so that
// a case can list its expected writes as plain pairs.
std::vector<std::pair<bool, Position>> WritesOf(const MemoryLexerDocument &document) {
    std::vector<std::pair<bool, Position>> writes;
    for (const Write &write : document.Writes())
        writes.emplace_back(write.fill, write.length);
    return writes;
}

// Short runs share one buffered write until the next run no longer fits: after four runs of 1000
// the fifth would make 5000, so 4000 are written first. A run of 4096 or more goes out as a fill,
// but pending bytes are written before it, since the document takes styles in order. With 4000,
// 500 and 10, the 500 forces out the 4000 and then shares a write of 510 with the 10.
TEST(TextAccessorTest, StyleBufferBatchesWrites) {
    struct Case {
        const char *name;
        std::vector<Position> runs;  // run lengths, styled with 1, 2, 1, 2, ...
        std::vector<std::pair<bool, Position>> writes;  // after the final flush
    };
    const Case cases[] = {
        {"runs of 1000", std::vector<Position>(10, 1000), {{false, 4000}, {false, 4000}, {false, 2000}}},
        {"long run after pending bytes", {10, 5000}, {{false, 10}, {true, 5000}}},
        {"4095 on an empty buffer is buffered", {4095}, {{false, 4095}}},
        {"4096 on an empty buffer is filled", {4096}, {{true, 4096}}},
        {"run that does not fit moves to the buffer start", {4000, 500, 10}, {{false, 4000}, {false, 510}}},
    };
    for (const Case &c : cases) {
        Position total = 0;
        for (Position run : c.runs)
            total += run;
        MemoryLexerDocument document(std::string(static_cast<std::size_t>(total), 'x'));
        PropertySet properties;
        TextAccessor accessor(document, properties);
        accessor.StartStylingAt(0);
        Position position = 0;
        int style = 1;
        for (Position run : c.runs) {
            position += run;
            accessor.StyleUpTo(position, style);
            // Alternates between 1 and 2, so neighbouring runs differ and a misplaced boundary
            // shows up.
            style = 3 - style;
            // Holds after each call whether the run was buffered or filled: what the document has
            // received plus what is pending is what has been styled.
            EXPECT_EQ(document.StylingPosition() + accessor.PendingCount(), accessor.StyledEnd()) << c.name;
            EXPECT_LT(accessor.PendingCount(), TextAccessor::StyleBufferSize) << c.name;
        }
        accessor.Flush();
        EXPECT_EQ(WritesOf(document), c.writes) << c.name;
        // Every byte got the style of its run.
        position = 0;
        // Replays the same style sequence; looking at the first and last byte of each run catches
        // a boundary that is off by one.
        style = 1;
        for (Position run : c.runs) {
            EXPECT_EQ(document.StyleAtPosition(position), style) << c.name;
            EXPECT_EQ(document.StyleAtPosition(position + run - 1), style) << c.name;
            position += run;
            style = 3 - style;
        }
    }
}

// The end passed to StyleUpTo is exclusive, so the first call styles bytes 0 to 3. Repeating 4 or
// going back to 2 leaves nothing to style, and styles 6 and 7 must neither be queued nor replace
// the pending 5.
TEST(TextAccessorTest, StyleUpToBackwardsChangesNothing) {
    MemoryLexerDocument document("abcdef");
    PropertySet properties;
    TextAccessor accessor(document, properties);
    accessor.StartStylingAt(0);
    accessor.StyleUpTo(4, 5);
    accessor.StyleUpTo(4, 6);
    accessor.StyleUpTo(2, 7);
    EXPECT_EQ(accessor.StyledEnd(), 4);
    EXPECT_EQ(accessor.PendingCount(), 4);
    // Pending styles are not visible until written.
    EXPECT_EQ(accessor.StyleAt(0), 0);
    accessor.Flush();
    EXPECT_EQ(accessor.StyleAt(0), 5);
    EXPECT_EQ(accessor.StyleAt(3), 5);
    EXPECT_EQ(accessor.StyleAt(4), 0);
}

// The scan runs to position 4, one past the end of a three-byte text, before the state changes.
// The styled range must still be cut to three bytes, or the document would be asked to style text
// it does not have.
TEST(TextAccessorTest, StylingStopsAtTheDocumentEnd) {
    MemoryLexerDocument document("abc");
    PropertySet properties;
    TextAccessor accessor(document, properties);
    {
        ScanContext context(0, 3, 0, accessor);
        while (context.More())
            context.Advance();
        EXPECT_EQ(context.currentPosition, 4);
        context.SetState(2);
    }
    accessor.Flush();
    EXPECT_EQ(accessor.StyledEnd(), 3);
    EXPECT_EQ(document.StylingPosition(), 3);
    ASSERT_EQ(document.Writes().size(), 1u);
    EXPECT_EQ(document.Writes()[0].length, 3);
}

// Bytes 1 and 2 are still pending when the start moves to 2. They must be written at their old
// place first, after which the styling position goes back from 3 to 2 and both bytes keep style 4.
TEST(TextAccessorTest, StartStylingAtFlushesFirst) {
    MemoryLexerDocument document("abcdef");
    PropertySet properties;
    TextAccessor accessor(document, properties);
    accessor.StartStylingAt(1);
    accessor.StyleUpTo(3, 4);
    accessor.StartStylingAt(2);
    EXPECT_EQ(accessor.PendingCount(), 0);
    EXPECT_EQ(document.StylingPosition(), 2);
    EXPECT_EQ(document.StyleAtPosition(1), 4);
    EXPECT_EQ(document.StyleAtPosition(2), 4);
}

TEST(TextAccessorTest, ReadsThroughEitherSegment) {
    const std::string text = "hello\nworld";
    // The gap positions put the whole text after the gap, split it after "hel", and put it all
    // before the gap.
    for (Position gap : {Position{0}, Position{3}, Position{11}}) {
        MemoryLexerDocument document(text);
        document.MoveGap(gap);
        PropertySet properties;
        TextAccessor accessor(document, properties);
        std::string read;
        for (Position p = 0; p < accessor.Length(); p++)
            read.push_back(static_cast<char>(accessor.CharAt(p)));
        EXPECT_EQ(read, text) << "gap " << gap;
        // Positions before the start and from the length 11 onwards read as 0, so a lexer can look
        // around without checking bounds.
        for (Position p : {Position{-1}, Position{11}, Position{12}, Position{14}})
            EXPECT_EQ(accessor.CharAt(p), 0) << "gap " << gap << " position " << p;
        char buffer[32];
        accessor.CopyRange(1, 9, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, "ello\nwor") << "gap " << gap;
    }
}

// The end of a range is exclusive and the size includes the terminator, so a buffer of 8 holds
// seven characters and a buffer of 1 holds just the terminator.
TEST(TextAccessorTest, CopyRange) {
    MemoryLexerDocument document("ABCDEFGHIJKLMNOPQRST");
    PropertySet properties;
    TextAccessor accessor(document, properties);
    char buffer[8];
    accessor.CopyRange(0, 20, buffer, 8);
    EXPECT_STREQ(buffer, "ABCDEFG");
    accessor.CopyRangeLower(2, 5, buffer, 8);
    EXPECT_STREQ(buffer, "cde");
    accessor.CopyRange(5, 5, buffer, 8);
    EXPECT_STREQ(buffer, "");
    char one[1] = {'x'};
    accessor.CopyRange(0, 5, one, 1);
    EXPECT_EQ(one[0], '\0');
    std::string out = "old";
    // The string version replaces the old content and keeps the full length of the range: 18 to 22
    // gives four characters, the two past the end being NUL. The explicit 4 is needed because a
    // plain literal would stop at the first NUL.
    accessor.CopyRangeToString(18, 22, out);
    EXPECT_EQ(out, std::string("ST\0\0", 4));
}

// Read through a signed char, 0xFF would become -1 and styles from 128 up would turn negative,
// breaking comparisons and table lookups.
TEST(TextAccessorTest, HighBytesReadAsUnsigned) {
    MemoryLexerDocument document("\xC3\xA9\xFF");
    document.BeginStylingAt(0);
    const unsigned char styles[] = {200, 255, 128};
    document.WriteStyles(3, styles);
    PropertySet properties;
    TextAccessor accessor(document, properties);
    EXPECT_EQ(accessor.CharAt(0), 0xC3);
    EXPECT_EQ(accessor.CharAt(2), 0xFF);
    EXPECT_EQ(accessor.StyleAt(0), 200);
    EXPECT_EQ(accessor.StyleAt(1), 255);
    EXPECT_EQ(accessor.StyleAt(2), 128);
}

// MatchesAt compares case exactly, while MatchesLowerWordAt lowers the text and expects a word
// already in lower case. "elsex" at 7 would need a byte at 11, past the end, so it fails.
TEST(TextAccessorTest, Matches) {
    MemoryLexerDocument document("IfThen Else");
    PropertySet properties;
    TextAccessor accessor(document, properties);
    EXPECT_TRUE(accessor.MatchesAt(0, "IfThen"));
    EXPECT_FALSE(accessor.MatchesAt(0, "ifthen"));
    EXPECT_TRUE(accessor.MatchesAt(3, ""));
    EXPECT_TRUE(accessor.MatchesLowerWordAt(0, "ifthen"));
    EXPECT_TRUE(accessor.MatchesLowerWordAt(6, " else"));
    EXPECT_FALSE(accessor.MatchesLowerWordAt(7, "elsex"));
}

// The level is 0x400 plus the indent in columns, with 0x1000 added when the line has no visible
// character. A tab moves to the next multiple of 4: "\t  x" gives 4 + 2 = 6, and "  \tx" gives 4
// rather than 6.
TEST(TextAccessorTest, LineIndentLevel) {
    struct Case {
        const char *text;
        Line line;
        int expected;
    };
    const Case cases[] = {
        {"\t  x\n", 0, 0x406},
        {"   \r\nx", 0, 0x1403},
        {"x\n", 1, 0x1400},          // empty last line
        {"x\n    x", 1, 0x404},      // the visible x is the document's last byte
        {"x\n    ", 1, 0x1404},      // only blanks up to the document end
        {"  \tx", 0, 0x404},
        {"x", 5, 0x1400},            // beyond the last line: the document length
    };
    for (const Case &c : cases) {
        MemoryLexerDocument document(c.text);
        PropertySet properties;
        TextAccessor accessor(document, properties);
        EXPECT_EQ(accessor.LineIndentLevel(c.line), c.expected) << c.text;
    }
}

TEST(TextAccessorTest, EncodingKindAndProperties) {
    struct Case {
        int codePage;
        int kind;
    };
    // The text is plain ASCII each time, so the kind can come from the code page alone. The number
    // after a key is its length, and a key that was not stored yields the default passed in, here
    // 3.
    for (const Case c : {Case{65001, EncodingUtf8}, Case{932, EncodingDoubleByte}, Case{0, EncodingSingleByte}}) {
        MemoryLexerDocument document("x", c.codePage);
        PropertySet properties;
        properties.Store("fold", 4, "1", 1);
        TextAccessor accessor(document, properties);
        EXPECT_EQ(accessor.EncodingKind(), c.kind);
        EXPECT_EQ(accessor.PropertyNumber("fold", 4, 0), 1);
        EXPECT_EQ(accessor.PropertyNumber("lexer.lang", 10, 3), 3);
        EXPECT_STREQ(accessor.PropertyText("fold", 4), "1");
    }
}

} // namespace
} // namespace Tessera::Internal
