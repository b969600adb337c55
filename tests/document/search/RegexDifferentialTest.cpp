// The built-in engine and Boost.Regex must agree on patterns both accept
// (literals, '.', sets, '*', '+', '?', '^', '$' and groups) over random texts.
#include "document/DocumentRegexSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "document/search/SearchFlags.h"
#include "document/text/CharacterClasses.h"

namespace {

using namespace Tessera::Internal;

struct EngineMatch {
    Position position;
    Position length;
    bool operator==(const EngineMatch &) const = default;
};

EngineMatch FindWith(DocumentRegexSearch &search, TextDocument &document, Position start, Position end,
                     const std::string &pattern, int flags) {
    Position length = static_cast<Position>(pattern.size());
    const Position position = search.Find(document, start, end, pattern.data(), flags, length);
    return {position, position < 0 ? 0 : length};
}

TEST(RegexDifferential, EnginesAgreeOnTheirCommonSubset) {
    BuildDefaultCharacterClasses();
    // Patterns that cannot match empty are also compared backwards: for empty
    // matches the two engines step on differently after a match.
    struct PatternCase {
        const char *pattern;
        bool mayBeEmpty;
    };
    // Sets exclude the line end, which Boost's sets would match and the
    // built-in engine (searching line by line) never sees.
    const std::vector<PatternCase> patterns = {
        {"ab", false},      {"a.b", false},  {"[ab]c", false}, {"[^a\\n]", false},  {"b*", true},
        {"ab+", false},     {"ab*c", false}, {"b?c", false},   {"^a", false},       {"c$", false},
        {"^b*$", true},     {"(a)b", false}, {"a(b)c", false}, {"x[a-c]+y", false}, {".a", false},
        {"[a-c]*x", false}, {"A", false},    {"^$", true},     {"a.*c", false},     {"(b)(c)", false},
    };
    const std::string alphabet = "abcxyA \n";
    std::mt19937 random(20261214);
    // Searches made, those compared, and those where both engines found the
    // same non-empty match: engines that never matched must not pass.
    int searched = 0;
    int compared = 0;
    int agreedNonEmpty = 0;
    auto countAgreed = [&](const EngineMatch &builtinMatch, const EngineMatch &boostMatch) {
        agreedNonEmpty += builtinMatch == boostMatch && builtinMatch.position >= 0 && builtinMatch.length > 0;
    };
    for (int round = 0; round < 150; round++) {
        std::string text;
        const int size = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < size; k++)
            text.push_back(alphabet[random() % alphabet.size()]);
        TextDocument document;
        document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
        const Position length = document.Length();
        DocumentRegexSearch builtin;
        DocumentRegexSearch boost;
        for (const PatternCase &p : patterns) {
            for (const int caseFlag : {0, SEARCH_MATCH_CASE}) {
                const Position from = static_cast<Position>(random() % static_cast<unsigned>(length + 1));
                const std::string trace = "text \"" + text + "\" pattern " + p.pattern + " from " +
                                          std::to_string(from) + (caseFlag ? " case" : "");
                SCOPED_TRACE(trace);
                const int builtinFlags = SEARCH_REGEX | SEARCH_BARE_GROUPS | caseFlag;
                const int boostFlags = SEARCH_REGEX | SEARCH_FULL_REGEX | caseFlag;
                const EngineMatch forwardBuiltin = FindWith(builtin, document, from, length, p.pattern, builtinFlags);
                const EngineMatch forwardBoost = FindWith(boost, document, from, length, p.pattern, boostFlags);
                searched++;
                // The built-in engine tries no position at the end of a line
                // range (a pattern starting with '^' matches at the start of
                // an empty one), so an empty match there is Boost's alone.
                if (forwardBoost.position >= 0 && forwardBoost.length == 0 && p.pattern[0] != '^' &&
                    forwardBoost.position == document.EndOfLine(document.LineOfPosition(forwardBoost.position)))
                    continue;
                compared++;
                EXPECT_EQ(forwardBuiltin.position, forwardBoost.position);
                EXPECT_EQ(forwardBuiltin.length, forwardBoost.length);
                countAgreed(forwardBuiltin, forwardBoost);
                if (forwardBuiltin.position >= 0) {
                    for (int g = 0; g < BuiltinRegexEngine::GroupCount; g++) {
                        EXPECT_EQ(builtin.Engine().groupStarts[g], boost.Engine().groupStarts[g]) << "group " << g;
                        EXPECT_EQ(builtin.Engine().groupEnds[g], boost.Engine().groupEnds[g]) << "group " << g;
                    }
                }
                if (!p.mayBeEmpty) {
                    const EngineMatch backwardBuiltin = FindWith(builtin, document, from, 0, p.pattern, builtinFlags);
                    const EngineMatch backwardBoost = FindWith(boost, document, from, 0, p.pattern, boostFlags);
                    EXPECT_EQ(backwardBuiltin.position, backwardBoost.position);
                    EXPECT_EQ(backwardBuiltin.length, backwardBoost.length);
                    searched++;
                    compared++;
                    countAgreed(backwardBuiltin, backwardBoost);
                }
            }
        }
    }
    // Nearly every search is compared, and a good share of them agree on a
    // match that is not empty.
    EXPECT_GE(compared * 10, searched * 9);
    EXPECT_GE(agreedNonEmpty * 4, compared);
}

} // namespace
