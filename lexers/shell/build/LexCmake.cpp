// The CMake colouriser: commands and control-flow words, unquoted words with
// the classes of keyword arguments, properties, variables and values, quoted
// arguments, bracket arguments and bracket comments of any level, references,
// generator expressions, escape sequences and numbers. A bracket level above
// 255 counts as 255, so that the level a line state holds is the one a whole
// pass works with. Open generator expressions are rebuilt by starting a call
// on a line before them.
#include "lexers/shell/build/LexCmake.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsCmakeOperator(int ch) noexcept {
    return IsCharOneOf(ch, "$(),:;<=>");
}

constexpr bool IsCmakeNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_';
}

// The character after a backslash that makes an escape sequence: ASCII,
// neither a letter nor a digit.
constexpr bool IsEscapable(int ch) noexcept {
    return ch < 0x80 && !IsAsciiLetterOrDigit(ch);
}

// The name style "function" or "macro" leaves for the next word, kept in the
// line state where that word comes on a later line.
constexpr int PendingNameBits(int style) noexcept {
    return style == CmakeFunction ? CmakeLinePendingFunction : style == CmakeMacro ? CmakeLinePendingMacro : 0;
}

constexpr int PendingNameOf(int lineState) noexcept {
    return (lineState & CmakeLinePendingFunction) ? CmakeFunction
           : (lineState & CmakeLinePendingMacro)  ? CmakeMacro
                                                  : 0;
}

// Characters that no rule of a bracket construct or a quoted argument looks
// at, passed in runs.
constexpr bool IsBracketText(int ch) noexcept {
    return ch != 0 && ch != ']';
}

constexpr bool IsStringText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\\$@\"");
}

// Longest word the command and class tests look at, and the head of an
// environment or cache reference.
constexpr std::size_t CmakeWordCapacity = 40;
constexpr std::size_t HeadCapacity = 8;

// One colourise call over CMake text.
class CmakeColouriser : public StateScanner<CmakeColouriser> {
public:
    CmakeColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_,
                    const KeywordLists &keywordLists, int bracketLevel_, int pendingName_)
        : StateScanner(start, length, initialStyle, accessor_, CmakeBracketComment), lists(keywordLists),
          bracketLevel(bracketLevel_), pendingName(pendingName_) {}

    void EndLine() {
        int state = bracketLevel << CmakeLineBracketShift;
        if (commentLine)
            state |= CmakeLineComment;
        if (!generators.empty())
            state |= CmakeLineGeneratorOpen;
        state |= PendingNameBits(pendingName);
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        commentLine = false;
    }

private:
    // The state's rule has ended it and the current character is looked at
    // again in the default state.
    Step EndAndDefault() { return Resume(CmakeDefault); }

    // The state resumes at the current character, whose rules apply to it.
    Step Resume(int state) {
        context.SetState(state);
        return Step::Again;
    }

