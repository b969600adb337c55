/*
 * Pins down how a text document walks over its bytes: where characters, words, word parts, style
 * runs and brace pairs begin and end. The tests build documents from raw bytes and a code page,
 * then compare returned positions, which are byte offsets and not character counts. Code page
 * 65001, also the behaviour when none is passed, reads UTF-8; 932 pairs lead and trail bytes; 0
 * takes each byte as a character. No document is shared between tests, and those that depend on
 * styles write them first, in order from a set position.
 */
#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DocumentOfText.h"
#include "document/Utf8Boundaries.h"

namespace {

using namespace Tessera::Internal;
using Testing::DocumentOf;

TEST(TextDocumentNavigation, CharacterLengthsAndValuesByEncoding) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        Position length;
        bool invalid;
        int value;
        int width;
    };
    // An invalid UTF-8 byte decodes to 0xDC80 plus the byte, so 0xE9 gives 0xDD69, which keeps the
    // byte recoverable; an invalid lead byte in 932 gives its own value. CR LF measures 2 bytes
    // long, yet decoding there gives only the '\r' with width 1. At the text end the length and
    // width are still 1, so a loop that advances by them moves on.
    const Case cases[] = {
        {65001, "a\r\nb", 1, 2, false, '\r', 1},
        {65001, "\xE2\x82\xAC", 0, 3, false, 0x20AC, 3},
        {65001, "\xF0\x9F\x98\x80", 0, 4, false, 0x1F600, 4},
        {65001, "\xE9", 0, 1, true, 0xDD69, 1},
        {65001, "\xEF\xBF\xBE", 0, 1, true, 0xDD6F, 1}, // a non-character
        {65001, "ab", 2, 1, false, 0, 1},
        {932, "\x88\x9F", 0, 2, false, 0x889F, 2},
        {932, "\x88 ", 0, 1, true, 0x88, 1},
        {0, "\x88\x9F", 0, 1, false, 0x88, 1},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        bool invalid = false;
        EXPECT_EQ(document->CharacterByteLengthAt(c.position, &invalid), c.length) << c.codePage << " " << c.text;
        EXPECT_EQ(invalid, c.invalid) << c.codePage << " " << c.text;
        int width = 0;
        EXPECT_EQ(document->DecodeCharacterAt(c.position, &width), c.value) << c.codePage << " " << c.text;
        EXPECT_EQ(width, c.width) << c.codePage << " " << c.text;
    }
    // CharacterValueAt answers differently from DecodeCharacterAt: a bad byte becomes the
    // replacement character 0xFFFD, and the text end has width 0 instead of 1.
    auto lone = DocumentOf("\xE9");
    EXPECT_EQ(lone->CharacterValueAt(0).value, 0xFFFD);
    EXPECT_EQ(lone->CharacterValueAt(1).width, 0);
}

TEST(TextDocumentNavigation, StepsNeverLandInsideACharacter) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        int direction;
        Position expected;
    };
    // The literals are split before "b" because a hex escape takes in every hex digit that
    // follows, and b is one. The last row has a direction beyond one step: from 1 it would pass
    // the end of "abc" and stops at its length, 3.
    const Case cases[] = {
        {65001, "a\xE2\x82\xAC" "b", 1, 1, 4},
        {65001, "a\xE2\x82\xAC" "b", 4, -1, 1},
        {65001, "a\xE9" "b", 2, -1, 1},
        {932, "a\x88\x9F" "b", 1, 1, 3},
        {932, "a\x88\x9F" "b", 3, -1, 1},
        {932, "\x88\x88\x88" "b", 3, -1, 1}, // a lead byte before a lead steps back as a pair
        {0, "a\x88\x9F" "b", 3, -1, 2},
        {0, "abc", 1, 5, 3},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        EXPECT_EQ(document->NextCharacterPosition(c.position, c.direction), c.expected)
            << c.codePage << " " << c.position << " " << c.direction;
    }
}

