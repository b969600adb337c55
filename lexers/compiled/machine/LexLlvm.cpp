// The LLVM IR colouriser: sigil names (quoted ones may span lines),
// strings with escapes, integer types, numbers, comments, and labels,
// functions, intrinsics and named types told by what follows them.
#include "lexers/compiled/machine/LexLlvm.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByOperatorBrackets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// The record at the end pairs this colouriser with FoldByOperatorBrackets, which depends on the
// operator style and comment-line flag written here, so renumbering either one alone must stop the
// build.
static_assert(LlvmOperator == BracketFoldOperatorStyle && LlvmCommentLineFlag == BracketFoldCommentLine,
              "the shared bracket folder reads these");

// Bare words are looked up by their first 35 bytes, names by their first 7.
constexpr std::size_t LlvmWordBuffer = 36;
// Seven bytes are enough for NameStyle's test: a sigil, an optional quote and "llvm.", with the
// eighth left for the terminating zero.
constexpr std::size_t LlvmNameBuffer = 8;

constexpr bool IsNameByte(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '-' || ch == '.' || ch == '$';
}

constexpr bool IsLlvmPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

constexpr bool IsLlvmPlainBlockCommentChar(int ch) noexcept {
    return ch != 0 && ch != '*' && !IsLineEndChar(ch);
}

// Quotes and backslashes end the run because Word must see them itself, and line ends because a
// quoted name may go on over them.
constexpr bool IsPlainQuotedChar(int ch) noexcept {
    return ch != 0 && ch != '"' && ch != '\\' && !IsLineEndChar(ch);
}

// The states scanned by Word. The range test relies on the numbering of the styles: one inserted
// between LlvmWord and LlvmGlobalVariable would be scanned as a name too.
constexpr bool IsNameWord(int state) noexcept {
    return state == LlvmString || (state >= LlvmWord && state <= LlvmGlobalVariable);
}

// Gives the state a sigil opens, or -1 for other characters, which Default then styles as
// operators.
int SigilState(int ch) noexcept {
    switch (ch) {
    case '@':
        return LlvmGlobalVariable;
    case '!':
        return LlvmMetadata;
    case '#':
        return LlvmAttributeName;
    case '$':
        return LlvmComdat;
    case '%':
    case '^':
        return LlvmVariable;
    default:
        return -1;
    }
}

// One colourise call over LLVM IR text.
class LlvmColouriser : public StateScanner<LlvmColouriser> {
public:
    LlvmColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, LlvmBlockComment), keywordLists(keywordLists_) {
        // The style alone can't tell a quoted name from a bare one, so a call starting below the
        // first line takes that from the flag EndLine stored for the line before.
        if (context.currentLine > 0)
            quoted = (accessor.Document().LineStateOfLine(context.currentLine - 1) & LlvmQuotedFlag) != 0;
        // The flag means something only inside a name, string or escape; left set elsewhere, it
        // would make Word read the next bare word up to a quote.
        if (!IsNameWord(context.state) && context.state != LlvmEscapeSequence)
            quoted = false;
    }

    // A pending label name is looked for on the line of its "label".
    void StartLine() { pendingLabel = false; }

    // Stores what later work needs per line: the comment flag for the folder and the open quote
    // for a call that starts on the next line. The quote stays set, since the name goes on, while
    // the comment flag starts afresh.
    void EndLine() {
        accessor.Document().SetLineStateOfLine(context.currentLine,
                                               (commentLine ? LlvmCommentLineFlag : 0) | (quoted ? LlvmQuotedFlag : 0));
        commentLine = false;
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case LlvmLineComment:
            // The comment is closed at the next line's start rather than at the line end, so the
            // line end still carries the comment style.
            if (context.atLineStart)
                return EndBefore();
            PassRun(IsLlvmPlainLineChar);
            return Step::Done;
        case LlvmBlockComment:
            if (ch == '*' && context.nextChar == '/') {
                PassWithTail();
                resumeState = LlvmDefault;
            } else {
                PassRun(IsLlvmPlainBlockCommentChar);
            }
            return Step::Done;
        case LlvmNumber:
            // A sign belongs to the number only after 'e' or 'E', as in "1.5e+3", and a dot only
            // if no second dot follows, so "1..." ends after the 1.
            if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e') ||
                (ch == '.' && context.nextChar != '.'))
                return Step::Done;
            return EndBefore();
        case LlvmOperator:
            return EndBefore();
        case LlvmEscapeSequence:
            // An escape ends when its budget is spent or, for a hex escape, at the first other
            // character. In "\4" followed by a quote, the quote goes back to the enclosing state
            // and can still close the name.
            if (escapeBudget > 0 && (escapeAny || IsHexDigit(ch))) {
                escapeBudget--;
                return Step::Done;
            }
            context.SetState(escapeReturn);
            return Step::Again;
        case LlvmTypeKeyword:
            if (IsAsciiDigit(ch))
                return Step::Done;
            // "i32" stays a type only if nothing but digits follows; "i32.a" turns into a word as
            // a whole, since the token is still open, and is then looked up by WordEnd.
            if (IsNameByte(ch)) {
                context.ChangeState(LlvmWord);
                return Step::Done;
            }
            return EndBefore();
        default:
            if (IsNameWord(context.state))
                return Word();
            context.SetState(LlvmDefault);
            return Default();
        }
    }

