// Test helpers shared by the lexer tables: style runs rendered with their
// text ("style'text'", line ends and tabs escaped) so that an expectation
// reads like the snippet, and keyword lists stored the way a scheme passes
// them (lower-cased).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

struct TestKeywordList {
    int index;
    const char *words;
};

inline void StoreLowerKeywords(LexerHarness &harness, const std::vector<TestKeywordList> &lists) {
    for (const TestKeywordList &list : lists)
        harness.StoreKeywords(list.index, list.words, KeywordSet::LowerCase);
}

// Runs as "style'text'" separated by spaces; CR, LF and tab shown escaped.
inline std::string RenderStyleRuns(std::string_view text, const std::vector<unsigned char> &styles) {
    return FormatRuns(styles, [text](std::size_t begin, std::size_t end) {
        std::string body = "'";
        for (const char ch : text.substr(begin, end - begin))
            body += ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : ch == '\t' ? "\\t" : std::string(1, ch);
        return body + "'";
    });
}

// The styles of a text with every occurrence of each double-byte character
// of the list replaced by one ASCII byte, so that a double-byte snippet
// compares with its single-byte counterpart.
inline std::vector<unsigned char> CollapseDoubleByte(std::string_view text, const std::vector<unsigned char> &styles) {
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < text.size(); i++) {
        out.push_back(styles[i]);
        if (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size())
            i++;
    }
    return out;
}

// Styles the whole text and renders its runs.
inline std::string StyleAndRender(LexerHarness &harness, const std::string &text, int codePage = 65001) {
    harness.SetText(text, codePage);
    harness.StyleAll();
    return RenderStyleRuns(text, harness.Styles());
}

// A snippet and its expected runs as RenderStyleRuns gives them.
struct SnippetRuns {
    const char *text;
    const char *runs;
};

inline void ExpectSnippetRuns(LexerHarness &harness, const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(StyleAndRender(harness, c.text), c.runs) << c.text;
}

// A snippet with the fold words and line states of a whole pass (in hex;
// either may be null when the case does not look at it).
struct FoldStateCase {
    const char *text;
    const char *levels;
    const char *states;
};

inline void ExpectFoldsAndStates(LexerHarness &harness, const std::vector<FoldStateCase> &cases) {
    for (const FoldStateCase &c : cases) {
        harness.SetText(c.text);
        harness.StyleAll();
        if (c.levels) {
            EXPECT_EQ(harness.FoldLevelsHex(), c.levels) << c.text;
        }
        if (c.states) {
            EXPECT_EQ(harness.LineStatesHex(), c.states) << c.text;
        }
    }
}

// Restyling from each line start, the earlier lines as a whole pass left
// them, gives the whole pass's styles, line states and fold levels.
inline void ExpectRestylesMatchWholePass(LexerHarness &harness, const std::string &text) {
    harness.SetText(text);
    harness.StyleAll();
    const std::string runs = harness.StyleRuns();
    const std::string states = harness.LineStatesHex();
    const std::string levels = harness.FoldLevelsHex();
    for (Line line = 1; line < harness.LineCount(); line++) {
        harness.StyleRange(harness.Document().StartOfLine(line), harness.Length());
        EXPECT_EQ(harness.StyleRuns(), runs) << "line " << line;
        EXPECT_EQ(harness.LineStatesHex(), states) << "line " << line;
        EXPECT_EQ(harness.FoldLevelsHex(), levels) << "line " << line;
    }
}

// Each pair is a Shift-JIS text and its single-byte counterpart with one
// ASCII letter for each double-byte character: both must style alike, so
// that no trail byte acts as the ASCII character it equals.
inline void ExpectDoubleByteStylesLikeSingleByte(LexerHarness &harness,
                                                 const std::vector<std::pair<std::string, std::string>> &pairs) {
    for (const auto &[dbcs, single] : pairs) {
        harness.SetText(dbcs, 932);
        harness.StyleAll();
        const std::vector<unsigned char> collapsed = CollapseDoubleByte(dbcs, harness.Styles());
        harness.SetText(single);
        harness.StyleAll();
        EXPECT_EQ(FormatStyleRuns(collapsed), FormatStyleRuns(harness.Styles())) << single;
    }
}

} // namespace Tessera::Internal