TEST(TextDocumentNavigation, SnapOutsideCharacter) {
    // The bytes are a at 0, CR at 1, LF at 2 and the euro sign at 3 to 5. The last argument
    // decides whether CR LF is kept together: with it position 2 moves to 3 or 1, without it 2
    // stands. Positions inside the euro sign move either way.
    auto utf8 = DocumentOf("a\r\n\xE2\x82\xAC");
    EXPECT_EQ(utf8->SnapOutsideCharacter(2, 1, true), 3);
    EXPECT_EQ(utf8->SnapOutsideCharacter(2, -1, true), 1);
    EXPECT_EQ(utf8->SnapOutsideCharacter(2, 1, false), 2);
    EXPECT_EQ(utf8->SnapOutsideCharacter(4, 1, false), 6);
    EXPECT_EQ(utf8->SnapOutsideCharacter(5, -1, false), 3);
    EXPECT_EQ(utf8->SnapOutsideCharacter(-2, -1, false), 0);
    auto dbcs = DocumentOf("a\x88\x9F" "b", 932);
    EXPECT_EQ(dbcs->SnapOutsideCharacter(2, 1, false), 3);
    EXPECT_EQ(dbcs->SnapOutsideCharacter(2, -1, false), 1);
    auto single = DocumentOf("a\x88\x9F" "b", 0);
    EXPECT_EQ(single->SnapOutsideCharacter(2, 1, false), 2);
}

TEST(TextDocumentNavigation, MoveByCharactersAndUtf16Units) {
    // With code page 0 a move that lands on the text end is refused: 7 + 3 = 10 in ten bytes gives
    // -1. The UTF-8 document below accepts 10 and refuses only 11.
    auto single = DocumentOf("0123456789", 0);
    EXPECT_EQ(single->MoveByCharacters(7, 3), -1);
    EXPECT_EQ(single->MoveByCharacters(7, 2), 9);
    EXPECT_EQ(single->MoveByCharacters(3, -4), -1);
    auto utf8 = DocumentOf("0123456789");
    EXPECT_EQ(utf8->MoveByCharacters(7, 3), 10);
    EXPECT_EQ(utf8->MoveByCharacters(7, 4), -1);
    EXPECT_EQ(utf8->MoveByCharacters(7, 0), 7);
    // The emoji takes 4 bytes and two UTF-16 units, so a move of one unit would split its
    // surrogate pair and gives -1. Three units cover the emoji and "a", 4 + 1 = 5.
    auto emoji = DocumentOf("\xF0\x9F\x98\x80" "ab");
    EXPECT_EQ(emoji->MoveByUtf16Units(0, 1), -1);
    EXPECT_EQ(emoji->MoveByUtf16Units(0, 2), 4);
    EXPECT_EQ(emoji->MoveByUtf16Units(0, 3), 5);
    EXPECT_EQ(emoji->MoveByUtf16Units(6, -4), 0);
    EXPECT_EQ(emoji->MoveByCharacters(0, 1), 4);
    EXPECT_EQ(emoji->AsLexerDocument()->MoveByCharacters(4, -1), 0);
}

TEST(TextDocumentNavigation, CharacterBeforeAndAsUtf16) {
    auto utf8 = DocumentOf("a\xE2\x82\xAC\xF0\x9F\x98\x80\xE9");
    EXPECT_EQ(utf8->CharacterBefore(4).value, 0x20AC);
    EXPECT_EQ(utf8->CharacterBefore(4).width, 3);
    EXPECT_EQ(utf8->CharacterBefore(9).value, 0xFFFD);
    EXPECT_EQ(utf8->CharacterBefore(1).value, 'a');
    Utf16Character character;
    // 0x1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    utf8->CharacterAsUtf16(4, character);
    EXPECT_EQ(character.unitCount, 2);
    EXPECT_EQ(character.byteWidth, 4);
    EXPECT_EQ(character.units[0], 0xD83D);
    EXPECT_EQ(character.units[1], 0xDE00);
    utf8->CharacterAsUtf16(8, character);
    EXPECT_EQ(character.units[0], 0xFFFD);
    auto dbcs = DocumentOf("a\x88\x9F", 932);
    EXPECT_EQ(dbcs->CharacterBefore(3).value, 0x889F);
    // This overload of work takes raw bytes and a count, not a position. A lead byte with nothing
    // after it counts as one byte, and so does "a", whatever follows it.
    EXPECT_EQ(dbcs->DbcsCharacterLength("\x88\x9F", 2), 2);
    EXPECT_EQ(dbcs->DbcsCharacterLength("\x88", 1), 1);
    EXPECT_EQ(dbcs->DbcsCharacterLength("a\x9F", 2), 1);
    dbcs->CharacterAsUtf16(1, character);
    EXPECT_EQ(character.byteWidth, 2);
    EXPECT_EQ(character.unitCount, 1);
}

