// The WebAssembly text folder: brackets in the operator style, nested
// block comments by their own brackets, and runs of comment lines.
#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/machine/LexWasm.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

// The style before the range isn't needed, since comments nest by their own brackets in the text.
// Comment lines come from the line states, which must be set up to the line after the range.
void FoldWasm(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = FoldLevelBase;
    int previousComment = 0;
    if (line > 0) {
        level = document.FoldLevelOfLine(line - 1) >> 16;
        previousComment = document.LineStateOfLine(line - 1) & WasmCommentLineFlag;
    }
    int currentComment = document.LineStateOfLine(line) & WasmCommentLineFlag;
    int levelAtLineStart = level;
    Position nextLineStart = document.StartOfLine(line + 1);
    for (Position position = start; position < end; position++) {
        const int style = accessor.StyleAt(position);
        const int ch = accessor.CharAt(position);
        bool skipNext = false;
        if (style == WasmBlockComment) {
            const int next = accessor.CharAt(position + 1);
            // Passing both bytes keeps "(;)" from being read as "(;" and then ";)": the '(' raises
            // the level, the ';' is skipped and the ')' alone changes nothing.
            if (ch == '(' && next == ';') {
                level++;
                skipNext = true;
            } else if (ch == ';' && next == ')') {
                level--;
                skipNext = true;
            }
        } else if (style == WasmOperator) {
            if (ch == '(' || ch == '[' || ch == '{')
                level++;
            else if (ch == ')' || ch == ']' || ch == '}')
                level--;
        }
        // The second byte of a comment bracket (never a line's last byte)
        // is passed over.
        if (skipNext && position + 1 < end)
            position++;
        if (position + 1 == nextLineStart) {
            const int nextComment = document.LineStateOfLine(line + 1) & WasmCommentLineFlag;
            if (level < FoldLevelBase)
                level = FoldLevelBase;
            // Masked flags are subtracted as numbers, so one step is worth the flag's own value.
            // In a run the first line adds the flag, those between add 0 and the last takes it
            // away.
            if (currentComment)
                level += nextComment - previousComment;
            level = LimitFoldLevel(level);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
            // The window of previous, current and next line moves on by one, so a line's state is
            // read once.
            previousComment = currentComment;
            currentComment = nextComment;
            levelAtLineStart = level;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
    }
}

} // namespace Tessera::Internal
