// Literal and regular-expression search over documents of each encoding
// family, with both engines, and replacement templates.
#include "document/DocumentRegexSearch.h"
#include "document/DocumentUtf16Iterator.h"

#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/LiteralTextSearch.h"
#include "document/TextDocument.h"
#include "document/search/RegexError.h"
#include "document/search/SearchFlags.h"
#include "document/text/CaseConverter.h"
#include "document/text/CharacterClasses.h"
#include "tests/document/search/SearchFlagNames.h"

namespace {

using namespace Tessera::Internal;

using namespace Testing;
// Stands for the document length in the case tables.
constexpr Position DocEnd = -100;

// A document with its case converter, searched through the document's own
// range search and replacement-text operations.
class SearchFixture {
public:
    // The code page is set before the text goes in and before the converter is chosen, because the
    // double-byte converter is built from the table the document holds for its current code page.
    SearchFixture(int codePage, const std::string &text) {
        BuildDefaultCharacterClasses();
        document.SetCodePage(codePage);
        document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
        // Folding depends on the encoding: 65001 folds UTF-8 characters, 0 folds single bytes
        // through a table, and the other code pages have to step over byte pairs. A converter of
        // the wrong kind would make the folded rows test the wrong thing.
        if (codePage == 65001)
            document.InstallCaseConverter(std::make_unique<Utf8CaseConverter>());
        else if (codePage != 0)
            document.InstallCaseConverter(std::make_unique<DbcsCaseConverter>(document.DbcsTable()));
        else
            document.InstallCaseConverter(std::make_unique<TableCaseConverter>());
    }

    // A start above end searches backward. The return value is the match position, or -1 when
    // there is none, and length is meaningful only after a match.
    Position Search(Position start, Position end, const std::string &pattern, int flags, Position &length) {
        // DocEnd can be given for either limit and is replaced here, since a table row cannot know
        // the length of its document in advance.
        if (start == DocEnd)
            start = document.Length();
        if (end == DocEnd)
            end = document.Length();
        // The one variable carries the pattern size in and the match size out, so it has to be set
        // again before each search.
        length = static_cast<Position>(pattern.size());
        return document.SearchRange(start, end, pattern.data(), flags, &length);
    }

    std::string Replacement(const std::string &templateText) {
        Position length = static_cast<Position>(templateText.size());
        const char *text = document.RegexReplacementText(templateText.data(), &length);
        return text ? std::string(text, static_cast<std::size_t>(length)) : std::string("<none>");
    }

    TextDocument document;
};

TEST(DocumentSearchObject, LivesFromTheFirstRegexSearchUntilTheCodePageChanges) {
    SearchFixture f(65001, "abc abd");
    Position length = 0;
    EXPECT_EQ(f.Replacement("\\0"), "<none>") << "no search object before a regular-expression search";
    EXPECT_EQ(f.Search(0, DocEnd, "abd", MatchCase, length), 4);
    EXPECT_EQ(f.Replacement("\\0"), "<none>") << "a literal search makes no search object";
    EXPECT_EQ(f.Search(0, DocEnd, "ab(.)", Regex | BareGroups, length), 0);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(f.Replacement("<\\1>"), "<c>");
    // The length decides what is searched for, not the string: with 0 the "x" counts as an empty
    // text, and the Regex flag does not change that.
    length = 0;
    EXPECT_EQ(f.document.SearchRange(5, 7, "x", Regex, &length), 5) << "an empty text is found at the start";
    f.document.SetCodePage(932);
    EXPECT_EQ(f.Replacement("\\0"), "<none>") << "a code page change drops the search object and its groups";
}

// A row with start above end is a backward search, and position is -1 where nothing may be found.
// Text and pattern are std::string, but a literal with an embedded NUL still needs an explicit
// length.
struct SearchCase {
    const char *name;
    int codePage;
    std::string text;
    std::string pattern;
    int flags;
    Position start;
    Position end;
    Position position;
    Position length;
};

// Each row gets its own document, so no search object, compiled pattern or group from one row can
// help or spoil the next.
void RunCases(const std::vector<SearchCase> &cases) {
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        SearchFixture fixture(c.codePage, c.text);
        Position length = 0;
        const Position found = fixture.Search(c.start, c.end, c.pattern, c.flags, length);
        EXPECT_EQ(found, c.position);
        if (found >= 0) {
            EXPECT_EQ(length, c.length);
        }
    }
}