TEST(TextDocumentNavigation, Words) {
    // foo_bar fills 0 to 6, the spaces 7 and 8, baz 9 to 11, the dot 12 and qux 13 to 15, so the
    // length is 16.
    auto document = DocumentOf("foo_bar  baz.qux");
    EXPECT_EQ(document->WordEndFrom(0, 1), 7);
    EXPECT_EQ(document->WordStartFrom(0, 1), 9);
    EXPECT_EQ(document->WordStartFrom(9, -1), 0);
    EXPECT_EQ(document->WordEndFrom(9, -1), 7);
    EXPECT_EQ(document->ExtendOverWordClass(2, 1, false), 7);
    // With the last argument true only word characters are extended over, so a start on a space
    // stays at 8; with false the run of spaces is followed to 9.
    EXPECT_EQ(document->ExtendOverWordClass(8, 1, true), 8);
    EXPECT_EQ(document->ExtendOverWordClass(8, 1, false), 9);
    EXPECT_EQ(document->ExtendOverWordClass(5, -1, false), 0);
    EXPECT_TRUE(document->IsWordStartUnchecked(12));  // punctuation after a word starts one
    EXPECT_FALSE(document->IsWordStartUnchecked(3));
    EXPECT_TRUE(document->EndsWordAt(7));
    EXPECT_TRUE(document->EndsWordAt(16));
    EXPECT_FALSE(document->EndsWordAt(0));
    EXPECT_TRUE(document->EndsWordAt(40));
    EXPECT_TRUE(document->IsWholeWordAt(9, 12));
    EXPECT_FALSE(document->IsWholeWordAt(0, 3));
    // The last two arguments are a position and a length, unlike the start and end of
    // IsWholeWordAt. With flags 0 even a range in the middle of a word passes.
    EXPECT_TRUE(document->MatchesWordFlags(0x10, 0, 3));
    EXPECT_FALSE(document->MatchesWordFlags(0x2, 0, 3));
    EXPECT_TRUE(document->MatchesWordFlags(0, 3, 1));
    EXPECT_FALSE(document->MatchesWordFlags(0x10, 16, 1));
}

TEST(TextDocumentNavigation, WordParts) {
    struct Case {
        std::string text;
        Position position;
        bool next;
        Position expected;
    };
    // A run of capitals gives its last one to the lower-case letters after it, so "ABCdef" splits
    // at 2. Underscores are skipped together with the part beyond them: "foo_bar" goes from 3 to
    // 7, and "a__b" goes back from 3 to 0. Letters outside ASCII form a part of their own, which
    // ends before the x at byte 4.
    const Case cases[] = {
        {"fooBar", 0, true, 3},   {"ABCdef", 0, true, 2},     {"foo_bar", 3, true, 7},
        {"12ab", 0, true, 2},     {"a  b", 1, true, 3},       {"\xC3\xA9\xC3\xA9x", 0, true, 4},
        {"camelCase", 9, false, 5}, {"camel", 5, false, 0},   {"ab cd", 5, false, 3},
        {"ABC", 3, false, 0},     {"x  ", 3, false, 1},       {"a__b", 3, false, 0},
        {"fooBar", 6, true, 6},   {"", 0, false, 0},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text);
        const Position result =
            c.next ? document->NextWordPartStart(c.position) : document->PreviousWordPartStart(c.position);
        EXPECT_EQ(result, c.expected) << c.text << (c.next ? " next from " : " previous from ") << c.position;
    }
}

