/*
 * Moves a running level over the styled bytes and, at each line's last byte, stores the level the
 * line began with together with the one the next line begins with.
 */
#include "lexers/framework/folding/FoldByOperatorBrackets.h"

#include <algorithm>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

void FoldByOperatorBrackets(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    auto isCommentLine = [&](Line line) { return (document.LineStateOfLine(line) & BracketFoldCommentLine) ? 1 : 0; };

    Line line = document.LineOfPosition(start);
    int next = FoldLevelBase;
    int previousComment = 0;
    if (line > 0) {
        // Resumes at the level the previous line stored for its successor, so that line must be
        // folded first.
        next = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
        previousComment = isCommentLine(line - 1);
    }
    int currentComment = isCommentLine(line);
    Position nextLineStart = accessor.StartOfLine(line + 1);
    int current = next;

    const Position end = start + length;
    for (Position position = start; position < end; position++) {
        if (accessor.StyleAt(position) == BracketFoldOperatorStyle) {
            const int ch = accessor.CharAt(position);
            if (ch == '(' || ch == '[' || ch == '{')
                next++;
            else if (ch == ')' || ch == ']' || ch == '}')
                next--;
        }
        if (position + 1 == nextLineStart) {
            const int nextComment = isCommentLine(line + 1);
            next = LimitFoldLevel(next);
            // Over three comment lines in a row the added terms are 1 - 0, 1 - 1 and 0 - 1: the
            // first opens a level, the last closes it, and a lone comment line adds 0.
            if (currentComment)
                next = std::min(next + nextComment - previousComment, FoldLevelNumberMask);
            // Brackets that cancel out within the line, as in "} else {", leave both levels equal.
            document.SetFoldLevelOfLine(line, PackFoldLevels(current, next));
            line++;
            nextLineStart = accessor.StartOfLine(line + 1);
            previousComment = currentComment;
            currentComment = nextComment;
            current = next;
        }
    }
}

} // namespace Tessera::Internal