TEST(DocumentLiteralSearch, FindsTextsInEveryEncoding) {
    // The literal is split because a hex escape takes as many hex digits as follow, and e is one.
    // Written in one piece, it would read as the single escape \x9Fe.
    const std::string strasse = "die stra\xC3\x9F"
                                "e";
    const std::string sjisHyou = "\x95\x5C"; // a 932 character whose trail byte is '\'
    // The whole match has to lie between the two limits in either direction: in "abcabc" backward
    // from 5, the occurrence at 3 would end at 6, so the answer is 0. The folded match begins at 4
    // and covers 7 bytes, ending at 11, which a limit of 9 cuts off. In the two-byte 932 row the
    // bytes at 1 and 2 equal the pattern, but 1 is a trail byte, and the real match is at 4.
    RunCases({
        {"empty text is found at the start", 65001, "abc", "", 0, 1, 3, 1, 0},
        {"forward case-sensitive", 65001, "a foo b foo", "foo", MatchCase, 0, DocEnd, 2, 3},
        {"backward case-sensitive", 65001, "a foo b foo", "foo", MatchCase, DocEnd, 0, 8, 3},
        {"backward never beyond its start", 65001, "abcabc", "abc", MatchCase, 5, 0, 0, 3},
        {"forward never beyond its end", 65001, "xxabc", "abc", MatchCase, 0, 4, -1, 0},
        {"forward single byte", 65001, "xyzy", "y", MatchCase, 2, DocEnd, 3, 1},
        {"backward single byte over a UTF-8 character", 65001,
         "a\xC3\xA9"
         "a",
         "a", MatchCase, DocEnd, 0, 3, 1},
        {"a trail byte is not found inside a character", 65001, "\xC3\xA9", "\xA9", MatchCase, 0, DocEnd, -1, 0},
        {"case-sensitive misses other case", 65001, "Hello World", "WORLD", MatchCase, 0, DocEnd, -1, 0},
        {"case-insensitive ASCII", 65001, "Hello World", "WORLD", 0, 0, DocEnd, 6, 5},
        {"case-insensitive backward", 65001, "ab AB ab", "Ab", 0, DocEnd, 0, 6, 2},
        {"folded match longer than the text", 65001, strasse, "STRASSE", 0, 0, DocEnd, 4, 7},
        {"folded match backward", 65001, strasse, "STRASSE", 0, DocEnd, 0, 4, 7},
        {"folded sharp s is not matched case-sensitively", 65001, strasse, "STRASSE", MatchCase, 0, DocEnd, -1, 0},
        {"folded text shorter than the match", 65001, "STRASSE",
         "stra\xC3\x9F"
         "e",
         0, 0, DocEnd, 0, 7},
        {"folded accented capital", 65001, "CAF\xC3\x89!", "caf\xC3\xA9", 0, 0, DocEnd, 0, 5},
        {"folded match must end at the limit", 65001, strasse, "STRASSE", 0, 0, 9, -1, 0},
        {"whole word skips a longer word", 65001, "foobar foo bar", "foo", WholeWord | MatchCase, 0, DocEnd, 7, 3},
        {"whole word folded", 65001, "FOOBAR FOO bar", "foo", WholeWord, 0, DocEnd, 7, 3},
        {"word start", 65001, "xfoo foo_bar", "foo", WordStart | MatchCase, 0, DocEnd, 5, 3},
        {"8-bit folded", 0, "xABC\xC4", "abc", 0, 0, DocEnd, 1, 3},
        {"8-bit high bytes exact", 0, "a\xE9\xE9", "\xE9\xE9", MatchCase, 0, DocEnd, 1, 2},
        {"932: '\\' does not match a trail byte", 932, sjisHyou + "a\\b", "\\", MatchCase, 0, DocEnd, 3, 1},
        {"932: '\\' backward skips the trail byte", 932, "\\" + sjisHyou + "a", "\\", MatchCase, DocEnd, 0, 0, 1},
        {"932: folded '\\' skips the trail byte", 932, sjisHyou + "\\", "\\", 0, 0, DocEnd, 2, 1},
        {"932: two bytes starting at a trail byte", 932, sjisHyou + "!x\\!", "\\!", MatchCase, 0, DocEnd, 4, 2},
        {"932: two bytes backward", 932, "\\!" + sjisHyou + "!", "\\!", MatchCase, DocEnd, 0, 0, 2},
        {"932: the pair itself", 932, "ab" + sjisHyou + "c", sjisHyou + "c", MatchCase, 0, DocEnd, 2, 3},
        {"932: folded ASCII around pairs", 932, sjisHyou + "ABC", sjisHyou + "abc", 0, 0, DocEnd, 0, 5},
    });
}

