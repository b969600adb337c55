// The SQL folder: levels from the styles the colouriser wrote, a statement
// at a time. Block comments, parentheses, BEGIN ... END, IF ... THEN ... END
// IF, loops, CASE and MERGE with their WHEN branches, CREATE VIEW ... AS and
// runs of comment lines open levels; each call restarts at the end of the
// statement before its range and runs to the next statement end after it.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/text/AsciiCharacters.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/WordMatch.h"
#include "lexers/markup/LexSql.h"

namespace Tessera::Internal {

namespace {

// Keywords are handled by their first 9 letters.
constexpr std::size_t SqlFoldWordBuffer = 10;
// CASE blocks counted at most, as many as a line state holds.
constexpr int SqlCaseLimit = SqlFoldCaseField.Largest();

constexpr bool IsCommentStyle(int style) noexcept {
    return style == SqlBlockComment || style == SqlDocComment;
}

// The statement flags of one fold call. Those a statement end keeps (open
// CASE blocks, a pending THEN or first WHEN, a routine's header, an
// exception handler) are stored in each line's state, where a call that
// restarts after a statement end reads them back.
class SqlFolder {
public:
    SqlFolder(TextAccessor &accessor, Line line) : document(accessor.Document()), current(line) {
        if (line > 0) {
            levelNext = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
            const int state = document.LineStateOfLine(line - 1);
            previousLineComment = state & SqlCommentLine;
            caseCount = SqlFoldCaseField.Read(state);
            awaitingFirstWhen = (state & SqlFoldAwaitingWhen) != 0;
            thenPending = (state & SqlFoldThenPending) != 0;
            routineHeader = (state & SqlFoldRoutineHeader) != 0;
            inExceptionHandler = (state & SqlFoldExceptionHandler) != 0;
        }
        levelCurrent = levelNext;
        lineComment = document.LineStateOfLine(line) & SqlCommentLine;
    }

    void Character(int ch, int next, int style, int previousStyle, int nextStyle, bool endsLine) {
        if (IsCommentStyle(style)) {
            if (previousStyle != style)
                levelNext++;
            if (nextStyle != style)
                levelNext--;
        } else if (style == SqlOperator) {
            Operator(ch, next);
        } else if (style == SqlKeyword) {
            if (previousStyle != SqlKeyword) {
                wordLength = 0;
                wordValid = true;
            }
            if (!IsAsciiLetter(ch) || wordLength + 1 >= static_cast<int>(SqlFoldWordBuffer))
                wordValid = false;
            else
                word[wordLength++] = static_cast<char>(ch | 0x20);
            if (nextStyle != SqlKeyword && wordValid) {
                word[wordLength] = '\0';
                Keyword();
            }
        }
        if (endsLine)
            LineEnd();
    }

private:
    bool Is(const char *name) const noexcept { return IsWord(word, name); }

    void Open() {
        levelCurrent = std::min(levelCurrent, levelNext);
        if (!openedOnLine) {
            levelNext++;
            openedOnLine = true;
        }
        endPending = false;
    }

    void Operator(int ch, int next) {
        if (ch == ';') {
            EndStatement();
        } else if (ch == ':' && next == '=') {
            selectOpen = true;
        } else if (ch == '(') {
            if (levelCurrent > levelNext)
                levelCurrent--;
            levelNext++;
        } else if (ch == ')') {
            levelNext--;
        }
    }

