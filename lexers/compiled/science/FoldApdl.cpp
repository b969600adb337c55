// The APDL and ABAQUS folder: "*" block keywords (*DO ... *ENDDO, *IF ...
// *ENDIF in APDL; list-0 keywords ... *End in ABAQUS) and runs of comment
// lines and of data lines.
#include <cstddef>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/science/LexApdl.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Keyword runs are judged by their first 15 bytes.
constexpr std::size_t ApdlFoldWordBuffer = 16;

// The run arrives lower-cased, with its '*'. "*end" is tested first and as a prefix, so "*enddo",
// "*endif" and "*end" alike close one level. "*do" is a prefix test too, while "*if" must match
// whole.
int ApdlFoldKeywordEffect(const char *run, bool apdl, const KeywordLists &keywordLists) {
    if (std::strncmp(run, "*end", 4) == 0)
        return -1;
    // In ABAQUS the word after "*end" is styled as a keyword as well, so "*End Step" yields two
    // runs: "*end" gives -1, and "step" has no '*' and gives 0.
    if (run[0] != '*')
        return 0;
    if (apdl)
        return std::strcmp(run, "*if") == 0 || std::strncmp(run, "*do", 3) == 0 ? 1 : 0;
    return keywordLists[0].Contains(run + 1) ? 1 : 0;
}

} // namespace

void FoldApdl(Position start, Position length, int, const KeywordLists &keywordLists, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const bool apdl = (accessor.PropertyNumber("lexer.lang", 10, 0) & 1) != 0;
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int levelAtLineStart = FoldLevelBase;
    int previous = 0;
    if (line > 0) {
        // The upper 16 bits hold the level that the line before passed on, so folding can resume
        // at a later line.
        levelAtLineStart = document.FoldLevelOfLine(line - 1) >> 16;
        previous = document.LineStateOfLine(line - 1);
    }
    int current = document.LineStateOfLine(line);
    int level = levelAtLineStart;
    char run[ApdlFoldWordBuffer];
    std::size_t runLength = 0;
    Position nextLineStart = document.StartOfLine(line + 1);
    for (Position position = start; position < end; position++) {
        const int style = accessor.StyleAt(position);
        if (style == ApdlKeyword) {
            if (runLength < ApdlFoldWordBuffer - 1)
                run[runLength++] = static_cast<char>(accessor.CharAt(position) | 0x20);
            if (accessor.StyleAt(position + 1) != ApdlKeyword) {
                run[runLength] = '\0';
                level += ApdlFoldKeywordEffect(run, apdl, keywordLists);
                runLength = 0;
            }
        }
        if (position + 1 == nextLineStart) {
            const int next = document.LineStateOfLine(line + 1);
            // A surplus closing keyword must not take the level below the base.
            if (level < FoldLevelBase)
                level = FoldLevelBase;
            // The first line of a run adds a level and the last takes it back: for three comment
            // lines the changes are 1 - 0, 1 - 1 and 0 - 1, and for a lone one 0 - 0. Data lines
            // do the same with flag value 2, hence the division.
            if (current & ApdlCommentLine)
                level += (next & ApdlCommentLine) - (previous & ApdlCommentLine);
            else if (current & ApdlDataLine)
                level += ((next & ApdlDataLine) - (previous & ApdlDataLine)) / ApdlDataLine;
            level = LimitFoldLevel(level);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
            previous = current;
            current = next;
            levelAtLineStart = level;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
    }
}

} // namespace Tessera::Internal
