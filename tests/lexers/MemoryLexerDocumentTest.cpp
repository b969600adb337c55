// The harness document must behave like the real one for the calls lexers
// make, or the lexer tests would prove nothing.
#include "lexers/MemoryLexerDocument.h"

#include <gtest/gtest.h>

namespace Tessera::Internal {
namespace {

// CR, LF and CRLF each end one line, and a start is the offset just after that end. In
// "ab\r\ncd\r\n" the starts are 0, 4 and 8, and the last line is empty because the text finishes
// with a line end. EndOfLine stops before the line-end bytes, so an empty line has equal start and
// end.
TEST(MemoryLexerDocumentTest, LinesForEveryLineEnd) {
    struct Case {
        const char *text;
        std::vector<Position> starts;
        std::vector<Position> ends;
    };
    const Case cases[] = {
        {"", {0}, {0}},
        {"ab\ncd", {0, 3}, {2, 5}},
        {"ab\r\ncd\r\n", {0, 4, 8}, {2, 6, 8}},
        {"ab\rcd\r", {0, 3, 6}, {2, 5, 6}},
        {"\r\n\n\r", {0, 2, 3, 4}, {0, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        MemoryLexerDocument document(c.text);
        ASSERT_EQ(document.LineCount(), static_cast<Line>(c.starts.size())) << c.text;
        for (std::size_t line = 0; line < c.starts.size(); line++) {
            EXPECT_EQ(document.StartOfLine(static_cast<Line>(line)), c.starts[line]) << c.text;
            EXPECT_EQ(document.EndOfLine(static_cast<Line>(line)), c.ends[line]) << c.text;
            EXPECT_EQ(document.LineOfPosition(c.starts[line]), static_cast<Line>(line)) << c.text;
        }
        // Out-of-range arguments are clamped: a negative line starts at 0, the line past the last
        // starts at the text length, and a position past the text belongs to the last line.
        EXPECT_EQ(document.StartOfLine(-1), 0);
        EXPECT_EQ(document.StartOfLine(document.LineCount()), document.TextLength());
        EXPECT_EQ(document.LineOfPosition(document.TextLength() + 5), document.LineCount() - 1);
        EXPECT_EQ(document.FoldLevelOfLine(document.LineCount()), 0x400);
        EXPECT_EQ(document.LineStateOfLine(0), 0);
    }
}

TEST(MemoryLexerDocumentTest, Decoding) {
    struct Case {
        const char *text;
        int codePage;
        Position position;
        int character;
        int width;
    };
    // A byte that starts no valid UTF-8 sequence decodes to 0xDC80 plus its value with width 1, so
    // a scan moves on by one byte. In a double-byte page the lead byte is the high half, 0x82 and
    // 0xA0 giving 0x82A0, while a lead byte with nothing after it stands for itself.
    const Case cases[] = {
        {"a", 65001, 0, 'a', 1},
        {"\xC3\xA9", 65001, 0, 0xE9, 2},
        {"\xE2\x82\xAC", 65001, 0, 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 65001, 0, 0x1F600, 4},
        {"\xC3", 65001, 0, 0xDC80 + 0xC3, 1},
        {"\xE0\x80\x80", 65001, 0, 0xDC80 + 0xE0, 1},   // overlong
        {"\xED\xA0\x80", 65001, 0, 0xDC80 + 0xED, 1},   // surrogate
        {"\x82\xA0", 932, 0, 0x82A0, 2},
        {"\x82", 932, 0, 0x82, 1},
        {"\xA0\xA0", 932, 0, 0xA0, 1},           // not a lead byte in 932
        {"\xB0\xA1", 936, 0, 0xB0A1, 2},
        {"\xE9", 0, 0, 0xE9, 1},
    };
    for (const Case &c : cases) {
        MemoryLexerDocument document(c.text, c.codePage);
        int width = 0;
        EXPECT_EQ(document.DecodeCharacterAt(c.position, &width), c.character) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
    }
    MemoryLexerDocument utf8("a\xC3\xA9" "b");
    // The two bytes of the accented letter sit at 1 and 2, so a step back from 3 lands on 1 and a
    // step forward from 1 lands on 3.
    EXPECT_EQ(utf8.MoveByCharacters(3, -1), 1);
    EXPECT_EQ(utf8.MoveByCharacters(1, 1), 3);
    EXPECT_EQ(utf8.MoveByCharacters(0, -1), -1);
    MemoryLexerDocument bytes("abc", 0);
    EXPECT_EQ(bytes.MoveByCharacters(1, 1), 2);
    // Stepping from the last byte onto the text length counts as leaving the text and gives -1,
    // just like stepping before 0.
    EXPECT_EQ(bytes.MoveByCharacters(2, 1), -1);
    EXPECT_TRUE(MemoryLexerDocument("", 932).IsLeadByte(0x82));
    EXPECT_FALSE(MemoryLexerDocument("", 65001).IsLeadByte(0x82));
}

// The views are taken before any styling, and the gap at 2 lies inside the styled range 1 to 4, so
// the writes must reach both segments and show through the earlier views. The refused fill of
// length 0 leaves the styling position at 1 + 4 = 5. The default 99 comes back for positions
// outside the text.
TEST(MemoryLexerDocumentTest, StyleViewSeesLaterWrites) {
    MemoryLexerDocument document("abcdef");
    document.MoveGap(2);
    SplitTextView text;
    SplitTextView styles;
    document.GetTextAndStyleViews(&text, &styles);
    document.BeginStylingAt(1);
    EXPECT_TRUE(document.FillStyle(4, 7));
    EXPECT_FALSE(document.FillStyle(0, 7));
    for (Position p = 0; p < 6; p++)
        EXPECT_EQ(styles.ByteAtOrDefault(p, 99), (p >= 1 && p < 5) ? 7 : 0) << p;
    EXPECT_EQ(styles.ByteAtOrDefault(6, 99), 99);
    EXPECT_EQ(styles.ByteAtOrDefault(-1, 99), 99);
    EXPECT_EQ(text.ByteAtOrDefault(3, 0), 'd');
    EXPECT_EQ(document.StylingPosition(), 5);
}

} // namespace
} // namespace Tessera::Internal
