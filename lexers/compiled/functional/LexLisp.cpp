// The Lisp colouriser: ";" line comments, "#|" ... "|#" block comments (not
// nested), strings, character literals ("#\x", "?\x", "?x"), numbers, one-byte
// operators and the words of the keyword list. Strings and block comments
// run across lines and resume from the style alone.
#include "lexers/compiled/functional/LexLisp.h"

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are looked up by their first 15 bytes.
constexpr std::size_t LispWordBuffer = 16;

constexpr bool IsLispPrintable(int ch) noexcept {
    return ch >= '!' && ch <= '~';
}

constexpr bool IsLispWordChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '.' || ch == '-';
}

// String text that the string rule does not look at.
constexpr bool IsPlainLispStringChar(int ch) noexcept {
    return ch != 0 && ch != '"' && ch != '\\' && !IsLineEndChar(ch);
}

// One colourise call over Lisp text.
class LispColouriser : public StateScanner<LispColouriser> {
public:
    LispColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, LispBlockComment), keywordLists(keywordLists_) {}

    // Nothing spans lines but what the styles hold.
    void EndLine() noexcept {}

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case LispDefault:
            return Default(ch, context.nextChar);
        case LispLineComment:
            if (context.atLineStart) {
                context.SetState(LispDefault);
                return Step::Again;
            }
            PassRun([](int c) { return c != 0 && !IsLineEndChar(c); });
            return Step::Done;
        case LispBlockComment:
            if (ch == '|' && context.nextChar == '#') {
                PassCharacter();
                context.Advance();
                context.SetState(LispDefault);
                return Step::Again;
            }
            PassRun([](int c) { return c != 0 && c != '|' && !IsLineEndChar(c); });
            return Step::Done;
        case LispNumber:
            if (NumberGoesOn())
                return Step::Done;
            context.SetState(LispDefault);
            return Step::Again;
        case LispOperator:
            context.SetState(LispDefault);
            return Step::Again;
        case LispCharacter:
            // A line end after "#\" is the character (a newline): the next
            // line starts in the default state, also when a restyle begins
            // there and finds the character's style before it.
            if (context.atLineStart) {
                context.SetState(LispDefault);
                return Step::Again;
            }
            context.Advance();
            context.SetState(LispDefault);
            return Step::Again;
        case LispString:
            if (IsPlainLispStringChar(ch)) {
                PassRun(IsPlainLispStringChar);
                return Step::Done;
            }
            if (ch == '\\' && (context.nextChar == '\\' || context.nextChar == '"')) {
                PassCharacter();
                return Step::Done;
            }
            if (ch == '"') {
                context.Advance();
                context.SetState(LispDefault);
                return Step::Again;
            }
            return Step::Done;
        case LispWord:
            if (IsLispWordChar(ch)) {
                PassRun(IsLispWordChar);
                return Step::Done;
            }
            return EndWord();
        default:
            // a style no rule leaves behind: kept as it is
            return Step::Done;
        }
    }

private:
    Step Default(int ch, int next) {
        if ((ch == '?' || ch == '#') && next == '\\') {
            context.SetState(LispCharacter);
            PassCharacter();
            return Step::Done;
        }
        if (ch == '?') {
            context.SetState(IsLispPrintable(next) ? LispCharacter : LispOperator);
            return Step::Done;
        }
        if (ch == '#') {
            if (next == '|') {
                context.SetState(LispBlockComment);
                PassCharacter();
                return Step::Done;
            }
            context.SetState(LispOperator);
            return Step::Done;
        }
        if (ch == ';') {
            context.SetState(LispLineComment);
            return Step::Done;
        }
        if (ch == '"') {
            context.SetState(LispString);
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(LispNumber);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            context.SetState(LispWord);
            return Step::Done;
        }
        if (IsCharOneOf(ch, ".'()*+,-:<=>@&[]`")) {
            context.SetState(LispOperator);
            return Step::Done;
        }
        return Step::Done;
    }

    // A word in the list is a keyword; any other is default text.
    Step EndWord() {
        char word[LispWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        context.ChangeState(keywordLists[0].Contains(word) ? LispKeyword : LispDefault);
        context.SetState(LispDefault);
        return Step::Again;
    }

    const KeywordLists &keywordLists;
};

} // namespace

void LexLisp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    LispColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordLisp{21, LexLisp, FoldLisp, nullptr, "lisp"};

} // namespace Tessera::Internal
