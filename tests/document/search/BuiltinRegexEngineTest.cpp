/*
 * Checks a backtracking regular-expression engine on texts held by a string accessor: which match
 * it finds, where the groups lie and how it refuses or gives up. The work has two steps, a compile
 * that returns null or an error text, and MatchRange, which runs the compiled program over a byte
 * range. Between them the caller has to set lineStart and lineEnd, which the anchors read; after a
 * match the result is in groupStarts and groupEnds. Search joins these steps for a whole text,
 * RunTable repeats it over rows, and the tests of ranges, caching and limits drive the engine
 * directly.
 */
#include "document/search/BuiltinRegexEngine.h"

#include <gtest/gtest.h>

#include "support/StringRegexAccessor.h"
#include "tests/document/search/SearchFlagNames.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Tessera::Internal;

using namespace Testing;

using StringAccessor = Testing::StringRegexAccessor;

// Both markers are negative, so RunTable can tell a real match from either failure by testing for
// a start of 0 or more.
constexpr Position NoMatch = -1;
constexpr Position CompileError = -2;

// The length is 0 whenever start is one of the two negative markers.
struct Found {
    Position start;
    Position length;
};

// Compiles the pattern and searches the whole text as one line from start.
Found Search(BuiltinRegexEngine &engine, const StringAccessor &text, const std::string &pattern, int flags,
             Position start = 0) {
    // A non-null return is an error text, so a true condition here means the pattern was refused.
    if (engine.CompilePattern(text, pattern.data(), static_cast<Position>(pattern.size()), flags))
        return {CompileError, 0};
    // The line limits are separate from the searched range. With start 3 the line still begins at
    // 0, which is what keeps ^ from matching at 3.
    engine.lineStart = 0;
    engine.lineEnd = text.Length();
    if (!engine.MatchRange(text, start, text.Length()))
        return {NoMatch, 0};
    // Group 0 is the whole match, and its end is exclusive: a match of "abc" in "xxabcx" has start
    // 2 and end 5, giving length 3.
    return {engine.groupStarts[0], engine.groupEnds[0] - engine.groupStarts[0]};
}

// The text is a C string, so a row cannot hold a NUL byte; tests that need one build a std::string
// with an explicit length.
struct MatchCaseRow {
    const char *pattern;
    const char *text;
    int flags;
    Position start; // NoMatch or CompileError
    Position length;
};

// A new engine for each row keeps a program or group positions left by one row from influencing
// the next. The length is compared only after a match, so the 0 in failing rows is mere filler.
void RunTable(const std::vector<MatchCaseRow> &rows, bool utf8) {
    for (const MatchCaseRow &row : rows) {
        BuiltinRegexEngine engine;
        const StringAccessor text(row.text, utf8);
        const Found found = Search(engine, text, row.pattern, row.flags);
        EXPECT_EQ(found.start, row.start) << "pattern \"" << row.pattern << "\" text \"" << row.text << "\"";
        if (found.start >= 0) {
            EXPECT_EQ(found.length, row.length) << "pattern \"" << row.pattern << "\" text \"" << row.text << "\"";
        }
    }
}

