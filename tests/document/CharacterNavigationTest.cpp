/*
 * Checks how a document moves over its text by characters, UTF-16 units, words, word parts, styles
 * and braces. The tests are mostly tables of rows: a loop builds a document from the row's text
 * and code page, asks one question and compares the answer, with the row printed on failure.
 * Positions are byte offsets throughout, even where the count is in characters or units. The word
 * and brace tests repeat their rows over a shared table of encodings, so that UTF-8, double-byte
 * and 8-bit text must agree except where character classes or trail bytes differ.
 */
#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/text/Utf8Boundaries.h"
#include "support/DocumentOfText.h"

namespace {

using namespace Tessera::Internal;
using Testing::DocumentOf;

using ValueAndWidth = std::pair<int, int>;

// Turns the result into a std::pair, so that one EXPECT_EQ compares value and width together and
// prints both when they differ.
ValueAndWidth Pair(CharacterAndWidth character) {
    return {character.value, character.width};
}

// One character of ideographic class (4) where the encoding has one, and the
// class that character has in the document.
struct Encoding {
    // 65001 is UTF-8, 932 is Shift-JIS, and 0 is treated as single-byte text.
    int codePage;
    std::string ideograph; // two of them
    // The tests only ask whether this is 3, the class of word characters. If it is, letters beside
    // the ideographs join them in one word.
    int ideographClass;
};

// The ideographs take 6, 4 and 2 bytes in these rows, so tests that use them must derive later
// positions from the string's size.
const Encoding encodings[] = {
    {65001, "\xE3\x81\x82\xE3\x81\x84", 4}, // U+3042 U+3044
    {932, "\x82\xA0\x82\xA2", 4},           // the same in Shift-JIS
    {0, "\xC0\xC1", 3},                     // high bytes are word characters
};

TEST(CharacterNavigation, MovesByCharactersOverMultiByteAndInvalidSequences) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        Position count;
        Position expected;
    };
    // Byte offsets in "a\xE2\x82\xAC" "b" are a at 0, the euro sign at 1 to 3, b at 4 and the end
    // at 5, so one character on from 1 gives 4. The literals are split before b because a hex
    // escape takes in the hex digits that follow it. A move that cannot be made gives -1, not a
    // clamped position.
    const Case cases[] = {
        {65001,
         "a\xE2\x82\xAC"
         "b",
         1, 1, 4},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         4, -1, 1},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         0, 3, 5}, // the end is reachable
        {65001,
         "a\xE2\x82\xAC"
         "b",
         0, 4, -1},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         5, -3, 0},
        {65001,
         "a\xE2\x82"
         "b",
         0, 3, 3}, // a cut sequence steps byte by byte
        {65001,
         "a\xEF\xBF\xBE"
         "b",
         0, 2, 2}, // a non-character too
        {65001,
         "\x80\x80\x80\x80\x80"
         "a",
         6, -1, 5},
        {65001, "0123456789", 7, 3, 10},
        {65001, "0123456789", 7, 0, 7},
        {65001,
         "\xF0\x9F\x98\x80"
         "ab",
         0, 1, 4},
        {65001,
         "\xF0\x9F\x98\x80"
         "ab",
         4, -1, 0},
        {932,
         "a\x88\x9F"
         "b",
         1, 1, 3},
        {932,
         "a\x88\x9F"
         "b",
         3, -1, 1},
        {932,
         "a\x88\x9F"
         "b",
         0, 3, 4},
        {932, "\x88\x9F\x88\x9F", 4, -2, 0},
        {932, "a\x88", 1, 1, 2},         // a lone lead byte is one character
        {932, "\x83\x5C\x5C", 3, -1, 2}, // '\' as trail and as itself
        {932, "\x83\x5C\x5C", 2, -1, 0},
        {0, "0123456789", 7, 3, -1}, // the end itself is refused in 8-bit text
        {0, "0123456789", 7, 2, 9},
        {0, "0123456789", 2, -3, -1},
        {0, "\xE2\x82\xAC", 0, 2, 2},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        EXPECT_EQ(document->MoveByCharacters(c.position, c.count), c.expected)
            << c.codePage << " " << c.position << " " << c.count;
        // The interface handed to lexers must count characters just as the document does, so the
        // same row is run through it.
        EXPECT_EQ(document->AsLexerDocument()->MoveByCharacters(c.position, c.count), c.expected);
    }
}

