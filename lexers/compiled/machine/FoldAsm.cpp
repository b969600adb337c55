// The assembler folder: directive blocks (the scheme's opening and closing
// words), preprocessor conditionals, braces, block comments, and runs of
// comment lines, include lines, equate lines and continued lines.
#include <cstddef>
#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/machine/LexAsm.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Directive words are judged by their first 15 bytes.
constexpr std::size_t AsmFoldWordBuffer = 16;

// Styles are told apart by number: this range is what the folder takes as comments, and the loop
// below counts characters in styles above 6 as significant text, so renumbering the styles changes
// the folding.
constexpr bool IsCommentStyle(int style) noexcept {
    return style >= AsmBlockComment && style <= 6;
}

// The first character after the position past spaces and tabs, within the
// range.
int NextAfterBlanks(const TextAccessor &accessor, Position position, Position end) {
    while (position < end && (accessor.CharAt(position) == ' ' || accessor.CharAt(position) == '\t'))
        position++;
    // At the end of the range 0 stands for "nothing follows"; it equals none of the characters the
    // callers compare with.
    return position < end ? accessor.CharAt(position) : 0;
}

} // namespace

// Expects the range already styled and starting at a line start. The level runs on from the high
// half of the previous line's packed level, which is the level after that line.
void FoldAsm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = line > 0 ? document.FoldLevelOfLine(line - 1) >> 16 : FoldLevelBase;
    int levelAtLineStart = level;
    int styleBefore = initialStyle;
    int lastSignificant = 0;
    int beforeWord = 0;
    bool afterEnd = false;
    char word[AsmFoldWordBuffer];
    std::size_t wordLength = 0;
    Position nextLineStart = document.StartOfLine(line + 1);
    int style = start < end ? accessor.StyleAt(start) : 0;
    for (Position position = start; position < end; position++) {
        const int styleAfter = accessor.StyleAt(position + 1);
        const int ch = accessor.CharAt(position);
        if (style > AsmPreprocessor)
            afterEnd = false;
        if (style == AsmBlockComment || style == AsmTildeComment || style == AsmStarComment) {
            // The first character of a comment run opens and the last closes, so a comment within
            // one line nets to 0. Taking initialStyle as the first styleBefore keeps a comment
            // already under way from opening again.
            if (style != styleBefore)
                level++;
            if (styleAfter != style)
                level--;
        } else if (style == AsmDirective || style == AsmPreprocessor) {
            // Kept at the word's first character, because lastSignificant may be overwritten by
            // the word's own letters before the word is judged.
            if (wordLength == 0)
                beforeWord = lastSignificant;
            if (wordLength < AsmFoldWordBuffer - 1)
                word[wordLength++] = static_cast<char>(AsciiLowerOf(ch));
            if (style != AsmDirective)
                afterEnd = false;
            if (styleAfter != style) {
                word[wordLength] = '\0';
                wordLength = 0;
                if (style == AsmPreprocessor) {
                    // Prefixes are enough here: "#if" also takes "#ifdef" and "#ifndef", "#end"
                    // takes "#endif", and "#else" matches neither and leaves the level alone.
                    if (std::strncmp(word, "#if", 3) == 0 || std::strncmp(word, "%if", 3) == 0)
                        level++;
                    else if (std::strncmp(word, "#end", 4) == 0 || std::strncmp(word, "%end", 4) == 0)
                        level--;
                    afterEnd = false;
                } else {
                    if (keywordLists[6].Contains(word)) {
                        if (std::strcmp(word, "dialog") == 0) {
                            if (NextAfterBlanks(accessor, position + 1, end) != '"')
                                level++;
                        } else if (afterEnd && std::strcmp(word, "if") == 0) {
                            // In "end if" the "end" has set afterEnd, so this "if" closes a block
                            // although it stands in the list of opening words.
                            level--;
                        } else if (!(beforeWord == ':' && std::strcmp(word, "proc") == 0)) {
                            // A "proc" whose last significant character before it is ':', as in
                            // "name:proc", names a type and has no body to open.
                            level++;
                        }
                    } else if (keywordLists[7].Contains(word)) {
                        const int after = NextAfterBlanks(accessor, position + 1, end);
                        if (std::strcmp(word, "enddialog") == 0) {
                            // A comma after "enddialog", or a '(' after "endproc" below, marks a
                            // use with arguments, which closes nothing.
                            if (after != ',')
                                level--;
                        } else if (std::strcmp(word, "endproc") == 0) {
                            if (after != '(')
                                level--;
                        } else {
                            level--;
                        }
                    }
                    afterEnd = std::strcmp(word, "end") == 0;
                }
            }
        } else if (style == AsmOperator) {
            if (ch == '{')
                level++;
            else if (ch == '}')
                level--;
            afterEnd = false;
        } else if (style > 6) {
            afterEnd = false;
        }
        if (style == AsmBlockComment || style == AsmTildeComment || style == AsmStarComment)
            afterEnd = false;
        if (style > 6)
            lastSignificant = ch;
        if (position + 1 == nextLineStart) {
            if (LineBeginsInStyle(accessor, line, AsmLineComment)) {
                // Next line minus previous line: three comment lines add 1 - 0, 1 - 1 and 0 - 1,
                // and a single one adds 0. Include, equate and continued lines are counted the
                // same way, each line under the first kind that fits.
                level += LineBeginsInStyle(accessor, line + 1, AsmLineComment) -
                         (line > 0 && LineBeginsInStyle(accessor, line - 1, AsmLineComment));
            } else if (AsmIsIncludeLine(accessor, line)) {
                level += AsmIsIncludeLine(accessor, line + 1) - AsmIsIncludeLine(accessor, line - 1);
            } else if (AsmIsEquLine(accessor, line)) {
                level += AsmIsEquLine(accessor, line + 1) - AsmIsEquLine(accessor, line - 1);
            } else if (!IsCommentStyle(style) && !IsCommentStyle(styleBefore)) {
                level += AsmLineContinues(accessor, line) - (line > 0 && AsmLineContinues(accessor, line - 1));
            }
            if (level < FoldLevelBase)
                level = FoldLevelBase;
            level = LimitFoldLevel(level);
            document.SetFoldLevelOfLine(line, PackFoldLevels(levelAtLineStart, level));
            levelAtLineStart = level;
            // Both hold within one line: an "end" here must not turn an "if" on the next line into
            // a closer.
            afterEnd = false;
            lastSignificant = 0;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
        styleBefore = style;
        style = styleAfter;
    }
}

} // namespace Tessera::Internal
