// The makefile folder: conditionals, define blocks and loops of every make
// dialect ("ifeq" ... "endif", "define" ... "endef", ".for" ... ".endfor",
// "!IF" ... "!ENDIF"), braces, runs of comment lines and backslash-continued
// lines. Writes the pair form: a line's level and the next line's.
#include <algorithm>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/markup/LexMakefile.h"

namespace Tessera::Internal {

namespace {

// Turns the styles and line states left by the makefile colouriser into fold levels, holding one
// level for the current line and one for the next. FoldMakefile asks DirectiveLevelChange about
// the first visible character of a line, counts braces in operator style, and stores the levels
// once IsMakefileLineEnd reports the line's end. Colouring must come first, since comment and
// continuation runs are found from what it stored for the neighbouring lines.
constexpr bool IsDirectiveWordChar(int ch) noexcept {
    return ch == '.' || IsAsciiIdentifierChar(ch);
}

// +1 for a directive that opens a block, -1 for one that closes it.
int DirectiveLevelChange(const TextAccessor &accessor, Position position) {
    char word[15];
    CopyWordWhileLower(accessor, position, IsDirectiveWordChar, word, sizeof word);
    // The first two letters decide for "if", so ifeq, ifdef and ifndef all give 1; else gives 0.
    if (std::strncmp(word, "if", 2) == 0 || std::strcmp(word, "define") == 0 || std::strcmp(word, "for") == 0)
        return 1;
    if (std::strcmp(word, "endif") == 0 || std::strcmp(word, "endef") == 0 || std::strcmp(word, "endfor") == 0)
        return -1;
    return 0;
}

// The \r of a \r\n pair does not count, so a line is settled once, at its \n.
bool IsMakefileLineEnd(const TextAccessor &accessor, Position position) {
    const int ch = accessor.CharAt(position);
    return ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n');
}

} // namespace

void FoldMakefile(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    const auto continues = [&](Line of) {
        return of >= 0 && (document.LineStateOfLine(of) & MakefileLineContinued) != 0;
    };
    const auto beginsInComment = [&](Line of) { return LineBeginsInStyle(accessor, of, MakefileComment); };
    // Counting takes up the next-line level stored for the line before, so the range has to begin
    // at a line start.
    int levelCurrent = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int levelNext = levelCurrent;
    int styleBefore = initialStyle;
    bool visible = false;
    const Position end = start + length;
    Position nextLineStart = document.StartOfLine(line + 1);
    for (Position p = start; p < end; p++) {
        const int ch = accessor.CharAt(p);
        const int style = accessor.StyleAt(p);
        // The run is cut at the next line's start and p lands on its last byte, so the line-end
        // test below is not jumped over.
        if (visible && style != MakefileOperator) {
            // The rest of a run that no rule looks at passes whole.
            p = accessor.StyleRunEnd(p, std::min(end, nextLineStart)) - 1;
        } else if (!visible && !IsAsciiWhitespace(ch)) {
            visible = true;
            // Only a preprocessor run that begins here is read as a directive. A leading ! or . is
            // stepped over, so .endfor is compared as endfor.
            if (style == MakefilePreprocessor && styleBefore != MakefilePreprocessor && IsCharOneOf(ch, "!.ide"))
                levelNext += DirectiveLevelChange(accessor, (ch == '!' || ch == '.') ? p + 1 : p);
        }
        if (style == MakefileOperator) {
            if (ch == '{')
                levelNext++;
            else if (ch == '}')
                levelNext--;
        }
        styleBefore = style;
        if (IsMakefileLineEnd(accessor, p) || p == end - 1) {
            // Of three comment lines the first adds 1 - 0, the second 1 - 1 and the last 0 - 1, so
            // the run nets to zero.
            if (beginsInComment(line))
                levelNext += static_cast<int>(beginsInComment(line + 1)) - static_cast<int>(beginsInComment(line - 1));
            else
                levelNext += static_cast<int>(continues(line)) - static_cast<int>(continues(line - 1));
            levelNext = LimitFoldLevel(levelNext);
            document.SetFoldLevelOfLine(line, PackFoldLevels(LimitFoldLevel(levelCurrent), levelNext));
            levelCurrent = levelNext;
            visible = false;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
    }
}

} // namespace Tessera::Internal