// Where a scan for candidates could go wrong: texts at the very start and end,
// candidates that overlap, folds of another byte length, and double-byte
// characters whose trail byte equals a byte of the text.
TEST(DocumentLiteralSearch, CandidateScanEdges) {
    // With 80 bytes in front, an expected position is 80 plus the offset within the interesting
    // part, and the scan has a long stretch without candidates to cross first.
    const std::string pad(80, '.');
    const std::string dottedI = "\xC4\xB0";    // U+0130, folds to i and a combining dot
    const std::string iWithDot = "i\xCC\x87";  // i, U+0307
    const std::string kelvin = "\xE2\x84\xAA"; // folds to k
    // In the overlapping rows the run "aaaab" starts at 80. Candidates at 80 and 81 fail on their
    // third byte, and the match is at 82, so a failed candidate may advance the scan by one byte
    // only. In the 932 rows the trail byte 0x61 at 81 and the b at 82 look like the pattern, but
    // the first real occurrence is at 84.
    RunCases({
        {"folded at the very start", 65001, "STRUCT" + pad, "struct", 0, 0, DocEnd, 0, 6},
        {"folded at the very end", 65001, pad + "Struct", "STRUCT", 0, 0, DocEnd, 80, 6},
        {"folded cut by the range end", 65001, pad + "Struct", "STRUCT", 0, 0, 85, -1, 0},
        {"overlapping candidates", 65001, pad + "aaaaB" + pad, "AAB", 0, 0, DocEnd, 82, 3},
        {"overlapping candidates exact", 65001, pad + "aaaab" + pad, "aab", MatchCase, 0, DocEnd, 82, 3},
        {"sharp s after a long ASCII run", 65001,
         pad + "stra\xC3\x9F"
               "e",
         "STRASSE", 0, 0, DocEnd, 80, 7},
        {"dotted capital I finds itself", 65001, pad + "x" + dottedI, dottedI, 0, 0, DocEnd, 81, 2},
        {"dotted capital I finds i with a dot", 65001, pad + "x" + iWithDot, dottedI, 0, 0, DocEnd, 81, 3},
        {"dotted capital I is not plain i", 65001, pad + "xiy", dottedI, 0, 0, DocEnd, -1, 0},
        {"kelvin sign folds to k", 65001, pad + "o" + kelvin + "ay", "OKAY", 0, 0, DocEnd, 80, 6},
        {"932 trail byte equal to a text byte", 932,
         pad + "\x83\x61"
               "b ab",
         "AB", 0, 0, DocEnd, 84, 2},
        {"932 trail byte equal to a pattern byte, regex", 932,
         pad + "\x83\x61"
               "b ab",
         "ab", Regex | MatchCase, 0, DocEnd, 84, 2},
    });
}

