// The NSIS folder: block keywords ("Section" ... "SectionEnd", "Function" ...
// "FunctionEnd", "PageEx" ... "PageExEnd"), "!if..." and "!macro" directives
// with their ends, block comments, and runs of comment, "!include" or
// "!define" lines under their first.
#include <cstddef>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/keywords/WordMatch.h"
#include "lexers/shell/installers/LexNsis.h"

namespace Tessera::Internal {

namespace {

// Keywords and directives are judged by their first 15 bytes.
constexpr std::size_t NsisFoldWordBuffer = 16;
// Block keywords up to this length open a block; longer ones are the
// "...End" words that close one (or a longer "Section..." opener).
constexpr std::size_t NsisShortBlockWord = 8;

// The change a block keyword (style 5) makes to the level.
int KeywordEffect(const char *word, std::size_t length) noexcept {
    if (length <= NsisShortBlockWord)
        return WordStartsWith(word, "section") || std::strcmp(word, "function") == 0 || std::strcmp(word, "pageex") == 0
                   ? 1
                   : 0;
    if (std::strcmp(word + length - 3, "end") == 0)
        return -1;
    return WordStartsWith(word, "section") ? 1 : 0;
}

// The change a directive (style 6) makes to the level.
int DirectiveEffect(const char *word) noexcept {
    if (WordStartsWith(word, "!if") || std::strcmp(word, "!macro") == 0)
        return 1;
    if (WordStartsWith(word, "!end") || std::strcmp(word, "!macroend") == 0)
        return -1;
    return 0;
}

int LineKind(LexerDocument &document, Line line) {
    return line < 0 ? NsisOrdinaryLine : document.LineStateOfLine(line) & NsisLineKindMask;
}

} // namespace

void FoldNsis(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int levelAtLineStart = line > 0 ? LimitFoldLevel(FoldLevelNext(document.FoldLevelOfLine(line - 1))) : FoldLevelBase;
    int level = levelAtLineStart;
    int previousKind = LineKind(document, line - 1);
    int kind = LineKind(document, line);
    int previousStyle = initialStyle;
    char word[NsisFoldWordBuffer];
    std::size_t wordLength = 0;
    for (Position position = start; position < end; position++) {
        const int ch = accessor.CharAt(position);
        const int style = accessor.StyleAt(position);
        const int nextStyle = accessor.StyleAt(position + 1);
        if (style == NsisBlockComment) {
            if (previousStyle != NsisBlockComment)
                level++;
            if (nextStyle != NsisBlockComment)
                level--;
        } else if (style == NsisKeyword || style == NsisPreprocessor) {
            if (previousStyle != style)
                wordLength = 0;
            if (wordLength < NsisFoldWordBuffer - 1)
                word[wordLength++] = static_cast<char>(ch | 0x20);
            if (nextStyle != style) {
                word[wordLength] = '\0';
                level += style == NsisKeyword ? KeywordEffect(word, wordLength) : DirectiveEffect(word);
            }
        }
        const bool lineEnd = ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n');
        if (lineEnd || position + 1 == accessor.Length()) {
            const int nextKind = LineKind(document, line + 1);
            level = LimitFoldLevel(level);
            if (kind != NsisOrdinaryLine)
                level += (nextKind == kind ? 1 : 0) - (previousKind == kind ? 1 : 0);
            level = LimitFoldLevel(level);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
            levelAtLineStart = level;
            previousKind = kind;
            kind = nextKind;
            line++;
        }
        previousStyle = style;
    }
}

} // namespace Tessera::Internal
