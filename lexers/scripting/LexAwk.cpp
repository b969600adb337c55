// The awk colouriser: comments, strings with escapes and printf and strftime
// directives (left alone inside URLs), regular expressions told from
// division by the token before them, numbers, "$" references, "++" and "--",
// and names classified as keywords, predefined variables, built-in
// functions, the function being defined or a called function. A string or
// regular expression goes on over a line end after a final backslash.
#include "lexers/scripting/LexAwk.h"

#include <cstring>

#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Names are classified by their first 19 bytes.
constexpr std::size_t AwkWordCapacity = 20;

// The highest style whose characters never decide what a "/" is.
constexpr int AwkInsignificantAbove = 2;

// Blanks, control characters and these marks end a URL. String asks this only in its default
// branch, so a ':' or a '%' inside the URL leaves inUrl as it was.
constexpr bool AwkEndsUrl(int ch) noexcept {
    return ch <= ' ' || ch == 0x7F || IsCharOneOf(ch, "<>^`{|}");
}

// One colourise call over awk text.
class AwkColouriser : public StateScanner<AwkColouriser> {
public:
    AwkColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, AwkInsignificantAbove), lists(keywordLists) {
        if (context.currentLine > 0)
            continuation = accessor.Document().LineStateOfLine(context.currentLine - 1) & AwkLineContinued;
        // Also after an unterminated string or regular expression, whose
        // characters a whole pass has noted as the token before the line.
        if (start > 0)
            FindPreviousToken(accessor, start, AwkInsignificantAbove, previousSignificant, previousStyle);
    }

    // The continuation bit is deliberately left alone here, because EndsAtLineStart must still
    // read it at the line's first character. Dropping functionPending means a name counts as a
    // definition only on the same line as its "function".
    void StartLine() noexcept {
        lineFlags = 0;
        functionPending = false;
    }

    void EndLine() { accessor.Document().SetLineStateOfLine(context.currentLine, lineFlags | continuation); }

    Step Dispatch() {
        switch (context.state) {
        case AwkDefault:
            return Default();
        case AwkComment:
            // The comment ends at the next line's first character rather than at the line end, so
            // the line end keeps the comment style.
            if (context.atLineStart) {
                context.SetState(AwkDefault);
                return Step::Again;
            }
            PassRun([](int ch) { return ch != 0 && !IsLineEndChar(ch); });
            return Step::Done;
        case AwkOperator:
        case AwkIncrement:
        case AwkVariable:
            if (context.state == AwkVariable && IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            context.SetState(AwkDefault);
            return Step::Again;
        case AwkNumber:
            return NumberCharacter();
        case AwkIdentifier:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            return Classify();
        case AwkString:
            return String();
        case AwkEscapeSequence:
            return Escape();
        case AwkRegex:
            return Regex();
        default:
            context.SetState(AwkDefault);
            return Step::Again;
        }
    }

private:
    // Gives the current character, a closing delimiter, the style of the token it closes; the
    // character after it is then dispatched in nextState.
    Step Include(int nextState) {
        PassWithTail();
        context.SetState(nextState);
        return Step::Again;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            if (visible == 0)
                lineFlags = AwkLineComment;
            context.SetState(AwkComment);
            return Step::Done;
        }
        if (ch == '@') {
            // The expression's style begins at the '@'. Stepping over the '@' here leaves the
            // opening '/' to be passed by Step::Done; otherwise Regex would see that '/' and close
            // the expression at once.
            if (next == '/') {
                StartRegexAt();
                PassWithTail();
                return Step::Done;
            }
            // The '@' becomes part of the name, which is why Classify compares with "@include" and
            // not "include".
            context.SetState(IsAsciiLetter(next) || next == '_' ? AwkIdentifier : AwkOperator);
            return Step::Done;
        }
        if (ch == '"') {
            context.SetState(AwkString);
            inUrl = false;
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(AwkNumber);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            context.SetState(AwkIdentifier);
            return Step::Done;
        }
        // Pairs are taken from the left: in "a+++b" the first two signs form the increment and the
        // third is dispatched afresh as an operator.
        if ((ch == '+' || ch == '-') && next == ch) {
            context.SetState(AwkIncrement);
            PassWithTail();
            return Step::Done;
        }
        if (ch == '/' && !IsLineEndChar(next) && SlashStartsRegex()) {
            StartRegexAt();
            return Step::Done;
        }
        // "$1" and "$NF" become one token, while the "$" of "$(i)" falls through to the operator
        // rule below.
        if (ch == '$' && IsAsciiIdentifierChar(next)) {
            context.SetState(AwkVariable);
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~')
            context.SetState(AwkOperator);
        return Step::Done;
    }

    // After a keyword ("print /x/") a "/" opens a regular expression; after
    // an operand or a closing bracket it divides.
    bool SlashStartsRegex() const noexcept {
        // Keywords must be tested first: AwkKeyword (12) lies above AwkOperator (3), so the
        // comparison below would take them for operands. That comparison makes "x++ / 2" a
        // division, AwkIncrement being 4, whereas closing brackets carry the operator style and
        // have to be told by character.
        if (previousStyle == AwkKeyword)
            return true;
        return !(previousStyle > AwkOperator || previousSignificant == ')' || previousSignificant == ']');
    }

    void StartRegexAt() {
        context.SetState(AwkRegex);
        inBrackets = false;
    }

    Step Classify() {
        char word[AwkWordCapacity];
        context.CopyToken(word, sizeof(word));
        int style = AwkIdentifier;
        if (lists[0].Contains(word)) {
            style = AwkKeyword;
            // Equal counts mean that the word is the first visible text on its line. In "x
            // function" the token length is 8 but the visible count is 9, so nothing is marked.
            if (context.TokenLength() == visible) {
                if (std::strcmp(word, "@include") == 0)
                    lineFlags = AwkLineInclude;
                else if (std::strcmp(word, "function") == 0)
                    functionPending = true;
            }
        } else {
            if (lists[1].Contains(word))
                style = AwkPredefinedVariable;
            else if (lists[2].ContainsUpToMarker(word, '('))
                style = AwkBuiltinFunction;
            else if (context.NextNonBlankOnLine(false) == '(')
                style = functionPending ? AwkFunctionDefinition : AwkFunction;
            // A ':' keeps the definition pending across a qualified name: in "function m::add(a)",
            // "m" leaves the flag set, "add" gets the definition style and clears it, and "a" is
            // an ordinary name.
            if (context.currentChar != ':')
                functionPending = false;
        }
        // The name was scanned as AwkIdentifier, so its final style has to be noted by hand;
        // without this, SlashStartsRegex would take the "/" in "print /x/" for a division.
        previousStyle = style;
        context.ChangeState(style);
        context.SetState(AwkDefault);
        return Step::Again;
    }

    // At a line start inside a string or regular expression: it goes on
    // only after a final backslash.
    bool EndsAtLineStart() noexcept {
        if (!context.atLineStart)
            return false;
        if (continuation == 0)
            return true;
        // The bit is used up by one line start, so EndLine stores it again only if this line too
        // ends in a backslash.
        continuation = 0;
        return false;
    }

    Step String() {
        if (EndsAtLineStart()) {
            context.SetState(AwkDefault);
            return Step::Again;
        }
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (ch) {
        case '\\':
            if (IsLineEndChar(next)) {
                continuation = AwkLineContinued;
                return Step::Done;
            }
            escapeHex = next == 'x' || next == 'u';
            // The count includes the character right after the backslash, which is passed without
            // a check, so an escaped quote cannot close the string. Thus 3 allows "\101" or
            // "\x41", 9 allows 'u' with eight hex digits, and 1 ends the escape after that
            // character.
            escapeLeft = next == 'x' || IsOctalDigit(next) ? 3 : next == 'u' ? 9 : 1;
            context.SetState(AwkEscapeSequence);
            PassWithTail();
            return Step::Done;
        case '"':
            return Include(AwkDefault);
        case '%':
            return Directive();
        case ':':
            if (next == '/' && context.CharAtOffset(2) == '/' && IsAsciiLower(context.previousChar))
                inUrl = true;
            return Step::Done;
        default:
            if (AwkEndsUrl(ch))
                inUrl = false;
            return Step::Done;
        }
    }

    Step Escape() {
        const int ch = context.currentChar;
        // The count drops before the digit test, so a count of 1 ends here whatever follows: in
        // "\n7" the '7' is string text again.
        if (--escapeLeft > 0 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch))))
            return Step::Done;
        context.SetState(AwkString);
        return Step::Again;
    }

    // The length of a printf or strftime directive at the '%', 0 for none.
    Position DirectiveLength() const noexcept {
        const int next = context.nextChar;
        if (next == '%')
            return 2;
        // In a URL "%20" is an encoded byte, not a directive; "%s" still counts there, as 's' is
        // no hex digit.
        if (inUrl && IsHexDigit(next))
            return 0;
        if (next == 'a' || next == 'A' || IsCharOneOf(next, "BCDFGHIMRSTUVWXYZbcdeghjklmnprstuwxyz"))
            return 2;
        // In "50% done" the blank would otherwise be read as a flag and "% d" as a directive.
        if (IsSpaceOrTab(next) && IsAsciiDigit(context.previousChar))
            return 0;
        const int modified = context.CharAtOffset(2);
        if ((next == 'E' && IsCharOneOf(modified, "cCxXyY")) || (next == 'O' && IsCharOneOf(modified, "deHImMSuUVwWy")))
            return 3;
        // The printf form: position$, flags, width, precision, conversion.
        Position p = 1;
        const auto digits = [&] {
            while (IsAsciiDigit(context.CharAtOffset(p)))
                p++;
        };
        // These digits may be an argument position or already the width. "%2$s" gives p = 2, then
        // 3 after the '$', and a length of 4; "%5d" has no '$', so the later width step finds
        // nothing more and the length is 3.
        digits();
        if (context.CharAtOffset(p) == '$')
            p++;
        while (IsCharOneOf(context.CharAtOffset(p), " #'+-0"))
            p++;
        if (context.CharAtOffset(p) == '*')
            p++;
        else
            digits();
        if (context.CharAtOffset(p) == '.') {
            p++;
            if (context.CharAtOffset(p) == '*')
                p++;
            else
                digits();
        }
        // For "%-08.3f" p is 3 after the flags, 4 after the width and 6 after the precision; the
        // 'f' there gives 7. No step accepts a quote, backslash or line end, so a directive cannot
        // run past its string.
        return IsCharOneOf(context.CharAtOffset(p), "aAcdeEfFgGiosuxX") ? p + 1 : 0;
    }

    Step Directive() {
        const Position length = DirectiveLength();
        if (length == 0)
            return Step::Done;
        context.SetState(AwkFormatSpecifier);
        // The whole directive is passed at once, and the character after it is dispatched as
        // string text, so a closing quote directly behind it is still seen.
        PassWithTail(static_cast<int>(length));
        context.SetState(AwkString);
        return Step::Again;
    }

    Step Regex() {
        if (EndsAtLineStart()) {
            context.SetState(AwkDefault);
            return Step::Again;
        }
        const int ch = context.currentChar;
        if (ch == '\\') {
            // A final backslash only sets the bit. Any other one is passed together with the
            // character after it, so "\/" does not close the expression and "\[" opens no
            // brackets.
            if (IsLineEndChar(context.nextChar))
                continuation = AwkLineContinued;
            else
                PassWithTail();
        } else if (ch == '[') {
            // Brackets do not nest: a second '[' changes nothing and the first ']' closes them.
            // The middle '/' of "/[/]/" is therefore plain text.
            inBrackets = true;
        } else if (ch == ']') {
            inBrackets = false;
        } else if (ch == '/' && !inBrackets) {
            return Include(AwkDefault);
        }
        return Step::Done;
    }

    const KeywordLists &lists;
    // Either 0 or AwkLineContinued: set by a final backslash, stored by EndLine and cleared by
    // EndsAtLineStart.
    int continuation = 0;
    int lineFlags = 0;
    bool functionPending = false;
    int escapeLeft = 0;
    bool escapeHex = false;
    bool inBrackets = false;
    bool inUrl = false;
};

} // namespace

void LexAwk(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    AwkColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope has internal linkage by default; "extern" on the definition
// makes the record visible to other translation units.
extern const LexerRecord LexerRecordAwk{222, LexAwk, FoldAwk, nullptr, "awk"};

} // namespace Tessera::Internal
