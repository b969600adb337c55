// The Ruby folder: block keywords against "end", brackets, here-documents,
// %w and %W literals, =begin blocks and runs of comment lines, all read from
// the colouriser's styles. A method defined in one line ("def name(a) = a")
// takes back the level its "def" opened.
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/scripting/LexRuby.h"

namespace Tessera::Internal {

namespace {

// Where a "def" stands on its line: its name, then what follows the name.
enum class DefState {
    None,
    AfterDef,
    OperatorName,
    WordName,
    AfterName, // parameters and what follows them
};

constexpr bool IsDefNameStyle(int style) noexcept {
    return style == RubyFunctionDefinition || style == RubyIdentifier || style == RubyKeywordNoBlock ||
           IsRubyBuiltinNameStyle(style);
}

// The styles whose characters may change a fold level.
constexpr bool CountsForLevel(int style) noexcept {
    return style == RubyPod || style == RubyOperator || style == RubyKeyword || style == RubyHereDelimiter ||
           style == RubyPercentUpperW || style == RubyPercentW;
}

class RubyFolder {
public:
    RubyFolder(const KeywordLists &keywordLists, TextAccessor &accessor_) : lists(keywordLists), accessor(accessor_) {}

    void Run(Position start, Position end) {
        LexerDocument &document = accessor.Document();
        line = document.LineOfPosition(start);
        // A line's word holds the level at its start and nothing else: the
        // safe line a call starts at was written whole by an earlier one.
        levelPrev = line > 0 ? LimitFoldLevel(FoldLevelNumber(document.FoldLevelOfLine(line))) : FoldLevelBase;
        levelCurrent = levelPrev;
        Position nextLineStart = document.StartOfLine(line + 1);
        int previousChar = 0;
        int previousStyle = accessor.StyleAt(start - 1);
        int style = accessor.StyleAt(start);
        for (Position i = start; i < end; i++) {
            if (defState == DefState::None && !CountsForLevel(style)) {
                // A run of a style that changes no level passes at once, up
                // to its last character on the line.
                const Position runEnd = accessor.StyleRunEnd(i, nextLineStart < end ? nextLineStart : end);
                if (runEnd - 1 > i) {
                    i = runEnd - 1;
                    previousChar = accessor.CharAt(i - 1);
                    previousStyle = style;
                }
            }
            const int ch = accessor.CharAt(i);
            const int next = accessor.CharAt(i + 1);
            const int nextStyle = accessor.StyleAt(i + 1);
            Character(i, ch, next, style, nextStyle, previousChar, previousStyle);
            if (i + 1 == nextLineStart) {
                EndLine();
                nextLineStart = document.StartOfLine(line + 1);
            }
            previousChar = ch;
            previousStyle = style;
            style = nextStyle;
        }
    }

private:
    void Character(Position i, int ch, int next, int style, int nextStyle, int previousChar, int previousStyle) {
        switch (style) {
        case RubyPod:
            if (ch == '=') {
                if (accessor.MatchesAt(i + 1, "begin"))
                    levelCurrent++;
                else if (accessor.MatchesAt(i + 1, "end"))
                    levelCurrent--;
            }
            break;
        case RubyOperator:
            if (IsCharOneOf(ch, "([{"))
                levelCurrent++;
            else if (IsCharOneOf(ch, ")]}"))
                levelCurrent--;
            break;
        case RubyKeyword:
            if (keywordLength + 1 < sizeof(keyword))
                keyword[keywordLength++] = static_cast<char>(ch);
            if (nextStyle == RubyKeyword)
                break;
            keyword[keywordLength] = '\0';
            keywordLength = 0;
            if (std::strcmp(keyword, "end") == 0) {
                levelCurrent--;
            } else if (std::strcmp(keyword, "def") == 0) {
                levelCurrent++;
                defState = DefState::AfterDef;
                return;
            } else if (lists[RubyListBlockKeywords].Contains(keyword)) {
                levelCurrent++;
            }
            break;
        case RubyHereDelimiter:
            if (hereDocCounted)
                break;
            // The first delimiter character after "<<" opens the body; the
            // last one of a closing line ends it.
            hereDocCounted = previousStyle == RubyOperator && previousChar == '<';
            if (hereDocCounted && accessor.CharAt(i - 2) == '<') {
                levelCurrent++;
            } else {
                hereDocCounted = false;
                if (nextStyle != RubyHereDelimiter)
                    levelCurrent--;
            }
            break;
        case RubyPercentUpperW:
        case RubyPercentW:
            if (style != previousStyle)
                levelCurrent++;
            if (nextStyle != style)
                levelCurrent--;
            break;
        default:
            break;
        }
        DefRule(ch, next, style, previousChar);
    }

