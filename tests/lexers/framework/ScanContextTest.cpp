/*
 * Drives a scan context over small in-memory documents and checks what a colouriser would see and
 * write. One group of tests records every step of a walk and compares positions, characters and
 * line flags; another checks how state changes turn into styles. Styles pass from the context to
 * the accessor, which may hold them as pending, and from there to the document, so the tests call
 * Complete and then Flush before they read styles back. The last part runs the task marker step
 * inside a miniature comment colouriser.
 */
#include "lexers/framework/ScanContext.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"

#include "lexers/framework/PropertySet.h"

namespace Tessera::Internal::ScanContextTests {
namespace {

// One step of a scan as seen by a colouriser.
struct Step {
    Position position;
    int ch;
    bool atLineStart;
    bool atLineEnd;
    Line line;
    // Lets two walks be compared as whole vectors, so a missing or extra step fails just as a
    // wrong field does.
    bool operator==(const Step &) const = default;
};

std::vector<Step> Walk(const std::string &text, int codePage, Position start = 0, Position length = -1) {
    DocumentPointer owner = MakeLoadedDocument(text, codePage);
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    // A negative length stands for the rest of the document after start. Only a walk that reaches
    // the document end gets the extra step there.
    if (length < 0)
        length = document.TextLength() - start;
    ScanContext context(start, length, 0, accessor);
    std::vector<Step> steps;
    for (; context.More(); context.Advance())
        steps.push_back({context.currentPosition, context.currentChar, context.atLineStart, context.atLineEnd,
                         context.currentLine});
    return steps;
}

// The pair CR LF is one line end, reported at the LF alone: atLineEnd is still false at the CR,
// and the line number grows only with the 'c' after it.
TEST(ScanContextTest, LineStartAndEndWithCrLf) {
    const std::vector<Step>
        expected =
            {
                {0, 'a', true, false, 0},  {1, 'b', false, false, 0}, {2, '\r', false, false, 0},
                {3, '\n', false, true, 0}, {4, 'c', true, false, 1},  {5, 'd', false, false, 1},
                {6, 0, false, true, 1}, // the extra step at the document end
            };
    EXPECT_EQ(Walk("ab\r\ncd", 65001), expected);
}

TEST(ScanContextTest, LastLineVariants) {
    // A final line end: the empty last line gets the extra step.
    const std::vector<Step> withEnd = {{0, 'x', true, false, 0}, {1, '\n', false, true, 0}, {2, 0, true, true, 1}};
    EXPECT_EQ(Walk("x\n", 65001), withEnd);
    // CR line ends.
    const std::vector<Step> crOnly = {
        {0, 'x', true, false, 0}, {1, '\r', false, true, 0}, {2, 'y', true, false, 1}, {3, 0, false, true, 1}};
    EXPECT_EQ(Walk("x\ry", 65001), crOnly);
    // A range that stops before the document end gets no extra step.
    const std::vector<Step> partial = {{0, 'x', true, false, 0}, {1, '\n', false, true, 0}};
    EXPECT_EQ(Walk("x\nyz", 65001, 0, 2), partial);
}

// Each walk here reaches the document end, so its size is one more than the number of characters:
// two UTF-8 bytes give three steps, and so do a double-byte pair and 'x'.
TEST(ScanContextTest, CharactersByEncoding) {
    // UTF-8: bytes one at a time.
    const auto utf8 = Walk("\xC3\xA9", 65001);
    ASSERT_EQ(utf8.size(), 3u);
    EXPECT_EQ(utf8[0].ch, 0xC3);
    EXPECT_EQ(utf8[1].ch, 0xA9);
    // Code page 936: a valid pair is one step.
    const auto dbcs = Walk("\xB0\xA1x", 936);
    ASSERT_EQ(dbcs.size(), 3u);
    // The lead byte goes in the high half: 0xB0 and 0xA1 give 0xB0A1. The step covers both bytes,
    // so 'x' follows at position 2.
    EXPECT_EQ(dbcs[0].ch, 0xB0A1);
    EXPECT_EQ(dbcs[1].position, 2);
    EXPECT_EQ(dbcs[1].ch, 'x');
    // A lead byte at the document end is a single byte.
    const auto lone = Walk("x\xB0", 936);
    ASSERT_EQ(lone.size(), 3u);
    EXPECT_EQ(lone[1].ch, 0xB0);
}

TEST(ScanContextTest, SetStateStylesUpToCurrent) {
    DocumentPointer owner = MakeLoadedDocument("abcdef");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    ScanContext context(0, 6, 3, accessor);
    // The starting state 3 is replaced before any character is passed, so no byte ever gets style
    // 3.
    context.SetState(4); // at the styled end: styles nothing
    EXPECT_EQ(accessor.StyledEnd(), 0);
    context.Advance(2);
    EXPECT_EQ(context.TokenLength(), 2);
    char token[8];
    context.CopyToken(token, sizeof(token));
    EXPECT_STREQ(token, "ab");
    // Closes the token "ab" with the old state, 4, and starts the next one at 'c'.
    context.SetState(5);
    context.AdvanceAndSetState(6); // 'c' gets 5
    // Renames the token in progress without ending it, so 'd' gets 7 and style 6 is never written.
    context.ChangeState(7);
    context.Advance();
    // Styles what lies before the current position, here 'd'. The 'e' at position 4 has not been
    // passed and keeps 0.
    context.Complete();
    accessor.Flush();
    EXPECT_EQ(document.StyleAtPosition(0), 4);
    EXPECT_EQ(document.StyleAtPosition(1), 4);
    EXPECT_EQ(document.StyleAtPosition(2), 5);
    EXPECT_EQ(document.StyleAtPosition(3), 7);
    EXPECT_EQ(document.StyleAtPosition(4), 0);
}

TEST(ScanContextTest, JumpTo) {
    DocumentPointer owner = MakeLoadedDocument("ab\ncd\nef");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    ScanContext context(0, 8, 0, accessor);
    context.Advance(4);
    context.SetState(1); // "ab\nc" pending with style 0
    // Goes from 'd' at 4 to 'f' at 7 without walking the text between: previousChar is 0 rather
    // than 'e', yet the line number is worked out afresh.
    EXPECT_TRUE(context.JumpTo(7));
    EXPECT_EQ(accessor.PendingCount(), 4); // after the styled end: kept
    EXPECT_EQ(context.currentChar, 'f');
    EXPECT_EQ(context.previousChar, 0);
    EXPECT_EQ(context.currentLine, 2);
    EXPECT_TRUE(context.JumpTo(1)); // before the styled end: written, restarted there
    EXPECT_EQ(accessor.PendingCount(), 0);
    EXPECT_EQ(accessor.StyledEnd(), 1);
    // Going back also lowers the document's own styled end, from which the restarted scan must
    // write again.
    EXPECT_EQ(document.StyledTo(), 1);
    EXPECT_EQ(context.currentChar, 'b');
    EXPECT_EQ(context.nextChar, '\n');
    EXPECT_FALSE(context.JumpTo(0));
}

TEST(ScanContextTest, LookAhead) {
    DocumentPointer owner = MakeLoadedDocument("Ab  \n  x\nEND");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    ScanContext context(0, document.TextLength(), 0, accessor);
    EXPECT_TRUE(context.MatchesLowerWord("ab"));
    // The word need not end where the match does: "a" matches although 'b' follows.
    EXPECT_TRUE(context.MatchesLowerWord("a"));
    EXPECT_TRUE(context.MatchesLowerWord("ab  "));
    EXPECT_FALSE(context.MatchesLowerWord("abc"));
    EXPECT_TRUE(context.StartsWith("Ab  \n"));
    EXPECT_TRUE(context.StartsWith(""));
    EXPECT_FALSE(context.StartsWith("ab"));
    // Text that runs past the document end is a mismatch, even when all that exists agrees.
    EXPECT_FALSE(context.StartsWith("Ab  \n  x\nEND\n"));
    EXPECT_EQ(context.NextNonBlank(false), 'A');
    // The flag says whether to skip the current character first, so the answer is 'b' instead of
    // 'A'.
    EXPECT_EQ(context.NextNonBlank(true), 'b');
    context.Advance(2); // first blank
    EXPECT_EQ(context.NextNonBlank(false), 'x');
    EXPECT_EQ(context.NextNonBlankOnLine(false), 0);
    Position at = -1;
    EXPECT_EQ(context.NextNonBlankOnLineAt(at, false), 0);
    // When the line has nothing but blanks left, the position returned is the start of the next
    // line: the LF is at 4, so it is 5.
    EXPECT_EQ(at, 5);
    context.Advance(3); // line 1 start
    EXPECT_EQ(context.NextNonBlankOnLineAt(at, true), 'x');
    EXPECT_EQ(at, 7);
    EXPECT_EQ(context.CharAtOffset(2), 'x');
    EXPECT_TRUE(context.StartsWith("  x\nEND"));
}

TEST(ScanContextTest, AdvancingPastTheEndIsHarmless) {
    DocumentPointer owner = MakeLoadedDocument("ab");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    ScanContext context(0, 2, 0, accessor);
    context.Advance(10);
    EXPECT_FALSE(context.More());
    EXPECT_EQ(context.currentChar, 0);
    EXPECT_TRUE(context.atLineEnd);
    // Ten moves end after the two characters and the extra step, one past the text length of 2.
    // After such a loop currentPosition may therefore lie outside the document.
    EXPECT_EQ(context.currentPosition, 3);
}

// Styles a C-like line comment (style 1) from "//" and runs the task marker
// step (style 2) at every character, as a colouriser does.
std::string StyleComment(const std::string &text) {
    DocumentPointer owner = MakeLoadedDocument(text);
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    ScanContext context(0, document.TextLength(), 0, accessor);
    int visible = 0;
    int visibleAtStart = 0;
    while (context.More()) {
        if (context.state == 0 && context.currentChar == '/' && context.nextChar == '/') {
            context.SetState(1);
            visibleAtStart = visible;
            context.Advance(2);
            visible += 2;
            continue;
        }
        // A true result means the step has done its own moving, so the loop must look again
        // without advancing, or it would pass over a character.
        if (context.state == 1 && HighlightTaskMarker(context, visible, visibleAtStart, 2))
            continue;
        if (context.currentChar > ' ')
            visible++;
        context.Advance();
    }
    context.Complete();
    accessor.Flush();
    std::string codes;
    for (Position p = 0; p < document.TextLength(); p++)
        codes.push_back(static_cast<char>('0' + document.StyleAtPosition(p)));
    return codes;
}

TEST(ScanContextTest, HighlightTaskMarker) {
    struct Case {
        const char *text;
        const char *styles;
    };
    const Case cases[] = {
        {"// TODO: x", "1112222111"},
        {"// TODOX x", "1111111111"},
        {"// ABC( x", "111222111"},
        {"// foo TODO: x", "11111111111111"},
        {"//TBD", "11222"},
        {"// NOLINTBEGIN", "11122222222222"},
        {"// FIXME2", "111111111"},
        {"// ABCDEFGHIJKLMNOP x", "111111111111111111111"},
        {"// ABCDEFGHIJKLMNOP:", "11122222222222222221"},
        {"// NOTE", "1112222"},
        {"// Todo: x", "1111111111"},
        {"x // TODO", "001112222"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StyleComment(c.text), c.styles) << c.text;
}

} // namespace
} // namespace Tessera::Internal::ScanContextTests
