// The Erlang and Elixir colouriser: comments, character literals, single-
// and double-quoted strings and their triple-quoted forms, sigils with their
// delimiters and modifiers, escapes, Elixir interpolations (a stack of open
// ones), numbers with Erlang base notation, atoms, attributes and
// preprocessor lines, macros, records and structures, calls and keywords.
// "lexer.lang" chooses the language: its lowest bit set is Elixir. Each line
// state holds the indentation and flags the indentation folder reads and the
// delimiter and quote count of an open string; a call never starts after a
// line that ends inside an interpolation or a sigil whose delimiter the state
// cannot hold.
#include "lexers/compiled/functional/LexErlang.h"

#include <cstring>
#include <vector>

#include "lexers/framework/LineIndentation.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 15 bytes.
constexpr std::size_t ErlangWordBuffer = 16;
constexpr int ErlangTabColumns = 4;

// The range leaves out the space, control characters and anything past '~', so a "$" or "?" before
// a blank starts no character literal, and blanks never reach Operator.
constexpr bool IsErlangPrintable(int ch) noexcept {
    return ch >= '!' && ch <= '~';
}

constexpr bool IsOperatorAtomChar(int ch) noexcept {
    return IsCharOneOf(ch, "\\^|~!%&*+-./<=>@");
}

// An open Elixir interpolation: the string it returns to, that string's
// delimiter and quote count, and the braces open inside it.
struct InterpolationEntry {
    int stringStyle;
    int delimiter;
    int quoteCount;
    // Starts at 1 for the "{" of the opening "#{" and closes the interpolation on reaching 0.
    int braceDepth;
};

// One colourise call over Erlang or Elixir text.
class ErlangColouriser : public StateScanner<ErlangColouriser> {
public:
    ErlangColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_, bool elixir_)
        : StateScanner(start, length, initialStyle, accessor_, 1), keywordLists(keywordLists_), elixir(elixir_) {
        // Picks up a string left open by the line before. EndLine stores the delimiter as its
        // distance from '"', so an apostrophe (39) is held as 5 and comes back as 5 + 34. A stored
        // 0 would read as '"' even when no string is open, which is why the delimiter is restored
        // only when the initial style is a string style.
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            quoteCount = ErlangQuoteCountField.Read(previous);
            if (initialStyle >= ErlangSingleQuoted && initialStyle <= ErlangUpperSigilTriple)
                delimiter = ErlangDelimiterField.Read(previous) + '"';
        }
        // A "#!" at the very start of the document is a comment in both languages, though "#"
        // starts none in Erlang. StartLine must come before the Advance, since it measures the
        // indentation from the current position, and before the flag is set, since it clears the
        // flags.
        if (start == 0 && context.currentChar == '#' && context.nextChar == '!') {
            StartLine();
            context.ChangeState(ErlangComment);
            lineFlags = IndentStateComment;
            context.Advance();
        }
    }

    void StartLine() {
        lineFlags = 0;
        indentation = LeadingIndentation(accessor, context.currentPosition, ErlangTabColumns);
    }

    // Packs what the next line and the folder need. The order of the tests matters: a closer from
    // '*' to '}', such as '>' or '/', or an open interpolation does not fit the delimiter field,
    // so the line is marked as no place to restart from. Closers from '"' to ')' are stored as 0
    // to 7. A line with nothing visible counts as skipped only when no string is open, so an empty
    // line within a string is a continued one.
    void EndLine() {
        int state = IndentationField.Pack(indentation) | ErlangQuoteCountField.Pack(quoteCount) | lineFlags;
        if ((delimiter >= '*' && delimiter <= '}') || !interpolations.empty())
            state |= ErlangInsideConstruct | IndentStateContinued;
        else if (delimiter >= '"' && delimiter <= ')')
            state |= IndentStateContinued | ErlangDelimiterField.Pack(delimiter - '"');
        else if (visible == 0)
            state |= IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
    }

    // Handles the current character in the current style. Step::Again has the same character
    // looked at once more under the new style, while Step::Done accepts it and lets the scan move
    // on. A branch that returns Again must therefore have changed the state or advanced, or the
    // scan would not progress.
    Step Dispatch() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case ErlangDefault:
            return Default();
        case ErlangComment:
            if (context.atLineStart) {
                context.SetState(ErlangDefault);
                return Step::Again;
            }
            PassRun([](int c) { return c != 0 && !IsLineEndChar(c); });
            return Step::Done;
        case ErlangNumber:
            // A sign belongs to the number only after an exponent letter, as in 1e-3, and "#" only
            // in Erlang, as in 16#ff. A dot followed by another dot ends the number, so 1..3 gives
            // a number, two operators and a number.
            if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eEpP")) ||
                (ch == '.' && context.nextChar != '.') || (ch == '#' && !elixir))
                return Step::Done;
            context.SetState(ErlangDefault);
            return Step::Again;
        case ErlangCharacter:
            return CharacterLiteral();
        case ErlangEscapeSequence:
            // Counts down from the value StartEscape set. For \x41 it starts at 3: "4" leaves 2
            // and "1" leaves 1, both accepted, and the next character brings it to 0 and ends the
            // escape, even if it is a hex digit.
            escapeLeft--;
            if (escapeLeft > 0 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch))))
                return Step::Done;
            // Only an escape opened with a brace takes the "}"; otherwise it may be the delimiter
            // of the sigil around it and must go back to InString.
            if (ch == '}' && escapeBraced)
                context.Advance();
            context.SetState(escapeReturn);
            return Step::Again;
        case ErlangSigilName:
        case ErlangIdentifier:
        case ErlangPreprocessor:
        case ErlangAtom:
            if (IsWordChar(ch)) {
                PassRun([this](int c) { return IsWordChar(c); });
                return Step::Done;
            }
            return EndWord(state);
        case ErlangOperatorAtom:
            if (IsOperatorAtomChar(ch))
                return Step::Done;
            context.SetState(ErlangDefault);
            return Step::Again;
        default:
            // The string styles have to stay one unbroken range, as this test and the
            // constructor's both rely on it.
            if (state >= ErlangSingleQuoted && state <= ErlangUpperSigilTriple)
                return InString(state);
            // operators, and any style a stored range could hand in
            context.SetState(ErlangDefault);
            return Step::Again;
        }
    }

