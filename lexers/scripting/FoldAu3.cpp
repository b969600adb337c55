// The AutoIt3 folder: the first word of each statement (a statement goes on
// over lines continued by "_") opens or closes levels, "If ... Then" only
// when "Then" ends it; runs of comment lines, comment blocks and runs of
// directive lines fold.
#include <cstddef>
#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/WordMatch.h"
#include "lexers/scripting/LexAu3.h"

namespace Tessera::Internal {

namespace {

// The first word is compared by its first 10 characters.
constexpr std::size_t Au3FoldWordLimit = 10;
constexpr std::size_t Au3ThenWindow = 4;

constexpr bool IsCommentStyle(int style) noexcept {
    return style == Au3Comment || style == Au3CommentBlock;
}

// The style of the line's first non-blank byte; for a blank line that of
// its last byte; 0 past the end of the text.
int Au3LineStartStyle(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    const Position start = document.StartOfLine(line);
    const Position end = document.StartOfLine(line + 1);
    for (Position p = start; p < end; p++) {
        if (!IsAsciiWhitespace(accessor.CharAt(p)))
            return accessor.StyleAt(p);
    }
    return end > start ? accessor.StyleAt(end - 1) : 0;
}

// The statement a folder reads: its first word and, after "if", whether
// "then" ends it.
struct Au3Statement {
    char word[Au3FoldWordLimit + 1] = {};
    std::size_t length = 0;
    int phase = 0; // 0 before the first word, 1 inside it, 2 after it
    char window[Au3ThenWindow] = {};
    std::size_t windowCount = 0;
    bool then = false;

    void Take(int ch, int style) noexcept {
        const char lower = static_cast<char>(AsciiLowerOf(ch));
        if (phase == 0) {
            if (IsAsciiIdentifierChar(ch) || IsCharOneOf(ch, "#$.@;")) {
                word[length++] = lower;
                phase = 1;
            }
            return;
        }
        if (phase == 1) {
            if (IsAsciiIdentifierChar(ch)) {
                if (length < Au3FoldWordLimit)
                    word[length++] = lower;
                return;
            }
            phase = 2;
        }
        if (std::strcmp(word, "if") != 0 || style == Au3Comment)
            return;
        if (then && IsAsciiIdentifierChar(ch))
            then = false;
        std::memmove(window, window + 1, Au3ThenWindow - 1);
        window[Au3ThenWindow - 1] = lower;
        if (windowCount < Au3ThenWindow)
            windowCount++;
        if (windowCount == Au3ThenWindow && std::memcmp(window, "then", Au3ThenWindow) == 0)
            then = true;
    }
};

// The line where the folder resumes: the start line, moved back while the
// last visible byte before it is "_". The folder carries a statement on past
// such a byte whatever lies between, blank lines too.
Line Au3FoldStatementLine(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    while (line > 0) {
        Position p = document.StartOfLine(line) - 1;
        while (p >= 0 && accessor.CharAt(p) <= ' ')
            p--;
        if (p < 0 || accessor.CharAt(p) != '_')
            break;
        line = document.LineOfPosition(p);
    }
    return line;
}

} // namespace

void FoldAu3(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = Au3FoldStatementLine(accessor, document.LineOfPosition(start));
    int previousStyle = line > 0 ? Au3LineStartStyle(accessor, line - 1) : 0;
    int level = line > 0 ? FoldLevelNext(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int lineStyle = Au3LineStartStyle(accessor, line);
    Position nextLineStart = document.StartOfLine(line + 1);
    const Position textLength = accessor.Length();
    Au3Statement statement;
    int lastChar = 0;
    for (Position position = document.StartOfLine(line); position < end; position++) {
        const int ch = accessor.CharAt(position);
        statement.Take(ch, accessor.StyleAt(position));
        if (ch > ' ')
            lastChar = ch;
        if (position + 1 != nextLineStart && position + 1 != textLength)
            continue;
        const int nextStyle = Au3LineStartStyle(accessor, line + 1);
        int current = level;
        int next = level;
        const auto commentRun = [&] {
            if (previousStyle != lineStyle && IsCommentStyle(nextStyle) && nextStyle == lineStyle) {
                next++;
            } else if (previousStyle == lineStyle || IsCommentStyle(previousStyle)) {
                if (previousStyle == Au3Comment && lineStyle == Au3Comment && nextStyle != Au3Comment) {
                    next--;
                } else if (lineStyle == Au3CommentBlock && nextStyle != Au3CommentBlock) {
                    current--;
                    next--;
                }
            }
        };
        const auto directiveRun = [&] {
            if (previousStyle != Au3Directive && nextStyle == Au3Directive)
                next++;
            else if (previousStyle == Au3Directive && nextStyle != Au3Directive)
                next--;
        };
        if (statement.length == 0 || lastChar == '_') {
            if (lineStyle == Au3Directive)
                directiveRun();
            else if (IsCommentStyle(lineStyle))
                commentRun();
        } else if (IsCommentStyle(lineStyle)) {
            commentRun();
        } else {
            const char *word = statement.word;
            if ((std::strcmp(word, "if") == 0 && statement.then) ||
                IsOneOfWords(word, {"do", "for", "func", "while", "with", "#region"})) {
                next++;
            } else if (IsOneOfWords(word, {"select", "switch"})) {
                next += 2;
            } else if (IsOneOfWords(word, {"endfunc", "endif", "next", "until", "endwith", "wend"})) {
                current--;
                next--;
            } else if (IsOneOfWords(word, {"case", "else", "elseif"})) {
                current--;
            } else if (IsOneOfWords(word, {"endselect", "endswitch"})) {
                current -= 2;
                next -= 2;
            } else if (std::strcmp(word, "#endregion") == 0) {
                next--;
            }
            if (lineStyle == Au3Directive)
                directiveRun();
        }
        next = LimitFoldLevel(next);
        document.SetFoldLevelOfLine(line, PackFoldLevels(current & FoldLevelNumberMask, next));
        previousStyle = lineStyle;
        lineStyle = nextStyle;
        level = next;
        if (lastChar != '_')
            statement = Au3Statement{};
        line++;
        nextLineStart = document.StartOfLine(line + 1);
    }
}

} // namespace Tessera::Internal