// Forward and backward literal searches, exact and folded, against a plain
// scan, with the document's gap at a random place so that windows straddle it.
TEST(DocumentLiteralSearch, AgreesWithPlainScan) {
    BuildDefaultCharacterClasses();
    // A fixed seed produces the same texts and ranges on each run, so a failure can be repeated.
    std::mt19937 random(1214);
    const std::string alphabet = "abAB \n";
    const auto lower = [](std::string text) {
        for (char &c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (int round = 0; round < 300; round++) {
        std::string text;
        const int size = static_cast<int>(random() % 60);
        for (int k = 0; k < size; k++)
            text.push_back(alphabet[random() % alphabet.size()]);
        std::string pattern;
        const int patternSize = 1 + static_cast<int>(random() % 4);
        // Patterns use only a, b and A, the first three letters of the alphabet. The small choice
        // makes hits, near misses and overlaps frequent.
        for (int k = 0; k < patternSize; k++)
            pattern.push_back(alphabet[random() % 3]);
        const auto gap = static_cast<std::size_t>(random() % (text.size() + 1));
        TextDocument document;
        // The tail goes in first and the head is then put before it. The last insertion therefore
        // ends at the chosen offset, and that is where the gap is left.
        document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
        document.InsertBytes(0, text.data(), static_cast<Position>(gap));
        document.InstallCaseConverter(std::make_unique<Utf8CaseConverter>());
        // Both limits may equal the text length, and they may be closer together than the pattern
        // is long. Then neither expectation loop finds room for a match, and -1 is expected.
        const Position a = static_cast<Position>(random() % (text.size() + 1));
        const Position b = static_cast<Position>(random() % (text.size() + 1));
        for (const int flags : {MatchCase, 0}) {
            // The letters are ASCII, so lowering both sides is the same as folding and keeps each
            // byte in place; positions in the lowered copy are positions in the document.
            const std::string haystack = flags ? text : lower(text);
            const std::string needle = flags ? pattern : lower(pattern);
            const auto len = static_cast<Position>(pattern.size());
            const auto at = [&](Position p) {
                return haystack.compare(static_cast<std::size_t>(p), needle.size(), needle) == 0;
            };
            Position expectedForward = -1;
            // Requiring p + len to stay within the higher limit keeps the comparison inside the
            // text as well. The loop ends at the first hit, which is the one nearest to the start
            // of a forward search.
            for (Position p = std::min(a, b); p + len <= std::max(a, b) && expectedForward < 0; p++)
                expectedForward = at(p) ? p : -1;
            Position expectedBackward = -1;
            // The highest possible start is the upper limit less the pattern length. If that is
            // below the lower limit, even negative, the loop does not run.
            for (Position p = std::max(a, b) - len; p >= std::min(a, b) && expectedBackward < 0; p--)
                expectedBackward = at(p) ? p : -1;
            SCOPED_TRACE("text \"" + text + "\" pattern \"" + pattern + "\" range " + std::to_string(a) + " " +
                         std::to_string(b) + " flags " + std::to_string(flags));
            Position matchLength = len;
            EXPECT_EQ(FindLiteralText(document, std::min(a, b), std::max(a, b), pattern.data(), flags, matchLength),
                      expectedForward);
            // The first call may have changed matchLength, which is passed by reference, so it is
            // reset to the pattern size before the backward call.
            matchLength = len;
            EXPECT_EQ(FindLiteralText(document, std::max(a, b), std::min(a, b), pattern.data(), flags, matchLength),
                      expectedBackward);
        }
    }
}

// The units Boost sees, walking forwards and back again; surrogate pairs
// are two units in every build, and a DBCS pair is one character.
TEST(DocumentUtf16Iterator, WalksUnitsInBothDirections) {
    struct IteratorCase {
        int codePage;
        std::string text;
        std::vector<wchar_t> units;
        std::vector<Position> positions;
    };
    // Both halves of the surrogate pair report byte 3, the start of their character, and the next
    // unit is at 7. The stray byte FF reads as U+FFFD and takes one byte. In the 932 row the pair
    // is one unit at 0, so the real backslash comes at 2.
    const std::vector<IteratorCase> cases = {
        {65001,
         "a\xC3\xA9\xF0\x9F\x98\x80"
         "b\xFF",
         {L'a', 0xE9, 0xD83D, 0xDE00, L'b', 0xFFFD},
         {0, 1, 3, 3, 7, 8}},
        {932, "\x95\x5C\\x", {0x8868, L'\\', L'x'}, {0, 2, 3}},
    };
    for (const IteratorCase &c : cases) {
        SCOPED_TRACE(c.codePage);
        SearchFixture fixture(c.codePage, c.text);
        const DocumentUtf16Text text(fixture.document);
        const DocumentUtf16Iterator end(&text, fixture.document.Length());
        std::vector<wchar_t> units;
        std::vector<Position> positions;
        for (DocumentUtf16Iterator it(&text, 0); it != end; ++it) {
            units.push_back(*it);
            positions.push_back(it.BytePosition());
        }
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(positions, c.positions);
        std::vector<wchar_t> backwards;
        // The iterator is moved back before it is read, because the end position has no unit of
        // its own. Adding at the front restores reading order, so the result can be compared with
        // the same list.
        for (DocumentUtf16Iterator it = end; it != DocumentUtf16Iterator(&text, 0);)
            backwards.insert(backwards.begin(), *--it);
        EXPECT_EQ(backwards, c.units);
    }
}

// In malformed double-byte text (lone lead bytes, lead bytes that are no
// trail bytes) the iterator steps back onto the positions it stepped forward
// over, so that a search range's end is met whichever way it is walked.
TEST(DocumentUtf16Iterator, WalksMalformedDoubleByteTextBackAsForward) {
    struct MalformedCase {
        int codePage;
        std::string text;
        std::vector<Position> positions;
    };
    // In the first row 88 9F is a pair, and the second 88 stands alone because < cannot be a trail
    // byte, giving starts 0, 2 and 3. In the 950 row 81 is a lead byte but no trail byte, so the
    // first one stands alone and the pair 81 41 begins at 1. Pairing greedily from the back would
    // give other starts.
    const std::vector<MalformedCase> cases = {
        {932, "\x88\x9F\x88<", {0, 2, 3}},
        {932, "\xFB\xFB\xFB\xFA\xFC\xFF\xFF", {0, 2, 4, 5, 6}},
        {950, "\x81\x81\x41", {0, 1}},
    };
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.codePage);
        SearchFixture fixture(c.codePage, c.text);
        const DocumentUtf16Text text(fixture.document);
        const DocumentUtf16Iterator start(&text, 0);
        const DocumentUtf16Iterator end(&text, fixture.document.Length());
        // Character starts, once each (a character may be several units).
        std::vector<Position> forwards;
        for (DocumentUtf16Iterator it = start; it != end; ++it) {
            // A character made of several units reports the same byte position for each, so only
            // its first unit is counted.
            if (it.UnitIndex() == 0)
                forwards.push_back(it.BytePosition());
        }
        EXPECT_EQ(forwards, c.positions);
        std::vector<Position> backwards;
        // The size test allows one entry more than expected. A backward walk that steps past the
        // start without meeting it then ends with a wrong list and a failed comparison, not an
        // endless loop.
        for (DocumentUtf16Iterator it = end; it != start && backwards.size() <= c.positions.size();) {
            if ((--it).UnitIndex() == 0)
                backwards.insert(backwards.begin(), it.BytePosition());
        }
        EXPECT_EQ(backwards, c.positions);
    }
}

TEST(DocumentRegexSearch, BothEnginesFindTheSameSimpleMatches) {
    // The built-in engine needs BareGroups here so that (a)b means a group to both engines;
    // without it the parentheses would be matched as text.
    for (const int engine : {Regex | BareGroups, Boost}) {
        SCOPED_TRACE(engine);
        // The cut rows separate the range from the line: in "aa" with end 1, $ must fail because
        // the line goes on to 2, and ^ must fail at 1 because the line began at 0. Backward from 4
        // in "ab ab", the second match would end at 5, so the one at 0 is returned.
        RunCases({
            {"repetition", 65001, "abbbc", "b+", engine | MatchCase, 0, DocEnd, 1, 3},
            {"set", 65001, "x 123 y", "[0-9]+", engine, 0, DocEnd, 2, 3},
            {"backward finds the last match of a line", 65001, "aaa", "a", engine, DocEnd, 0, 2, 1},
            {"backward moves to earlier lines", 65001, "xa\nbb", "a", engine, DocEnd, 0, 1, 1},
            {"backward stops at the start", 65001, "ab ab", "ab", engine, 4, 0, 0, 2},
            {"caret mid-line does not match", 65001, "aa", "^a", engine, 1, DocEnd, -1, 0},
            {"caret on a later line", 65001, "a\nb", "^b", engine, 0, DocEnd, 2, 1},
            {"dollar at a line end", 65001, "ab\nb", "b$", engine, 0, DocEnd, 1, 1},
            {"dollar not at a cut end", 65001, "aa", "a$", engine, 0, 1, -1, 0},
            {"case-insensitive by default", 65001, "xHELLO", "hello", engine, 0, DocEnd, 1, 5},
            {"case-sensitive", 65001, "xHELLO", "hello", engine | MatchCase, 0, DocEnd, -1, 0},
            {"empty match", 65001, "abc", "x*", engine, 1, DocEnd, 1, 0},
            {"group", 65001, "zab", "(a)b", engine, 0, DocEnd, 1, 2},
            {"UTF-8 character", 65001, "x\xC3\xA9y", "\xC3\xA9", engine, 0, DocEnd, 1, 2},
            {"932: '\\' is not found in a trail byte", 932, "\x95\x5C\\", "\\\\", engine | MatchCase, 0, DocEnd, 2, 1},
            {"8-bit", 0, "ab\xE9z", "b.z", engine, 0, DocEnd, 1, 3},
        });
    }
}

