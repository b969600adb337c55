// The MATLAB, Octave and Scilab folder: block words and "end...", brackets,
// block comments and runs of comment lines.
#include <cstddef>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/WordMatch.h"
#include "lexers/shell/mathematics/LexMatlab.h"

namespace Tessera::Internal {

namespace {

// Keywords are judged by their first 15 bytes.
constexpr std::size_t MatlabFoldWordBuffer = 16;

// Whether a class-definition section word at the position opens a block: a
// ';', line end or comment follows it, or "(" with an attribute inside.
bool SectionOpens(const TextAccessor &accessor, Position after) {
    // Blanks on the same line are passed first, so "methods  ;" is judged by its ';'.
    while (IsSpaceOrTab(accessor.CharAt(after)))
        after++;
    const int ch = accessor.CharAt(after);
    const int style = accessor.StyleAt(after);
    if (ch == ';' || IsLineEndChar(ch) || style == MatlabLineComment || style == MatlabBlockComment)
        return true;
    // Section words are also usable as plain names. In "events = 3" the first visible character is
    // '=', so nothing opens.
    if (ch != '(')
        return false;
    after++;
    while (IsSpaceOrTab(accessor.CharAt(after)))
        after++;
    // The style of the first text inside the bracket decides, so the colouriser must have styled
    // this text already. "properties (Constant)" opens a block if Constant stands in the attribute
    // keyword list, while a call such as "methods(obj)" does not when obj is an ordinary name.
    return accessor.StyleAt(after) == MatlabAttribute;
}

// The change a keyword at the position makes to the next line's level.
int KeywordEffect(const TextAccessor &accessor, Position position, int dialect, int previousChar) {
    char word[MatlabFoldWordBuffer];
    const std::size_t length = CopyWordWhile(accessor, position, IsAsciiIdentifierChar, word, sizeof(word));
    // True for MATLAB and Octave, which share the block words that Scilab lacks.
    const bool classic = dialect != MatlabDialectScilab;
    if (std::strcmp(word, "function") == 0) {
        // A '(' as the next visible character leaves the level alone: "function (x)" gives 0,
        // while "function y = f(x)" gives 1.
        const Position after = SkipWhitespace(accessor, position + static_cast<Position>(length), accessor.Length());
        return accessor.CharAt(after) == '(' ? 0 : 1;
    }
    if (IsOneOfWords(word, {"if", "for", "while", "try"}))
        return 1;
    if (classic && IsOneOfWords(word, {"switch", "classdef", "parfor"}))
        return 1;
    if (dialect == MatlabDialectOctave && IsOneOfWords(word, {"do", "unwind_protect"}))
        return 1;
    if (dialect == MatlabDialectOctave && std::strcmp(word, "until") == 0)
        return -1;
    if (dialect == MatlabDialectScilab && std::strcmp(word, "select") == 0)
        return 1;
    // Three bytes are compared, so "end", "endif" and "endfunction" all close one level. A word
    // reaches this test only with the keyword style, so an ordinary name like "endpoint" is not
    // affected.
    if (std::strncmp(word, "end", 3) == 0)
        return -1;
    if (classic && previousChar != '@' && IsOneOfWords(word, {"methods", "properties", "events", "enumeration"}))
        return SectionOpens(accessor, position + static_cast<Position>(length)) ? 1 : 0;
    return 0;
}

} // namespace

// Walks text that LexMatlab has already styled. "current" is the level at the line's start and
// "next" gathers the changes for the line after it; both are stored when the line ends.
void FoldMatlab(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const int dialect = accessor.PropertyNumber("lexer.lang", 10, MatlabDialectMatlab);
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    // The upper 16 bits of a stored level hold the level at which the following line starts, so
    // folding can resume at a later line without reading the text before it. The check below lifts
    // a smaller value, such as one from a line not folded yet, to the base.
    int current = line > 0 ? document.FoldLevelOfLine(line - 1) >> 16 : FoldLevelBase;
    if (current < FoldLevelBase)
        current = FoldLevelBase;
    int next = current;
    int brackets = 0;
    int visible = 0;
    int previousChar = 0;
    int previousStyle = initialStyle;
    // The rule for comment runs looks at the neighbours on both sides, so the line before the
    // range is examined too.
    bool previousComment = line > 0 && LineBeginsInStyle(accessor, line - 1, MatlabLineComment);
    bool currentComment = LineBeginsInStyle(accessor, line, MatlabLineComment);
    for (Position position = start; position < end; position++) {
        const int ch = accessor.CharAt(position);
        const int style = accessor.StyleAt(position);
        const int nextChar = accessor.CharAt(position + 1);
        const int nextStyle = accessor.StyleAt(position + 1);
        // In a "\r\n" pair the '\n' alone counts as the line end, so the line is stored once.
        const bool lineEnd = ch == '\n' || (ch == '\r' && nextChar != '\n');
        if (style == MatlabBlockComment && !lineEnd) {
            if (dialect == MatlabDialectScilab) {
                next += (previousStyle != MatlabBlockComment ? 1 : 0) - (nextStyle != MatlabBlockComment ? 1 : 0);
            } else if (MatlabIsBlockCommentOpener(dialect, ch, nextChar, visible, accessor, position)) {
                next++;
            } else if (MatlabIsBlockCommentCloser(dialect, ch, nextChar, visible, accessor, position)) {
                next--;
            }
        } else if (style == MatlabKeyword && previousStyle != MatlabKeyword && brackets == 0 && previousChar != '.' &&
                   previousChar != ':') {
            // Reached on the first character of a keyword outside brackets. In "a(end)" the
            // bracket count is 1, so "end" closes nothing, and in "s.end" the dot before the word
            // rules it out.
            next += KeywordEffect(accessor, position, dialect, previousChar);
        } else if (style == MatlabOperator) {
            if (ch == '(' || ch == '[' || ch == '{') {
                // The count serves the keyword test and restarts on each line, while the level
                // change made with it carries over to the lines below.
                brackets++;
                next++;
            } else if (ch == ')' || ch == ']' || ch == '}') {
                // A closer of a bracket opened on an earlier line never makes
                // the depth negative, so keywords after it are still judged.
                if (brackets > 0)
                    brackets--;
                next--;
            }
        }
        // Raised after the tests above, so that a '%' which is the first visible character still
        // sees 0 and can count as a block comment line.
        if (!IsAsciiWhitespace(ch))
            visible++;
        if (lineEnd) {
            // The block comment branch above skips line ends, so a run that starts on the line end
            // itself is counted here.
            if (dialect == MatlabDialectScilab && style == MatlabBlockComment && previousStyle != MatlabBlockComment)
                next++;
            const bool nextComment = LineBeginsInStyle(accessor, line + 1, MatlabLineComment);
            // The first line of a comment run adds 1, the last takes 1 away and those between add
            // 0. For three comment lines the changes are +1, 0 and -1; a single comment line gives
            // 0.
            if (currentComment)
                next += (nextComment ? 1 : 0) - (previousComment ? 1 : 0);
            previousComment = currentComment;
            currentComment = nextComment;
        }
        // The second condition stores the level of a last line that has no line end.
        if (lineEnd || position == end - 1) {
            next = LimitFoldLevel(next);
            document.SetFoldLevelOfLine(line, PackFoldLevels(current, next));
            line++;
            // The limited value, not the raw sum, is carried on, so the next line starts at the
            // level just stored.
            current = next;
            visible = 0;
            brackets = 0;
        }
        previousChar = ch;
        previousStyle = style;
    }
}

} // namespace Tessera::Internal
