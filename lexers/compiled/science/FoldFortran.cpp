// The Fortran folder: block keywords (the colouriser's style-11 runs) open
// and close levels, and runs of whole-line comments fold under their first
// line.
#include <cstddef>
#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/science/LexFortran.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

// The change of level a block keyword starting at the position makes, with
// the position moved past what was read: a word not starting with 'c' or
// 'e' opens; of the others "end..." and "continue" close, "critical" or
// "enum" open.
int FortranFoldKeywordEffect(const TextAccessor &accessor, Position &position) {
    const int first = accessor.CharAt(position) | 0x20;
    if (first != 'c' && first != 'e') {
        position += 2;
        return 1;
    }
    char word[10];
    std::size_t count = 0;
    while (count < 9 && IsAsciiLetter(accessor.CharAt(position)) && accessor.StyleAt(position) == FortranBlockKeyword) {
        word[count++] = static_cast<char>(accessor.CharAt(position) | 0x20);
        position++;
    }
    word[count] = '\0';
    if (std::strncmp(word, "end", 3) == 0 || std::strcmp(word, "continue") == 0)
        return -1;
    return 1;
}

} // namespace

void FoldFortran(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int current = FoldLevelBase;
    int previousComment = 0;
    if (line > 0) {
        current = document.FoldLevelOfLine(line - 1) >> 16;
        previousComment = document.LineStateOfLine(line - 1) & FortranCommentLineFlag;
    }
    int currentComment = document.LineStateOfLine(line) & FortranCommentLineFlag;
    int next = current;
    int previousStyle = initialStyle;
    for (Position lineStart = start; lineStart < end; line++) {
        const Position nextLineStart = document.StartOfLine(line + 1);
        // A line cut off by the range end (other than at the document end)
        // is left for the call that reaches its end.
        if (nextLineStart > end && end < accessor.Length())
            break;
        Position position = lineStart;
        while (position < nextLineStart) {
            const int style = accessor.StyleAt(position);
            if (style == FortranBlockKeyword && previousStyle != FortranBlockKeyword) {
                next += FortranFoldKeywordEffect(accessor, position);
                previousStyle = FortranBlockKeyword;
            } else {
                previousStyle = style;
                position++;
            }
        }
        if (next < FoldLevelBase)
            next = FoldLevelBase;
        const int nextComment = document.LineStateOfLine(line + 1) & FortranCommentLineFlag;
        if (currentComment)
            next += nextComment - previousComment;
        next = LimitFoldLevel(next);
        document.SetFoldLevelOfLine(line, PackFoldLevels(current, next));
        previousComment = currentComment;
        currentComment = nextComment;
        current = next;
        lineStart = nextLineStart;
    }
}

} // namespace Tessera::Internal