TEST(TextDocumentNavigation, SameStyleExtent) {
    auto document = DocumentOf("0123456789\nabc");
    document->BeginStylingAt(0);
    // Each fill goes on where the one before ended, so style 1 covers 0 to 9 and style 2 covers 10
    // to 13, line end included. With the last argument true the scan stays in its line: from 12
    // back it stops at 11 although 10 has the same style. Going back, a run that reaches the text
    // start gives 1, not 0.
    document->FillStyle(10, 1);
    document->FillStyle(4, 2);
    EXPECT_EQ(document->SameStyleExtent(5, -1, false), 1);
    EXPECT_EQ(document->SameStyleExtent(5, 1, false), 10);
    EXPECT_EQ(document->SameStyleExtent(10, 1, true), 10);
    EXPECT_EQ(document->SameStyleExtent(12, -1, true), 11);
    EXPECT_EQ(document->SameStyleExtent(0, -1, false), 1);
}

TEST(TextDocumentNavigation, MatchingBraces) {
    auto document = DocumentOf("(a(b)c)");
    // A second argument of -1 starts the scan beside the brace itself. Starting at 3 instead
    // passes over the inner "(" at 2, so nesting is not counted for it and the ")" at 4 matches.
    EXPECT_EQ(document->FindMatchingBrace(0, -1), 6);
    EXPECT_EQ(document->FindMatchingBrace(4, -1), 2);
    EXPECT_EQ(document->FindMatchingBrace(1, -1), -1);
    EXPECT_EQ(document->FindMatchingBrace(0, 3), 4); // the scan starts where asked
    auto unmatched = DocumentOf("a)b");
    EXPECT_EQ(unmatched->FindMatchingBrace(1, -1), -1);

    // A brace in a differently styled comment does not count while styled;
    // beyond the styled-to position style is not looked at.
    auto styled = DocumentOf("(x)/*)*/)");
    styled->BeginStylingAt(0);
    styled->FillStyle(3, 0);
    styled->FillStyle(5, 1);
    EXPECT_EQ(styled->FindMatchingBrace(0, -1), 2);
    // The ")" at 2 now has style 1 and no longer matches the "(" of style 0. Moving the styled-to
    // position back to 4 puts the ")" at 5 beyond it, so that one matches although its style byte
    // is still 1.
    styled->BeginStylingAt(0);
    styled->FillStyle(1, 0);
    styled->FillStyle(1, 2);
    styled->FillStyle(1, 1);
    styled->BeginStylingAt(4);
    EXPECT_EQ(styled->FindMatchingBrace(0, -1), 5);

    // In a DBCS document a trail byte that looks like a brace is skipped.
    auto dbcs = DocumentOf("[\x88]]", 932);
    EXPECT_EQ(dbcs->FindMatchingBrace(0, -1), 3);
}

TEST(TextDocumentNavigation, SafeSegmentLength) {
    TextDocument document;
    const std::string spaced = "abc def ghi";
    // The cut falls back from the limit to a break in the text: before the space at 7, or where
    // the character class changes, at 9 and 6 in the next text.
    EXPECT_EQ(document.SafeSegmentLength(spaced.data(), 9, 1), 7);
    const std::string classes = "abcdef+++ghi";
    EXPECT_EQ(document.SafeSegmentLength(classes.data(), 10, 1), 9);
    EXPECT_EQ(document.SafeSegmentLength(classes.data(), 7, 0), 6);
    const std::string accented = "abc\xC3\xA9\xC3\xA9\xC3\xA9";
    // A limit of 6 falls inside the second accented letter; 3 and 5 are both character boundaries,
    // so either is accepted.
    const Position split = document.SafeSegmentLength(accented.data(), 6, 1);
    EXPECT_TRUE(split == 3 || split == 5) << split;
    // A combining mark stays with its base letter.
    const std::string combining = "xxxxe\xCC\x81yyyy";
    // The mark takes bytes 5 and 6, so a cut at 5 would part it from the e at 4 and moves back to
    // 4; 7 is already past the mark and stays.
    EXPECT_EQ(Utf8SafeBreakOffset(combining.data(), 5, 9), 4);
    EXPECT_EQ(Utf8SafeBreakOffset(combining.data(), 7, 11), 7);
}

} // namespace
