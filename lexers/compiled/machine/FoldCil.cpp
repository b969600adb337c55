// The CIL folder: brackets in the operator style, block comments over
// several lines, and runs of line-comment lines.
#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/machine/LexCil.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

// Expects styled text from a line start. The level runs on from the high half of the previous
// line's packed level, and each line is written once, at its end or at the last character of the
// range.
void FoldCil(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = line > 0 ? document.FoldLevelOfLine(line - 1) >> 16 : FoldLevelBase;
    int levelAtLineStart = level;
    int styleBefore = initialStyle;
    int style = start < end ? accessor.StyleAt(start) : 0;
    bool commentLine = LineBeginsInStyle(accessor, line, CilLineComment);
    auto writeLine = [&] {
        if (level < FoldLevelBase)
            level = FoldLevelBase;
        level = LimitFoldLevel(level);
        document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
        // The next line begins at the level just stored, so a second call for the same line would
        // lose its opening level.
        levelAtLineStart = level;
    };
    for (Position position = start; position < end; position++) {
        const int ch = accessor.CharAt(position);
        const int styleAfter = accessor.StyleAt(position + 1);
        // In "\r\n" only the '\n' ends the line, so the line count advances once.
        if (ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n')) {
            // A comment run of three lines adds 1, 0 and -1; a lone comment line adds 0 and makes
            // no fold.
            if (commentLine)
                level += LineBeginsInStyle(accessor, line + 1, CilLineComment) -
                         (line > 0 && LineBeginsInStyle(accessor, line - 1, CilLineComment));
            else if (style == CilBlockComment && styleBefore != CilBlockComment)
                level++;
            writeLine();
            line++;
            commentLine = LineBeginsInStyle(accessor, line, CilLineComment);
        } else {
            // Brackets count only in the operator style, and a block comment opened and closed in
            // the same line nets to 0.
            if (style == CilBlockComment && !commentLine) {
                if (styleBefore != CilBlockComment)
                    level++;
                else if (styleAfter != CilBlockComment)
                    level--;
            } else if (style == CilOperator) {
                if (ch == '(' || ch == '[' || ch == '{')
                    level++;
                else if (ch == ')' || ch == ']' || ch == '}')
                    level--;
            }
            if (position + 1 == end)
                writeLine();
        }
        styleBefore = style;
        style = styleAfter;
    }
}

} // namespace Tessera::Internal