    // Follows a "def" to its name and past it: "def name = value" (no body
    // block) gives back the level the "def" took.
    void DefRule(int ch, int next, int style, int previousChar) {
        switch (defState) {
        case DefState::None:
            return;
        case DefState::AfterDef:
            if (style == RubyOperator) {
                defState = DefState::OperatorName;
            } else if (IsDefNameStyle(style)) {
                defState = DefState::WordName;
            } else {
                if (style != RubyKeyword && !IsSpaceOrTab(ch))
                    defState = DefState::None;
                return;
            }
            NameEnd(ch, next, previousChar);
            return;
        case DefState::OperatorName:
        case DefState::WordName:
            NameEnd(ch, next, previousChar);
            return;
        case DefState::AfterName:
            if (style == RubyOperator && ch == '(') {
                parenDepth++;
            } else if (style == RubyOperator && ch == ')') {
                parenDepth--;
            } else if (parenDepth == 0) {
                if (style == RubyOperator) {
                    defState = DefState::None;
                    if (ch == '=' && levelCurrent > 0)
                        levelCurrent--;
                } else if (!IsSpaceOrTab(ch)) {
                    defState = DefState::None;
                }
            }
            return;
        }
    }

    void NameEnd(int ch, int next, int previousChar) {
        if (IsLineEndChar(next) || next == '#') {
            defState = DefState::None;
        } else if (next == '(' || (next >= 0 && next <= ' ')) {
            // A setter ("name=", "[]=") has a body like any other method.
            if (ch == '=' && (defState == DefState::WordName || previousChar == ']')) {
                defState = DefState::None;
            } else {
                parenDepth = 0;
                defState = DefState::AfterName;
            }
        }
    }

    void EndLine() {
        if (levelCurrent < FoldLevelBase)
            levelCurrent = FoldLevelBase;
        // A run of comment lines folds under its first line.
        constexpr int CommentStyles = RubyComment;
        if (LineBeginsInStyle(accessor, line, CommentStyles)) {
            const bool nextIsComment = LineBeginsInStyle(accessor, line + 1, CommentStyles);
            const bool previousIsComment = line > 0 && LineBeginsInStyle(accessor, line - 1, CommentStyles);
            levelCurrent += (nextIsComment ? 1 : 0) - (previousIsComment ? 1 : 0);
        }
        levelCurrent = LimitFoldLevel(levelCurrent);
        accessor.Document().SetFoldLevelOfLine(line, PlainFoldWord(levelPrev, levelCurrent));
        levelPrev = levelCurrent;
        line++;
        hereDocCounted = false;
        defState = DefState::None;
        parenDepth = 0;
    }

    const KeywordLists &lists;
    TextAccessor &accessor;
    Line line = 0;
    int levelPrev = FoldLevelBase;
    int levelCurrent = FoldLevelBase;
    char keyword[8] = {};
    std::size_t keywordLength = 0;
    bool hereDocCounted = false;
    DefState defState = DefState::None;
    int parenDepth = 0;
};

} // namespace

void FoldRuby(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    RubyFindSafeStart(start, length, initialStyle, accessor);
    if (length <= 0)
        return;
    RubyFolder(keywordLists, accessor).Run(start, start + length);
}

} // namespace Tessera::Internal