TEST(DocumentRegexSearch, BoostSpecifics) {
    // Boost works on UTF-16 units, so one dot takes half of the character at 1 to 5. After "a."
    // the match would end inside it and is widened to 5 bytes, while "..z" uses a dot for each
    // half and covers bytes 1 to 6. In "abc" cut at 2, the b at 1 is still followed by a word
    // character beyond the range, so \b must not match there.
    RunCases({
        {"dot stops at line ends", 65001, "a\nb", "a.b", Boost, 0, DocEnd, -1, 0},
        {"dot-all crosses line ends", 65001, "a\nb", "a.b", Boost | DotAll, 0, DocEnd, 0, 3},
        {"forward crosses lines", 65001, "x\nab", "a", Boost, 0, DocEnd, 2, 1},
        {"a group ending inside a surrogate pair takes the whole character", 65001, "a\xF0\x9F\x98\x80z", "a.", Boost,
         0, DocEnd, 0, 5},
        {"two units of a surrogate pair", 65001, "a\xF0\x9F\x98\x80z", "..z", Boost, 0, DocEnd, 1, 5},
        {"pattern outside the BMP", 65001, "xx\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", Boost, 0, DocEnd, 2, 4},
        {"named groups and classes", 65001, "ab 42", "(?<n>[[:digit:]]+)", Boost, 0, DocEnd, 3, 2},
        {"word end at a cut end", 65001, "abc", "b\\b", Boost, 0, 2, -1, 0},
        {"932 pair as one character", 932,
         "a\x95\x5C"
         "b",
         "a.b", Boost, 0, DocEnd, 0, 4},
    });
}

// Backtracking steps the iterator back over malformed double-byte text: a
// match must end on a character start, and a backward search must end.
TEST(DocumentRegexSearch, BoostOverMalformedDoubleByteText) {
    // The NUL bytes come from a counted string because a literal converted to std::string would
    // end at the first of them. The pairs start at 1, 11 and 13, followed by single bytes from 15
    // on.
    const std::string text = std::string("<\xFB\xFB") + std::string(8, '\0') + "\xFB\xFB\xFB\xFA\xFC\xFF\xFF\xFF";
    // The last FB FB that is a real pair covers 11 and 12, so the greedy match ends at 13. The
    // equal bytes at 12 and 13 belong to two different pairs and must not count. Starting at 3
    // gives the same end and a length of 10. In the 950 row the characters begin at 0, 1, 3 and 4,
    // and the backward search finds the lone 81 at 3 with the pair after it, 3 bytes in all.
    RunCases({
        {"forwards", 932, text, ".+\xFB\xFB", Boost | DotAll, 0, DocEnd, 0, 13},
        {"forwards from inside", 932, text, ".+\xFB\xFB", Boost | DotAll, 3, DocEnd, 3, 10},
        {"a lone lead byte is not half a pair", 932, "\x88\x9F\x88<", ".\x9F\x88", Boost, 0, DocEnd, -1, 0},
        {"backwards", 932, text, ".+\xFB\xFB", Boost | DotAll, DocEnd, 0, 0, 13},
        {"backwards over lead bytes that are no trail bytes", 950, "\x81\x81\x41\x81\x81\x41", "\x81.", Boost, DocEnd,
         0, 3, 3},
    });
}