TEST(BuiltinRegexEngine, MatchesTableOfPatterns) {
    // BareGroups swaps the two spellings of a parenthesis: with it (a)(b) makes groups and
    // \(a\)\(b\) matches literal parentheses, without it the reverse. The anchors are special only
    // at their own end of the pattern, so a$b and a^b match those characters. An empty text is
    // matched by ^$ but not by a*, and a back-reference to a group that is still open is refused
    // if that group is the innermost open one.
    RunTable(
        {
            // literals, skipping ahead to the first byte
            {"abc", "xxabcx", MatchCase, 2, 3},
            {"abc", "xxabx", MatchCase, NoMatch, 0},
            {"", "abc", 0, NoMatch, 0},
            {"a", "", 0, NoMatch, 0},
            // repetitions, longest and shortest first
            {"a+", "baaa", MatchCase, 1, 3},
            {"a+?a", "aaa", MatchCase, 0, 2},
            {"a+a", "aaa", MatchCase, 0, 3},
            {"a+?", "aaa", MatchCase, 0, 3},
            {"a*?", "aaa", MatchCase, 0, 3},
            {"a**", "aaa", MatchCase, 0, 3},
            {"a*+b", "aab", MatchCase, 0, 3},
            {"[ab]?", "bbbc", MatchCase, 0, 1},
            {"x*y*z", "xxz", MatchCase, 0, 3},
            {"a.*b", "axxbyyb", MatchCase, 0, 7},
            {"a.*?b", "axxbyyb", MatchCase, 0, 4},
            {"a[xy]*y", "axyxyq", MatchCase, 0, 5},
            {"ab?c", "ac abc", MatchCase, 0, 2},
            {"a.c", "abc", MatchCase, 0, 3},
            {"a+b", "aaac", MatchCase, NoMatch, 0},
            // empty matches
            {"a*", "bbb", MatchCase, 0, 0},
            {"a*", "", MatchCase, NoMatch, 0},
            {"b*$", "aab", MatchCase, 2, 1},
            {"b*$", "aaa", MatchCase, NoMatch, 0}, // only $ alone matches at the range end
            // sets
            {"[^a-c]", "abcd", MatchCase, 3, 1},
            {"[]x]", "a]", MatchCase, 1, 1},
            {"[]x]", "ax", MatchCase, 1, 1},
            {"[a-]", "-", MatchCase, 0, 1},
            {"[a-]", "ba", MatchCase, 1, 1},
            {"[-z]+", "a-z-", MatchCase, 1, 3},
            {"[^]]+", "]]ab]", MatchCase, 2, 2},
            {"[\\d_]+", "x1_2y", MatchCase, 1, 3},
            {"[\\x41-\\x43]+", "ABCD", MatchCase, 0, 3},
            {"[\\d-z]+", "q1-z", MatchCase, 1, 3},
            {"[^a]", "aa\n", MatchCase, 2, 1},
            // escapes and classes
            {"\\x41", "zA", MatchCase, 1, 1},
            {"\\x4G", "x4G", MatchCase, 0, 3},
            {"\\x4", "x4", MatchCase, 0, 2},
            {"\\t", "a\tb", MatchCase, 1, 1},
            {"\\n\\r", "a\n\r", MatchCase, 1, 2},
            {"\\a\\b\\e\\f\\v", "\a\b\x1b\f\v", MatchCase, 0, 5},
            {"\\\\", "a\\b", MatchCase, 1, 1},
            {"\\.", "ab.", MatchCase, 2, 1},
            {"\\q", "q", MatchCase, 0, 1},
            {"a\\", "ba\\", MatchCase, 1, 2},
            {"\\d+", "ab123c", MatchCase, 2, 3},
            {"\\D+", "12ab3", MatchCase, 2, 2},
            {"\\s+", "a \t\vb", MatchCase, 1, 3},
            {"\\S+", "  ab ", MatchCase, 2, 2},
            {"\\w+", "  foo_1 ", MatchCase, 2, 5},
            {"\\W+", "ab, c", MatchCase, 2, 2},
            // anchors
            {"^ab", "ab", MatchCase, 0, 2},
            {"^ab", "cab", MatchCase, NoMatch, 0},
            {"b$", "abb", MatchCase, 2, 1},
            {"$", "abc", MatchCase, 3, 0},
            {"^$", "", MatchCase, 0, 0},
            {"^$", "a", MatchCase, NoMatch, 0},
            {"a$b", "a$b", MatchCase, 0, 3},
            {"a^b", "a^b", MatchCase, 0, 3},
            // words
            {"\\<foo", "afoo foo", MatchCase, 5, 3},
            {"foo\\>", "foobar foo", MatchCase, 7, 3},
            {"\\<a\\>", "ba a", MatchCase, 3, 1},
            {"\\>", "abc", MatchCase, 3, 0},
            {"\\>$", "abc", MatchCase, 3, 0},
            {"\\>", "ab ", MatchCase, 2, 0},
            {"\\>", "ab.", MatchCase, 2, 0},
            {"\\>", "..", MatchCase, NoMatch, 0},
            // groups and back-references
            {"\\(a\\)\\(b\\)", "ab", MatchCase, 0, 2},
            {"\\(a\\)\\(b\\)", "(a)(b)", MatchCase | BareGroups, 0, 6},
            {"(a)(b)", "(a)(b)", MatchCase, 0, 6},
            {"(a)(b)", "ab", MatchCase | BareGroups, 0, 2},
            {"\\(ab\\)\\1", "xabab", MatchCase, 1, 4},
            {"\\(a\\)x\\1", "axb", MatchCase, NoMatch, 0},
            {"\\(a*\\)b\\1", "aabaa", MatchCase, 0, 5},
            {"\\(\\(a\\)b\\)\\2", "aba", MatchCase, 0, 3},
            // case-insensitive word bytes; escaped bytes stay exact
            {"abc", "xABC", 0, 1, 3},
            {"[a-c]", "B", 0, 0, 1},
            {"[a-c]", "B", MatchCase, NoMatch, 0},
            {"1", "a1", 0, 1, 1},
            {"ABC", "abc", MatchCase, NoMatch, 0},
            {"\\x41", "a", 0, NoMatch, 0},
            {"a+", "xAaA", 0, 1, 3},
            // bad patterns
            {"\\1", "a", 0, CompileError, 0},
            {"\\(a\\)\\2", "a", 0, CompileError, 0},
            {"\\(a\\1\\)", "a", 0, CompileError, 0},
            {"\\(\\(a\\)\\1\\)", "aa", 0, CompileError, 0},
            {"\\(\\(a\\)\\2\\)", "aa", 0, 0, 2},
            {"\\(a\\(b\\1\\)\\)", "ab", 0, 0, 2}, // group 1 has no end yet: matches empty
            {"\\)", "a", 0, CompileError, 0},
            {"\\(\\)", "a", 0, CompileError, 0},
            {"\\(a", "a", 0, CompileError, 0},
            {"(a", "(a", 0, 0, 2},
            {"(a", "a", BareGroups, CompileError, 0},
            {"a)", "a", BareGroups, CompileError, 0},
            {"\\<\\>", "a", 0, CompileError, 0},
            {"*a", "a", 0, CompileError, 0},
            {"+", "a", 0, CompileError, 0},
            {"?", "a", 0, CompileError, 0},
            {"^*", "a", 0, CompileError, 0},
            {"\\(*a\\)", "a", 0, CompileError, 0},
            {"\\(a\\)*", "a", 0, CompileError, 0},
            {"\\<*", "a", 0, CompileError, 0},
            {"a\\>*", "a", 0, CompileError, 0},
            {"\\(a\\)\\1+", "aa", 0, CompileError, 0},
            {"a?*", "a", 0, CompileError, 0},
            {"a??", "a", 0, CompileError, 0},
            {"[abc", "a", 0, CompileError, 0},
            {"[]", "]", 0, CompileError, 0},
            {"[a\\", "a", 0, CompileError, 0},
        },
        false);
}