private:
    Step EndBefore() {
        context.SetState(LlvmDefault);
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
        if (ch == ';' || (ch == '/' && next == '/')) {
            // Only a comment with nothing visible before it marks the line; one behind code
            // doesn't.
            if (visible == 0)
                commentLine = true;
            return Start(LlvmLineComment);
        }
        if (ch == '/' && next == '*') {
            context.SetState(LlvmBlockComment);
            PassWithTail();
            return Step::Done;
        }
        if (ch == '"') {
            quoted = true;
            return Start(LlvmString);
        }
        // Steps over both the 'c' and the quote, because Word would take the opening quote for the
        // closing one.
        if (ch == 'c' && next == '"') {
            quoted = true;
            context.SetState(LlvmString);
            PassWithTail();
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))
            return Start(LlvmNumber);
        if (IsAsciiLetter(ch) || ch == '_')
            return BareWordStart();
        if (ch >= '!' && ch <= '~') {
            const int state = SigilState(ch);
            // A sigil needs a name or quote right after it; alone it is an operator. The character
            // after it is passed here too, so an opening quote isn't taken for the closing one.
            if (state >= 0 && (next == '"' || IsNameByte(next))) {
                quoted = next == '"';
                context.SetState(state);
                PassWithTail();
                return Step::Done;
            }
            return Single(LlvmOperator, LlvmDefault);
        }
        return Step::Done;
    }

    Step BareWordStart() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int previous = context.previousChar;
        // The lone 'x' of "[4 x i32]" is an operator; without blanks on both sides it is part of a
        // word.
        if (ch == 'x' && next >= 0 && next <= 0x20 && previous >= 0 && previous <= 0x20)
            return Single(LlvmOperator, LlvmDefault);
        // Two characters can't decide here, so the word is opened and its state changed once the
        // third is seen: "u0x1F" becomes a number, "si8" a type, and "sitofp" stays a word.
        if ((ch == 's' || ch == 'u') && (next == '0' || next == 'i')) {
            context.SetState(LlvmWord);
            PassWithTail();
            const int after = context.nextChar;
            if (context.currentChar == '0' && after == 'x')
                context.ChangeState(LlvmNumber);
            else if (context.currentChar == 'i' && IsAsciiDigit(after))
                context.ChangeState(LlvmTypeKeyword);
            return Step::Done;
        }
        if (ch == 'i' && IsAsciiDigit(next))
            return Start(LlvmTypeKeyword);
        return Start(LlvmWord);
    }

    Step Word() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '\\') {
            // Hex escapes are taken in unquoted names as well; other escapes need quotes.
            if (IsHexDigit(next)) {
                StartEscape(2, false);
                return Step::Done;
            }
            if (quoted) {
                // A quote after a backslash is swallowed by the escape and so doesn't close the
                // name. A backslash at the line end starts no escape, which keeps the line end in
                // the name's own style.
                if (!IsLineEndChar(next))
                    StartEscape(1, true);
                return Step::Done;
            }
            return WordEnd();
        }
        if (quoted) {
            if (ch == '"') {
                // Takes the closing quote into the token, so that the current character is the one
                // after it, which NameStyle tests for ':' and '('.
                PassWithTail();
                return WordEnd();
            }
            if (IsPlainQuotedChar(ch))
                PassRun(IsPlainQuotedChar);
            return Step::Done;
        }
        if (IsNameByte(ch)) {
            PassRun(IsNameByte);
            return Step::Done;
        }
        return WordEnd();
    }

    // An escape starts at the backslash and takes the budget's bytes
    // after it (hex digits, or any one byte).
    void StartEscape(int budget, bool any) {
        escapeReturn = context.state;
        escapeBudget = budget;
        escapeAny = any;
        context.SetState(LlvmEscapeSequence);
    }

    // The word [styled end, current character) ends here.
    Step WordEnd() {
        // Cleared before the next token is read; NameStyle recognises a quoted name by its last
        // character instead.
        quoted = false;
        const int state = context.state;
        int style = state;
        bool labelWord = false;
        // The lists are tried in order and the first match wins, so a listed word before a colon
        // keeps its list's style. A label must also be the first thing on its line: its length
        // then equals the visible count, 5 for an indented "entry:". A word matching nothing keeps
        // LlvmWord.
        if (state == LlvmWord) {
            char word[LlvmWordBuffer] = {};
            context.CopyToken(word, sizeof(word));
            if (keywordLists[0].Contains(word)) {
                style = LlvmKeyword;
            } else if (keywordLists[1].Contains(word)) {
                style = LlvmTypeKeyword;
                labelWord = std::strcmp(word, "label") == 0;
            } else if (keywordLists[2].ContainsUpToMarker(word, '(')) {
                style = LlvmAttribute;
            } else if (keywordLists[3].Contains(word)) {
                style = LlvmInstruction;
            } else if (context.currentChar == ':' && context.TokenLength() == visible) {
                style = LlvmLabel;
            }
        } else if (state == LlvmVariable || state == LlvmGlobalVariable) {
            style = NameStyle(state);
        }
        // Set only after NameStyle has read the old value. Each word that ends here replaces it,
        // so "label" reaches no further than the next one: in "label %a, %b" only "%a" gets the
        // label style from it.
        pendingLabel = labelWord;
        context.ChangeState(style);
        context.SetState(LlvmDefault);
        return Step::Again;
    }

    // Looks ahead in the text without moving the scan. A colon must touch the name, while '(' and
    // '=' may follow blanks. If nothing matches, the sigil's own state stays.
    int NameStyle(int state) const {
        if (pendingLabel || context.currentChar == ':')
            return LlvmLabel;
        Position at = 0;
        const int after = context.NextNonBlankOnLineAt(at, false);
        if (after == '(') {
            char name[LlvmNameBuffer] = {};
            context.CopyToken(name, sizeof(name));
            // Skips the sigil, then the opening quote if the name ended in one, so "@llvm.memcpy("
            // and its quoted form both compare from "llvm.".
            const char *text = name + 1;
            if (context.previousChar == '"' && *text == '"')
                text++;
            return std::strncmp(text, "llvm.", 5) == 0 ? LlvmIntrinsic : LlvmFunction;
        }
        if (after == '=') {
            Position position = at + 1;
            // Bounds the blank skipping to this line.
            const Position lineEnd = accessor.Document().StartOfLine(context.currentLine + 1);
            while (position < lineEnd && IsAsciiWhitespace(accessor.CharAt(position)) &&
                   !IsLineEndChar(accessor.CharAt(position)))
                position++;
            if (accessor.MatchesAt(position, "type")) {
                // The character after "type" must be a blank, '{' or '<', so "%T = type { i32 }"
                // names a type but "%T = typed" doesn't.
                const int follow = accessor.CharAt(position + 4);
                if ((follow >= 0 && follow <= 0x20) || follow == '{' || follow == '<')
                    return LlvmType;
            }
        }
        return state;
    }

    const KeywordLists &keywordLists;
    bool quoted = false;
    bool commentLine = false;
    bool pendingLabel = false;
    // These three are set together by StartEscape and describe the one open escape; escapeReturn
    // is the state the name or string goes on in afterwards.
    int escapeBudget = 0;
    bool escapeAny = false;
    int escapeReturn = LlvmDefault;
};

} // namespace

void LexLlvm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    LlvmColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope has internal linkage by default; extern makes the record
// visible to other source files.
extern const LexerRecord LexerRecordLlvm{209, LexLlvm, FoldByOperatorBrackets, nullptr, "llvm"};

} // namespace Tessera::Internal