TEST(DocumentRegexSearch, BuiltinSpecifics) {
    // Searching backward over "ab", x* gives the empty match at 1 and not one at the end, 2. The
    // rows at a cut range end show a difference from the bare engine: the document search has to
    // look at the byte after the range, so foo\> up to 3 fails in "foobar" and succeeds in "foo
    // bar".
    RunCases({
        {"escaped groups without the bare-groups flag", 65001, "zab", "\\(a\\)b", Regex, 0, DocEnd, 1, 2},
        {"literal parentheses with the bare-groups flag", 65001, "(a)(b)", "\\(a\\)", Regex | BareGroups, 0, DocEnd, 0,
         3},
        {"backward empty matches", 65001, "ab", "x*", Regex, DocEnd, 0, 1, 0},
        {"backward anchored pattern takes the first match of a line", 65001, "aa", "^a", Regex, DocEnd, 0, 0, 1},
        {"word end alone at a line end", 65001, "ab", "\\>", Regex, 0, DocEnd, 2, 0},
        // A word end at the range end looks at the real next byte: the word
        // goes on beyond the range, so it does not end there.
        {"word end at a cut range end inside a word", 65001, "foobar", "foo\\>", Regex, 0, 3, -1, 0},
        {"word end at a cut range end before a space", 65001, "foo bar", "foo\\>", Regex, 0, 3, 0, 3},
        {"word end before a cut range end", 65001, "foo bar", "o\\>", Regex, 0, 5, 2, 1},
    });
}

TEST(DocumentRegexSearch, BuiltinReadsDoubleBytePatternsByCharacter) {
    // Trail bytes that are pattern syntax ('\\', '[', '^') or ASCII letters,
    // in each double-byte code page.
    RunCases({
        {"932 trail bytes [ and ^", 932, "x \x83\x66\x81\x5B\x83\x5E", "\x83\x66\x81\x5B\x83\x5E", Regex, 0, DocEnd, 2,
         6},
        {"932 trail byte \\", 932, "a\x95\x5C\x8E\xA6", "\x95\x5C\x8E\xA6", Regex, 0, DocEnd, 1, 4},
        {"932 escaped pair", 932, "a\x95\x5C", "\\\x95\x5C", Regex, 0, DocEnd, 1, 2},
        {"932 pair in a set", 932, "a\x95\x5C", "[\x95\x5C]+", Regex, 0, DocEnd, 1, 2},
        {"932 trail letters are not folded", 932, "\x83\x61\x83\x41", "\x83\x41", Regex, 0, DocEnd, 2, 2},
        {"932 single-byte letters are folded", 932, "\x83\x41X", "x", Regex, 0, DocEnd, 2, 1},
        {"932 a pair cannot repeat", 932, "\x83\x41", "\x83\x41*", Regex, 0, DocEnd, -1, 0},
        {"932 '\\' is not found in a trail byte", 932, "\x95\x5C\\", "\\\\", Regex, 0, DocEnd, 2, 1},
        {"936 trail bytes \\ and [", 936, "xx\x81\x5C\x81\x5B", "\x81\x5C\x81\x5B", Regex, 0, DocEnd, 2, 4},
        {"936 trail letters are not folded", 936, "\x81\x61\x81\x41", "\x81\x41", Regex, 0, DocEnd, 2, 2},
        {"949 trail letters are not folded", 949, "\x81\x61\x81\x41", "\x81\x41", Regex, 0, DocEnd, 2, 2},
        {"950 trail bytes \\ and [", 950, "xx\xA1\x5C\xA1\x5B", "\xA1\x5C\xA1\x5B", Regex, 0, DocEnd, 2, 4},
        {"950 trail letters are not folded", 950, "\xA1\x61\xA1\x41", "\xA1\x41", Regex, 0, DocEnd, 2, 2},
        {"1361 trail bytes \\ and [", 1361, "xx\x84\x5C\x84\x5B", "\x84\x5C\x84\x5B", Regex, 0, DocEnd, 2, 4},
        {"1361 trail letters are not folded", 1361, "\x84\x61\x84\x41", "\x84\x41", Regex, 0, DocEnd, 2, 2},
    });
}

TEST(DocumentRegexSearch, BoostPatternsInEachDoubleByteCodePage) {
    // The pattern goes through the platform's conversion for each code page
    // in turn, whose converters are kept between calls; a cut lead byte must
    // leave nothing behind for the next conversion.
    for (int pass = 0; pass < 2; pass++) {
        RunCases({
            {"932 pair", 932, "x \x83\x66\x81\x5B", "\x83\x66\x81\x5B", Boost, 0, DocEnd, 2, 4},
            {"932 cut lead byte", 932, "x\x83", "\x83", Boost, 0, DocEnd, 1, 1},
            {"936 pair", 936, "xx\x81\x5C", "\x81\x5C", Boost, 0, DocEnd, 2, 2},
            {"950 pair", 950, "xx\xA1\x5C", "\xA1\x5C", Boost, 0, DocEnd, 2, 2},
            {"1361 pair", 1361, "xx\x84\x5C", "\x84\x5C", Boost, 0, DocEnd, 2, 2},
            {"8-bit", 0, "ab\xE9z", "\xE9z", Boost, 0, DocEnd, 2, 2},
        });
    }
}