TEST(BuiltinRegexEngine, SetsGroupPositions) {
    struct Row {
        const char *pattern;
        const char *text;
        int flags;
        // Each pair is a start and an exclusive end, not a length. A group the pattern does not
        // have reads as -1 and -1, which the fourth pair of the first row checks.
        std::vector<std::pair<Position, Position>> groups; // from group 0
    };
    // In the row \(a+?\)\(a\)b over "aaab", group 1 first takes one byte and group 2 the next, but
    // then b meets an a. Group 1 grows to 0 to 2, group 2 moves to 2 to 3, and b matches at 3. The
    // positions recorded by the failed attempt must be overwritten.
    const std::vector<Row> rows = {
        {"\\(a\\)\\(b\\)", "ab", 0, {{0, 2}, {0, 1}, {1, 2}, {-1, -1}}},
        {"(a)(b)", "xab", BareGroups, {{1, 3}, {1, 2}, {2, 3}}},
        {"\\(a*\\)a", "aaa", 0, {{0, 3}, {0, 2}}},
        // shortest first: the group end follows the extent finally chosen
        {"\\(a*?\\)a", "aaa", 0, {{0, 1}, {0, 0}}},
        {"\\(a+?\\)b", "aab", 0, {{0, 3}, {0, 2}}},
        // groups after a shortest-first repetition come from the attempt that matched
        {"a*?\\(b\\)c", "aabc", 0, {{0, 4}, {2, 3}}},
        {"\\(.\\)X.*?\\(X\\)c", "aXbXc", 0, {{0, 5}, {0, 1}, {3, 4}}},
        {"\\(a+?\\)\\(a\\)b", "aaab", 0, {{0, 4}, {0, 2}, {2, 3}}},
        {"x\\(\\(a\\)\\(b\\)\\)", "xab", 0, {{0, 3}, {1, 3}, {1, 2}, {2, 3}}},
        {"\\(1\\)\\(2\\)\\(3\\)\\(4\\)\\(5\\)\\(6\\)\\(7\\)\\(8\\)\\(9\\)",
         "123456789",
         0,
         {{0, 9}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}}},
    };
    for (const Row &row : rows) {
        BuiltinRegexEngine engine;
        const StringAccessor text(row.text);
        // This has to stop the test on failure, because group positions mean nothing when the
        // expected match was not found.
        ASSERT_EQ(Search(engine, text, row.pattern, row.flags).start, row.groups[0].first) << row.pattern;
        for (std::size_t g = 0; g < row.groups.size(); g++) {
            EXPECT_EQ(engine.groupStarts[g], row.groups[g].first) << row.pattern << " group " << g;
            EXPECT_EQ(engine.groupEnds[g], row.groups[g].second) << row.pattern << " group " << g;
        }
    }
}

