// The CMake folder: control-flow blocks opened and closed by keyword-style
// words, parenthesised argument lists, multi-line bracket arguments and
// bracket comments, and runs of comment lines. Writes the pair form: a line's
// level and the next line's.
#include <algorithm>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/shell/build/LexCmake.h"

namespace Tessera::Internal {

namespace {

// +1 for a word that opens a block, -1 for one that closes it.
int KeywordLevelChange(const char *word) noexcept {
    if (std::strncmp(word, "end", 3) == 0)
        return -1;
    for (const char *opener : {"if", "function", "macro", "foreach", "while", "block"}) {
        if (std::strcmp(word, opener) == 0)
            return 1;
    }
    return 0;
}

} // namespace

void FoldCmake(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    const auto commentBit = [&](Line of) { return of >= 0 ? document.LineStateOfLine(of) & CmakeLineComment : 0; };
    int level = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int levelAtLineStart = level;
    int previousComment = commentBit(line - 1);
    int currentComment = commentBit(line);
    Position nextLineStart = document.StartOfLine(line + 1);
    int stylePrevious = initialStyle;
    char word[16] = {};
    std::size_t wordLength = 0;
    const Position end = start + length;
    for (Position i = start; i < end; i++) {
        const int style = accessor.StyleAt(i);
        const int styleNext = accessor.StyleAt(i + 1);
        const int ch = accessor.CharAt(i);
        if (style == CmakeOperator) {
            if (ch == '(')
                level++;
            else if (ch == ')')
                level--;
        } else if (style == CmakeBracketComment || style == CmakeBracketArgument) {
            if (stylePrevious != style)
                level++;
            else if (styleNext != style)
                level--;
        } else if (style != CmakeKeyword) {
            // A run of a style no rule looks at passes whole, up to the line's end.
            i = accessor.StyleRunEnd(i, std::min(end, nextLineStart)) - 1;
        } else {
            if (wordLength < sizeof word - 1)
                word[wordLength++] = static_cast<char>(ch | 0x20);
            if (styleNext != CmakeKeyword) {
                word[wordLength] = '\0';
                level += KeywordLevelChange(word);
                wordLength = 0;
            }
        }
        stylePrevious = style;
        if (i + 1 == nextLineStart) {
            const int nextComment = commentBit(line + 1);
            int levelNext = LimitFoldLevel(level);
            if (currentComment)
                levelNext = LimitFoldLevel(levelNext + nextComment - previousComment);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, levelNext));
            level = levelAtLineStart = levelNext;
            previousComment = currentComment;
            currentComment = nextComment;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
    }
}

} // namespace Tessera::Internal