TEST(CharacterNavigation, StepsNeverLandInsideACharacter) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        int direction;
        Position expected;
    };
    // In "\x88\x9F\x88<" the pairs are found from the left: 0 to 1 is a character, the lead at 2
    // has no valid trail and stands alone. 0x9F is itself in the lead range, so a look at the
    // neighbouring byte alone could pair 1 with 2 and split the first character. The last row
    // shows that a step beyond the end stops at the end: 1 plus 5 gives 3, where MoveByCharacters
    // would refuse.
    const Case cases[] = {
        {65001,
         "a\xE2\x82\xAC"
         "b",
         1, 1, 4},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         4, -1, 1},
        {65001,
         "a\xE9"
         "b",
         2, -1, 1},
        {932,
         "a\x88\x9F"
         "b",
         1, 1, 3},
        {932,
         "a\x88\x9F"
         "b",
         3, -1, 1},
        {932,
         "\x88\x88\x88"
         "b",
         3, -1, 1}, // a lead byte before a lead steps back as a pair
        // Malformed double-byte text: the backward step undoes the forward one.
        {932, "\x88\x9F\x88<", 3, -1, 2}, // a lone lead byte after a pair of lead-range bytes
        {932, "\x88\x9F\x88<", 2, -1, 0},
        {932, "\xFB\xFB\xFB\xFA\xFC\xFF", 5, -1, 4}, // 0xFC stands alone before 0xFF
        {932, "\xFB\xFB\xFB\xFA\xFC\xFF", 4, -1, 2},
        {950, "\x81\x81\x41", 3, -1, 1}, // 0x81 leads but is no trail byte: the first stands alone
        {950, "\x81\x81\x41", 1, -1, 0},
        {0,
         "a\x88\x9F"
         "b",
         3, -1, 2},
        {0, "abc", 1, 5, 3},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        EXPECT_EQ(document->NextCharacterPosition(c.position, c.direction), c.expected)
            << c.codePage << " " << c.position << " " << c.direction;
    }
}

TEST(CharacterNavigation, MovesByUtf16Units) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        Position count;
        Position expected;
    };
    const std::string emoji = "a\xF0\x9F\x98\x80"
                              "b"; // U+1F600 takes two units
    // The bytes are a at 0, the emoji at 1 to 4, b at 5 and the end at 6. Four units from 0 are
    // one for a, two for the emoji and one for b, which gives 6. A count of 0 returns the position
    // as it is, even at 3 inside the emoji. Single-byte text refuses the end here too: 1 plus 3
    // gives -1.
    const Case cases[] = {
        {65001, emoji, 1, 1, -1}, // would end between the two units
        {65001, emoji, 1, 2, 5},
        {65001, emoji, 0, 4, 6},
        {65001, emoji, 6, -3, 1},
        {65001, emoji, 5, -1, -1},
        {65001, emoji, 3, 0, 3},
        {932,
         "\x88\x9F"
         "ab",
         0, 2, 3},
        {0, "abcd", 1, 2, 3},
        {0, "abcd", 1, 3, -1},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        EXPECT_EQ(document->MoveByUtf16Units(c.position, c.count), c.expected)
            << c.codePage << " " << c.position << " " << c.count;
    }
}

TEST(CharacterNavigation, SnapsPositionsOutsideCharacters) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        // When set, the gap between CR and LF counts as the inside of a character.
        bool checkLineEnd;
        Position backward;
        Position forward;
    };
    // Position 2 in "a\r\nb" lies between CR and LF, so with the line end check it moves to 1 or 3
    // and without it stays. Positions outside the text are clamped in both directions: -3 becomes
    // 0, and 9 becomes 3 in a text of three bytes.
    const Case cases[] = {
        {65001,
         "a\xE2\x82\xAC"
         "b",
         2, false, 1, 4},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         3, false, 1, 4},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         4, false, 4, 4},
        {65001,
         "a\x82\x82"
         "b",
         2, false, 2, 2}, // stray trail bytes are characters
        {65001, "a\r\nb", 2, true, 1, 3},
        {65001, "a\r\nb", 2, false, 2, 2},
        {65001, "abc", -3, false, 0, 0},
        {65001, "abc", 9, false, 3, 3},
        {932, "\x88\x9F\x88\x9F", 3, false, 2, 4},
        {932, "\x88\x9F\x88\x9F", 2, false, 2, 2},
        {932,
         "a\x83\x5C"
         "b",
         2, false, 1, 3},                          // an ASCII byte as trail
        {932, "\x88\x88\x88\x9F", 3, false, 2, 4}, // a run of lead bytes
        {932, "a\r\n", 2, true, 1, 3},
        {0, "\xE2\x82\xAC", 1, false, 1, 1},
        {0, "a\r\nb", 2, true, 1, 3},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        // The second argument is the direction to leave the character in: -1 goes to its start, 1
        // to its end. A position already on a boundary comes back unchanged from both calls.
        EXPECT_EQ(document->SnapOutsideCharacter(c.position, -1, c.checkLineEnd), c.backward)
            << c.codePage << " " << c.position;
        EXPECT_EQ(document->SnapOutsideCharacter(c.position, 1, c.checkLineEnd), c.forward)
            << c.codePage << " " << c.position;
    }
}

