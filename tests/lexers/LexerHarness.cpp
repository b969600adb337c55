#include "lexers/LexerHarness.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace Tessera::Internal {

std::unique_ptr<HarnessDocument> MakeHarnessDocument(std::string_view text, int codePage) {
    return std::make_unique<MemoryLexerDocument>(text, codePage);
}

LexerHarness::LexerHarness(int languageId)
    : document(MakeHarnessDocument({}, 65001)), lexer(CreateLexerInstance(FindLexerRecord(languageId))) {}

LexerHarness::LexerHarness(const char *lexerName) : document(MakeHarnessDocument({}, 65001)) {
    const LexerRecord *record = FindLexerRecordByName(lexerName);
    EXPECT_NE(record, nullptr) << "no lexer named " << lexerName;
    lexer = CreateLexerInstance(record ? *record : FindLexerRecord(1));
}

LexerHarness::~LexerHarness() {
    lexer->Destroy();
}

void LexerHarness::SetText(std::string_view text, int codePage) {
    document = MakeHarnessDocument(text, codePage);
}

Position LexerHarness::StoreProperty(const char *key, const char *value) {
    return lexer->StoreProperty(key, value);
}

Position LexerHarness::StoreKeywords(int index, const char *words, int flags) {
    return lexer->StoreKeywords(index, flags, words);
}

void LexerHarness::StyleRange(Position from, Position to) {
    LexerDocument &doc = *document;
    const Position start = doc.StartOfLine(doc.LineOfPosition(from));
    const Position length = to - start;
    if (length <= 0)
        return;
    const int initialStyle = start > 0 ? static_cast<unsigned char>(doc.StyleAtPosition(start - 1)) : 0;
    lexer->ColouriseRange(start, length, initialStyle, &doc);
    lexer->FoldRange(start, length, initialStyle, &doc);
}

Position LexerHarness::Length() {
    return document->TextLength();
}

Line LexerHarness::LineCount() {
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

std::string FormatStyleRuns(const std::vector<unsigned char> &styles) {
    std::string out;
    std::size_t i = 0;
    while (i < styles.size()) {
        std::size_t j = i + 1;
        while (j < styles.size() && styles[j] == styles[i])
            j++;
        if (!out.empty())
            out += ' ';
        out += std::to_string(styles[i]) + ":" + std::to_string(j - i);
        i = j;
    }
    return out;
}

std::string FormatHexWords(const std::vector<int> &words) {
    std::string out;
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
