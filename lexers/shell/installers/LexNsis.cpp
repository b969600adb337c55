// The NSIS colouriser: comments, strings with "$" escapes and variables,
// variables "$name", "${...}" and "$(...)", numbers, and the word that begins
// a line as keyword, label, instruction or "!" directive. Lines ended by a
// backslash continue strings, comments and the line kind into the next line.
#include "lexers/shell/installers/LexNsis.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified lower-cased by their first 19 bytes.
constexpr std::size_t NsisWordBuffer = 20;

constexpr bool IsNsisString(int state) noexcept {
    return state == NsisDoubleString || state == NsisSingleString || state == NsisBacktickString;
}

// The quote that closes a string style.
constexpr int NsisQuoteOf(int state) noexcept {
    return state == NsisDoubleString ? '"' : (state == NsisSingleString ? '\'' : '`');
}

// A string style as its 2-bit code in the line state (0: no string).
constexpr int NsisStringCode(int state) noexcept {
    return IsNsisString(state) ? state - NsisDoubleString + 1 : 0;
}

constexpr int NsisStringOfCode(int code) noexcept {
    return code == 0 ? NsisDefault : NsisDoubleString + code - 1;
}

// Text that no string or comment rule looks at: no quote, '$', backslash,
// comment closer or line end. The backslash is left to the rules so that
// every one of them is seen (a line ending in one continues).
constexpr bool IsPlainNsisText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\"'`$\\*");
}

// One colourise call over NSIS text.
class NsisColouriser : public StateScanner<NsisColouriser> {
public:
    NsisColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, NsisLineComment), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            if (previous & NsisContinuedLine) {
                continued = true;
                kind = previous & NsisLineKindMask;
            }
            if (initialStyle == NsisBracedVariable || initialStyle == NsisParenVariable)
                returnStyle = NsisStringOfCode((previous & NsisReturnStringMask) >> NsisReturnStringShift);
        }
    }

    void StartLine() {
        if (continued) {
            // The line goes on the one before: nothing on it begins a line.
            visible = 1;
        } else if (IsNsisString(context.state) || context.state == NsisLineComment) {
            context.SetState(NsisDefault);
        }
        backslashLast = false;
    }

    void EndLine() {
        continued = backslashLast;
        int state = kind;
        if (continued)
            state |= NsisContinuedLine;
        else
            kind = NsisOrdinaryLine;
        if (context.state == NsisBracedVariable || context.state == NsisParenVariable)
            state |= NsisStringCode(returnStyle) << NsisReturnStringShift;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        if (!IsLineEndChar(ch))
            backslashLast = ch == '\\';
        switch (context.state) {
        case NsisDefault:
            return Default();
        case NsisBlockComment:
            if (ch == '*' && context.nextChar == '/') {
                PassCharacter();
                resumeState = NsisDefault;
            } else if (IsPlainNsisText(ch)) {
                PassRun(IsPlainNsisText);
            }
            return Step::Done;
        case NsisLineComment:
            if (IsPlainNsisText(ch))
                PassRun(IsPlainNsisText);
            return Step::Done;
        case NsisWord:
            if (IsAsciiIdentifierChar(ch))
                return NameText();
            return Classify();
        case NsisNumber:
            return Number();
        case NsisDoubleString:
        case NsisSingleString:
        case NsisBacktickString:
            return String();
        case NsisVariable:
            if (IsAsciiIdentifierChar(ch))
                return NameText();
            context.SetState(returnStyle);
            return Step::Again;
        case NsisBracedVariable:
        case NsisParenVariable:
            if (ch == (context.state == NsisBracedVariable ? '}' : ')'))
                resumeState = returnStyle;
            return Step::Done;
        default:
            context.SetState(NsisDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '"' || ch == '\'' || ch == '`') {
            context.SetState(ch == '"' ? NsisDoubleString : (ch == '\'' ? NsisSingleString : NsisBacktickString));
        } else if (ch == '#' || ch == ';') {
            if (visible == 0)
                kind = NsisCommentLine;
            context.SetState(NsisLineComment);
        } else if (ch == '/' && next == '*') {
            context.SetState(NsisBlockComment);
            PassCharacter();
        } else if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(NsisNumber);
        } else if (ch == '$' && (IsAsciiIdentifierChar(next) || next == '{' || next == '(')) {
            StartVariable(NsisDefault);
        } else if (IsAsciiLetter(ch) || ch == '_' || (ch == '!' && visible == 0)) {
            context.SetState(NsisWord);
        } else if (ch >= '!' && ch <= '~' && ch != '\\') {
            return Single(NsisOperator, NsisDefault);
        }
        return Step::Done;
    }

    // At a '$' that a name, '{' or '(' follows.
    void StartVariable(int returnTo) {
        returnStyle = returnTo;
        const int next = context.nextChar;
        if (next == '{' || next == '(') {
            context.SetState(next == '{' ? NsisBracedVariable : NsisParenVariable);
            PassCharacter();
        } else {
            context.SetState(NsisVariable);
        }
    }

    Step Classify() {
        char word[NsisWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        int style = NsisWord;
        if (word[0] == '!') {
            style = NsisPreprocessor;
            if (std::strcmp(word, "!include") == 0)
                kind = NsisIncludeLine;
            else if (std::strcmp(word, "!define") == 0)
                kind = NsisDefineLine;
        } else if (context.TokenLength() == visible) {
            if (keywordLists[0].Contains(word))
                style = NsisKeyword;
            else if (context.currentChar == ':' && context.nextChar != ':')
                style = NsisLabel;
            else
                style = NsisInstruction;
        }
        context.ChangeState(style);
        context.SetState(NsisDefault);
        return Step::Again;
    }

    Step Number() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e') ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        if (ch == '%') {
            resumeState = NsisDefault;
            return Step::Done;
        }
        context.SetState(NsisDefault);
        return Step::Again;
    }

    Step String() {
        const int ch = context.currentChar;
        if (IsPlainNsisText(ch)) {
            PassRun(IsPlainNsisText);
            return Step::Done;
        }
        if (ch == NsisQuoteOf(context.state)) {
            resumeState = NsisDefault;
            return Step::Done;
        }
        if (ch != '$')
            return Step::Done;
        const int next = context.nextChar;
        if (next == '$')
            return Escape(2);
        if (next == '\\' && IsCharOneOf(context.CharAtOffset(2), "\"'`nrt"))
            return Escape(3);
        if (IsAsciiIdentifierChar(next) || next == '{' || next == '(')
            StartVariable(context.state);
        return Step::Done;
    }

    // An escape of count characters from the current '$'; the string goes on
    // after it.
    Step Escape(int count) {
        resumeState = context.state;
        context.SetState(NsisEscapeSequence);
        for (int i = 1; i < count; i++)
            PassCharacter();
        return Step::Done;
    }

    const KeywordLists &keywordLists;
    int kind = NsisOrdinaryLine;
    bool continued = false;     // the line before ended with a backslash
    bool backslashLast = false; // the last character seen on the line is one
    int returnStyle = NsisDefault;
};

} // namespace

void LexNsis(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    NsisColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordNsis{43, LexNsis, FoldNsis, nullptr, "nsis"};

} // namespace Tessera::Internal