TEST(CharacterNavigation, DecodesCharactersInEachEncoding) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        ValueAndWidth decoded; // DecodeCharacterAt
        ValueAndWidth value;   // CharacterValueAt
        ValueAndWidth before;  // CharacterBefore(position + value width)
        Position byteLength;
        bool invalid;
    };
    // The two decoders report an invalid UTF-8 byte differently. DecodeCharacterAt gives 0xDC80
    // plus the byte, so 0xE9 becomes 0xDD69, a lone low surrogate that valid UTF-8 cannot yield;
    // CharacterValueAt gives 0xFFFD. Both have width 1, so a walk goes on at the next byte. A
    // double-byte character has the lead as its high byte: 0x88 and 0x9F make 0x889F. CR LF has
    // byte length 2, although both decoders return only the CR.
    const Case cases[] = {
        {65001, "a\xE2\x82\xAC", 1, {0x20AC, 3}, {0x20AC, 3}, {0x20AC, 3}, 3, false},
        {65001, "\xF0\x9F\x98\x80", 0, {0x1F600, 4}, {0x1F600, 4}, {0x1F600, 4}, 4, false},
        {65001,
         "a\xE9"
         "b",
         1,
         {0xDD69, 1},
         {0xFFFD, 1},
         {0xFFFD, 1},
         1,
         true},
        {65001, "\xEF\xBF\xBE", 0, {0xDD6F, 1}, {0xFFFD, 1}, {0xFFFD, 1}, 1, true},
        {65001, "\xE2\x82", 0, {0xDD62, 1}, {0xFFFD, 1}, {0xFFFD, 1}, 1, true},
        {65001, "\xC3\xA9", 1, {0xDD29, 1}, {0xFFFD, 1}, {0xE9, 2}, 1, true}, // a trail byte inside a character
        {65001, "\r\n", 0, {'\r', 1}, {'\r', 1}, {'\r', 1}, 2, false},
        {932, "a\x88\x9F", 1, {0x889F, 2}, {0x889F, 2}, {0x889F, 2}, 2, false},
        {932, "a\x88 ", 1, {0x88, 1}, {0x88, 1}, {0x88, 1}, 1, true},
        {932, "\xB1", 0, {0xB1, 1}, {0xB1, 1}, {0xB1, 1}, 1, false}, // half-width katakana
        {0, "\xE2\x82\xAC", 0, {0xE2, 1}, {0xE2, 1}, {0xE2, 1}, 1, false},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        int width = 0;
        EXPECT_EQ(document->DecodeCharacterAt(c.position, &width), c.decoded.first) << c.codePage << " " << c.text;
        EXPECT_EQ(width, c.decoded.second);
        EXPECT_EQ(Pair(document->CharacterValueAt(c.position)), c.value) << c.codePage << " " << c.text;
        // The look back starts where the character just read ends. In the "\xC3\xA9" row reading
        // from 1 ends at 2, and from there the whole two-byte character is found, so the two
        // answers differ.
        EXPECT_EQ(Pair(document->CharacterBefore(c.position + c.value.second)), c.before)
            << c.codePage << " " << c.text;
        bool invalid = false;
        EXPECT_EQ(document->CharacterByteLengthAt(c.position, &invalid), c.byteLength);
        EXPECT_EQ(invalid, c.invalid) << c.codePage << " " << c.text;
        // At the end CharacterValueAt reports width 0, while DecodeCharacterAt reports width 1
        // below. A loop that advances by the width therefore has to test for the end itself.
        EXPECT_EQ(Pair(document->CharacterValueAt(document->Length())), ValueAndWidth(0xFFFD, 0));
    }
    // At the end of the text: one byte, valid, value 0.
    auto atEnd = DocumentOf("ab");
    bool invalidAtEnd = false;
    EXPECT_EQ(atEnd->CharacterByteLengthAt(2, &invalidAtEnd), 1);
    EXPECT_FALSE(invalidAtEnd);
    int widthAtEnd = 0;
    EXPECT_EQ(atEnd->DecodeCharacterAt(2, &widthAtEnd), 0);
    EXPECT_EQ(widthAtEnd, 1);
    // The document is empty because DbcsCharacterLength reads the bytes it is given; the document
    // supplies only the code page.
    auto dbcs = DocumentOf("", 932);
    EXPECT_EQ(dbcs->DbcsCharacterLength("\x88\x9F", 2), 2);
    EXPECT_EQ(dbcs->DbcsCharacterLength("a\x9F", 2), 1); // no lead byte
    // The trail byte is there but outside the given length, so the lead byte counts as a single
    // character.
    EXPECT_EQ(dbcs->DbcsCharacterLength("\x88\x9F", 1), 1);
    EXPECT_EQ(dbcs->DbcsCharacterLength("\x88 ", 2), 1); // a space is no trail byte in 932
    EXPECT_EQ(dbcs->DbcsCharacterLength("", 0), 0);
    // The same three bytes are offered with shrinking lengths. With 2 the sequence is incomplete
    // and its first byte is reported as invalid. With 0 the width is still 1, so a caller has to
    // check that bytes remain before it advances.
    const unsigned char cut[] = {0xE2, 0x82, 0xAC};
    EXPECT_EQ(Pair(DecodeUtf8Character(cut, 3)), ValueAndWidth(0x20AC, 3));
    EXPECT_EQ(Pair(DecodeUtf8Character(cut, 2)), ValueAndWidth(0xFFFD, 1));
    EXPECT_EQ(Pair(DecodeUtf8Character(cut, 0)), ValueAndWidth(0xFFFD, 1));
}

