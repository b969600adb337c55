// Fold levels of texts nested or indented deeper than a fold word's 12-bit
// level can hold, for the lexers whose folders count brackets, blocks or
// indentation, in every configuration the schemes give them: the level rises
// one step a line up to the largest and stays there, falls back from it, and
// a depth never spills into the flags; restyling from a line near the largest
// level gives what the whole pass gave.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/lexing/FoldLevel.h"
#include "lexers/LexerHarness.h"
#include "lexers/SchemeConfigurations.h"

namespace Tessera::Internal::LexerDeepFoldTests {
namespace {

// Enough steps to pass the largest level by a few.
constexpr int StepsPastLargest = FoldLevelNumberMask - FoldLevelBase + 4;

std::string Narrow(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// A text and the level number each of its lines must have.
struct DeepText {
    std::string text;
    std::vector<int> levels;
};

constexpr int Capped(int depth) noexcept {
    return std::clamp(FoldLevelBase + depth, FoldLevelBase, FoldLevelNumberMask);
}

void AddLine(DeepText &deep, const std::string &line, int level) {
    if (!deep.levels.empty())
        deep.text += '\n';
    deep.text += line;
    deep.levels.push_back(level);
}

// The opener on a line of its own a number of times, then the closer as
// many times, between a first line that opens a level and a last line that
// closes one (either may be empty): a line's level is that at its start.
DeepText Nested(const char *first, const char *opener, const char *closer, const char *last) {
    DeepText deep;
    int level = FoldLevelBase;
    // Past the largest level the depth is forgotten: closing starts from it.
    const auto add = [&](const char *line, int change) {
        AddLine(deep, line, level);
        level = Capped(level - FoldLevelBase + change);
    };
    if (*first != '\0')
        add(first, 1);
    for (int i = 0; i < StepsPastLargest; i++)
        add(opener, 1);
    for (int i = 0; i < StepsPastLargest; i++)
        add(closer, -1);
    if (*last != '\0')
        add(last, -1);
    add("z", 0);
    return deep;
}

// Lines indented a step deeper each up to past the largest level, one far
// deeper than the colourisers count, then back a step at a time.
DeepText Indented() {
    constexpr int Step = 128;
    constexpr int Steps = StepsPastLargest / Step + 3;
    DeepText deep;
    for (int i = 0; i <= Steps; i++)
        AddLine(deep, std::string(static_cast<std::size_t>(i * Step), ' ') + "a", Capped(i * Step));
    AddLine(deep, std::string(70000, ' ') + "a", FoldLevelNumberMask);
    for (int i = Steps; i >= 0; i--)
        AddLine(deep, std::string(static_cast<std::size_t>(i * Step), ' ') + "a", Capped(i * Step));
    return deep;
}

// Each line's word: the expected level number, only the header flag beside
// it, set exactly where the next line is deeper, and in the high half either
// nothing or the next line's level.
void ExpectLevels(const std::vector<int> &words, const DeepText &deep, const std::string &what) {
    ASSERT_GE(words.size(), deep.levels.size()) << what;
    int faults = 0;
    for (std::size_t line = 0; line < deep.levels.size() && faults < 3; line++) {
        const int word = words[line];
        const int next = line + 1 < deep.levels.size() ? deep.levels[line + 1] : FoldLevelBase;
        const int flags = (word & 0xFFFF) & ~FoldLevelNumberMask;
        const int expectedFlags = next > deep.levels[line] ? FoldLevelHeaderFlag : 0;
        const int high = FoldLevelNext(word);
        const bool right =
            FoldLevelNumber(word) == deep.levels[line] && flags == expectedFlags && (high == 0 || high == next);
        if (!right) {
            faults++;
            ADD_FAILURE() << what << " line " << line << ": word " << std::hex << word << ", level "
                          << deep.levels[line] << " expected";
        }
    }
}

// The whole pass, then restyles from lines about the largest level with the
// earlier lines' values in place.
void CheckDeepText(const char *lexer, const DeepText &deep, const std::string &what) {
    std::vector<SchemeConfiguration> configurations = SchemeConfigurationsOf(lexer);
    ASSERT_FALSE(configurations.empty()) << lexer;
    for (const SchemeConfiguration &configuration : configurations) {
        const std::string name = what + " " + lexer + " (" + Narrow(configuration.scheme->name) +
                                 (configuration.lang ? ", lang " + *configuration.lang : std::string()) + ")";
        LexerHarness harness(lexer);
        ApplySchemeConfiguration(harness, configuration);
        harness.SetText(deep.text);
        harness.StyleAll();
        const std::vector<int> whole = harness.FoldLevels();
        ExpectLevels(whole, deep, name);
        const auto firstLargest =
            std::find(deep.levels.begin(), deep.levels.end(), FoldLevelNumberMask) - deep.levels.begin();
        for (const Line line : {static_cast<Line>(firstLargest), static_cast<Line>(firstLargest + 2)}) {
            harness.StyleRange(harness.Document().StartOfLine(line), harness.Length());
            EXPECT_EQ(FormatHexWords(harness.FoldLevels()), FormatHexWords(whole)) << name << " from line " << line;
        }
    }
}

TEST(LexerDeepFoldTest, NestingPastTheLargestLevel) {
    struct Case {
        const char *lexer;
        const char *first;
        const char *opener;
        const char *closer;
        const char *last;
    };
    const Case cases[] = {
        {"bash", "", "{", "}", ""},       {"css", "", "{", "}", ""},  {"json", "", "[", "]", ""},
        {"lua", "", "do", "end", ""},     {"perl", "", "{", "}", ""}, {"php", "<?php", "{", "}", "?>"},
        {"ruby", "", "begin", "end", ""},
    };
    for (const Case &c : cases)
        CheckDeepText(c.lexer, Nested(c.first, c.opener, c.closer, c.last), std::string("nesting ") + c.opener);
}

TEST(LexerDeepFoldTest, IndentationPastTheLargestLevel) {
    const DeepText deep = Indented();
    for (const char *lexer : {"coffeescript", "erlang", "fsharp", "haskell", "nim", "null", "ocaml", "powerbuilder",
                              "python", "sas", "scala"})
        CheckDeepText(lexer, deep, "indentation");
}

} // namespace
} // namespace Tessera::Internal::LexerDeepFoldTests