TEST(DocumentRegexSearch, BuiltinGivesUpOnRunawayBacktracking) {
    // Nested repetitions over one long run would take minutes; past the
    // step budget the search ends as a regular-expression failure.
    struct Runaway {
        // The run lengths differ because the cost does: three stars need a much shorter run than
        // two to pass the budget.
        const char *pattern;
        std::size_t runLength;
    };
    // The line holds the 'b' every match needs, so only matching can tell.
    for (const Runaway &runaway : {Runaway{"a*a*b\\>", 3000}, Runaway{".*.*.*b\\>", 1000}}) {
        SCOPED_TRACE(runaway.pattern);
        // The b is followed by c, so it is not at a word end and neither pattern can match. The
        // engine has to run out of steps to end the search.
        SearchFixture fixture(65001, std::string(runaway.runLength, 'a') + "bc");
        Position length = 0;
        // A search that gave up must not look like one without a match, so it throws, whereas a
        // plain failure returns -1.
        EXPECT_THROW(fixture.Search(0, DocEnd, runaway.pattern, Regex | MatchCase, length), RegexError);
        // The search object stays usable.
        EXPECT_EQ(fixture.Search(0, DocEnd, "a+", Regex | MatchCase, length), 0);
        EXPECT_EQ(length, static_cast<Position>(runaway.runLength));
    }
    // Quadratic work on a long line and ordinary work over many lines stay
    // within the budget.
    SearchFixture longLine(65001, std::string(3000, 'a') + "\n" + std::string(3000, 'a') + "b");
    Position length = 0;
    EXPECT_EQ(longLine.Search(0, DocEnd, ".*b", Regex | MatchCase, length), 3001);
    EXPECT_EQ(length, 3001);
    std::string manyLines;
    for (int line = 0; line < 20000; line++)
        manyLines += "struct thing_" + std::to_string(line) + " { int counting; }\n";
    SearchFixture big(65001, manyLines + "last");
    // Each of the 20000 generated lines ends in a brace, so only the final "last" can satisfy t$,
    // and it begins 4 bytes before the end. The work of all the earlier lines must not add up to a
    // failure.
    EXPECT_EQ(big.Search(0, DocEnd, "[a-z]*[a-z]*t$", Regex, length), big.document.Length() - 4);
}

// Boost over the same units as a string, where it bounds its backtracking
// by the length of the text: the match position, or -1 (also when it gives up).
Position BoostOverString(const std::string &ascii, const std::string &pattern) {
    // Widening byte by byte is correct for ASCII only, where each byte is one unit and positions
    // in the string equal byte positions in the document.
    const std::wstring units(ascii.begin(), ascii.end());
    boost::wsmatch match;
    try {
        // The flag keeps the dot from crossing line ends, as the document search does without
        // DotAll. Case is respected here, so callers compare it with a MatchCase search.
        if (boost::regex_search(units, match, boost::wregex(std::wstring(pattern.begin(), pattern.end())),
                                boost::regex_constants::match_not_dot_newline))
            return static_cast<Position>(match[0].first - units.begin());
    } catch (const boost::regex_error &) {
    }
    return -1;
}

TEST(DocumentRegexSearch, BoostBoundsBacktrackingByTheTextAsOnStrings) {
    // Nested repetitions over a run: Boost gives up after a number of states
    // that grows with the text, on a document as on a string, not after its
    // fixed cap of 100 million, which would take minutes on these few
    // characters (and find the late match of the second row).
    struct Row {
        std::string text;
        std::string pattern;
    };
    // The nested plus can divide the run of a in exponentially many ways. The first row fails
    // after the run because z stands where y is needed. The second has its only match, "ac", at
    // 21, behind a run of 20 that has to fail first. The third succeeds at once.
    const std::vector<Row> rows = {
        {"y " + std::string(40, 'a') + "!z", "(a+)+\\Wy"},
        {std::string(20, 'a') + "!ac", "(a+)+c"},
        {"y " + std::string(40, 'a') + "!z", "(a+)+!"},
    };
    // One UTF-8 and one double-byte page are used, so the bound is checked over both ways of
    // stepping through characters.
    for (const int codePage : {65001, 932}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::to_string(codePage) + " " + row.pattern);
            SearchFixture fixture(codePage, row.text);
            Position length = 0;
            // The expected value is computed and not written down, because the point at which
            // Boost gives up belongs to the library. What has to hold is that the document and the
            // string agree.
            EXPECT_EQ(fixture.Search(0, DocEnd, row.pattern, Boost | MatchCase, length),
                      BoostOverString(row.text, row.pattern));
        }
    }
    SearchFixture fixture(65001, "y " + std::string(40, 'a') + "!z");
    Position length = 0;
    // Backward, the runaway pattern must also end, with -1 and without an exception, unlike the
    // built-in engine when its budget is spent.
    EXPECT_EQ(fixture.Search(DocEnd, 0, "(a+)+\\Wy", Boost | MatchCase, length), -1);
    EXPECT_EQ(fixture.Search(0, DocEnd, "(a+)+!", Boost | MatchCase, length), 2) << "ordinary work is not cut short";
    // The 40 letters and the exclamation mark.
    EXPECT_EQ(length, 41);
}

TEST(DocumentRegexSearch, BuiltinRecompilesWhenWordClassesChange) {
    SearchFixture fixture(65001, "a-b c");
    Position length = 0;
    ASSERT_EQ(fixture.Search(0, DocEnd, "\\w+", Regex, length), 0);
    EXPECT_EQ(length, 1);
    // The engine's own cache compares only pattern and flags, which are the same in these three
    // searches. The document search therefore has to notice the class change and cause a new
    // compile, or \w+ would still stop after the a.
    fixture.document.CharacterClasses().AssignClass("-", CharacterClassWord);
    ASSERT_EQ(fixture.Search(0, DocEnd, "\\w+", Regex, length), 0);
    EXPECT_EQ(length, 3);
    // The change is tested in both directions, as a program kept from the second search would go
    // on taking 3 bytes.
    fixture.document.CharacterClasses().AssignClass("-", CharacterClassPunctuation);
    ASSERT_EQ(fixture.Search(0, DocEnd, "\\w+", Regex, length), 0);
    EXPECT_EQ(length, 1);
}