TEST(CharacterNavigation, CharacterAsUtf16) {
    struct Case {
        int codePage;
        std::string text;
        int unitCount;
        int byteWidth;
        char16_t first;
        char16_t second;
    };
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, added to 0xD800 give 0xD83D, and
    // its lower ten, 0x200, added to 0xDC00 give 0xDE00. In code page 932 the units are Unicode
    // values, not the double-byte code: 0x82A0 becomes 0x3042.
    const Case cases[] = {
        {65001, "a", 1, 1, u'a', 0},
        {65001, "\xE2\x82\xAC", 1, 3, 0x20AC, 0},
        {65001, "\xF0\x9F\x98\x80", 2, 4, 0xD83D, 0xDE00},
        {65001, "\xE9", 1, 1, 0xFFFD, 0},
        {932, "\x82\xA0", 1, 2, 0x3042, 0},
        {932, "\xB1", 1, 1, 0xFF71, 0},
        {932, "a", 1, 1, u'a', 0},
        {0, "\xE9", 1, 1, 0xE9, 0}, // the system code page of the tests is Windows-1252
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.text, c.codePage);
        Utf16Character character;
        document->CharacterAsUtf16(0, character);
        EXPECT_EQ(character.unitCount, c.unitCount) << c.codePage << " " << c.text;
        EXPECT_EQ(character.byteWidth, c.byteWidth) << c.codePage << " " << c.text;
        EXPECT_EQ(character.units[0], c.first) << c.codePage << " " << c.text;
        // The second unit is compared even when unitCount is 1, so it has to be 0 there and not
        // left over.
        EXPECT_EQ(character.units[1], c.second) << c.codePage << " " << c.text;
    }
}

TEST(CharacterNavigation, Utf8SafeBreakOffsetKeepsGraphemesWhole) {
    struct Case {
        const char *name;
        std::string text;
        Position position;
        Position expected;
    };
    const std::string combining = "\xCC\x81";        // U+0301
    const std::string regional = "\xF0\x9F\x87\xAB"; // U+1F1EB
    const std::string man = "\xF0\x9F\x91\xA8";
    const std::string zwj = "\xE2\x80\x8D";
    const std::string woman = "\xF0\x9F\x91\xA9";
    // In "xe" plus the mark, e is at 1, the mark at 2 to 3 and y at 4, so a break at 2 or 3 moves
    // back to 1, before the e. The regional indicators start at 1, 5 and 9; the run is not counted
    // off in pairs, so even 9 goes back to 1. The start of the text is no boundary to fall back
    // on: in the last row the e is at 0 and position 3 comes back unchanged.
    const Case cases[] = {
        {"between letters", "abcdef", 3, 3},
        {"before a combining mark", "xe" + combining + "y", 2, 1},
        {"inside a trail byte run", "xe" + combining + "y", 3, 1},
        {"after the mark", "xe" + combining + "y", 4, 4},
        {"regional indicators stay together", "x" + regional + regional + regional, 9, 1},
        {"joined emoji stay together", "x" + man + zwj + woman, 8, 1},
        {"no boundary in the window", std::string(1, 'e') + std::string(60, '\0'), 0, 0},
        {"invalid byte ends the search",
         "ab\xFF"
         "cd",
         3, 3},
        {"invalid byte at the position",
         "ab\xFF"
         "cd",
         2, 2},
        {"window start reached", "e" + combining + combining, 3, 3},
    };
    for (const Case &c : cases) {
        const Position limit = static_cast<Position>(c.text.size());
        EXPECT_EQ(Utf8SafeBreakOffset(c.text.data(), c.position, limit), c.expected) << c.name;
    }
    // A run of combining marks longer than the look-back window: nothing
    // safe is found and the position comes back unchanged.
    std::string marks = "x";
    // Mark number k starts at 1 + 3k, so 22 and 49 are both starts of marks and the text is 61
    // bytes long.
    for (int i = 0; i < 20; i++)
        marks += "\xE2\x83\x90"; // U+20D0, three bytes
    EXPECT_EQ(Utf8SafeBreakOffset(marks.data(), 49, static_cast<Position>(marks.size())), 49);
    EXPECT_EQ(Utf8SafeBreakOffset(marks.data(), 22, static_cast<Position>(marks.size())), 22);
    // From inside a character the answer is never inside it, even when no
    // boundary is found in the window.
    for (const Position inside : {50, 51})
        EXPECT_EQ(Utf8SafeBreakOffset(marks.data(), inside, static_cast<Position>(marks.size())), 49) << inside;
    // These characters begin at 0, with nothing before them to form a boundary. The answer is
    // still the start of the character and not the position asked for.
    for (const std::string &text : {std::string("\xF0\x9F\x98\x80"), "\xE6\x97\xA5" + combining}) {
        for (const Position inside : {1, 2})
            EXPECT_EQ(Utf8SafeBreakOffset(text.data(), inside, static_cast<Position>(text.size())), 0) << inside;
    }
    // When the window starts on a trail byte, that byte is unacceptable and
    // ends the search at the last character examined.
    std::string twoByteMarks = "x";
    // The marks start at odd offsets, so 51 and the expected 13 are both starts of marks. The
    // result at 13 is thus a character boundary but still separates marks that belong to one
    // letter.
    for (int i = 0; i < 30; i++)
        twoByteMarks += combining;
    EXPECT_EQ(Utf8SafeBreakOffset(twoByteMarks.data(), 51, static_cast<Position>(twoByteMarks.size())), 13);
}

