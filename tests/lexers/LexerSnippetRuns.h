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

// A harness for the lexer holding the text, with the lists and folding on.
inline std::unique_ptr<LexerHarness> LoadSnippet(const char *lexer, std::span<const TestKeywordList> lists,
                                                 std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>(lexer);
    for (const TestKeywordList &list : lists)
        harness->StoreKeywords(list.index, list.words);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    return harness;
}

inline std::string SnippetRunsOf(const char *lexer, std::span<const TestKeywordList> lists, std::string_view text,
                                 int codePage = 65001) {
    auto harness = LoadSnippet(lexer, lists, text, codePage);
    harness->StyleAll();
    return RenderStyleRuns(text, harness->Styles());
}

inline void ExpectSnippetRuns(const char *lexer, std::span<const TestKeywordList> lists,
                              std::span<const SnippetRuns> cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(SnippetRunsOf(lexer, lists, c.text), c.runs) << "text: " << c.text;
}

} // namespace Tessera::Internal
