// The VHDL folder: brackets, block comments, `if ... `end directives, runs
// of comment lines, and block keywords, some of which open a body only as
// the text after them decides ("package p is" opens one, "package q is new
// ..." and "function f return t;" do not).
#include <cstddef>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/hardware/LexVhdl.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Keyword runs are judged by their first 15 bytes, look-ahead words by 7.
constexpr std::size_t VhdlFoldWordBuffer = 16;
// Seven bytes and a terminator, enough for "begin", the longest word the look-ahead compares.
constexpr std::size_t VhdlLookWordBuffer = 8;

// Copies a fixed number of bytes, which may run on past the word, so the result can only be tested
// by its beginning.
void CopyLower(const TextAccessor &accessor, Position position, char (&word)[VhdlLookWordBuffer]) {
    accessor.CopyRangeLower(position, position + VhdlLookWordBuffer - 1, word, sizeof(word));
}

// The level change of a block keyword that looks ahead, read from the
// stored styles from the position to the document end.
int LookAheadEffect(const TextAccessor &accessor, Position position, int kind) {
    const Position end = accessor.Length();
    char word[VhdlLookWordBuffer];
    for (; position < end; position++) {
        const int style = accessor.StyleAt(position);
        // Style numbers up to one past VhdlDocBlockComment never decide anything, so comments
        // between a keyword and its deciding word are passed over.
        if (style <= VhdlDocBlockComment + 1)
            continue;
        const int ch = accessor.CharAt(position);
        // The first character that is not skipped settles "units": a '<' opens nothing, anything
        // else opens a body.
        if (kind == VhdlLookForUnits)
            return ch == '<' ? 0 : 1;
        // A semicolon ends the declaration before a body was found, as in "function f return t;".
        // The search for "begin" goes on, since declarations may come before it.
        if (ch == ';' && style == VhdlOperator) {
            if (kind != VhdlLookForBegin)
                return 0;
            continue;
        }
        // Reaching another block keyword settles the question too: only a "for" that meets "end"
        // has a body of its own to close.
        if (style == VhdlBlockKeyword && VhdlIsDecidingLetter(ch)) {
            CopyLower(accessor, position, word);
            return kind == VhdlLookForFor && WordStartsWith(word, "end") ? 1 : 0;
        }
        // Tests just the first letter of a keyword, because the style before it must differ, and
        // copies the word only if that letter can start a deciding one.
        if (style == VhdlKeyword && accessor.StyleAt(position - 1) != VhdlKeyword && VhdlIsDecidingLetter(ch)) {
            CopyLower(accessor, position, word);
            switch (kind) {
            case VhdlLookForBegin:
                // The first keyword with a deciding letter settles it: "begin" opens a level, any
                // other opens none.
                return WordStartsWith(word, "begin") ? 1 : 0;
            case VhdlLookForFor:
                // "for ... use" configures and opens nothing; "for i in"
                // heads a loop or generate, whose own keyword opens the level.
                if (WordStartsWith(word, "use") ||
                    (WordStartsWith(word, "in") && accessor.StyleAt(position + 2) != VhdlKeyword))
                    return 0;
                return 1;
            default:
                // "is" announces a body unless "new" follows. In "package q is new" the result is
                // 0; when a name or another keyword follows, it is 1. Other keywords before "is"
                // are passed over.
                if (WordStartsWith(word, "is")) {
                    for (Position after = position + 2; after < end; after++) {
                        const int afterStyle = accessor.StyleAt(after);
                        if (afterStyle <= VhdlDocBlockComment + 1)
                            continue;
                        if (afterStyle != VhdlKeyword)
                            return 1;
                        CopyLower(accessor, after, word);
                        return WordStartsWith(word, "new") ? 0 : 1;
                    }
                    return 1;
                }
                break;
            }
        }
    }
    // The document ended with nothing decided: an unfinished "for" opens nothing, while the other
    // kinds count as open.
    return kind == VhdlLookForFor ? 0 : 1;
}

