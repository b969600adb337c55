// The shell-script folder: block words ("if" ... "fi", "do" ... "done",
// "case" ... "esac", or the C shell's), braces, M4 quote brackets,
// here-documents from their "<<" line to their delimiter, and runs of comment
// lines, all read from the styles the colouriser wrote.
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/shell/shells/LexBash.h"

namespace Tessera::Internal {

namespace {

// Block words are compared by their first seven characters.
constexpr std::size_t BashFoldWordBuffer = 8;

struct BashFoldWord {
    const char *word;
    int change;
};

constexpr BashFoldWord ShellFoldWords[] = {
    {.word = "if", .change = 1},  {.word = "case", .change = 1},  {.word = "do", .change = 1},
    {.word = "fi", .change = -1}, {.word = "esac", .change = -1}, {.word = "done", .change = -1},
};

constexpr BashFoldWord CShellFoldWords[] = {
    {.word = "if", .change = 1},     {.word = "foreach", .change = 1}, {.word = "switch", .change = 1},
    {.word = "while", .change = 1},  {.word = "end", .change = -1},    {.word = "endif", .change = -1},
    {.word = "endsw", .change = -1},
};

template <std::size_t N>
int FoldWordChange(const BashFoldWord (&words)[N], const char *word) noexcept {
    for (const BashFoldWord &entry : words) {
        if (entry.word[0] == word[0] && std::strcmp(entry.word, word) == 0)
            return entry.change;
    }
    return 0;
}

// Styles that can change a level.
constexpr bool IsLoudStyle(int style) noexcept {
    return style == BashOperator || style == BashKeyword || style == BashHereDelimiter || style == BashHereBody;
}

// The first position in [position, end) whose style can change a level; end
// when none. Reads the style segments directly.
Position SkipQuietStyles(const SplitTextView &styles, Position position, Position end) noexcept {
    while (position < end) {
        const bool inFront = position < styles.frontLength;
        const char *base = inFront ? styles.front : styles.back;
        const Position segmentEnd = inFront && styles.frontLength < end ? styles.frontLength : end;
        while (position < segmentEnd && !IsLoudStyle(static_cast<unsigned char>(base[position])))
            position++;
        if (position < segmentEnd)
            return position;
    }
    return position;
}

} // namespace

void FoldBash(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    const int dialect = accessor.PropertyNumber("lexer.lang", 10, BashDialectShell);
    const bool m4 = dialect == BashDialectM4;
    Line line = document.LineOfPosition(start);
    // Start one line early: the line before the range keeps a level written
    // by an earlier call, while the first line of the range may be new.
    if (line > 0) {
        line--;
        start = document.StartOfLine(line);
        initialStyle = accessor.StyleAt(start - 1);
    }
    const Position documentLength = accessor.Length();
    const Position stop = end < documentLength ? end : documentLength;
    int levelAtLineStart = FoldLevelNumber(document.FoldLevelOfLine(line));
    int level = levelAtLineStart;
    char word[BashFoldWordBuffer] = {};
    std::size_t wordLength = 0;
    int stylePrevious = initialStyle;
    // Line by line: most bytes only need their style looked at.
    for (Position lineStart = start; lineStart < stop; line++) {
        const Position lineEnd = document.StartOfLine(line + 1);
        const Position scanEnd = lineEnd < stop ? lineEnd : stop;
        for (Position i = lineStart; i < scanEnd; i++) {
            const Position loud = SkipQuietStyles(accessor.StyleView(), i, scanEnd);
            if (loud > i) {
                // Only here-document styles look back, and a quiet style is
                // neither of them.
                stylePrevious = BashDefault;
                i = loud;
                if (i >= scanEnd)
                    break;
            }
            const int style = accessor.StyleAt(i);
            switch (style) {
            case BashKeyword:
                if (wordLength < BashFoldWordBuffer - 1)
                    word[wordLength++] = static_cast<char>(accessor.CharAt(i));
                if (accessor.StyleAt(i + 1) != BashKeyword) {
                    word[wordLength] = '\0';
                    level += dialect == BashDialectCShell ? FoldWordChange(CShellFoldWords, word)
                                                          : FoldWordChange(ShellFoldWords, word);
                    wordLength = 0;
                }
                break;
            case BashOperator: {
                const int ch = accessor.CharAt(i);
                if (ch == '{' || (m4 && ch == '['))
                    level++;
                else if (ch == '}' || (m4 && ch == ']'))
                    level--;
                break;
            }
            case BashHereDelimiter:
                if (stylePrevious == BashHereBody)
                    level--;
                else if (stylePrevious != BashHereDelimiter && accessor.CharAt(i) == '<' &&
                         accessor.CharAt(i + 2) != '<')
                    level++;
                break;
            case BashHereBody:
                if (accessor.StyleAt(i + 1) == BashDefault || i == documentLength - 1)
                    level--;
                break;
            default:
                break;
            }
            stylePrevious = style;
        }
        if (scanEnd < lineEnd)
            break; // the range ends inside this line
        if (level < FoldLevelBase)
            level = FoldLevelBase;
        if (LineBeginsInStyle(accessor, line, BashComment)) {
            level += static_cast<int>(LineBeginsInStyle(accessor, line + 1, BashComment)) -
                     static_cast<int>(line > 0 && LineBeginsInStyle(accessor, line - 1, BashComment));
            // A call that starts inside a run of comment lines must not take
            // the level below the base either.
            if (level < FoldLevelBase)
                level = FoldLevelBase;
        }
        level = LimitFoldLevel(level);
        document.SetFoldLevelOfLine(line, PlainFoldWord(levelAtLineStart, level));
        levelAtLineStart = level;
        lineStart = lineEnd;
    }
}

} // namespace Tessera::Internal
