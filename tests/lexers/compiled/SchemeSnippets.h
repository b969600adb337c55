// Snippets styled as a document of a built-in scheme is styled: the scheme's
// keyword lists sent as the scheme engine sends them (with their flags) and
// its "lexer.lang" value, folding on. The tables of the compiled-language
// lexers compare runs, line states and fold levels of such snippets.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeRecord.h"

namespace Tessera::Internal {

// A catalogue lexer with the built-in scheme that selects it.
struct SchemeLexer {
    const char *lexer;
    Korvelin::Schemes::BuiltinScheme scheme;
};

inline const Korvelin::Schemes::SchemeRecord &SchemeOf(const SchemeLexer &setup) {
    return *Korvelin::Schemes::BuiltinSchemes()[static_cast<std::size_t>(setup.scheme)];
}

// Lists and dialect of the scheme, as applying it sets them.
inline void ConfigureFromScheme(LexerHarness &harness, const SchemeLexer &setup) {
    const Korvelin::Schemes::SchemeRecord &scheme = SchemeOf(setup);
    harness.StoreProperty("fold", "1");
    if (const auto lang = Korvelin::Schemes::LexerLangValue(scheme, 0, 0))
        harness.StoreProperty("lexer.lang", lang->c_str());
    scheme.ForEachLexerKeywordList(
        [&](int list, int flags, const char *words) { harness.StoreKeywords(list, words, flags); });
}

// The text styled whole; dialect overrides the scheme's "lexer.lang" when
// given.
inline std::unique_ptr<LexerHarness> LoadSchemeSnippet(const SchemeLexer &setup, std::string_view text,
                                                       int codePage = 65001, const char *dialect = nullptr) {
    auto harness = std::make_unique<LexerHarness>(setup.lexer);
    ConfigureFromScheme(*harness, setup);
    if (dialect != nullptr)
        harness->StoreProperty("lexer.lang", dialect);
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

inline std::string SchemeSnippetRuns(const SchemeLexer &setup, std::string_view text, const char *dialect = nullptr) {
    auto harness = LoadSchemeSnippet(setup, text, 65001, dialect);
    return RenderStyleRuns(text, harness->Styles());
}

inline void ExpectSchemeRuns(const SchemeLexer &setup, std::initializer_list<SnippetRuns> cases,
                             const char *dialect = nullptr) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(SchemeSnippetRuns(setup, c.text, dialect), c.runs) << "text: " << c.text;
}

// A snippet and a per-line word (line states or fold levels) in hex.
struct SnippetWords {
    const char *text;
    const char *words;
};

inline void ExpectSchemeLineStates(const SchemeLexer &setup, std::initializer_list<SnippetWords> cases,
                                   const char *dialect = nullptr) {
    for (const SnippetWords &c : cases)
        EXPECT_EQ(LoadSchemeSnippet(setup, c.text, 65001, dialect)->LineStatesHex(), c.words) << "text: " << c.text;
}

inline void ExpectSchemeFoldLevels(const SchemeLexer &setup, std::initializer_list<SnippetWords> cases,
                                   const char *dialect = nullptr) {
    for (const SnippetWords &c : cases)
        EXPECT_EQ(LoadSchemeSnippet(setup, c.text, 65001, dialect)->FoldLevelsHex(), c.words) << "text: " << c.text;
}

// Shift-JIS texts against their single-byte counterparts (one ASCII letter
// for each double-byte character): both must style alike.
inline void ExpectSchemeDoubleByteLikeSingleByte(const SchemeLexer &setup,
                                                 const std::vector<std::pair<std::string, std::string>> &pairs,
                                                 const char *dialect = nullptr) {
    LexerHarness harness(setup.lexer);
    ConfigureFromScheme(harness, setup);
    if (dialect != nullptr)
        harness.StoreProperty("lexer.lang", dialect);
    ExpectDoubleByteStylesLikeSingleByte(harness, pairs);
}

// Restyling from every line start, and styling in pieces of a few lines as
// a window asks for them, gives the styles, line states and fold levels of a
// whole pass.
inline void ExpectSchemeRestarts(const SchemeLexer &setup, const std::string &text, const char *dialect = nullptr) {
    auto whole = LoadSchemeSnippet(setup, text, 65001, dialect);
    const std::vector<unsigned char> wholeStyles = whole->Styles();
    const std::vector<int> wholeStates = whole->LineStates();
    const std::vector<int> wholeLevels = whole->FoldLevels();
    const std::string styles = whole->StyleRuns();
    const std::string states = whole->LineStatesHex();
    const std::string levels = whole->FoldLevelsHex();
    for (Line line = 1; line < whole->LineCount(); line++) {
        // Only the lines before the start hold what the whole pass left.
        LexerHarness part(setup.lexer);
        ConfigureFromScheme(part, setup);
        if (dialect != nullptr)
            part.StoreProperty("lexer.lang", dialect);
        part.SetText(text);
        LexerDocument &document = part.Document();
        const Position start = document.StartOfLine(line);
        document.BeginStylingAt(0);
        if (start > 0)
            document.WriteStyles(start, wholeStyles.data());
        for (Line earlier = 0; earlier < line; earlier++) {
            document.SetLineStateOfLine(earlier, wholeStates[static_cast<std::size_t>(earlier)]);
            document.SetFoldLevelOfLine(earlier, wholeLevels[static_cast<std::size_t>(earlier)]);
        }
        part.StyleRange(start, part.Length());
        EXPECT_EQ(part.StyleRuns(), styles) << "from line " << line;
        EXPECT_EQ(part.LineStatesHex(), states) << "from line " << line;
        EXPECT_EQ(part.FoldLevelsHex(), levels) << "from line " << line;
    }
    for (Line piece = 1; piece <= 3; piece++) {
        LexerHarness pieces(setup.lexer);
        ConfigureFromScheme(pieces, setup);
        if (dialect != nullptr)
            pieces.StoreProperty("lexer.lang", dialect);
        pieces.SetText(text);
        for (Line line = piece; line < pieces.LineCount() + piece; line += piece)
            pieces.StyleRange(pieces.Document().StartOfLine(line - piece), pieces.Document().StartOfLine(line));
        EXPECT_EQ(pieces.StyleRuns(), styles) << "in pieces of " << piece << " lines";
        EXPECT_EQ(pieces.LineStatesHex(), states) << "in pieces of " << piece << " lines";
        EXPECT_EQ(pieces.FoldLevelsHex(), levels) << "in pieces of " << piece << " lines";
    }
}

} // namespace Tessera::Internal
