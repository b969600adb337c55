// Small helpers for the framework tests: styles written from a compact code
// string (one character per byte: '0'-'9' are styles 0-9, 'a'-'z' styles
// 10-35, '.' style 0), and a loaded document to run a folder over.
#pragma once

#include <string_view>
#include <vector>

#include "lexers/LexerHarness.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

constexpr int StyleFromCode(char code) noexcept {
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'a' && code <= 'z')
        return code - 'a' + 10;
    return 0;
}

inline void WriteStyleCodes(LexerDocument &document, std::string_view codes) {
    std::vector<unsigned char> styles;
    for (char code : codes)
        styles.push_back(static_cast<unsigned char>(StyleFromCode(code)));
    document.BeginStylingAt(0);
    document.WriteStyles(static_cast<Position>(styles.size()), styles.data());
}

inline void WriteLineStates(LexerDocument &document, const std::vector<int> &states) {
    for (std::size_t i = 0; i < states.size(); i++)
        document.SetLineStateOfLine(static_cast<Line>(i), states[i]);
}

// A document with styles and line states, ready to run a folder over.
struct FolderFixture {
    DocumentPointer owner;
    TextDocument &document;
    PropertySet properties;
    KeywordLists keywordLists;

    FolderFixture(std::string_view text, std::string_view styleCodes, const std::vector<int> &states = {})
        : owner(MakeLoadedDocument(text)), document(*owner) {
        WriteStyleCodes(document, styleCodes);
        WriteLineStates(document, states);
    }

    // Runs a folder over [start, end of text) as a fold call would.
    template <typename Folder>
    void Fold(Folder folder, Position start = 0) {
        TextAccessor accessor(document, properties);
        const int initialStyle = start > 0 ? document.StyleAtPosition(start - 1) : 0;
        folder(start, document.TextLength() - start, initialStyle, keywordLists, accessor);
        ResetEmptyLastLineFold(accessor, document.TextLength());
    }

    std::vector<int> Levels() {
        std::vector<int> levels;
        for (Line line = 0; line < document.LineCount(); line++)
            levels.push_back(document.FoldLevelOfLine(line));
        return levels;
    }
};

} // namespace Tessera::Internal
