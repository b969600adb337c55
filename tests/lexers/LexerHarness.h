// Test harness for lexers (not part of the product): puts a text into a
// document, sets properties and keyword lists, and colourises and folds ranges
// through LexerInterface exactly as the editing component's lexer host does,
// then reads back style bytes, line states and fold levels. Formatting helpers
// turn them into compact texts for expectations.
//
// The document is the editing component's own TextDocument, loaded as a file
// load fills it (undo off), and ranges are styled through a lexer host, the
// way the document's styling pass runs its lexer.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/TextDocument.h"
#include "document/lexing/LexerDocument.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"

namespace Tessera::Internal {

// Deletes a document through its reference count.
struct DocumentRelease {
    void operator()(TextDocument *document) const { document->DropReference(); }
};
using DocumentPointer = std::unique_ptr<TextDocument, DocumentRelease>;

// A new document holding the text in the code page (65001, a double-byte code
// page or 0), filled through the loader with undo collection off.
DocumentPointer MakeLoadedDocument(std::string_view text, int codePage = 65001);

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
    LexerDocument &Document() noexcept { return *document->AsLexerDocument(); }
    TextDocument &Text() noexcept { return *document; }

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
    void Load(std::string_view text, int codePage);

    LexerInterface *lexer = nullptr;
    DocumentPointer document;
};

// The runs of equal style separated by spaces, each as its style followed by
// body(begin, end) of the run's byte range.
std::string FormatRuns(const std::vector<unsigned char> &styles,
                       const std::function<std::string(std::size_t, std::size_t)> &body);
std::string FormatStyleRuns(const std::vector<unsigned char> &styles);
std::string FormatHexWords(const std::vector<int> &words);

} // namespace Tessera::Internal
