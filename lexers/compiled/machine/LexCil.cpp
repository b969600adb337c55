// The CIL assembly colouriser: comments, strings, numbers, dot directives,
// instructions (a listed stem with its dotted suffixes), keywords, type
// keywords, labels and single-character operators. Nothing crosses a line
// end but block comments.
#include "lexers/compiled/machine/LexCil.h"

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are looked up by their first 31 bytes.
constexpr std::size_t CilWordBuffer = 32;

constexpr bool IsWordChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '$';
}

constexpr bool IsCilOperatorChar(int ch) noexcept {
    return ch > 0 && ch < 0x80 && IsCharOneOf(ch, "&()+,-.:=[]{}");
}

constexpr bool IsDirectiveChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '.' || ch == '$' || ch == '-' || ch == '/';
}

// Where a '.' and a letter open a directive.
constexpr bool IsDirectiveContext(int ch) noexcept {
    return IsAsciiWhitespace(ch) || IsCilOperatorChar(ch);
}

constexpr bool IsCilPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

constexpr bool IsCilPlainBlockCommentChar(int ch) noexcept {
    return ch != 0 && ch != '*' && !IsLineEndChar(ch);
}

// The styles a line's last byte may carry: any other initial style was
// written inside a line, and the call goes on as from a line start.
constexpr int StartingState(int initialStyle) noexcept {
    return initialStyle == CilLineComment || initialStyle == CilBlockComment || initialStyle == CilCharacter ||
                   initialStyle == CilString
               ? initialStyle
               : CilDefault;
}

// One colourise call over CIL text.
class CilColouriser : public StateScanner<CilColouriser> {
public:
    CilColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, StartingState(initialStyle), accessor_, CilBlockComment),
          keywordLists(keywordLists_) {}

    void EndLine() {}

    void StartLine() {
        const int state = context.state;
        if (state == CilLineComment || state == CilCharacter || state == CilString)
            context.SetState(CilDefault);
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (context.state) {
        case CilLineComment:
            PassRun(IsCilPlainLineChar);
            return Step::Done;
        case CilBlockComment:
            if (ch == '*' && next == '/') {
                PassWithTail();
                resumeState = CilDefault;
            } else {
                PassRun(IsCilPlainBlockCommentChar);
            }
            return Step::Done;
        case CilNumber:
            if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e') ||
                (ch == '.' && next != '.'))
                return Step::Done;
            return EndBefore();
        case CilOperator:
            return EndBefore();
        case CilCharacter:
        case CilString:
            if (ch == '\\' && (next == '\\' || next == '"')) {
                PassWithTail();
                return Step::Done;
            }
            if (ch == (context.state == CilString ? '"' : '\''))
                resumeState = CilDefault;
            return Step::Done;
        case CilWord:
            if (IsWordChar(ch)) {
                PassRun(IsWordChar);
                return Step::Done;
            }
            return ClassifyWord();
        case CilDirective:
        case CilInstruction:
            if (IsDirectiveChar(ch)) {
                PassRun(IsDirectiveChar);
                return Step::Done;
            }
            return EndBefore();
        default:
            return Default();
        }
    }

private:
    Step EndBefore() {
        context.SetState(CilDefault);
        return Step::Again;
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (ch == '/' && next == '/')
            return Start(CilLineComment);
        if (ch == '/' && next == '*') {
            context.SetState(CilBlockComment);
            PassWithTail();
            return Step::Done;
        }
        if (ch == '"')
            return Start(CilString);
        if (ch == '\'')
            return Start(CilCharacter);
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))
            return Start(CilNumber);
        if (ch == '.') {
            // A line start counts as the line end before it, also at the
            // start of a call, so a restyle opens the directive a whole
            // pass opens.
            const int previous = context.atLineStart ? '\n' : context.previousChar;
            return Start(IsAsciiLetter(next) && IsDirectiveContext(previous) ? CilDirective : CilOperator);
        }
        if (IsAsciiLetter(ch) || ch == '_')
            return Start(CilWord);
        if (IsCilOperatorChar(ch))
            return Start(CilOperator);
        context.SetState(CilDefault);
        return Step::Done;
    }

    // The word [styled end, current character) ends here, also at the
    // document end.
    Step ClassifyWord() {
        char word[CilWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        if (keywordLists[0].Contains(word)) {
            context.ChangeState(CilKeyword);
        } else if (keywordLists[1].Contains(word)) {
            context.ChangeState(CilTypeKeyword);
        } else if (keywordLists[10].Contains(word)) {
            context.ChangeState(CilInstruction);
            return Step::Again;
        } else if (context.currentChar == ':' && context.nextChar != ':') {
            context.ChangeState(CilLabel);
        } else {
            context.ChangeState(CilDefault);
        }
        return EndBefore();
    }

    const KeywordLists &keywordLists;
};

} // namespace

void LexCil(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    CilColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordCil{127, LexCil, FoldCil, nullptr, "cil"};

} // namespace Tessera::Internal
