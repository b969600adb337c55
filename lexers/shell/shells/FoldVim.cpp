// The Vim script folder: blocks opened and closed by keywords that start a
// command, runs of comment lines under their first line, and a command with
// its continuation lines under the command's line.
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/shell/shells/LexVim.h"

namespace Tessera::Internal {

namespace {

// The change a complete command keyword makes to the level (compared as
// written, so "END" closes nothing).
int KeywordFoldChange(const char *word) noexcept {
    for (const char *opener : {"if", "while", "for", "try", "def"}) {
        if (std::strcmp(word, opener) == 0)
            return 1;
    }
    if (std::strncmp(word, "fun", 3) == 0)
        return 1;
    return std::strncmp(word, "end", 3) == 0 ? -1 : 0;
}

} // namespace

void FoldVim(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int levelAtLineStart = level;
    int previousComment = line > 0 ? document.LineStateOfLine(line - 1) & VimCommentLine : 0;
    int state = document.LineStateOfLine(line);
    Position nextLineStart = document.StartOfLine(line + 1);
    char word[8];
    std::size_t wordLength = 0;
    int style = accessor.StyleAt(start);
    for (Position i = start; i < end; i++) {
        const int nextStyle = accessor.StyleAt(i + 1);
        if (style == VimCommandKeyword) {
            if (wordLength + 1 < sizeof(word))
                word[wordLength++] = static_cast<char>(accessor.CharAt(i));
            if (nextStyle != VimCommandKeyword) {
                word[wordLength] = '\0';
                wordLength = 0;
                level += KeywordFoldChange(word);
            }
        }
        if (i + 1 == nextLineStart) {
            const int nextState = document.LineStateOfLine(line + 1);
            int lineLevel = level < FoldLevelBase ? FoldLevelBase : level;
            if (state & VimCommentLine)
                lineLevel += (nextState & VimCommentLine) - previousComment;
            lineLevel += ((nextState & VimContinuationLine) != 0) - ((state & VimContinuationLine) != 0);
            lineLevel = LimitFoldLevel(lineLevel);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, lineLevel));
            level = levelAtLineStart = lineLevel;
            previousComment = state & VimCommentLine;
            state = nextState;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
        style = nextStyle;
    }
}

} // namespace Tessera::Internal