TEST(CharacterNavigation, SafeSegmentLength) {
    struct Case {
        const char *name;
        int codePage;
        std::string text;
        // The longest segment wanted, in bytes. In these rows the text goes on beyond it.
        Position length;
        Position expected;
    };
    std::string accents;
    for (int i = 0; i < 8; i++)
        accents += "\xC3\xA9";
    // The cut falls before the space: "aaaa bbbb" with 7 gives 4, and the space opens the next
    // segment. Without a space the last class change is used, as between + and b at 8. With a
    // single class the cut only keeps characters whole. There UTF-8 leaves a length that is
    // already a boundary alone, 6 staying 6, while double-byte text gives up a whole pair, 6
    // becoming 4.
    const Case cases[] = {
        {"after the last space", 65001, "aaaa bbbb", 7, 4},
        {"a space at the length itself", 65001, "aaaa bbbb", 4, 4},
        {"class change", 65001, "aaaa++++bb", 9, 8},
        {"class change 8-bit", 0, "aaaa++++bb", 9, 8},
        {"one class, UTF-8 character boundary", 65001, accents, 5, 4},
        {"one class, UTF-8 at a boundary", 65001, accents, 6, 6},
        {"DBCS class change", 932, "\x88\x9F\x88\x9F++ab", 7, 6},
        {"DBCS one class keeps the pair", 932, "\x88\x9F\x88\x9F\x88\x9F\x88\x9F", 5, 4},
        {"DBCS one class at a boundary", 932, "\x88\x9F\x88\x9F\x88\x9F\x88\x9F", 6, 4},
    };
    for (const Case &c : cases) {
        // The text is passed by pointer, so the document stays empty and serves only for its code
        // page and character classes.
        auto document = DocumentOf("", c.codePage);
        EXPECT_EQ(document->SafeSegmentLength(c.text.data(), c.length, document->EncodingFamily()), c.expected)
            << c.name;
    }
}

// foo, two ideographs, two spaces, bar.baz
struct WordText {
    std::string text;
    Position ideographEnd, barStart, dot, bazStart, end;
    // With the six-byte UTF-8 ideographs the positions are ideographEnd 9, barStart 11, dot 14,
    // bazStart 15 and end 18. Each is built on the one before, so a change to the text has to be
    // carried through the chain.
    explicit WordText(const Encoding &e) : text("foo" + e.ideograph + "  bar.baz") {
        ideographEnd = 3 + static_cast<Position>(e.ideograph.size());
        barStart = ideographEnd + 2;
        dot = barStart + 3;
        bazStart = dot + 1;
        end = bazStart + 3;
    }
};