// Groups 1 to 9 are the ones a single-digit back-reference can name, and group 0 is taken by the
// whole match. The tenth opening has to be refused at compile time, even on an engine that has
// just compiled nine.
TEST(BuiltinRegexEngine, TenthGroupIsAnError) {
    BuiltinRegexEngine engine;
    const StringAccessor text("x");
    std::string nine;
    for (int g = 0; g < 9; g++)
        nine += "\\(x\\)";
    EXPECT_EQ(engine.CompilePattern(text, nine.data(), static_cast<Position>(nine.size()), 0), nullptr);
    const std::string ten = nine + "\\(x\\)";
    const char *error = engine.CompilePattern(text, ten.data(), static_cast<Position>(ten.size()), 0);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "");
}

TEST(BuiltinRegexEngine, AnchorsFollowTheLineNotTheRange) {
    BuiltinRegexEngine engine;
    const StringAccessor text("abcabc");
    // A search that starts in the middle of the line never matches ^ there.
    EXPECT_EQ(Search(engine, text, "^abc", MatchCase, 3).start, NoMatch);
    // A bare ^ is tried apart from ^abc because it needs no bytes at all, so only the line check
    // can reject it at 3.
    EXPECT_EQ(Search(engine, text, "^", MatchCase, 3).start, NoMatch);
    EXPECT_EQ(Search(engine, text, "abc", MatchCase, 3).start, 3);
    // \< looks at the byte before the range start.
    EXPECT_EQ(Search(engine, text, "\\<abc", MatchCase, 3).start, NoMatch);

    // A range that stops short of the line end: $ and \> alone do not match
    // at the range end, and bytes beyond it read as 0.
    StringAccessor shortRange("abc def");
    // The range now ends at 5, between d and e, while the line runs on to 7. That separates what
    // is tested against the range from what is tested against the line.
    shortRange.rangeEnd = 5;
    ASSERT_EQ(engine.CompilePattern(shortRange, "$", 1, 0), nullptr);
    engine.lineStart = 0;
    engine.lineEnd = shortRange.Length();
    EXPECT_FALSE(engine.MatchRange(shortRange, 0, 5));
    ASSERT_EQ(engine.CompilePattern(shortRange, "\\>", 2, 0), nullptr);
    // The word end after "abc" lies at 3, well inside the range, so this match does not depend on
    // what the engine does at the cut.
    EXPECT_TRUE(engine.MatchRange(shortRange, 0, 5));
    EXPECT_EQ(engine.groupStarts[0], 3);
    // Only the d at 4 is within the range. The e at 5 is already beyond it, so the pattern must
    // fail although the full text holds "def".
    ASSERT_EQ(engine.CompilePattern(shortRange, "de.", 3, 0), nullptr);
    EXPECT_FALSE(engine.MatchRange(shortRange, 0, 5));
}

TEST(BuiltinRegexEngine, NulBytesNeverMatchPastTheRangeEnd) {
    // The accessor reads 0 beyond the range end; a pattern of NUL bytes or a
    // back-reference to NUL bytes must still stop at the end.
    BuiltinRegexEngine engine;
    // The length of 4 is passed because a plain C string would end at the first NUL and leave just
    // the x.
    StringAccessor text(std::string("x\0\0\0", 4));
    text.rangeEnd = 2;
    engine.lineStart = 0;
    engine.lineEnd = 2;
    // One NUL is left in the range, at 1. The first two patterns need a second one at 2, and the
    // third needs x and two NULs, so each could succeed only by accepting the zeros read past the
    // end.
    for (const char *pattern : {"\\x00\\x00", "\\(\\x00\\)\\1", "x\\x00\\x00"}) {
        ASSERT_EQ(engine.CompilePattern(text, pattern, static_cast<Position>(std::string(pattern).size()), 0), nullptr);
        EXPECT_FALSE(engine.MatchRange(text, 0, 2)) << pattern;
    }
    // The length 4 counts the characters of the escape itself. This is the other side of the
    // limit: the NUL at 1 is inside the range, and a match may end exactly at the range end.
    ASSERT_EQ(engine.CompilePattern(text, "\\x00", 4, 0), nullptr);
    ASSERT_TRUE(engine.MatchRange(text, 0, 2));
    EXPECT_EQ(engine.groupStarts[0], 1);
    EXPECT_EQ(engine.groupEnds[0], 2);
}

