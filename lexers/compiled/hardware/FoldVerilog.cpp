// The Verilog folder: brackets, block keywords (those the colouriser styled
// as opening or closing a block), directive pairs (`ifdef ... `endif,
// `celldefine, `begin_... / `end_...), block comments and comment sections,
// and runs of comment lines.
#include <cstddef>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/hardware/LexVerilog.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

// Keyword and directive runs are judged by their first 15 bytes.
constexpr std::size_t VerilogFoldWordBuffer = 16;

// The styles whose runs fold as one block from first to last character.
constexpr bool IsBlockCommentStyle(int style) noexcept {
    return style == VerilogBlockComment || style == VerilogDocBlockComment || style == VerilogCommentSection;
}

// Takes one whole run, cut to the buffer, and returns the level change. Among directives only the
// listed openers and the "`end" forms count, so "`else" gives 0. Each block keyword counts:
// "endmodule" and "join_any" give -1, everything else, such as "fork", gives 1.
int WordEffect(const char *run, int style) {
    if (style == VerilogDirective) {
        if (run[0] != '`')
            return 0;
        const char *name = run + 1;
        if (std::strcmp(name, "ifdef") == 0 || std::strcmp(name, "ifndef") == 0 ||
            std::strcmp(name, "celldefine") == 0 || std::strncmp(name, "begin", 5) == 0)
            return 1;
        return std::strncmp(name, "end", 3) == 0 ? -1 : 0;
    }
    return std::strncmp(run, "end", 3) == 0 || std::strncmp(run, "join", 4) == 0 ? -1 : 1;
}

} // namespace

void FoldVerilog(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = FoldLevelBase;
    int previousComment = 0;
    if (line > 0) {
        // The upper 16 bits hold the level that the line before passed on, so folding resumes
        // there without a rescan from the top.
        level = document.FoldLevelOfLine(line - 1) >> 16;
        previousComment = document.LineStateOfLine(line - 1) & VerilogCommentLineFlag;
    }
    int currentComment = document.LineStateOfLine(line) & VerilogCommentLineFlag;
    int nextLevel = level;
    char run[VerilogFoldWordBuffer];
    std::size_t runLength = 0;
    int styleBefore = initialStyle;
    int style = start < end ? accessor.StyleAt(start) : 0;
    Position nextLineStart = document.StartOfLine(line + 1);
    for (Position position = start; position < end; position++) {
        const int styleAfter = accessor.StyleAt(position + 1);
        if (style == VerilogOperator) {
            const int ch = accessor.CharAt(position);
            if (ch == '(' || ch == '[' || ch == '{')
                nextLevel++;
            else if (ch == ')' || ch == ']' || ch == '}')
                nextLevel--;
        } else if (IsBlockCommentStyle(style)) {
            // Opens on the first character of the run and closes on the last. Seeding styleBefore
            // with initialStyle keeps a call that starts inside a comment from opening it twice.
            if (styleBefore != style)
                nextLevel++;
            else if (styleAfter != style)
                nextLevel--;
        } else if (style == VerilogDirective || style == VerilogBlockKeyword) {
            // Longer words are cut, with one byte left for the terminator.
            if (runLength < VerilogFoldWordBuffer - 1)
                run[runLength++] = static_cast<char>(accessor.CharAt(position));
            // The word is judged at its last character, so its effect counts on the line where it
            // ends.
            if (styleAfter != style) {
                run[runLength] = '\0';
                nextLevel += WordEffect(run, style);
                runLength = 0;
            }
        }
        if (position + 1 == nextLineStart) {
            const int nextComment = document.LineStateOfLine(line + 1) & VerilogCommentLineFlag;
            // Surplus closers cannot take the level below the base, so they do not disturb later
            // lines.
            if (nextLevel < FoldLevelBase)
                nextLevel = FoldLevelBase;
            // Only a run of comment lines folds. With the flag as 1, the first of three adds 1 -
            // 0, the middle 1 - 1 and the last 0 - 1; a lone comment line adds 0 - 0. The
            // difference is used as a level count, so the flag's value matters.
            if (currentComment)
                nextLevel += nextComment - previousComment;
            nextLevel = LimitFoldLevel(nextLevel);
            document.SetFoldLevelOfLine(line, PackFoldLevels(level, nextLevel));
            previousComment = currentComment;
            currentComment = nextComment;
            level = nextLevel;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
        styleBefore = style;
        style = styleAfter;
    }
}

} // namespace Tessera::Internal