TEST(CharacterNavigation, WordStartsAndEndsByClass) {
    for (const Encoding &e : encodings) {
        const WordText w(e);
        auto document = DocumentOf(w.text, e.codePage);
        TextDocument &d = *document;
        const bool separate = e.ideographClass != 3; // foo and the ideographs are two words
        SCOPED_TRACE(e.codePage);
        EXPECT_EQ(d.WordEndFrom(0, 1), separate ? 3 : w.ideographEnd);
        EXPECT_EQ(d.WordEndFrom(3, 1), w.ideographEnd);
        // Going forward, the spaces are skipped first and then the word, so the answer is the end
        // of bar and not the end of the spaces.
        EXPECT_EQ(d.WordEndFrom(w.ideographEnd, 1), w.dot);
        EXPECT_EQ(d.WordEndFrom(w.dot, 1), w.bazStart);
        EXPECT_EQ(d.WordEndFrom(w.end, 1), w.end);
        EXPECT_EQ(d.WordEndFrom(w.barStart, -1), w.ideographEnd);
        // Going backward from the end of bar, the walk leaves bar and then the spaces, and stops
        // at the end of the word before them.
        EXPECT_EQ(d.WordEndFrom(w.dot, -1), w.ideographEnd);
        EXPECT_EQ(d.WordEndFrom(0, -1), 0);
        // A word start skips the spaces after the word as well. Where the ideographs are a class
        // of their own, the next word begins at 3 with no space between.
        EXPECT_EQ(d.WordStartFrom(0, 1), separate ? 3 : w.barStart);
        EXPECT_EQ(d.WordStartFrom(3, 1), w.barStart);
        EXPECT_EQ(d.WordStartFrom(w.end, -1), w.bazStart);
        EXPECT_EQ(d.WordStartFrom(w.barStart, -1), separate ? 3 : 0);
        EXPECT_EQ(d.WordStartFrom(w.ideographEnd, -1), separate ? 3 : 0);
        EXPECT_EQ(d.ExtendOverWordClass(w.barStart + 1, -1, false), w.barStart);
        EXPECT_EQ(d.ExtendOverWordClass(w.barStart + 1, 1, false), w.dot);
        // The last argument limits the walk to words. Between the two spaces it then stays put,
        // while without the limit it runs to the end of the spaces.
        EXPECT_EQ(d.ExtendOverWordClass(w.ideographEnd + 1, 1, true), w.ideographEnd + 1);
        EXPECT_EQ(d.ExtendOverWordClass(w.ideographEnd + 1, 1, false), w.barStart);
        EXPECT_EQ(d.ExtendOverWordClass(w.dot, 1, true), w.dot);
        // The ideographs pass the limit to words, but the walk keeps to one class: it stops at 3
        // where foo has another, and goes on to 0 where the class is shared.
        EXPECT_EQ(d.ExtendOverWordClass(w.ideographEnd, -1, true), separate ? 3 : 0);

        EXPECT_EQ(d.IsWordStartUnchecked(3), separate);
        EXPECT_TRUE(d.IsWordStartUnchecked(0));
        EXPECT_FALSE(d.IsWordStartUnchecked(1));
        EXPECT_TRUE(d.IsWordStartUnchecked(w.dot)); // punctuation after a word starts one
        // A space follows, and the end of a word is not the start of one.
        EXPECT_FALSE(d.IsWordStartUnchecked(w.ideographEnd));
        EXPECT_EQ(d.EndsWordAt(3), separate);
        EXPECT_FALSE(d.EndsWordAt(0));
        EXPECT_FALSE(d.EndsWordAt(w.ideographEnd + 1));
        EXPECT_TRUE(d.EndsWordAt(w.end));
        // A position beyond the end is accepted and answers as the end does.
        EXPECT_TRUE(d.EndsWordAt(w.end + 5));
        EXPECT_TRUE(d.IsWholeWordAt(w.barStart, w.dot));
        EXPECT_FALSE(d.IsWholeWordAt(w.barStart, w.dot - 1));
        // An empty range is no word, even though a word start lies at the dot.
        EXPECT_FALSE(d.IsWholeWordAt(w.dot, w.dot));
        EXPECT_EQ(d.IsWholeWordAt(0, 3), separate);
        EXPECT_EQ(d.IsWholeWordAt(3, w.ideographEnd), separate);
    }
}

TEST(CharacterNavigation, LineEndRunsAndSnappingInWordMoves) {
    for (const Encoding &e : encodings) {
        SCOPED_TRACE(e.codePage);
        // The two line ends fill bytes 2 to 5 and cd starts at 6. The walks cover CR and LF as one
        // class, so two lines ends in a row are crossed together, even from 3, between a CR and
        // its LF.
        auto document = DocumentOf("ab\r\n\r\ncd", e.codePage);
        // A run of line ends counts as a word when moving back.
        EXPECT_EQ(document->WordStartFrom(6, -1), 2);
        EXPECT_EQ(document->WordEndFrom(2, 1), 6);
        EXPECT_EQ(document->ExtendOverWordClass(3, 1, false), 6);
    }
}

TEST(CharacterNavigation, MatchesWordFlags) {
    struct Case {
        std::string text;
        int flags;
        Position position;
        Position length;
        bool expected;
    };
    // With 0x2 the range must start and end a word: foo in foo_bar fails, since the underscore is
    // a word character. With 0x10 only the start is tested, and with 0 any range passes. In the
    // last row -1 plus 4 gives 3, the end of foo, so the end test still applies.
    const Case cases[] = {
        {"foo_bar", 0x10, 0, 3, true},  {"foo_bar", 0x2, 0, 3, false},
        {"foo_bar", 0x2, 0, 7, true},   {"foo_bar", 0, 1, 3, true},
        {"foo_bar", 0x10, 1, 3, false}, {"foo_bar", 0x10, 7, 0, false}, // at the end of the text
        {"foo bar", 0x12, 4, 3, true},  {"foo bar", 0x2, -1, 4, true},  // a negative position skips the start test
    };
    for (const Encoding &e : encodings) {
        for (const Case &c : cases) {
            auto document = DocumentOf(c.text, e.codePage);
            EXPECT_EQ(document->MatchesWordFlags(c.flags, c.position, c.length), c.expected)
                << e.codePage << " " << c.text << " " << c.flags << " " << c.position;
        }
    }
}

