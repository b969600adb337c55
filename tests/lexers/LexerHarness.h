// Test harness for lexers (not part of the product): puts a text into a
// document, sets properties and keyword lists, and colourises and folds ranges
// through LexerInterface exactly as the editing component's lexer host does,
// then reads back style bytes, line states and fold levels. Formatting helpers
// turn them into compact texts for expectations.
//
// The document type is chosen in one place (HarnessDocument and the two
// functions below it); everything else goes through LexerDocument.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/LexerDocument.h"
#include "lexers/framework/LexerCatalogue.h"
#include "lexers/MemoryLexerDocument.h"

namespace Tessera::Internal {

using HarnessDocument = MemoryLexerDocument;
std::unique_ptr<HarnessDocument> MakeHarnessDocument(std::string_view text, int codePage);

class LexerHarness {
public:
    // The lexer the catalogue gives for the language id (unknown ids give "null").
    explicit LexerHarness(int languageId);
    // The catalogue lexer of that name; the test fails when there is none.
    explicit LexerHarness(const char *lexerName);
    ~LexerHarness();
    LexerHarness(const LexerHarness &) = delete;
    LexerHarness &operator=(const LexerHarness &) = delete;

    LexerInterface &Lexer() noexcept { return *lexer; }
    LexerDocument &Document() noexcept { return *document; }
    HarnessDocument &Memory() noexcept { return *document; }

    // Replaces the document (styles, states and levels start afresh).
    void SetText(std::string_view text, int codePage = 65001);
    Position StoreProperty(const char *key, const char *value);
    Position StoreKeywords(int index, const char *words, int flags = 0);

    // Styles as the lexer host does: from the start of the line holding from,
    // with the stored style before it as initial style, colourise then fold.
    void StyleRange(Position from, Position to);
    void StyleAll() { StyleRange(0, Length()); }

    Position Length();
    Line LineCount();
    std::vector<unsigned char> Styles();
    std::vector<int> LineStates();
    std::vector<int> FoldLevels();

    // "style:length" runs separated by spaces, e.g. "0:3 5:1 0:2".
    std::string StyleRuns();
    // Fold levels as hex words separated by spaces, e.g. "2400 404 400".
    std::string FoldLevelsHex();
    // Line states as hex words separated by spaces.
    std::string LineStatesHex();

private:
    std::unique_ptr<HarnessDocument> document;
    LexerInterface *lexer = nullptr;
};

std::string FormatStyleRuns(const std::vector<unsigned char> &styles);
std::string FormatHexWords(const std::vector<int> &words);

} // namespace Tessera::Internal
