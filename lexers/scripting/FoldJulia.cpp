// The Julia folder: block-opening words and "end", brackets, nested block
// comments, quoted text over several lines, and runs of comment lines folded
// under their first line.
#include <cstddef>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/scripting/LexJulia.h"

namespace Tessera::Internal {

namespace {

// Keywords are compared by their first 11 bytes.
constexpr std::size_t JuliaFoldWordBuffer = 12;

// Relies on the numbering of the styles: whatever lies between JuliaBackticks and
// JuliaTripleByteString counts as quoted, so a style inserted there folds too.
constexpr bool IsFoldedQuotedStyle(int style) noexcept {
    return (style >= JuliaBackticks && style <= JuliaTripleByteString) || style == JuliaRegex ||
           style == JuliaTripleRegex;
}

} // namespace

// Walks the styled text once with a running level and stores a line's levels on reaching its last
// character. The range should begin at a line start: the level comes from the line before, so
// brackets or words earlier on the same line would not be counted.
void FoldJulia(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = FoldLevelBase;
    int previousBit = 0;
    if (line > 0) {
        level = document.FoldLevelOfLine(line - 1) >> 16;
        previousBit = document.LineStateOfLine(line - 1) & JuliaCommentLineFlag;
    }
    int currentBit = document.LineStateOfLine(line) & JuliaCommentLineFlag;
    int levelAtLineStart = level;
    // When the range begins inside a quoted literal, the equal style before it keeps the literal
    // from being opened a second time.
    int previousStyle = initialStyle;
    int style = accessor.StyleAt(start);
    char word[JuliaFoldWordBuffer];
    std::size_t wordLength = 0;
    Position lineEnd = document.StartOfLine(line + 1) - 1;
    for (Position position = start; position < end; position++) {
        const int ch = accessor.CharAt(position);
        const int nextStyle = accessor.StyleAt(position + 1);
        if (style == JuliaBlockComment) {
            const int next = accessor.CharAt(position + 1);
            if ((ch == '#' && next == '=') || (ch == '=' && next == '#')) {
                // Nested comments add up: "#= a #= b =# =#" moves the level by 1, 2, 1 and back to
                // 0.
                level += ch == '#' ? 1 : -1;
                // The pair's second character is passed unless it ends the line.
                if (position + 1 < lineEnd) {
                    // Passing the second character keeps "#=#" from counting as an opener and
                    // then, from its "=", as a closer. The line's last character is not passed,
                    // since the continue would jump over the line-end step.
                    position++;
                    previousStyle = style;
                    style = nextStyle;
                    continue;
                }
            }
        } else if (IsFoldedQuotedStyle(style)) {
            if (previousStyle != style)
                level++;
            if (nextStyle != style)
                level--;
        } else if (style == JuliaOperator || style == JuliaInterpolationOperator) {
            if (ch == '(' || ch == '[' || ch == '{')
                level++;
            else if (ch == ')' || ch == ']' || ch == '}')
                level--;
        } else if (style == JuliaKeyword) {
            if (wordLength < JuliaFoldWordBuffer - 1)
                word[wordLength++] = static_cast<char>(ch);
            if (nextStyle != JuliaKeyword) {
                word[wordLength] = '\0';
                if (word[0] == 'e' && word[1] == 'n' && word[2] == 'd' && word[3] == '\0')
                    level--;
                else if (keywordLists[1].Contains(word))
                    level++;
                wordLength = 0;
            }
        }
        if (position >= lineEnd) {
            if (level < FoldLevelBase)
                level = FoldLevelBase;
            const int nextBit = document.LineStateOfLine(line + 1) & JuliaCommentLineFlag;
            // In a run of comment lines the first adds the flag's value (next set, previous
            // clear), the middle ones add 0 and the last takes it off again. A lone comment line
            // gets 0 - 0 and does not fold.
            if (currentBit)
                level += nextBit - previousBit;
            level = LimitFoldLevel(level);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
            levelAtLineStart = level;
            previousBit = currentBit;
            currentBit = nextBit;
            line++;
            lineEnd = document.StartOfLine(line + 1) - 1;
        }
        previousStyle = style;
        style = nextStyle;
    }
}

} // namespace Tessera::Internal