// The NUL matches a literal backslash and does not begin an escape. If it did, the following b
// would make a backspace, and the three bytes of the text would not match.
TEST(BuiltinRegexEngine, NulInPatternStandsForBackslash) {
    BuiltinRegexEngine engine;
    const StringAccessor text("a\\b");
    const std::string pattern("a\0b", 3);
    ASSERT_EQ(engine.CompilePattern(text, pattern.data(), 3, MatchCase), nullptr);
    engine.lineStart = 0;
    engine.lineEnd = text.Length();
    EXPECT_TRUE(engine.MatchRange(text, 0, text.Length()));
    EXPECT_EQ(engine.groupEnds[0], 3);
}

// The engine has no word classes of its own; it asks the accessor while compiling. Search compiles
// on each call, so a changed class takes effect in the next search without further steps.
TEST(BuiltinRegexEngine, ClassesComeFromTheAccessor) {
    BuiltinRegexEngine engine;
    StringAccessor text("a-b c");
    EXPECT_EQ(Search(engine, text, "\\w+", 0).length, 1);
    EXPECT_EQ(Search(engine, text, "b\\>", 0).start, 2);
    // This puts the hyphen into the word class. The run in "a-b c" then grows from "a" to "a-b",
    // and \< no longer matches before the hyphen, since the a in front of it is a word byte too.
    text.classes['-'] = 3;
    EXPECT_EQ(Search(engine, text, "\\w+", 0).length, 3);
    EXPECT_EQ(Search(engine, text, "\\<-", 0).start, NoMatch);

    // Case folding applies to bytes of the word class only.
    StringAccessor upper("xA");
    EXPECT_EQ(Search(engine, upper, "a", 0).start, 1);
    // With a outside the word class, the pattern byte is compiled as an exact byte and no longer
    // finds the A at 1.
    upper.classes['a'] = 2;
    EXPECT_EQ(Search(engine, upper, "a", 0).start, NoMatch);
    // ...but ASCII letters in a set always take both cases.
    EXPECT_EQ(Search(engine, upper, "[a]", 0).start, 1);
}

// The dot consumes one byte, so x.y fails on a two-byte character and x..y succeeds. A match or
// group that would end inside a character is widened to its end, which is why caf. has length 5. A
// match cannot begin inside a character, so \xA9 finds nothing. A repetition applies to the last
// byte of a multi-byte character, as the row with the repeated A9 bytes shows.
TEST(BuiltinRegexEngine, Utf8GroupsAndMatchesKeepToCharacters) {
    // "é" is C3 A9; "ß" is C3 9F.
    RunTable(
        {
            {"\\(.\\)", "\xC3\xA9", MatchCase, 0, 2},
            {"x.y", "x\xC3\xA9y", MatchCase, NoMatch, 0},
            {"x..y", "x\xC3\xA9y", MatchCase, 0, 4},
            {"\\xA9", "\xC3\xA9", MatchCase, NoMatch, 0},
            {"\\xC3\\(\\xA9\\)", "\xC3\xA9", MatchCase, NoMatch, 0},
            {"\\w+",
             "stra\xC3\x9F"
             "e!",
             0, 0, 7},
            {"STRA",
             "stra\xC3\x9F"
             "e",
             0, 0, 4},
            {"\xC3\xA9+", "\xC3\xA9\xA9\xA9", MatchCase, 0, 4},
            {"caf.", "caf\xC3\xA9", MatchCase, 0, 5},
        },
        true);
    BuiltinRegexEngine engine;
    const StringAccessor text("x\xC3\xA9y", true);
    // The dot takes the byte at 1 and would end at 2, in the middle of the character. Both the
    // group end and the match end have to move on to 3.
    ASSERT_EQ(Search(engine, text, "x\\(.\\)", MatchCase).start, 0);
    EXPECT_EQ(engine.groupEnds[1], 3);
    EXPECT_EQ(engine.groupEnds[0], 3);
    // In 8-bit text the same bytes are characters of their own.
    const StringAccessor bytes("\xC3\xA9");
    EXPECT_EQ(Search(engine, bytes, "\\xA9", MatchCase).start, 1);
}