private:
    // Erlang names may contain "@", while in Elixir it leads an attribute and must end the word
    // before it.
    bool IsWordChar(int ch) const noexcept { return IsIdentifierOrHighChar(ch) || (ch == '@' && !elixir); }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == (elixir ? '#' : '%')) {
            context.SetState(ErlangComment);
            // Only a comment with nothing visible before it makes the line a comment line; one
            // after code leaves the flags alone.
            if (visible == 0)
                lineFlags = IndentStateComment;
            return Step::Done;
        }
        if (ch == '\'' || ch == '"')
            return OpenString(ch, next);
        if (ch == (elixir ? '?' : '$') && IsErlangPrintable(next)) {
            context.SetState(ErlangCharacter);
            return Step::Done;
        }
        // The look at the previous character keeps the second dot of 1..3 from starting a number
        // ".3".
        if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.' && IsAsciiDigit(next))) {
            context.SetState(ErlangNumber);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch)) {
            // Kept for ClassifyWord, which tells records, macros and structures by the byte before
            // the name; by then the scan has moved past it.
            wordPrefix = context.previousChar;
            context.SetState(ErlangIdentifier);
            return Step::Done;
        }
        if (elixir) {
            if (ch == '@' && IsIdentifierStartOrHighChar(next)) {
                context.SetState(ErlangPreprocessor);
                return Step::Done;
            }
            if (ch == ':') {
                // The look at the previous character keeps the type in x::integer from being taken
                // for an atom: its first ":" is followed by no name, and its second comes right
                // after a ":".
                if (context.previousChar != ':' && IsIdentifierStartOrHighChar(next)) {
                    context.SetState(ErlangAtom);
                    return Step::Done;
                }
                if (IsOperatorAtomChar(next)) {
                    context.SetState(ErlangOperatorAtom);
                    return Step::Done;
                }
            }
        } else if (ch == '-' && visible == 0 && IsIdentifierStartOrHighChar(next)) {
            // A "-" directly before a name is a directive such as -module only as the first
            // visible character of the line; elsewhere it is a minus.
            context.SetState(ErlangPreprocessor);
            return Step::Done;
        }
        if (ch == '~' && (IsAsciiLetter(next) || IsCharOneOf(next, elixir ? "\"'(/<[{|" : "\"'(/<[{|`#"))) {
            // Remembered so that EndSigilName can come back to the "~" when no opening delimiter
            // follows the name.
            sigilStart = context.currentPosition;
            context.SetState(ErlangSigilName);
            return Step::Done;
        }
        if (IsErlangPrintable(ch))
            return Operator(ch);
        return Step::Done;
    }

    // An apostrophe or quote: a string, triple-quoted when a run of three
    // or more opens it.
    Step OpenString(int ch, int next) {
        context.SetState(ch == '\'' ? ErlangSingleQuoted : ErlangString);
        delimiter = ch;
        // An empty string "" is a run of two and stays a plain string, whose second quote then
        // closes it. The state + 1 needs each triple-quoted style to come directly after its plain
        // one. The run is kept less one, so """ gives 2, and the Advance stops on the last quote,
        // which Done then accepts.
        if (next == ch) {
            const int run = RunLength(ch);
            if (run >= 3) {
                context.ChangeState(context.state + 1);
                quoteCount = ErlangQuoteCountField.Hold(run - 1);
                context.Advance(run - 1);
            }
        }
        return Step::Done;
    }

    // The length of the run of ch that starts at the current character, that one included.
    int RunLength(int ch) const noexcept {
        int run = 0;
        while (context.CharAtOffset(run) == ch)
            run++;
        return run;
    }

    Step Operator(int ch) {
        context.SetState(ErlangOperator);
        // A closing bracket that is the first visible character of its line is flagged for the
        // folder, as ClassifyWord does for a leading "end".
        if (visible == 0 && IsCharOneOf(ch, ")]}"))
            lineFlags |= IndentStateAttached;
        if (interpolations.empty())
            return Step::Done;
        // Within an interpolation, operators take its own style and braces are counted. In "#{
        // %{a: 1} }" the depth starts at 1, goes to 2 at the inner "{", back to 1 at its "}", and
        // reaches 0 at the last one.
        context.ChangeState(ErlangInterpolationOperator);
        InterpolationEntry &top = interpolations.back();
        if (ch == '{') {
            top.braceDepth++;
        } else if (ch == '}' && --top.braceDepth == 0) {
            // Copied because pop_back ends the life of the entry that top refers to. The delimiter
            // and quote count must be restored, as strings inside the interpolation overwrite
            // both. The Advance comes before SetState so that the "}" keeps the operator style and
            // the string resumes after it.
            const InterpolationEntry closed = top;
            interpolations.pop_back();
            delimiter = closed.delimiter;
            quoteCount = closed.quoteCount;
            context.Advance();
            context.SetState(closed.stringStyle);
            return Step::Again;
        }
        return Step::Done;
    }

    // At the byte after the lead: the literal is one character, an escaped
    // one, or a backslash, '^' and a character.
    Step CharacterLiteral() {
        // For $\^A the scan steps from the backslash to "^", then to "A", and the Advance below
        // passes the "A". For $a only that last Advance runs.
        if (context.currentChar == '\\' && IsErlangPrintable(context.nextChar)) {
            context.Advance();
            if (context.currentChar == '^' && IsErlangPrintable(context.nextChar))
                context.Advance();
        }
        context.Advance();
        context.SetState(ErlangDefault);
        return Step::Again;
    }

    Step EndWord(int state) {
        // Only identifiers wait until their end to get a style; attributes, directives and atoms
        // were given theirs at the first character.
        switch (state) {
        case ErlangSigilName:
            return EndSigilName();
        case ErlangIdentifier:
            ClassifyWord();
            return Step::Again;
        default:
            context.SetState(ErlangDefault);
            return Step::Again;
        }
    }

    // The sigil's name ends at its opening delimiter; any other byte makes
    // the "~" an operator and the name ordinary text.
    Step EndSigilName() {
        const int ch = context.currentChar;
        // Brackets close with their partner, the other delimiters with themselves. Nested brackets
        // are not counted, so InString ends the sigil at the first closer that is not escaped.
        int closer = 0;
        switch (ch) {
        case '(':
            closer = ')';
            break;
        case '<':
            closer = '>';
            break;
        case '[':
            closer = ']';
            break;
        case '{':
            closer = '}';
            break;
        default:
            if (IsCharOneOf(ch, elixir ? "\"'/|" : "\"'/|`#"))
                closer = ch;
            break;
        }
        if (closer == 0) {
            // Goes back to the "~" and accepts it alone as an operator, so the letters after it
            // are scanned again as an ordinary word.
            context.JumpTo(sigilStart);
            context.ChangeState(ErlangOperator);
            return Step::Done;
        }
        // The case of the first letter chooses the style, and AllowsEscapes refuses escapes in
        // each of the upper-case ones.
        const bool upper = IsAsciiUpper(accessor.CharAt(sigilStart + 1));
        context.SetState(upper ? ErlangUpperSigil : ErlangSigil);
        delimiter = closer;
        quoteCount = 0;
        if ((ch == '"' || ch == '\'') && context.nextChar == ch) {
            const int run = RunLength(ch);
            if (run >= 3) {
                // A lower-case sigil with a triple delimiter shares the styles of plain
                // triple-quoted strings and so follows their escape rules.
                if (upper)
                    context.ChangeState(ch == '"' ? ErlangUpperSigilTriple : ErlangUpperSigilSingle);
                else
                    context.ChangeState(ch == '"' ? ErlangTripleQuoted : ErlangTripleSingleQuoted);
                quoteCount = ErlangQuoteCountField.Hold(run - 1);
                context.Advance(run - 1);
            }
        }
        return Step::Done;
    }

    void ClassifyWord() {
        char word[ErlangWordBuffer] = {};
        // Copied before a trailing "?" or "!" is taken in, so the keyword list sees the name
        // without it while the style covers both.
        context.CopyToken(word, sizeof(word));
        const int ch = context.currentChar;
        if (elixir && (ch == '?' || ch == '!'))
            context.Advance();
        int style = ErlangIdentifier;
        // The keyword list is asked first, so a keyword keeps its style whatever stands before it
        // or if a "(" follows.
        if (keywordLists[0].Contains(word)) {
            style = ErlangKeyword;
            // Three visible characters so far are the word itself, which makes "end" the first
            // thing on its line.
            if (visible == 3 && std::strcmp(word, "end") == 0)
                lineFlags |= IndentStateAttached;
        } else if (!elixir && wordPrefix == '#') {
            style = ErlangRecord;
        } else if (!elixir && wordPrefix == '?') {
            style = ErlangMacro;
        } else if (elixir && wordPrefix == '%') {
            style = ErlangRecord;
        } else if (context.NextNonBlankOnLine(false) == '(') {
            style = ErlangFunction;
        }
        context.ChangeState(style);
        context.SetState(ErlangDefault);
    }

    bool AllowsEscapes(int state) const noexcept {
        // Erlang's triple-quoted strings are verbatim, while Elixir's heredocs take escapes.
        if (state == ErlangTripleSingleQuoted || state == ErlangTripleQuoted)
            return elixir;
        return state == ErlangSingleQuoted || state == ErlangString || state == ErlangSigil;
    }

    Step InString(int state) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // A backslash at the line end starts no escape, so the line ends in the string's own
        // style, which is what the next call needs to resume it.
        if (ch == '\\' && !IsLineEndChar(next) && AllowsEscapes(state))
            return StartEscape(state, next);
        if (elixir && state <= ErlangSigil && ch == '#' && next == '{') {
            // Saves what is needed to resume the string; Operator puts it back at the matching
            // "}".
            interpolations.push_back(
                {.stringStyle = state, .delimiter = delimiter, .quoteCount = quoteCount, .braceDepth = 1});
            context.SetState(ErlangInterpolationOperator);
            context.Advance();
            return Step::Done;
        }
        if (ch != delimiter) {
            // Stops at each character that needs the tests above or below: a backslash, a "#" that
            // may open an interpolation, and the delimiter.
            PassRun([this](int c) { return c != 0 && c != '\\' && c != '#' && c != delimiter; });
            return Step::Done;
        }
        const bool run = state == ErlangTripleSingleQuoted || state == ErlangTripleQuoted ||
                         state == ErlangUpperSigilSingle || state == ErlangUpperSigilTriple;
        if (run) {
            // A lone delimiter is text in a triple-quoted string. Otherwise the whole run is taken
            // at once and closes the string only if it is at least as long as the opening one:
            // after """" (count 3), a run of """ gives 2 and stays text.
            if (next != delimiter)
                return Step::Done;
            const int length = RunLength(ch);
            context.Advance(length - 1);
            if (length - 1 < quoteCount)
                return Step::Done;
        }
        context.Advance();
        // Letters right after the closer are the sigil's modifiers, as in ~r/abc/iu, and share its
        // style.
        if (state >= ErlangSigil)
            while (IsAsciiLetter(context.currentChar))
                context.Advance();
        // EndLine takes a delimiter other than 0 for an open string, so it must be cleared here.
        delimiter = 0;
        quoteCount = 0;
        context.SetState(ErlangDefault);
        return Step::Again;
    }

    Step StartEscape(int state, int next) {
        escapeHex = next == 'x' || next == 'u';
        escapeLeft = next == 'x' ? 3 : next == 'u' ? 5 : IsOctalDigit(next) ? 3 : 1;
        escapeBraced = false;
        escapeReturn = state;
        context.SetState(ErlangEscapeSequence);
        context.Advance();
        // In the braced form, as in \x{1F600}, up to eight hex digits may follow, and Dispatch
        // takes the closing brace.
        if (escapeHex && context.nextChar == '{') {
            context.Advance();
            escapeLeft = 9;
            escapeBraced = true;
        } else if (next == '^' && IsErlangPrintable(context.nextChar)) {
            context.Advance();
        }
        return Step::Done;
    }

    const KeywordLists &keywordLists;
    const bool elixir;

    // Carried from line to line.
    int delimiter = 0;
    // The length of the opening run less one; 0 for strings and sigils with a single delimiter.
    int quoteCount = 0;

    int lineFlags = 0;
    int indentation = 0;
    int wordPrefix = 0;
    Position sigilStart = 0;
    int escapeLeft = 0;
    bool escapeHex = false;
    bool escapeBraced = false;
    int escapeReturn = ErlangString;
    // Lives only as long as the call. Line states record merely that an interpolation is open, not
    // the entries themselves.
    std::vector<InterpolationEntry> interpolations;
};

} // namespace

void LexErlang(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    const bool elixir = (accessor.PropertyNumber("lexer.lang", 10, 0) & 1) != 0;
    // Has to happen before the colouriser is built, since its constructor can restore a delimiter
    // and quote count but not the stack of interpolations.
    if (start > 0)
        BacktrackToSafeLine(accessor, ErlangInsideConstruct, start, length, initialStyle);
    ErlangColouriser(start, length, initialStyle, keywordLists, accessor, elixir).Run();
}

// The folder works from the line states EndLine stores, so a change to those flags changes the
// folding too. The extern gives the constant external linkage, which a const at namespace scope
// would otherwise lack.
extern const LexerRecord LexerRecordErlang{53, LexErlang, FoldByLineStateIndent, nullptr, "erlang"};

} // namespace Tessera::Internal