// Expects the run in lower case. "end" closes, a word without look-ahead opens at once, and the
// rest depend on the text that begins at the position after the word.
int KeywordEffect(const TextAccessor &accessor, const char *run, int style, Position after) {
    if (style == VhdlDirective) {
        if (std::strcmp(run, "`if") == 0)
            return 1;
        return std::strcmp(run, "`end") == 0 ? -1 : 0;
    }
    if (std::strcmp(run, "end") == 0)
        return -1;
    const VhdlLookAhead kind = VhdlLookAheadOf(run);
    return kind == VhdlNoLookAhead ? 1 : LookAheadEffect(accessor, after, kind);
}

} // namespace

// Names the look-ahead a block keyword needs. VhdlNoLookAhead means that the word opens a level by
// itself, so a new keyword with a conditional body has to be added here.
VhdlLookAhead VhdlLookAheadOf(const char *word) noexcept {
    if (IsOneOfWords(word, {"context", "function", "package", "procedure", "view"}))
        return VhdlLookForIs;
    if (IsWord(word, "when"))
        return VhdlLookForBegin;
    if (IsWord(word, "for"))
        return VhdlLookForFor;
    return IsWord(word, "units") ? VhdlLookForUnits : VhdlNoLookAhead;
}

// The first letters of "begin", "end", "is", "in" and "use" in either case. A new deciding word
// with another first letter would be ignored until its letter is added.
bool VhdlIsDecidingLetter(int ch) noexcept {
    const int lower = ch | 0x20;
    return lower == 'b' || lower == 'e' || lower == 'i' || lower == 'u';
}

void FoldVhdl(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    // Whether a header opens a level can depend on lines below it, so folding restarts before
    // flagged header lines. The range changes here, which is why the end and the line are worked
    // out afterwards.
    if (start > 0)
        BacktrackToSafeLine(accessor, VhdlBlockHeaderFlag, start, length, initialStyle);
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int level = FoldLevelBase;
    int previousComment = 0;
    if (line > 0) {
        // Takes up the level that the line before handed on, kept in the upper half of its stored
        // value.
        level = document.FoldLevelOfLine(line - 1) >> 16;
        previousComment = document.LineStateOfLine(line - 1) & VhdlCommentLineFlag;
    }
    int currentComment = document.LineStateOfLine(line) & VhdlCommentLineFlag;
    int nextLevel = level;
    char run[VhdlFoldWordBuffer];
    std::size_t runLength = 0;
    int styleBefore = initialStyle;
    int style = start < end ? accessor.StyleAt(start) : 0;
    Position nextLineStart = document.StartOfLine(line + 1);
    for (Position position = start; position < end; position++) {
        const int styleAfter = accessor.StyleAt(position + 1);
        if (style == VhdlOperator) {
            const int ch = accessor.CharAt(position);
            if (ch == '(' || ch == '[' || ch == '{')
                nextLevel++;
            else if (ch == ')' || ch == ']' || ch == '}')
                nextLevel--;
        } else if (style == VhdlBlockComment || style == VhdlDocBlockComment) {
            // A comment that continues from before the range has initialStyle as its style before,
            // so it is not opened a second time.
            if (styleBefore != style)
                nextLevel++;
            else if (styleAfter != style)
                nextLevel--;
        } else if (style == VhdlDirective || style == VhdlBlockKeyword) {
            // Setting bit 0x20 lowers the letters and leaves the backquote, 0x60, as it is, so
            // "`IF" compares equal to "`if".
            if (runLength < VhdlFoldWordBuffer - 1)
                run[runLength++] = static_cast<char>(accessor.CharAt(position) | 0x20);
            if (styleAfter != style) {
                run[runLength] = '\0';
                // The look-ahead reads stored styles beyond this line, and possibly beyond the
                // range, so those have to be written before folding.
                nextLevel += KeywordEffect(accessor, run, style, position + 1);
                runLength = 0;
            }
        }
        if (position + 1 == nextLineStart) {
            const int nextComment = document.LineStateOfLine(line + 1) & VhdlCommentLineFlag;
            if (nextLevel < FoldLevelBase)
                nextLevel = FoldLevelBase;
            // The change is the next line's flag minus that of the line before: a run opens on its
            // first line and closes on its last, and a single comment line changes nothing.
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