// The cache is keyed by pattern and flags alone. The accessor's classes are not part of the key,
// so a caller that changes them has to force a new compile itself.
TEST(BuiltinRegexEngine, CachedCompileSkipsOnlyIdenticalSuccesses) {
    BuiltinRegexEngine engine;
    StringAccessor text("-");
    auto cached = [&](const std::string &pattern, int flags) {
        return engine.CompilePatternCached(text, pattern.data(), static_cast<Position>(pattern.size()), flags);
    };
    // The line limits are set again before each run because the text, and with it the length, is
    // replaced near the end of the test.
    auto matches = [&]() {
        engine.lineStart = 0;
        engine.lineEnd = text.Length();
        return engine.MatchRange(text, 0, text.Length());
    };
    ASSERT_EQ(cached("\\w", MatchCase), nullptr);
    EXPECT_FALSE(matches());
    // The program built with the old classes is kept for the same pattern and flags...
    text.classes['-'] = 3;
    ASSERT_EQ(cached("\\w", MatchCase), nullptr);
    EXPECT_FALSE(matches());
    // ...and rebuilt when the flags differ, even in bits the engine does not read.
    ASSERT_EQ(cached("\\w", MatchCase | 0x2), nullptr);
    EXPECT_TRUE(matches());
    // A failed compile leaves nothing compiled, so the same good pattern compiles again.
    text.classes['-'] = 2;
    EXPECT_NE(cached("[", MatchCase | 0x2), nullptr);
    // After a refused pattern the engine must report no match instead of running the program
    // compiled before it.
    EXPECT_FALSE(matches());
    ASSERT_EQ(cached("\\w", MatchCase | 0x2), nullptr);
    // The hyphen is out of the word class again, so a failure here shows that the program was
    // rebuilt; the previous one would still have matched.
    EXPECT_FALSE(matches());
    text.text = "a";
    // The range end is a field of its own and does not follow an assignment to the text, so the
    // two are set together. The match on "a" then shows that the rebuilt program works and is not
    // merely empty.
    text.rangeEnd = 1;
    EXPECT_TRUE(matches());
}

TEST(BuiltinRegexEngine, LongPatternsFailWithoutOverrunningTheProgram) {
    // A literal pattern far beyond the buffer fails at the item limit.
    {
        BuiltinRegexEngine engine;
        const StringAccessor text("b");
        // A literal takes room in the program for each character, so this tests the limit check on
        // the plainest path, without sets or repetitions.
        const std::string pattern(5000, 'b');
        const char *error =
            engine.CompilePattern(text, pattern.data(), static_cast<Position>(pattern.size()), MatchCase);
        ASSERT_NE(error, nullptr);
        EXPECT_STREQ(error, "");
    }
    // Sets near the limit, repeated with + (which duplicates the set) and the
    // other operators: every length either compiles and matches, or is refused.
    const std::vector<std::string> tails = {"[a]+", "[a]+?", "[a]*", "[a]?", ".+", "\\w+", "[a]+b", "a+"};
    bool sawTooLong = false;
    for (const std::string &tail : tails) {
        // The lengths move one character at a time so that the limit is crossed at each possible
        // offset within the code a tail produces. A check that leaves out part of a tail's size
        // would show at only a few of these lengths.
        for (int count = 2000; count <= 2035; count++) {
            BuiltinRegexEngine engine;
            const std::string pattern = std::string(static_cast<std::size_t>(count), 'b') + tail;
            // The text is the same run of b followed by "aab", which lets each of the tails match
            // after the literals. A pattern that compiled therefore has no excuse for not
            // matching.
            const StringAccessor text(std::string(static_cast<std::size_t>(count), 'b') + "aab");
            const char *error =
                engine.CompilePattern(text, pattern.data(), static_cast<Position>(pattern.size()), MatchCase);
            if (error) {
                // Refusals with another error text are accepted too, but at least one has to be
                // PatternTooLong for the check after the loops.
                sawTooLong = sawTooLong || std::string(error) == BuiltinRegexEngine::PatternTooLong;
                continue;
            }
            engine.lineStart = 0;
            engine.lineEnd = text.Length();
            EXPECT_TRUE(engine.MatchRange(text, 0, text.Length())) << tail << " after " << count;
            // The text has exactly count bytes b before the first a, so a match that begins later
            // would be short of literals.
            EXPECT_EQ(engine.groupStarts[0], 0);
        }
    }
    // If no length was refused for this reason, the loop never reached the limit and its other
    // checks proved little.
    EXPECT_TRUE(sawTooLong);
    // The same with case folding, where every letter becomes a 33-byte set.
    for (int count = 110; count <= 130; count++) {
        BuiltinRegexEngine engine;
        std::string pattern(static_cast<std::size_t>(count), 'b');
        pattern += "c+d+e*?";
        // Upper-case text against a lower-case pattern makes the folded sets do the work. At 33
        // bytes each, 110 letters need 3630 bytes and 130 need 4290. The lazy e*? at the end adds
        // an operator that has to be stored after the sets.
        const StringAccessor text(std::string(static_cast<std::size_t>(count), 'B') + "cdee");
        if (engine.CompilePattern(text, pattern.data(), static_cast<Position>(pattern.size()), 0))
            continue;
        engine.lineStart = 0;
        engine.lineEnd = text.Length();
        EXPECT_TRUE(engine.MatchRange(text, 0, text.Length())) << count;
    }
}