    void Keyword() {
        if (Is("select")) {
            selectOpen = true;
        } else if (Is("if")) {
            if (endPending) {
                endPending = false;
            } else {
                thenPending = true;
                levelCurrent = std::min(levelCurrent, levelNext);
            }
        } else if (Is("then")) {
            if (thenPending) {
                thenPending = false;
                levelCurrent = std::min(levelCurrent, levelNext);
                if (!openedOnLine) {
                    levelNext++;
                    openedOnLine = true;
                }
            }
        } else if (Is("loop") || Is("while") || Is("repeat")) {
            if (endPending)
                endPending = false;
            else
                Open();
        } else if (Is("case")) {
            if (endPending) {
                if (caseCount > 0)
                    caseCount--;
                if (!awaitingFirstWhen)
                    levelNext--;
                endPending = false;
            } else {
                caseCount = std::min(caseCount + 1, SqlCaseLimit);
                awaitingFirstWhen = true;
                Open();
            }
        } else if (Is("begin") || Is("start")) {
            levelNext++;
            routineHeader = false;
        } else if (Is("end") || Is("endif")) {
            levelNext -= selectOpen && !awaitingFirstWhen ? 2 : 1;
            levelNext = std::max(levelNext, FoldLevelBase);
            endPending = true;
        } else if (Is("when")) {
            if (!inExceptionHandler && !exitSeen && (caseCount > 0 || mergeOpen)) {
                if (!openedOnLine) {
                    if (!awaitingFirstWhen) {
                        levelCurrent--;
                        levelNext--;
                    }
                    awaitingFirstWhen = false;
                }
                thenPending = true;
            }
        } else if (Is("exit")) {
            exitSeen = true;
        } else if (Is("exception")) {
            if (!routineHeader)
                inExceptionHandler = true;
        } else if (Is("declare") || Is("function") || Is("procedure") || Is("package")) {
            routineHeader = true;
        } else if (Is("merge")) {
            mergeOpen = true;
            awaitingFirstWhen = true;
            levelNext++;
            openedOnLine = true;
        } else if (Is("create")) {
            createSeen = true;
        } else if (Is("view")) {
            if (createSeen)
                createViewSeen = true;
        } else if (Is("as")) {
            if (createViewSeen && !viewBodyOpen) {
                viewBodyOpen = true;
                levelNext++;
            }
        }
    }

    // At a statement's ";". An EXIT's statement ends here too: a WHEN after
    // it opens a branch again.
    void EndStatement() {
        if (endPending)
            inExceptionHandler = false;
        if (mergeOpen) {
            levelNext -= awaitingFirstWhen ? 1 : 2;
            mergeOpen = false;
        }
        selectOpen = false;
        if (createSeen) {
            if (createViewSeen) {
                if (viewBodyOpen)
                    levelNext--;
                createViewSeen = false;
                viewBodyOpen = false;
            }
            createSeen = false;
        }
        endPending = false;
        exitSeen = false;
    }

    void LineEnd() {
        levelNext = std::max(levelNext, FoldLevelBase);
        if (endPending)
            inExceptionHandler = false;
        const int nextLineComment = document.LineStateOfLine(current + 1) & SqlCommentLine;
        if (lineComment)
            levelNext += nextLineComment - previousLineComment;
        const int currentLevel = LimitFoldLevel(levelCurrent);
        const int nextLevel = LimitFoldLevel(levelNext);
        document.SetFoldLevelOfLine(current, PackFoldLevels(currentLevel, nextLevel));
        const int carried = SqlFoldCaseField.Pack(caseCount) | (awaitingFirstWhen ? SqlFoldAwaitingWhen : 0) |
                            (thenPending ? SqlFoldThenPending : 0) | (routineHeader ? SqlFoldRoutineHeader : 0) |
                            (inExceptionHandler ? SqlFoldExceptionHandler : 0);
        document.SetLineStateOfLine(current, (document.LineStateOfLine(current) & ~SqlFolderBits) | carried);
        levelCurrent = levelNext;
        openedOnLine = false;
        endPending = false;
        previousLineComment = lineComment;
        lineComment = nextLineComment;
        current++;
    }