TEST(CharacterNavigation, WordParts) {
    struct Case {
        std::string text;
        Position position;
        Position next;
        Position previous;
    };
    // Both answers are taken from the same position. In a run of capitals the last one belongs to
    // the lower-case letters after it, so ABCdef splits at 2 from either side. Underscores are
    // passed together with the part beyond them: from 3 in foo_bar the next start is 7, and from 4
    // the previous one is 0. Runs of spaces, digits or punctuation are parts of their own, but
    // control characters are taken one at a time.
    const Case cases[] = {
        {"fooBar", 0, 3, 0},    {"fooBar", 6, 6, 3},  {"camelCase", 9, 9, 5}, {"ABCdef", 0, 2, 0},
        {"ABCdef", 6, 6, 2},    {"Foo", 0, 3, 0},     {"ABC", 3, 3, 0},       {"foo_bar", 3, 7, 0},
        {"foo_bar", 4, 7, 0},   {"foo_bar", 7, 7, 4}, {"__init", 0, 6, 0},    {"abc123def", 3, 6, 0},
        {"abc123def", 6, 9, 3}, {"x12", 3, 3, 1},     {"foo bar", 7, 7, 4},   {"a  b", 1, 3, 0},
        {"a  b", 3, 4, 1},      {"a+=b", 1, 3, 0},    {"a+=b", 3, 4, 1},      {"a\x01\x01", 1, 2, 0},
        {"a\x01\x01", 3, 3, 2}, {"\x01", 1, 1, 0}, // a control at the start is reached, not stepped over
    };
    for (const Encoding &e : encodings) {
        for (const Case &c : cases) {
            auto document = DocumentOf(c.text, e.codePage);
            EXPECT_EQ(document->NextWordPartStart(c.position), c.next)
                << e.codePage << " " << c.text << " " << c.position;
            EXPECT_EQ(document->PreviousWordPartStart(c.position), c.previous)
                << e.codePage << " " << c.text << " " << c.position;
        }
        // A run of characters outside ASCII is one part.
        const std::string text = "ab" + e.ideograph + "cd";
        const auto ideographEnd = static_cast<Position>(2 + e.ideograph.size());
        auto document = DocumentOf(text, e.codePage);
        EXPECT_EQ(document->NextWordPartStart(2), ideographEnd) << e.codePage;
        EXPECT_EQ(document->NextWordPartStart(0), 2) << e.codePage;
        EXPECT_EQ(document->PreviousWordPartStart(ideographEnd), 2) << e.codePage;
        EXPECT_EQ(document->PreviousWordPartStart(ideographEnd + 2), ideographEnd) << e.codePage;
        EXPECT_EQ(document->PreviousWordPartStart(0), 0);
        // At either end of the text the position itself comes back, so a caller that repeats the
        // move must stop when it no longer changes.
        EXPECT_EQ(document->NextWordPartStart(document->Length()), document->Length());
    }
    EXPECT_EQ(DocumentOf("")->PreviousWordPartStart(0), 0);
}

TEST(CharacterNavigation, SameStyleExtent) {
    auto document = DocumentOf("abcdefghij\r\nklm", 65001);
    // The arguments are start, length and style. Style 1 covers the letters at 0 to 9; style 2
    // covers the CR at 10, the LF at 11 and klm at 12 to 14.
    document->Storage().FillStyles(0, 10, 1);
    document->Storage().FillStyles(10, 5, 2);
    EXPECT_EQ(document->SameStyleExtent(5, 1, false), 10);
    EXPECT_EQ(document->SameStyleExtent(0, 1, false), 10);
    EXPECT_EQ(document->SameStyleExtent(10, 1, false), 15);
    EXPECT_EQ(document->SameStyleExtent(10, 1, true), 10); // stops at the CR
    EXPECT_EQ(document->SameStyleExtent(13, 1, true), 15);
    EXPECT_EQ(document->SameStyleExtent(5, -1, false), 1); // position 0 is never examined
    // The backward walk ends one above where it stopped, so from 0 the answer is 1 and from -3 it
    // is -2. The result can therefore lie after the position passed in.
    EXPECT_EQ(document->SameStyleExtent(0, -1, false), 1);
    EXPECT_EQ(document->SameStyleExtent(-3, -1, false), -2);
    EXPECT_EQ(document->SameStyleExtent(14, -1, false), 10);
    EXPECT_EQ(document->SameStyleExtent(14, -1, true), 12); // the LF at 11 stops the walk
}