TEST(BuiltinRegexEngine, StepBudgetEndsRunawayBacktracking) {
    BuiltinRegexEngine engine;
    const StringAccessor run(std::string(3000, 'a'));
    // With no b in the text, each start is tried with each split of the run between the two stars.
    // That is about n cubed over 6, or 4.5 billion attempts for 3000 bytes, where twice the square
    // is only 18 million.
    EXPECT_EQ(Search(engine, run, "a*a*b", MatchCase).start, NoMatch);
    // Giving up looks the same as an ordinary failure in the return value, so this flag is the
    // only way for a caller to tell them apart.
    EXPECT_TRUE(engine.StepBudgetExhausted());
    // The next range starts with a fresh budget.
    EXPECT_EQ(Search(engine, run, "a*b", MatchCase).start, NoMatch);
    EXPECT_FALSE(engine.StepBudgetExhausted());
    EXPECT_EQ(Search(engine, run, "a+", MatchCase).length, 3000);
    EXPECT_FALSE(engine.StepBudgetExhausted());
    // The b is followed by c, so it is never at a word end. The pattern cannot match, and the
    // three stars have to try their splits in vain.
    const StringAccessor runThenB(std::string(1000, 'a') + "bc");
    EXPECT_EQ(Search(engine, runThenB, ".*.*.*b\\>", MatchCase).start, NoMatch);
    EXPECT_TRUE(engine.StepBudgetExhausted());
    // The budget grows with the square of the range.
    EXPECT_EQ(BuiltinRegexEngine::StepBudgetFor(10), BuiltinRegexEngine::MinimumStepBudget);
    EXPECT_EQ(BuiltinRegexEngine::StepBudgetFor(100000), 2 * std::int64_t{100000} * 100000);
    // The square of such a length does not fit in 64 bits. The result must stay positive, since a
    // wrapped negative budget would end a search before its first step.
    EXPECT_GT(BuiltinRegexEngine::StepBudgetFor(Position{1} << 62), 0);
}

TEST(BuiltinRegexEngine, DeepRepetitionNesting) {
    // About a thousand repetitions, the most the program holds, each one a
    // level of backtracking.
    BuiltinRegexEngine engine;
    std::string pattern;
    for (int k = 0; k < 1000; k++)
        pattern += "a?";
    const StringAccessor text(std::string(1200, 'a'));
    ASSERT_EQ(engine.CompilePattern(text, pattern.data(), static_cast<Position>(pattern.size()), MatchCase), nullptr);
    engine.lineStart = 0;
    engine.lineEnd = text.Length();
    ASSERT_TRUE(engine.MatchRange(text, 0, text.Length()));
    // There are 1200 bytes to take, but each of the 1000 optional items takes at most one. The end
    // at 1000 shows that all of them were used and none was lost in the nesting.
    EXPECT_EQ(engine.groupEnds[0], 1000);
}

} // namespace