    LexerDocument &document;
    Line current;
    int levelCurrent = FoldLevelBase;
    int levelNext = FoldLevelBase;
    int previousLineComment = 0;
    int lineComment = 0;
    int caseCount = 0;
    bool selectOpen = false;
    bool awaitingFirstWhen = false;
    bool mergeOpen = false;
    bool routineHeader = false;
    bool inExceptionHandler = false;
    bool thenPending = false;
    bool exitSeen = false;
    bool createSeen = false;
    bool createViewSeen = false;
    bool viewBodyOpen = false;
    bool endPending = false;
    bool openedOnLine = false;
    char word[SqlFoldWordBuffer] = {};
    int wordLength = 0;
    bool wordValid = false;
};

// What the byte loop must look at for a style: operators and keywords
// always, comments where they begin or end; other styles change nothing.
constexpr unsigned char SqlFoldLookNone = 0;
constexpr unsigned char SqlFoldLookComment = 1;
constexpr unsigned char SqlFoldLookAlways = 2;
constexpr auto SqlFoldLooks = ByteFlagsOf([](int style) {
    if (style == SqlOperator || style == SqlKeyword)
        return SqlFoldLookAlways;
    return style == SqlBlockComment || style == SqlDocComment ? SqlFoldLookComment : SqlFoldLookNone;
});

// Passes the bytes before limit that change nothing (see SqlFoldLooks) and
// end no line, in a tight loop over the segments, keeping the previous and
// current styles up to date, over the accessor's direct bytes. Returns the
// first position that needs a look.
Position PassUnchangingBytes(const TextAccessor &accessor, Position p, Position limit, int &previousStyle, int &style) {
    const TextAccessor::DirectBytes bytes = accessor.DirectBytesFrom(p, limit);
    if (bytes.text == nullptr)
        return p;
    const unsigned char *text = bytes.text;
    const unsigned char *styles = bytes.styles;
    while (p < bytes.limit) {
        const int ch = text[p];
        if (ch == '\n' || ch == '\r')
            break;
        const unsigned char look = SqlFoldLooks[static_cast<std::size_t>(style)];
        const int nextStyle = styles[p + 1];
        if (look == SqlFoldLookAlways || (look == SqlFoldLookComment && (previousStyle != style || nextStyle != style)))
            break;
        previousStyle = style;
        style = nextStyle;
        p++;
    }
    return p;
}

bool IsLineEndAt(const TextAccessor &accessor, Position position) {
    const int ch = accessor.CharAt(position);
    return ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n');
}

// Where a fold call restarts: after the line end that follows the last
// statement end (a ";" with nothing but comments and blanks after it on its
// line) before the position, or at the document start.
Position StatementRestart(const TextAccessor &accessor, Position start) {
    Position lineEnd = -1;
    for (Position p = start - 1; p > 0; p--) {
        if (IsLineEndAt(accessor, p)) {
            lineEnd = p;
        } else if (lineEnd > p && accessor.CharAt(p) == ';' && accessor.StyleAt(p) == SqlOperator) {
            bool quiet = true;
            for (Position q = p + 1; q <= lineEnd && quiet; q++)
                quiet = accessor.StyleAt(q) <= SqlHashComment;
            if (quiet)
                return lineEnd + 1;
        }
    }
    return 0;
}

// The empty line after a final line end holds no character the folder
// visits: a whole pass leaves it the base level and no statement flags,
// whatever it took over when an edit split or joined lines. A call that
// reaches the text's end leaves it so.
void ClearEmptyLastLine(TextAccessor &accessor, Position end) {
    LexerDocument &document = accessor.Document();
    const Position length = accessor.Length();
    const Line last = document.LineOfPosition(length);
    if (end < length || last <= 0 || accessor.StartOfLine(last) != length)
        return;
    document.SetLineStateOfLine(last, document.LineStateOfLine(last) & ~SqlFolderBits);
    ResetEmptyLastLineFold(accessor, length);
}

} // namespace

void FoldSql(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    const Position documentLength = accessor.Length();
    const Position restart = StatementRestart(accessor, start);
    Position end = start + length;
    while (end < documentLength && accessor.CharAt(end) != ';')
        end++;
    if (restart >= end) {
        ClearEmptyLastLine(accessor, end);
        return;
    }
    LexerDocument &document = accessor.Document();
    SqlFolder folder(accessor, document.LineOfPosition(restart));
    int previousStyle = restart > 0 ? accessor.StyleAt(restart - 1) : 0;
    int style = accessor.StyleAt(restart);
    const Position passLimit = std::min(end, documentLength - 1);
    for (Position p = restart; p < end; p++) {
        p = PassUnchangingBytes(accessor, p, passLimit, previousStyle, style);
        if (p >= end)
            break;
        const int nextStyle = accessor.StyleAt(p + 1);
        const bool endsLine = IsLineEndAt(accessor, p) || p == documentLength - 1;
        folder.Character(accessor.CharAt(p), accessor.CharAt(p + 1), style, previousStyle, nextStyle, endsLine);
        previousStyle = style;
        style = nextStyle;
    }
    ClearEmptyLastLine(accessor, end);
}

} // namespace Tessera::Internal
