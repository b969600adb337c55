// Shared pieces of the lexer snippet tests: a lexer loaded with stand-ins
// for its scheme's keyword lists, tables of snippet -> style runs, and the
// check that restyling from every line start gives the whole pass's result.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerTextRuns.h"

namespace Tessera::Internal {

// A stand-in for one of the scheme's lists (list index, words).
struct SnippetKeywordList {
    int index;
    const char *words;
};

struct SnippetRunCase {
    const char *text;
    const char *runs;
};

// The named lexer with the lists and folding on, the text styled whole.
inline std::unique_ptr<LexerHarness> LoadSnippet(const char *lexer, std::span<const SnippetKeywordList> lists,
                                                 std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>(lexer);
    for (const SnippetKeywordList &list : lists)
        harness->StoreKeywords(list.index, list.words);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

inline void ExpectSnippetRuns(const char *lexer, std::span<const SnippetKeywordList> lists,
                              std::initializer_list<SnippetRunCase> cases) {
    for (const SnippetRunCase &c : cases)
        EXPECT_EQ(RenderTextRuns(c.text, LoadSnippet(lexer, lists, c.text)->Styles()), c.runs) << "text: " << c.text;
}

// Restyling from each line start, with the earlier lines as a whole pass left
// them, gives the whole pass's styles and line states.
inline void ExpectRestartsMatchWholePass(const char *lexer, std::span<const SnippetKeywordList> lists,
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
