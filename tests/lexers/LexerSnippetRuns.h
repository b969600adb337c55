// Tables of snippet -> style runs for lexer tests: each snippet is styled by
// the named catalogue lexer with small stand-ins for its scheme's keyword
// lists, and its runs are compared as "style'text'".
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"

namespace Tessera::Internal {

// A harness for the lexer holding the text, with the lists and folding on,
// styled whole.
inline std::unique_ptr<LexerHarness> LoadSnippet(const char *lexer, std::span<const TestKeywordList> lists,
                                                 std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>(lexer);
    for (const TestKeywordList &list : lists)
        harness->StoreKeywords(list.index, list.words);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

inline std::string SnippetRunsOf(const char *lexer, std::span<const TestKeywordList> lists, std::string_view text,
                                 int codePage = 65001) {
    auto harness = LoadSnippet(lexer, lists, text, codePage);
    return RenderStyleRuns(text, harness->Styles());
}

inline void ExpectSnippetRuns(const char *lexer, std::span<const TestKeywordList> lists,
                              std::span<const SnippetRuns> cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(SnippetRunsOf(lexer, lists, c.text), c.runs) << "text: " << c.text;
}

// Restyling from each line start, with the earlier lines as a whole pass left
// them, gives the whole pass's styles and line states.
inline void ExpectRestartsMatchWholePass(const char *lexer, std::span<const TestKeywordList> lists,
                                         const std::string &text) {
    auto whole = LoadSnippet(lexer, lists, text);
    for (Line line = 1; line < whole->LineCount(); line++) {
        auto partial = LoadSnippet(lexer, lists, text);
        partial->StyleRange(partial->Document().StartOfLine(line), partial->Length());
        EXPECT_EQ(partial->StyleRuns(), whole->StyleRuns()) << "line " << line;
        EXPECT_EQ(partial->LineStatesHex(), whole->LineStatesHex()) << "line " << line;
    }
}

} // namespace Tessera::Internal