TEST(DocumentRegexSearch, InvalidPatterns) {
    SearchFixture fixture(65001, "abc (def");
    Position length = 0;
    EXPECT_THROW(fixture.Search(0, DocEnd, "(de", Boost, length), RegexError);
    // The handler names the standard base class on purpose: a caller that knows nothing of
    // RegexError must still be able to catch the failure and read this exact message.
    try {
        fixture.Search(0, DocEnd, "[a", Boost, length);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "regex failure");
    }
    // A failed compile is not remembered: the next valid pattern works.
    EXPECT_EQ(fixture.Search(0, DocEnd, "\\(de", Boost, length), 4);
    EXPECT_EQ(length, 3);
    // The built-in engine reports an invalid pattern as no match.
    EXPECT_EQ(fixture.Search(0, DocEnd, "\\(de", Regex, length), -1);
    EXPECT_EQ(fixture.Search(0, DocEnd, "*a", Regex, length), -1);
    // Here the unescaped parenthesis is an ordinary character, so the same text is found at 4.
    EXPECT_EQ(fixture.Search(0, DocEnd, "(de", Regex, length), 4);
}

TEST(DocumentRegexSearch, RecompilesWhenPatternOrFlagsChange) {
    SearchFixture fixture(65001, "ab AB");
    Position length = 0;
    // Starting at 1 leaves out the lower-case "ab" at 0. Only "AB" at 3 remains, so the result
    // depends on the case flag, and each following search changes the flags, the pattern or the
    // engine on the same search object.
    EXPECT_EQ(fixture.Search(1, DocEnd, "ab", Boost, length), 3);
    EXPECT_EQ(fixture.Search(1, DocEnd, "ab", Boost | MatchCase, length), -1);
    EXPECT_EQ(fixture.Search(1, DocEnd, "AB", Boost | MatchCase, length), 3);
    EXPECT_EQ(fixture.Search(1, DocEnd, "ab", Regex, length), 3);
    EXPECT_EQ(fixture.Search(1, DocEnd, "ab", Regex | MatchCase, length), -1);
}

TEST(DocumentRegexSearch, ReplacementTemplates) {
    SearchFixture fixture(65001, "abcx abc");
    Position length = 0;
    // Group 1 is captured by a lookahead, so it lies at 3, just outside the match of 3 bytes. The
    // replacement has to read it from the document, not from the matched text.
    ASSERT_EQ(fixture.Search(0, DocEnd, "abc(?=(x))", Boost, length), 0);
    // The tab escape is converted and a doubled dollar gives one, but an unknown escape such as \q
    // is copied with its backslash.
    EXPECT_EQ(fixture.Replacement("\\0 [$1] $$ \\t \\q"), "abc [x] $ \t \\q");
    struct TemplateCase {
        const char *templateText;
        std::string expected;
    };
    const std::vector<TemplateCase> cases = {
        {"$&-$0-\\1", "abc-abc-x"},
        {"\\9$9", ""},
        {"\\\\\\a\\b\\e\\f\\n\\r\\v", std::string("\\\x07\x08\x1B\x0C\n\r\x0B")},
        {"\\u\\x41", "\\u\\x41"},
        {"$x$", "$x$"},
        {"end\\", "end\\"},
        {"", ""},
    };
    for (const TemplateCase &c : cases) {
        SCOPED_TRACE(c.templateText);
        EXPECT_EQ(fixture.Replacement(c.templateText), c.expected);
    }
    // Groups of the built-in engine, from its last match.
    ASSERT_EQ(fixture.Search(DocEnd, 0, "\\(a\\)\\(b\\)c", Regex, length), 5);
    EXPECT_EQ(fixture.Replacement("\\2\\1"), "ba");
    // A search without a match leaves no groups.
    ASSERT_EQ(fixture.Search(0, DocEnd, "q(z)", Boost, length), -1);
    EXPECT_EQ(fixture.Replacement("<\\0\\1>"), "<>");
}

TEST(DocumentRegexSearch, ReplacementKeepsDoubleByteCharacters) {
    SearchFixture fixture(932, "ab");
    Position length = 0;
    // A regular-expression search has to come first, since without a search object there would be
    // no replacement text.
    ASSERT_EQ(fixture.Search(0, DocEnd, "a", Regex, length), 0);
    // The trail byte 0x5C of the pair is not an escape.
    EXPECT_EQ(fixture.Replacement("\x95\x5Cn\\n"), "\x95\x5Cn\n");
    // The template is 95 5C 30: its backslash is the second half of a character, so what follows
    // is a plain digit 0 and not a reference to the match "a".
    EXPECT_EQ(fixture.Replacement("\x95\\0"), "\x95\\0");
}

} // namespace
