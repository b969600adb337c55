// The Inno Setup folder: each section from its header, runs of comment lines,
// runs of define lines and of continued preprocessor lines (two levels),
// preprocessor blocks, Pascal blocks and multi-line Pascal comments. A blank
// line before a section header goes back to the base level, so that the
// section before it closes there. Writes the pair form.
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/shell/installers/LexInno.h"

namespace Tessera::Internal {

namespace {

// +1 for a word that opens a block, -1 for one that closes it.
int BlockWordChange(int style, const char *word) noexcept {
    if (style == InnoPreprocessor) {
        if (word[0] == '#')
            word++;
        if (std::strncmp(word, "if", 2) == 0 || std::strcmp(word, "sub") == 0)
            return 1;
        return std::strncmp(word, "end", 3) == 0 ? -1 : 0;
    }
    for (const char *opener : {"begin", "case", "class", "try", "record", "interface"}) {
        if (std::strcmp(word, opener) == 0)
            return 1;
    }
    return std::strcmp(word, "end") == 0 ? -1 : 0;
}

// Runs of lines with the bit fold by (next - previous) levels of the size.
int RunChange(int bit, int size, int previous, int next) noexcept {
    return size * (((next & bit) != 0 ? 1 : 0) - ((previous & bit) != 0 ? 1 : 0));
}

// The level a section header's line carries to the lines of its section.
constexpr int SectionLevel = FoldLevelBase + 1;

} // namespace

void FoldInno(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    int level = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int levelAtLineStart = level;
    int previousState = line > 0 ? document.LineStateOfLine(line - 1) : 0;
    int currentState = document.LineStateOfLine(line);
    Position nextLineStart = document.StartOfLine(line + 1);
    int stylePrevious = initialStyle;
    char word[12] = {};
    std::size_t wordLength = 0;
    const Position end = start + length;
    for (Position i = start; i < end; i++) {
        const int style = accessor.StyleAt(i);
        const int styleNext = accessor.StyleAt(i + 1);
        if (style == InnoPascalComment || style == InnoBraceComment) {
            if (stylePrevious != style)
                level++;
            else if (styleNext != style)
                level--;
        } else if (style == InnoPreprocessor || style == InnoPascalKeyword) {
            if (wordLength < sizeof word - 1)
                word[wordLength++] = static_cast<char>(accessor.CharAt(i) | 0x20);
            if (styleNext != style) {
                word[wordLength] = '\0';
                level += BlockWordChange(style, word);
                wordLength = 0;
            }
        }
        stylePrevious = style;
        if (i + 1 != nextLineStart)
            continue;
        const int nextState = document.LineStateOfLine(line + 1);
        int levelNext;
        if (currentState & InnoLineSection) {
            if (line > 0 && (previousState & (InnoLineBlank | InnoLineSection)))
                document.SetFoldLevelOfLine(line - 1, PackFoldLevels(FoldLevelBase, FoldLevelBase));
            levelAtLineStart = FoldLevelBase;
            levelNext = SectionLevel;
        } else {
            levelNext = LimitFoldLevel(level);
            if (currentState & InnoLineComment)
                levelNext += RunChange(InnoLineComment, 1, previousState, nextState);
            else if (currentState & InnoLineDefine)
                levelNext += RunChange(InnoLineDefine, 2, previousState, nextState);
            else if ((currentState | previousState) & InnoLineContinued)
                levelNext += RunChange(InnoLineContinued, 2, previousState, currentState);
            levelNext = LimitFoldLevel(levelNext);
        }
        document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, levelNext));
        level = levelAtLineStart = levelNext;
        previousState = currentState;
        currentState = nextState;
        line++;
        nextLineStart = document.StartOfLine(line + 1);
    }
}

} // namespace Tessera::Internal
