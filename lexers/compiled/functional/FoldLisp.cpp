// The Lisp folder, from the styles alone: each "(" and ")" in the operator
// style opens and closes a level, a string or block comment that spans lines
// folds from its first line, and a run of two or more comment lines folds
// under its first line.
#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/functional/LexLisp.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsSpanningStyle(int style) noexcept {
    return style == LispBlockComment || style == LispString;
}

} // namespace

void FoldLisp(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int lineLevel = level;
    auto beginsInComment = [&](Line which) { return LineBeginsInStyle(accessor, which, LispLineComment) ? 1 : 0; };
    auto writeLine = [&]() {
        level = LimitFoldLevel(level);
        document.SetFoldLevelOfLine(line, PackFoldLevels(lineLevel, level));
    };

    int stylePrevious = initialStyle;
    int style = start < end ? accessor.StyleAt(start) : initialStyle;
    for (Position position = start; position < end; position++) {
        const int styleNext = accessor.StyleAt(position + 1);
        const int ch = accessor.CharAt(position);
        const bool lineEnd = ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n');
        if (!lineEnd) {
            if (IsSpanningStyle(style)) {
                if (stylePrevious != style)
                    level++;
                else if (styleNext != style)
                    level--;
            } else if (style == LispOperator) {
                if (ch == '(')
                    level++;
                else if (ch == ')')
                    level--;
            }
            if (position + 1 == end)
                writeLine();
        } else {
            if (beginsInComment(line))
                level += beginsInComment(line + 1) - (line > 0 ? beginsInComment(line - 1) : 0);
            if (IsSpanningStyle(style) && stylePrevious != style)
                level++;
            writeLine();
            line++;
            lineLevel = level;
        }
        stylePrevious = style;
        style = styleNext;
    }
}

} // namespace Tessera::Internal