TEST(CharacterNavigation, FindMatchingBraceInEachEncoding) {
    struct Case {
        std::string text;
        Position position;
        Position scanStart;
        Position expected;
    };
    // Only the brace's own kind changes the depth. In "(a(b)c)" from 0, the brace at 2 raises it,
    // 4 lowers it again and 6 closes it. A scanStart of -1 means no start is given. In "(a)b)" a
    // scan from 3 never sees the brace at 2 and so finds 4.
    const Case cases[] = {
        {"(a(b)c)", 0, -1, 6},
        {"(a(b)c)", 6, -1, 0},
        {"(a(b)c)", 2, -1, 4},
        {"(a(b)c)", 4, -1, 2},
        {"(a(b)c)", 1, -1, -1}, // not a brace
        {"a)", 1, -1, -1},      // no partner
        {"[{<>}]", 0, -1, 5},
        {"[{<>}]", 1, -1, 4},
        {"[{<>}]", 3, -1, 2},
        {"(a)b)", 0, -1, 2},
        {"(a)b)", 0, 3, 4}, // the scan starts where asked
        // 0 from a caller that gives no start: the scan starts at the brace.
        {"(a(b)c)", 0, 0, 6},
        {"(a(b)c)", 2, 0, 4},
        {"(a(b)c)", 4, 0, 2},
        {"(a(b)c)", 6, 0, 0},
        {"(", 0, -1, -1},
        {")", 0, -1, -1},
    };
    for (const Encoding &e : encodings) {
        for (const Case &c : cases) {
            auto document = DocumentOf(c.text, e.codePage);
            EXPECT_EQ(document->FindMatchingBrace(c.position, c.scanStart), c.expected)
                << e.codePage << " " << c.text << " " << c.position;
        }
    }
    // In Shift-JIS ']' (0x5D) may be the trail byte of a character; such a
    // byte is not a brace.
    struct TrailCase {
        int codePage;
        Position forward;
        Position backward;
    };
    const TrailCase trailCases[] = {{932, 3, 0}, {65001, 2, 0}, {0, 2, 0}};
    for (const TrailCase &c : trailCases) {
        auto document = DocumentOf("[\x83]]", c.codePage);
        EXPECT_EQ(document->FindMatchingBrace(0, -1), c.forward) << c.codePage;
        // Where the byte at 2 counts as a brace, it raises the depth to 2 and the opening brace at
        // 0 only brings it down to 1, so there is no partner. In 932 that byte belongs to the
        // character at 1, and 0 matches.
        EXPECT_EQ(document->FindMatchingBrace(3, -1), c.codePage == 932 ? 0 : -1) << c.codePage;
    }
}

TEST(CharacterNavigation, FindMatchingBraceSkipsOtherStylesOnlyWhereStyled) {
    // ( a / * ) * / b )  with the comment styled 1.
    const std::string text = "(a/*)*/b)";
    for (const Encoding &e : encodings) {
        SCOPED_TRACE(e.codePage);
        auto document = DocumentOf(text, e.codePage);
        // FillStyle goes on from where the previous call ended, so this has to come first. The
        // three lengths 2, 5 and 2 style 0 to 1, the comment at 2 to 6 and the rest at 7 to 8,
        // which adds up to 9.
        document->BeginStylingAt(0);
        document->FillStyle(2, 0);
        document->FillStyle(5, 1);
        document->FillStyle(2, 0);
        EXPECT_EQ(document->StyledTo(), 9);
        // The brace at 4 has style 1 and the one at 0 has style 0, so it is passed over and 8 is
        // found.
        EXPECT_EQ(document->FindMatchingBrace(0, -1), 8);
        EXPECT_EQ(document->FindMatchingBrace(8, -1), 0);
        // Beyond the styled-to position styles are not trusted.
        document->BeginStylingAt(3);
        // The styles themselves are still in place, but 4 is now past the mark at 3, so the brace
        // in the comment counts.
        EXPECT_EQ(document->FindMatchingBrace(0, -1), 4);
    }
}

TEST(CharacterNavigation, FindMatchingBraceOverLongTextAndTheGap) {
    // Long runs take the block scan; moving the gap through the text checks
    // the two segments and the block boundaries.
    std::string text = "(" + std::string(150, 'x') + "(" + std::string(70, 'y') + ")" + std::string(90, 'z') + ")";
    const auto last = static_cast<Position>(text.size() - 1);
    for (const Encoding &e : encodings) {
        auto document = DocumentOf(text, e.codePage);
        // The gap is put at both ends, inside a run, and directly before and after the inner
        // braces, where a scan that changes segments could miss or repeat a byte.
        for (Position gap : {Position{0}, Position{1}, Position{40}, Position{151}, Position{152}, Position{200},
                             Position{222}, Position{223}, last, last + 1}) {
            // Inserting a byte and removing it again leaves the text as it was but the gap at this
            // position, so the expected answers stay the same for the whole list.
            document->InsertBytes(gap, "q", 1);
            document->RemoveRange(gap, 1);
            EXPECT_EQ(document->FindMatchingBrace(0, -1), last) << e.codePage << " gap " << gap;
            EXPECT_EQ(document->FindMatchingBrace(last, -1), 0) << e.codePage << " gap " << gap;
            EXPECT_EQ(document->FindMatchingBrace(151, -1), 222) << e.codePage << " gap " << gap;
            EXPECT_EQ(document->FindMatchingBrace(222, -1), 151) << e.codePage << " gap " << gap;
        }
    }
}

} // namespace
