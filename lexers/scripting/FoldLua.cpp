// The Lua folder: long strings and long comments, brackets, the block words
// "if", "do", "function", "repeat" against "end" and "until", and runs of
// comment lines, from the styles and line states the colouriser wrote.
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/scripting/LexLua.h"

namespace Tessera::Internal {

namespace {

// The block word being read: at most 9 letters.
constexpr std::size_t LuaFoldWordBuffer = 10;

// The change of level a keyword makes.
int LuaKeywordFold(const char *word) noexcept {
    // "while" and "for" are left at 0 because their loops open with "do"; counting both would need
    // two "end"s. Likewise "elseif" and "else" stay inside the level of their "if".
    if (std::strcmp(word, "if") == 0 || std::strcmp(word, "do") == 0 || std::strcmp(word, "function") == 0 ||
        std::strcmp(word, "repeat") == 0)
        return 1;
    if (std::strcmp(word, "end") == 0 || std::strcmp(word, "until") == 0)
        return -1;
    return 0;
}

} // namespace

// Needs the styles and the comment flags already written, including the flag of the line after the
// last one stored. A line whose last character lies outside the range keeps its former level.
void FoldLua(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int startLevel = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int level = startLevel;
    int previousComment = line > 0 ? document.LineStateOfLine(line - 1) & LuaCommentLineFlag : 0;
    int comment = document.LineStateOfLine(line) & LuaCommentLineFlag;
    Position nextLineStart = document.StartOfLine(line + 1);
    char word[LuaFoldWordBuffer];
    std::size_t wordLength = 0;
    int previousStyle = initialStyle;
    int style = accessor.StyleAt(start);
    for (Position i = start; i < end; i++) {
        const int nextStyle = accessor.StyleAt(i + 1);
        const int ch = accessor.CharAt(i);
        if (style == LuaLongComment || style == LuaLongString) {
            // The first character raises the level and the last lowers it, so a long string within
            // one line nets zero and one over several lines holds the level up until its final
            // line.
            if (previousStyle != style)
                level++;
            if (nextStyle != style)
                level--;
        } else if (style == LuaOperator) {
            if (ch == '(' || ch == '[' || ch == '{')
                level++;
            else if (ch == ')' || ch == ']' || ch == '}')
                level--;
        } else if (style == LuaKeyword) {
            // A longer keyword is cut to 9 letters and cannot then match, as the longest block
            // word, "function", has 8.
            if (IsAsciiLetter(ch) && wordLength + 1 < LuaFoldWordBuffer)
                word[wordLength++] = static_cast<char>(ch);
            // The word is judged at its last character, so "if a then b() end" goes up for "if"
            // and "(", down for ")" and "end", and leaves the level unchanged.
            if (nextStyle != LuaKeyword) {
                word[wordLength] = '\0';
                level += LuaKeywordFold(word);
                wordLength = 0;
            }
        }
        if (i == nextLineStart - 1) {
            // Surplus closers are forgotten at the line end, not during the line, so they cannot
            // swallow openers on later lines.
            if (level < FoldLevelBase)
                level = FoldLevelBase;
            const int nextComment = document.LineStateOfLine(line + 1) & LuaCommentLineFlag;
            // Uses the neighbours' flags: the step is up on a run's first line, down on its last,
            // and zero between them or for a single comment line.
            if (comment)
                level += nextComment - previousComment;
            level = LimitFoldLevel(level);
            // The line is stored with the level it began at, so a line holding only "end" still
            // belongs to the block it closes, and the lowered level applies from the next line.
            document.SetFoldLevelOfLine(line, PackFoldLevels(startLevel, level));
            startLevel = level;
            previousComment = comment;
            comment = nextComment;
            line++;
            nextLineStart = document.StartOfLine(line + 1);
        }
        previousStyle = style;
        style = nextStyle;
    }
}

} // namespace Tessera::Internal