public:
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case CmakeDefault:
            return Default();
        case CmakeComment:
            if (context.atLineStart)
                return EndAndDefault();
            PassRun(IsRestOfLineChar);
            return Step::Done;
        case CmakeBracketComment:
        case CmakeBracketArgument:
            return Bracket();
        case CmakeWord:
            return (IsAsciiIdentifierChar(ch) || ch == '-') ? Step::Done : EndWord();
        case CmakeString:
            return String();
        case CmakeAtReference:
            if (IsAsciiIdentifierChar(ch))
                return Step::Done;
            if (ch == '@')
                return Single(CmakeAtReference, returnState);
            return Resume(returnState);
        case CmakeDollarReference:
            return DollarReference();
        case CmakeVariable:
            return VariableReference();
        case CmakeNumber:
            return EndNumber();
        case CmakeEscapeSequence:
            return Resume(returnState);
        default: // a one-character operator
            return EndAndDefault();
        }
    }

    // The level of the bracket opener ("[", "="s, "[") or closer at the
    // position, capped; -1 when there is none.
    int BracketLevelAt(Position position, int edge) const noexcept {
        Position p = position + 1;
        while (accessor.CharAt(p) == '=')
            p++;
        if (accessor.CharAt(p) != edge)
            return -1;
        return static_cast<int>(std::min<Position>(p - position - 1, CmakeMaxBracketLevel));
    }

    // Passes the first bracket of an opener or closer and the "="s after it,
    // as many as there are within the range: a range may end among the "="s,
    // where Take no longer moves.
    void TakeBracketStart() {
        Take(1);
        while (context.More() && context.currentChar == '=')
            Take(1);
    }

    void Take(int count) {
        for (int i = 0; i < count && context.More(); i++)
            PassWithTail(1);
    }

    Step Bracket() {
        if (context.currentChar == ']' && (context.nextChar == '=' || context.nextChar == ']') &&
            BracketLevelAt(context.currentPosition, ']') == bracketLevel) {
            const int state = context.state;
            TakeBracketStart();
            bracketLevel = 0;
            return Single(state, CmakeDefault);
        }
        PassRun(IsBracketText);
        return Step::Done;
    }

    // Starts a bracket construct at the opener at the current character; its
    // first character inside is looked at by the bracket rule.
    Step StartBracket(int state, int level) {
        context.SetState(state);
        bracketLevel = level;
        TakeBracketStart();
        Take(1);
        return Step::Again;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            if (next == '[') {
                const int level = BracketLevelAt(context.currentPosition + 1, '[');
                if (level >= 0) {
                    context.SetState(CmakeBracketComment);
                    Take(1);
                    return StartBracket(CmakeBracketComment, level);
                }
            }
            if (visible == 0)
                commentLine = true;
            context.SetState(CmakeComment);
            return Step::Done;
        }
        if (ch == '[' && (next == '=' || next == '[')) {
            const int level = BracketLevelAt(context.currentPosition, '[');
            if (level >= 0)
                return StartBracket(CmakeBracketArgument, level);
            return Step::Done;
        }
        if (ch == '/' && next == '/' && visible == 0) {
            commentLine = true;
            context.SetState(CmakeComment);
            return Step::Done;
        }
        if (ch == '"') {
            context.SetState(CmakeString);
            return Step::Done;
        }
        if (ch == '$' && next == '{')
            return StartVariable(CmakeDefault);
        if (ch == '$' && IsCmakeNameStart(next))
            return StartReference(CmakeDollarReference, CmakeDefault);
        if (ch == '@' && IsCmakeNameStart(next))
            return StartReference(CmakeAtReference, CmakeDefault);
        if (ch == '\\' && IsEscapable(next))
            return StartEscape(CmakeDefault);
        if (IsAsciiDigit(ch) || (ch == '-' && IsAsciiDigit(next))) {
            beforeNumber = context.previousChar;
            context.SetState(CmakeNumber);
            return Step::Done;
        }
        if (IsCmakeNameStart(ch)) {
            context.SetState(CmakeWord);
            return Step::Done;
        }
        if (IsCmakeOperator(ch)) {
            if (ch == '$' && next == '<')
                generators.push_back(CmakeDefault);
            if (ch == '>' && !generators.empty()) {
                const int state = generators.back();
                generators.pop_back();
                return Single(CmakeOperator, state);
            }
            return Single(CmakeOperator, CmakeDefault);
        }
        context.SetState(CmakeDefault);
        return Step::Done;
    }

    Step StartVariable(int back) {
        returnState = back;
        depth = 1;
        context.SetState(CmakeVariable);
        Take(1);
        return Step::Done;
    }

    Step StartReference(int state, int back) {
        returnState = back;
        context.SetState(state);
        return Step::Done;
    }

    // A backslash and the character after it.
    Step StartEscape(int back) {
        returnState = back;
        context.SetState(CmakeEscapeSequence);
        Take(1);
        return Step::Done;
    }

    Step String() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '\\') {
            if (next == '\r' || next == '\n')
                return Single(CmakeLineContinuation, CmakeString);
            if (IsEscapable(next))
                return StartEscape(CmakeString);
            return Step::Done;
        }
        if (ch == '$') {
            if (next == '{')
                return StartVariable(CmakeString);
            if (next == '<') {
                generators.push_back(CmakeString);
                return Single(CmakeOperator, CmakeDefault);
            }
            if (IsCmakeNameStart(next))
                return StartReference(CmakeDollarReference, CmakeString);
            return Step::Done;
        }
        if (ch == '@' && IsCmakeNameStart(next))
            return StartReference(CmakeAtReference, CmakeString);
        if (ch == '"')
            return Single(CmakeString, CmakeDefault);
        PassRun(IsStringText);
        return Step::Done;
    }

    Step DollarReference() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return Step::Done;
        if (ch == '{') {
            char head[HeadCapacity];
            context.CopyToken(head, sizeof head);
            if (std::strcmp(head, "$ENV") == 0 || std::strcmp(head, "$CACHE") == 0) {
                context.SetState(CmakeVariable);
                depth = 1;
                return Step::Done;
            }
        }
        return Resume(returnState);
    }

    // ${...} with nested references; a line end ends an open one.
    Step VariableReference() {
        const int ch = context.currentChar;
        if (ch == '}') {
            if (--depth <= 0)
                return Single(CmakeVariable, returnState);
            return Step::Done;
        }
        if (context.atLineEnd) {
            depth = 0;
            return Resume(returnState);
        }
        if (ch == '$' && context.nextChar == '{')
            depth++;
        return Step::Done;
    }

    Step EndNumber() {
        const int ch = context.currentChar;
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(context.nextChar)))
            return Step::Done;
        const bool glued = ch == '.' || ch == '_' || ch == '-' || ch == '+' || IsAsciiLetter(ch) ||
                           IsAsciiLetterOrDigit(beforeNumber) || IsCharOneOf(beforeNumber, "_+-.");
        if (glued)
            context.ChangeState(CmakeDefault);
        return EndAndDefault();
    }

    // At the character after a word: a command or keyword when "(" follows
    // (on this line or a later one), a pending function or macro name, or an
    // upper-case word of one of the argument classes.
    Step EndWord() {
        char word[CmakeWordCapacity];
        int style = CmakeWord;
        if (context.NextNonBlank(false) == '(') {
            context.CopyTokenLower(word, sizeof word);
            if (lists[0].ContainsUpToMarker(word, '(')) {
                style = CmakeKeyword;
                pendingName = std::strcmp(word, "function") == 0 ? CmakeFunction
                              : std::strcmp(word, "macro") == 0  ? CmakeMacro
                                                                 : 0;
            } else {
                style = lists[1].ContainsUpToMarker(word, '(') ? CmakeCommand : CmakeFunction;
                pendingName = 0;
            }
        } else if (pendingName != 0) {
            style = pendingName;
            pendingName = 0;
        } else {
            context.CopyToken(word, sizeof word);
            if (IsAsciiUpper(word[0]))
                style = ArgumentClass(word);
        }
        context.ChangeState(style);
        return EndAndDefault();
    }

    int ArgumentClass(const char *word) const noexcept {
        constexpr ListStyle Classes[] = {{2, CmakeParameter}, {3, CmakeProperty}, {4, CmakeVariable}, {5, CmakeValue}};
        const int style = ListStyleOf(lists, Classes, word);
        return style >= 0 ? style : CmakeWord;
    }

    const KeywordLists &lists;
    int bracketLevel;
    std::vector<int> generators; // the state each open generator expression returns to
    int pendingName;             // the style of the name after "function" or "macro"
    int returnState = CmakeDefault;
    int depth = 0;        // of the open ${...}
    int beforeNumber = 0; // the character before the current number
    bool commentLine = false;
};

} // namespace

void LexCmake(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    if (start > 0)
        BacktrackToSafeLine(accessor, CmakeLineGeneratorOpen, start, length, initialStyle);
    LexerDocument &document = accessor.Document();
    const Line line = document.LineOfPosition(start);
    const int before = line > 0 ? document.LineStateOfLine(line - 1) : 0;
    const int bracketLevel = (before >> CmakeLineBracketShift) & CmakeMaxBracketLevel;
    CmakeColouriser colouriser(start, length, initialStyle, accessor, keywordLists, bracketLevel,
                               PendingNameOf(before));
    colouriser.Run();
}

extern const LexerRecord LexerRecordCmake{80, LexCmake, FoldCmake, nullptr, "cmake"};

} // namespace Tessera::Internal
