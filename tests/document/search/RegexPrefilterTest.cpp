// The prefilters of both regular-expression engines (the required literal
// that picks candidate lines, the first bytes that pick candidate starts)
// change no result: searches of random multi-line texts agree with each
// engine run over the whole range or line by line without them.
#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/BoostMatchFlags.h"
#include "document/TextDocument.h"
#include "document/search/BuiltinRegexEngine.h"
#include "document/search/EcmaPatternLiteral.h"
#include "document/search/SearchFlags.h"
#include "document/text/CaseConverter.h"
#include "document/text/CharacterClasses.h"
#include "support/RegexSearchModels.h"
#include "tests/document/search/SearchFlagNames.h"

namespace {

using namespace Tessera::Internal;

using namespace Testing;

// The defaults, -1 and 0, stand for no match, so two searches that both fail compare equal.
struct FilteredMatch {
    Position position = -1;
    Position length = 0;
    bool operator==(const FilteredMatch &) const = default;
};

// Lets a failed EXPECT_EQ print a match as position and length, such as 101+3, instead of the raw
// bytes of the struct.
std::ostream &operator<<(std::ostream &out, const FilteredMatch &found) {
    return out << found.position << "+" << found.length;
}

// Boost over the whole range at once, with the flags a forward search uses.
FilteredMatch BoostWholeRange(TextDocument &document, const std::string &text, const std::string &pattern, int flags,
                              Position start, Position end) {
    boost::regex::flag_type syntax = boost::regex::ECMAScript;
    if (!(flags & MatchCase))
        syntax |= boost::regex::icase;
    const boost::regex regex(pattern, syntax);
    // The iterators given to Boost span only the range, so what the document holds around it can
    // reach the engine only through these flags.
    const auto matchFlags = BoostForwardMatchFlags(document, start, end, flags);
    boost::smatch match;
    if (!boost::regex_search(text.begin() + start, text.begin() + end, match, regex, matchFlags))
        return {};
    // The submatch iterators point into the whole text, so subtracting its beginning gives a
    // document position: a match 3 bytes into a range that starts at 50 is reported at 53.
    return {static_cast<Position>(match[0].first - text.begin()), static_cast<Position>(match.length(0))};
}

// The built-in engine over every line of the range in turn.
FilteredMatch BuiltinLineByLine(TextDocument &document, const std::string &pattern, int flags, Position start,
                                Position end) {
    const Testing::RegexFound found = Testing::PlainBuiltinSearch(document, pattern, flags, start, end);
    return {found.position, found.length};
}

// Each round builds one random text and one range, then runs every pattern with and without case
// through SearchRange and through a reference search. The seed is fixed and numbers are drawn with
// plain remainders, so a failing round named in the trace comes back on the next run.
TEST(RegexPrefilter, SearchesAgreeWithUnfilteredEngines) {
    BuildDefaultCharacterClasses();
    std::mt19937 random(77);
    // Tokens are joined without separators, so literals also arise across their borders: "in" and
    // "g" make "ing", "10", "_" and "t" make "10_t". "STRUCT" can satisfy the struct patterns only
    // in the pass that ignores case.
    const std::vector<std::string> tokens = {"int", "uint8_t", "struct", "string", "ing", " ",  "x", "_", "\n", "\r\n",
                                             "9",   "S",       "STRUCT", "(",      "ab",  "in", "g", "t", "10", "ring"};
    const std::vector<std::string> boostPatterns = {"[a-z]+ing", "\\bstruct\\b", "u?int[0-9]+_t", "int",    "^int",
                                                    "ing$",      "x?int",        "(a|s)tring",    "s.r",    "in+g",
                                                    "\\bx",      "[0-9]{2}_t",   "t\\b",          "\\Bing", "ab*c?x",
                                                    "str\\(?",   "x|int",        "[^x]int",       "\\sint", "i.*g"};
    // Groups are written with backslashes here because the searches below don't pass BareGroups.
    // "a*", "^" and "$" can match empty, which covers matches of length 0 too.
    const std::vector<std::string> builtinPatterns = {
        "[a-z]+ing", "\\<struct\\>", "u?int[0-9]+_t", "int",  "^int",  "ing$",   "x?int",       "\\(s\\)tring", "s.r",
        "in+g",      "\\<x",         "t\\>",          "int*", "in+?g", "[st]tr", "\\(ab\\)\\1", "a*",           "^",
        "$",         "g\\>$"};
    int matches = 0;
    for (int round = 0; round < 60; round++) {
        std::string text;
        const int count = 20 + static_cast<int>(random() % 200);
        for (int k = 0; k < count; k++)
            text += tokens[random() % tokens.size()];
        // The tail is inserted first and the head in front of it, so the last edit ends at this
        // offset, where a gap buffer keeps its gap. Offsets 0 and the full size are possible and
        // make one of the two insertions empty.
        const auto gap = static_cast<std::size_t>(random() % (text.size() + 1));
        TextDocument document;
        document.SetCodePage(65001);
        document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
        document.InsertBytes(0, text.data(), static_cast<Position>(gap));
        document.InstallCaseConverter(std::make_unique<Utf8CaseConverter>());
        const auto length = static_cast<Position>(text.size());
        const auto a = static_cast<Position>(random() % (length + 1));
        // Two times in three the range reaches the end of the text; otherwise both ends are
        // random. They may come in either order or be equal, so each search below orders them
        // itself.
        const auto b = random() % 3 ? length : static_cast<Position>(random() % (length + 1));
        for (const int caseFlag : {MatchCase, 0}) {
            for (const std::string &pattern : boostPatterns) {
                SCOPED_TRACE("Boost " + pattern + " round " + std::to_string(round) + " flags " +
                             std::to_string(caseFlag) + " range " + std::to_string(a) + "-" + std::to_string(b));
                const FilteredMatch expected =
                    BoostWholeRange(document, text, pattern, caseFlag, std::min(a, b), std::max(a, b));
                // The length is passed in as the size of the pattern and comes back as the size of
                // the match, so it must be set again before every search.
                Position matchLength = static_cast<Position>(pattern.size());
                const Position found = document.SearchRange(std::min(a, b), std::max(a, b), pattern.data(),
                                                            Boost | caseFlag, &matchLength);
                // The returned length counts only when something was found; otherwise 0 takes its
                // place, to equal the default of the reference result.
                EXPECT_EQ((FilteredMatch{found, found >= 0 ? matchLength : 0}), expected);
                matches += expected.position >= 0;
            }
            for (const std::string &pattern : builtinPatterns) {
                // A start behind the end makes the search run backwards. The Boost loop above
                // orders its range and goes forward only, as its reference does.
                for (const bool forward : {true, false}) {
                    const Position start = forward ? std::min(a, b) : std::max(a, b);
                    const Position end = forward ? std::max(a, b) : std::min(a, b);
                    SCOPED_TRACE("built-in " + pattern + " round " + std::to_string(round) + " flags " +
                                 std::to_string(caseFlag) + " from " + std::to_string(start) + " to " +
                                 std::to_string(end));
                    const FilteredMatch expected = BuiltinLineByLine(document, pattern, caseFlag, start, end);
                    Position matchLength = static_cast<Position>(pattern.size());
                    const Position found =
                        document.SearchRange(start, end, pattern.data(), Regex | caseFlag, &matchLength);
                    EXPECT_EQ((FilteredMatch{found, found >= 0 ? matchLength : 0}), expected);
                    matches += expected.position >= 0;
                }
            }
        }
    }
    // Two engines that find nothing agree as well, so the test also asks for real matches: over
    // 1000 out of 60 rounds, 2 case modes and 60 searches each, 7200 in all.
    EXPECT_GT(matches, 1000);
}

TEST(RegexPrefilter, LiteralsAtTheEdgesOfTheTextAndAcrossTheGap) {
    BuildDefaultCharacterClasses();
    const std::string text = std::string(100, 'x') + " int " + std::string(100, 'y');
    // The word occupies positions 101 to 103. Gap 101 lies just before it, 102 and 103 cut it in
    // two, and the other two values put all the text on one side.
    for (const std::size_t gap : {std::size_t{0}, std::size_t{101}, std::size_t{102}, std::size_t{103}, text.size()}) {
        for (const int engine : {Regex, Boost}) {
            SCOPED_TRACE("gap " + std::to_string(gap) + " engine " + std::to_string(engine));
            TextDocument document;
            document.SetCodePage(65001);
            document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
            document.InsertBytes(0, text.data(), static_cast<Position>(gap));
            Position length = 3;
            EXPECT_EQ(document.SearchRange(0, document.Length(), "int", engine | MatchCase, &length), 101);
            EXPECT_EQ(length, 3);
            length = 3;
            EXPECT_EQ(document.SearchRange(0, document.Length(), "^xx", engine | MatchCase, &length), 0);
            length = 3;
            // Every pair of y's contains the literal, but only the last one, at 203 of 205 bytes,
            // is followed by the line end.
            EXPECT_EQ(document.SearchRange(0, document.Length(), "yy$", engine | MatchCase, &length),
                      document.Length() - 2);
            // A literal cut by the range end is no match; nor is one reaching past it.
            length = 3;
            // The range holds positions 101 and 102 but not the "t" at 103.
            EXPECT_EQ(document.SearchRange(0, 103, "int", engine | MatchCase, &length), -1);
            length = 3;
            // Here the "i" at 101 lies before the range, so only "nt" is left to search.
            EXPECT_EQ(document.SearchRange(102, document.Length(), "int", engine | MatchCase, &length), -1);
        }
    }
}

// Checks the length of the literal that a match must contain; the literal's own text is not
// compared. A pattern that could match a line end must give 0, because picking single lines by a
// literal would then lose matches that span two lines.
TEST(RegexPrefilter, FullRegexLiteralOnlyWhereMatchesStayInOneLine) {
    struct Row {
        const char *pattern;
        bool ignoreCase;
        Position literalSize; // 0: no prefilter
    };
    // Optional or repeated parts break a literal and the longest piece counts: "u?int[0-9]+_t"
    // leaves "int" rather than "_t", and "ab?c" leaves a single byte. Alternatives share nothing
    // in "a|b", but "(a|b)cd" still requires "cd". Ignoring case keeps all of "abc" yet only one
    // byte of "kit".
    const std::vector<Row> rows = {
        {"u?int[0-9]+_t", false, 3}, {"\\bstruct\\b", false, 6},  {"[a-z]+ing", false, 3}, {"ab?c", false, 1},
        {"ab*c", false, 1},          {"abc{2}", false, 2},        {"abc", true, 3},        {"kit", true, 1},
        {"a|b", false, 0},           {"(a|b)cd", false, 2},       {"(?i)abc", false, 0},   {"a\\sb", false, 0},
        {"a[^x]b", false, 0},        {"a\\x41", false, 0},        {"\\1abc", false, 0},    {"a.b", false, 1},
        {"a\\.b", false, 3},         {"[[:space:]]ab", false, 0}, {"ab\\Qx\\E", false, 0}, {"\\<ab\\>", false, 2},
        {"ab\\`", false, 0},         {"a\xC3\xA9", false, 0},     {"a\tb", false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(SingleLineRequiredLiteral(row.pattern, static_cast<Position>(std::string(row.pattern).size()),
                                            row.ignoreCase, false)
                      .Size(),
                  row.literalSize);
    }
    // The last argument turns dot-all on; the same pattern gives 1 in the table, where it is off.
    EXPECT_EQ(SingleLineRequiredLiteral("a.b", 3, false, true).Size(), 0) << "'.' matches line ends with dot-all";
}

} // namespace
