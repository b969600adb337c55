/*
 * Runs a lexer over a text held in a real document and reads back what it stored there. The
 * constructors create the lexer and load an empty text, so a document is present from the start.
 * Setting a text replaces the document and its host but keeps the same lexer object, so a test can
 * configure the lexer first and load texts afterwards. Styling goes through the document's current
 * host, and the readers and formatters then turn the stored styles, states and levels into values
 * to compare.
 */
#include "lexers/LexerHarness.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "support/BorrowingLexerHost.h"

namespace Tessera::Internal {

DocumentPointer MakeLoadedDocument(std::string_view text, int codePage) {
    DocumentPointer document(new TextDocument());
    // The pointer's deleter drops a reference instead of deleting, so the one it will drop is
    // taken here.
    document->AddReference();
    document->SetCodePage(codePage);
    document->SetCollectUndo(false);
    const int status = document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    // A fatal assertion returns without a value, which a function returning a document cannot do,
    // so a failed load is reported and the test goes on.
    EXPECT_EQ(status, 0) << "loading the text failed";
    document->SetCollectUndo(true);
    return document;
}

LexerHarness::LexerHarness(int languageId) : lexer(CreateLexerInstance(FindLexerRecord(languageId))) {
    Load({}, 65001);
}

LexerHarness::LexerHarness(const char *lexerName) {
    const LexerRecord *record = FindLexerRecordByName(lexerName);
    EXPECT_NE(record, nullptr) << "no lexer named " << lexerName;
    // An unknown name has already failed the test; the lexer of language 1 only lets the rest of
    // it run.
    lexer = CreateLexerInstance(record ? *record : FindLexerRecord(1));
    Load({}, 65001);
}

// Members are destroyed after this body, so without the explicit reset the document's host would
// outlive the lexer it points to.
LexerHarness::~LexerHarness() {
    // The document's host only borrows the lexer.
    document.reset();
    lexer->Destroy();
}

void LexerHarness::Load(std::string_view text, int codePage) {
    document = MakeLoadedDocument(text, codePage);
    document->AdoptLexerHost(std::make_unique<BorrowingLexerHost>(document.get(), lexer));
}

void LexerHarness::SetText(std::string_view text, int codePage) {
    Load(text, codePage);
}

Position LexerHarness::StoreProperty(const char *key, const char *value) {
    return lexer->StoreProperty(key, value);
}

Position LexerHarness::StoreKeywords(int index, const char *words, int flags) {
    return lexer->StoreKeywords(index, flags, words);
}

void LexerHarness::StyleRange(Position from, Position to) {
    // The styling pass restarts the lexer at a line start.
    const Position start = document->StartOfLine(document->LineOfPosition(from));
    // Nothing to style when the end is at or before that line start, as with an empty text.
    if (to - start <= 0)
        return;
    document->CurrentLexerHost()->StyleRange(start, to);
}

Position LexerHarness::Length() {
    return document->TextLength();
}

Line LexerHarness::LineCount() {
    // The line holding the end position is the last one, so "a\n" has two lines and an empty text
    // has one.
    return document->LineOfPosition(document->TextLength()) + 1;
}

std::vector<unsigned char> LexerHarness::Styles() {
    std::vector<unsigned char> styles;
    for (Position p = 0; p < Length(); p++)
        styles.push_back(static_cast<unsigned char>(document->StyleAtPosition(p)));
    return styles;
}

std::vector<int> LexerHarness::LineStates() {
    std::vector<int> states;
    for (Line line = 0; line < LineCount(); line++)
        states.push_back(document->LineStateOfLine(line));
    return states;
}

std::vector<int> LexerHarness::FoldLevels() {
    std::vector<int> levels;
    for (Line line = 0; line < LineCount(); line++)
        levels.push_back(document->FoldLevelOfLine(line));
    return levels;
}

std::string LexerHarness::StyleRuns() {
    return FormatStyleRuns(Styles());
}

std::string LexerHarness::FoldLevelsHex() {
    return FormatHexWords(FoldLevels());
}

std::string LexerHarness::LineStatesHex() {
    return FormatHexWords(LineStates());
}

std::string FormatRuns(const std::vector<unsigned char> &styles,
                       const std::function<std::string(std::size_t, std::size_t)> &body) {
    std::string out;
    std::size_t i = 0;
    while (i < styles.size()) {
        std::size_t j = i + 1;
        // Stops one past the run, so styles 1 1 2 give the ranges 0 to 2 and 2 to 3.
        while (j < styles.size() && styles[j] == styles[i])
            j++;
        if (!out.empty())
            out += ' ';
        out += std::to_string(styles[i]) + body(i, j);
        i = j;
    }
    return out;
}

std::string FormatStyleRuns(const std::vector<unsigned char> &styles) {
    return FormatRuns(styles, [](std::size_t begin, std::size_t end) { return ":" + std::to_string(end - begin); });
}

std::string FormatHexWords(const std::vector<int> &words) {
    std::string out;
    // Room for the eight hex digits of a 32-bit word and the terminator.
    char buffer[16];
    for (int word : words) {
        std::snprintf(buffer, sizeof(buffer), "%X", static_cast<unsigned>(word));
        if (!out.empty())
            out += ' ';
        out += buffer;
    }
    return out;
}

} // namespace Tessera::Internal
