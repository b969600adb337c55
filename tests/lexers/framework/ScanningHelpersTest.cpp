/*
 * Checks the free functions that lexers and folders share for looking at text around a position:
 * line tests, skipping, word copying, character classes, walking back to a safe restart line,
 * finding earlier styled bytes and spotting a brace on the next line. Most tests lay out a
 * document with one style code per byte, and where needed one state per line, then call the helper
 * through an accessor and compare positions. The last two check how fold levels and a stack of
 * states are packed into a single int.
 */
#include "lexers/framework/ScanningHelpers.h"

#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/characters/CharacterPredicates.h"

namespace Tessera::Internal::ScanningHelpersTests {
namespace {

// A document with style codes and line states and an accessor over it.
struct Fixture {
    DocumentPointer owner;
    TextDocument &document;
    PropertySet properties;
    // Holds on to the document and the properties, so it is declared after both: members are built
    // in this order and destroyed in reverse.
    TextAccessor accessor;
    // The comma expression writes styles and line states before the accessor is built, so it
    // starts on a finished document. It may use the document member because that one is already
    // bound by then.
    Fixture(std::string_view text, std::string_view styles = {}, const std::vector<int> &states = {})
        : owner(MakeLoadedDocument(text)), document(*owner),
          accessor((WriteStyleCodes(document, styles), WriteLineStates(document, states), document), properties) {}
};

TEST(ScanningHelpersTest, LineTests) {
    Fixture f("  \r\n  x = 1\n\tfoo\n   \n", "0000"
                                             "002000"
                                             "0"
                                             "0333"
                                             "0"
                                             "0000");
    // LineBeginsInStyle: first non-blank byte's style must be non-zero and listed.
    EXPECT_FALSE(LineBeginsInStyle(f.accessor, 0, 0x0302)); // only blanks and the line end
    // The last argument lists styles one per byte: 0x0302 holds 3 and 2. The 'x' at position 6 has
    // style 2, which 0x0304 lacks.
    EXPECT_TRUE(LineBeginsInStyle(f.accessor, 1, 0x0302));
    EXPECT_FALSE(LineBeginsInStyle(f.accessor, 1, 0x0304));
    EXPECT_TRUE(LineBeginsInStyle(f.accessor, 2, 0x03));
    EXPECT_FALSE(LineBeginsInStyle(f.accessor, 3, 0x03));
    // IsRestOfLineBlank.
    EXPECT_TRUE(IsRestOfLineBlank(f.accessor, 0));
    EXPECT_TRUE(IsRestOfLineBlank(f.accessor, 3)); // at the LF
    EXPECT_FALSE(IsRestOfLineBlank(f.accessor, 4));
    EXPECT_TRUE(IsRestOfLineBlank(f.accessor, 11)); // the LF of line 1
    EXPECT_TRUE(IsRestOfLineBlank(f.accessor, 17));
}

TEST(ScanningHelpersTest, LineBeginsInStyleIgnoresStyleZero) {
    Fixture f("x\n", "00");
    EXPECT_FALSE(LineBeginsInStyle(f.accessor, 0, 0));
    // The low byte of 0x0100 is zero, but that does not list style 0; a zero byte matches nothing.
    EXPECT_FALSE(LineBeginsInStyle(f.accessor, 0, 0x0100));
}

TEST(ScanningHelpersTest, Skipping) {
    Fixture f("  a /*c*/ b\n", "005011111050");
    EXPECT_EQ(SkipWhitespace(f.accessor, 0, 12), 2);
    // The limit is exclusive, and reaching it returns the limit itself.
    EXPECT_EQ(SkipWhitespace(f.accessor, 0, 2), 2);
    auto isComment = [](int style) { return style == 1; };
    // Blanks are passed as well as matching styles: from the blank at 3, over the comment at 4 to
    // 8 and the blank at 9, to 'b' at 10.
    EXPECT_EQ(SkipWhileStyle(f.accessor, 3, 12, isComment), 10);
    EXPECT_EQ(SkipWhileStyle(f.accessor, 4, 9, isComment), 9);
    unsigned char table[129] = {};
    table['b'] = 1;
    // With 'b' admitted by the table, the skip also crosses the line end at 11 and stops at the
    // limit.
    EXPECT_EQ(SkipWhileStyleOrCharClass(f.accessor, 3, 12, isComment, table), 12);
}

TEST(ScanningHelpersTest, CopyWords) {
    Fixture f("abcdef Xy_Z9.q \xC3\xA9z");
    char buffer[16];
    // The size includes the terminating zero, so four bytes hold "abc" and the rest of the word is
    // cut off without notice.
    EXPECT_EQ(CopyWordWhile(f.accessor, 0, IsAsciiIdentifierChar, buffer, 4), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(CopyWordWhile(f.accessor, 7, IsAsciiIdentifierChar, buffer, sizeof(buffer)), 5u);
    EXPECT_STREQ(buffer, "Xy_Z9");
    EXPECT_EQ(CopyWordWhile(f.accessor, 7, IsWordOrDotChar, buffer, sizeof(buffer)), 7u);
    EXPECT_EQ(CopyWordWhileLower(f.accessor, 7, IsAsciiIdentifierChar, buffer, sizeof(buffer)), 5u);
    EXPECT_STREQ(buffer, "xy_z9");
    // The count is in bytes: two for the accented letter and one for 'z'.
    EXPECT_EQ(CopyWordWhile(f.accessor, 15, IsIdentifierOrHighChar, buffer, sizeof(buffer)), 3u);
    // A size of 1 leaves room for the terminator alone, giving an empty string rather than an
    // untouched buffer.
    EXPECT_EQ(CopyWordWhile(f.accessor, 0, IsAsciiIdentifierChar, buffer, 1), 0u);
    EXPECT_STREQ(buffer, "");
    unsigned char table[129] = {};
    for (int ch = 'a'; ch <= 'z'; ch++)
        table[ch] = 1;
    // The table admits lower-case letters only, yet 'X' is taken: each character is lowered before
    // it is looked up. The '_' ends the word.
    EXPECT_EQ(CopyWordInClassLower(f.accessor, 7, table, buffer, sizeof(buffer)), 2u);
    EXPECT_STREQ(buffer, "xy");
    // Reads past the document end stop every copy.
    EXPECT_EQ(CopyWordWhile(f.accessor, 17, IsIdentifierOrHighChar, buffer, sizeof(buffer)), 1u);
}

TEST(ScanningHelpersTest, CharacterPredicates) {
    struct Case {
        int ch;
        bool wordOrDot, ascii, high;
    };
    // Only the last predicate accepts 0x80, so bytes of a multi-byte character stay inside a word
    // there. None accepts 0.
    const Case cases[] = {
        {'a', true, true, true},   {'Z', true, true, true},    {'5', true, true, true},    {'_', true, true, true},
        {'.', true, false, false}, {'-', false, false, false}, {0x80, false, false, true}, {0, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsWordOrDotChar(c.ch), c.wordOrDot) << c.ch;
        EXPECT_EQ(IsAsciiIdentifierChar(c.ch), c.ascii) << c.ch;
        EXPECT_EQ(IsIdentifierOrHighChar(c.ch), c.high) << c.ch;
    }
}

// The edges of each ASCII range, and a decoded double-byte character whose
// low byte is a letter, which no ASCII test may accept.
TEST(ScanningHelpersTest, AsciiRanges) {
    struct Case {
        int ch;
        bool letter, upper, digit, octal, hex, spaceOrTab, white;
    };
    // '@' and '[' are the neighbours of 'A' and 'Z'. The low byte of 0x8341 is 0x41, 'A', so a
    // test that narrowed its argument to a byte would wrongly accept it.
    const Case cases[] = {
        {'A', true, true, false, false, true, false, false},
        {'Z', true, true, false, false, false, false, false},
        {'a', true, false, false, false, true, false, false},
        {'z', true, false, false, false, false, false, false},
        {'@', false, false, false, false, false, false, false},
        {'[', false, false, false, false, false, false, false},
        {'0', false, false, true, true, true, false, false},
        {'7', false, false, true, true, true, false, false},
        {'8', false, false, true, false, true, false, false},
        {'f', true, false, false, false, true, false, false},
        {'g', true, false, false, false, false, false, false},
        {' ', false, false, false, false, false, true, true},
        {'\t', false, false, false, false, false, true, true},
        {'\r', false, false, false, false, false, false, true},
        {0x8341, false, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsAsciiLetter(c.ch), c.letter) << c.ch;
        EXPECT_EQ(IsAsciiUpper(c.ch), c.upper) << c.ch;
        EXPECT_EQ(IsAsciiDigit(c.ch), c.digit) << c.ch;
        EXPECT_EQ(IsOctalDigit(c.ch), c.octal) << c.ch;
        EXPECT_EQ(IsHexDigit(c.ch), c.hex) << c.ch;
        EXPECT_EQ(IsSpaceOrTab(c.ch), c.spaceOrTab) << c.ch;
        EXPECT_EQ(IsAsciiWhitespace(c.ch), c.white) << c.ch;
    }
    EXPECT_EQ(AsciiLowerOf('Q'), 'q');
    EXPECT_EQ(AsciiLowerOf('q'), 'q');
    // Lowering by setting bit 0x20 without a range check would turn '@' into a backquote.
    EXPECT_EQ(AsciiLowerOf('@'), '@');
}

TEST(ScanningHelpersTest, BacktrackToSafeLine) {
    // Twelve lines "l\n"; line i starts at 2 * i. Line 6 ends in style 9.
    std::string text;
    std::string styles;
    for (int i = 0; i < 12; i++) {
        text += "l\n";
        styles += i == 6 ? "09" : "00";
    }
    struct Case {
        const char *name;
        // With the top bit set, the mask holds two tests: in 0x0408 the high byte 0x04 is for the
        // line just before and the low byte 0x08 for the walk beyond it.
        int mask;
        std::vector<int> states;
        Line fromLine;
        // Expected results; the values passed in are worked out in the loop below.
        Position start, length;
        int initialStyle;
    };
    std::vector<int> open7to9(12, 0);
    open7to9[7] = open7to9[8] = open7to9[9] = 4;
    std::vector<int> allOpen(12, 4);
    std::vector<int> twoLevel(12, 0);
    twoLevel[9] = 0x04; // m1 on the line just before
    twoLevel[7] = 0x08; // m0 walks further
    const Case cases[] = {
        {"one-level walk", 4, open7to9, 10, 14, 24 - 14, 9},
        {"mask not set", 2, open7to9, 10, 20, 4, 3},
        {"walks to the start", 4, allOpen, 10, 0, 24, 0},
        {"two-level from line 1", static_cast<int>(0x80000000u | 0x0408), twoLevel, 1, 0, 24, 0},
        {"two-level", static_cast<int>(0x80000000u | 0x0408), twoLevel, 10, 14, 10, 9},
        {"line 0 unchanged", 4, allOpen, 0, 1, 5, 3},
    };
    for (const Case &c : cases) {
        Fixture f(text, styles, c.states);
        Position start = c.fromLine == 0 ? 1 : 2 * c.fromLine;
        Position length = c.fromLine == 0 ? 5 : (c.name == std::string("mask not set") ? 4 : 24 - start);
        int initialStyle = 3;
        // The last three arguments are both input and output. Start and length change together so
        // that the end of the range stays where it was.
        BacktrackToSafeLine(f.accessor, c.mask, start, length, initialStyle);
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
        EXPECT_EQ(initialStyle, c.initialStyle) << c.name;
    }
}

TEST(ScanningHelpersTest, FindPreviousSignificant) {
    Fixture f("ab cd ef", "73004811");
    int ch = -1;
    int style = -1;
    // From the end back over styles 0-2 to the 8 at position 5.
    EXPECT_EQ(FindPreviousSignificant(f.accessor, 8, 2, ch, style), 5);
    EXPECT_EQ(ch, ' ');
    EXPECT_EQ(style, 8);
    // From position 1 with style 7 at position 0 within the bound: nothing written.
    ch = style = -1;
    // Position 0 is also the answer when nothing was found; only the untouched outputs tell the
    // two apart.
    EXPECT_EQ(FindPreviousSignificant(f.accessor, 1, 7, ch, style), 0);
    EXPECT_EQ(ch, -1);
    // A window [3, 5]: stops without writing at the first style below 3.
    EXPECT_EQ(FindPreviousSignificant(f.accessor, 5, 5 | 3 << 8, ch, style), 3);
    EXPECT_EQ(style, -1);
}

TEST(ScanningHelpersTest, NextLineOpensBrace) {
    struct Case {
        const char *name;
        const char *text;
        const char *styles;
        int excluded;
        // Position of the brace, or 0 for none; a brace on a following line can never be at 0.
        Position expected;
    };
    // Operator style 8, ignorable limit 7, comment style 1, code style 9, preprocessor style c (12).
    const Case cases[] = {
        {"header then brace", "if (x)\n  {\n", "99.8.8...8.", 0, 9},
        {"trailing comma keeps its own fold", "f(a,\n{\n", ".8.8.8.", 0, 0},
        {"brace not in the operator style", "if (x)\n{\n", "99.8.8.0.", 0, 0},
        {"brace at the document end", "if (x)\n{", "99.8.8.8", 0, 7},
        {"last code byte not an operator", "else\n{\n", "9999.8.", 0, 5},
        {"comment after the header is ignored", "x)//c\n{\n", "98111.8.", 0, 6},
        {"only comments on the line", "//c\n{\n", "111.8.", 0, 0},
        {"line ending in an opening brace", "f({\n{\n", "988.8.", 0, 0},
        {"excluded style first", "#if x\n{\n", "ccc.9.8.", 12, 0},
        {"excluded style elsewhere", "x #if\n{\n", "9.ccc.8.", 12, 6},
    };
    for (const Case &c : cases) {
        Fixture f(c.text, c.styles);
        EXPECT_EQ(NextLineOpensBrace(f.accessor, 0, 8, 7, c.excluded), c.expected) << c.name;
    }
}

// A line's fold word holds the next line's level in its high half and is a
// header only when that level is deeper.
TEST(ScanningHelpersTest, PackFoldLevels) {
    // The low half is the line's own level plus the header bit 0x2000, set here because 0x401 is
    // deeper than 0x400.
    EXPECT_EQ(PackFoldLevels(0x400, 0x401), 0x4012400);
    EXPECT_EQ(PackFoldLevels(0x401, 0x401), 0x4010401);
    EXPECT_EQ(PackFoldLevels(0x402, 0x400), 0x4000402);
}

TEST(ScanningHelpersTest, StateStackRoundTrip) {
    struct Case {
        std::vector<int> stack;
        std::vector<int> unpacked;
    };
    // A nonzero entry is kept as its distance from 10 in three bits, so 17 is the largest that
    // fits, and 10 itself packs to 0 and comes back as 0. Of five entries the outermost, 11, is
    // dropped.
    const Case cases[] = {
        {{}, {}}, {{11}, {11}}, {{0, 17}, {0, 17}}, {{11, 13, 12, 14, 15}, {13, 12, 14, 15}}, {{10}, {0}},
    };
    for (const Case &c : cases) {
        const int bits = PackStateStack(c.stack);
        EXPECT_EQ(bits & 7, static_cast<int>(std::min<std::size_t>(c.stack.size(), 4)));
        // Unpacking appends, so what the vector already holds must survive.
        std::vector<int> unpacked = {99};
        UnpackStateStack(bits, unpacked);
        std::vector<int> expected = {99};
        expected.insert(expected.end(), c.unpacked.begin(), c.unpacked.end());
        EXPECT_EQ(unpacked, expected);
    }
    // The outermost kept entry sits in bits 3-5, the innermost highest.
    EXPECT_EQ(PackStateStack({11, 13}), (3 << 6) | (1 << 3) | 2);
}

} // namespace
} // namespace Tessera::Internal::ScanningHelpersTests
