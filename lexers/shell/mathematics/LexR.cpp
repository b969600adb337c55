// The R colouriser: comments and "#line" directives, numbers, "%...%" infix
// operators, backtick names, strings with escapes and format specifiers, raw
// strings whose delimiter (closing bracket and dash count) crosses lines in
// the line state, and function names by a "(" later on the line.
#include "lexers/shell/mathematics/LexR.h"

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByOperatorBrackets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Identifiers are classified by their first 15 bytes.
constexpr std::size_t RWordBuffer = 16;

constexpr bool EndsUrl(int ch) noexcept {
    // Covers blanks, control characters and line ends as well as the listed marks.
    return ch <= ' ' || ch == 0x7F || IsCharOneOf(ch, "\"<>\\^`{|}");
}

// String text no rule looks at.
constexpr bool IsRPlainStringChar(int ch) noexcept {
    return ch > ' ' && ch < 0x7F && !IsCharOneOf(ch, "\"'`\\%:<>^{|}()[]");
}

constexpr bool IsRPlainCommentChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

// The result 0 doubles as "no opening bracket", which RawPrefix() uses to tell an ordinary string
// from a raw one.
constexpr int ClosingBracketOf(int ch) noexcept {
    return ch == '(' ? ')' : ch == '[' ? ']' : ch == '{' ? '}' : 0;
}

// One colourise call over R text.
class RColouriser : public StateScanner<RColouriser> {
public:
    RColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, RComment), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            // Seven bits are enough for the closing bracket, which is an ASCII character; the bits
            // from the dash shift upwards are the count. With both restored, a raw string that
            // began on an earlier line can still find its end.
            closingBracket = (previousState >> RBracketShift) & 0x7F;
            dashes = previousState >> RDashShift;
        }
    }

    void EndLine() {
        int state = closingBracket << RBracketShift | dashes << RDashShift;
        // The flag is stored with the line but not read back by the constructor, which takes just
        // the delimiter.
        if (commentLine)
            state |= RCommentLineFlag;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        commentLine = false;
        // A URL does not go on over a line end, even where the string does.
        urlMode = false;
    }

    Step Dispatch() {
        switch (context.state) {
        case RDefault:
            return Default();
        case RComment:
        case RDirective:
            if (context.atLineStart) {
                context.SetState(RDefault);
                return Step::Again;
            }
            PassRun(IsRPlainCommentChar);
            return Step::Done;
        case RNumber:
            return Number();
        case RIdentifier:
            if (IsIdentifierOrHighChar(context.currentChar))
                return NameText();
            return Classify();
        case RInfixOperator:
            // An infix operator left open ends with its line, so a stray '%' does not affect the
            // lines below.
            if (context.atLineStart) {
                context.SetState(RDefault);
                return Step::Again;
            }
            // The closing '%' of "%in%" keeps the operator style, as the change takes effect after
            // it.
            if (context.currentChar == '%')
                resumeState = RDefault;
            return Step::Done;
        case RBackticks:
        case RSingleString:
        case RDoubleString:
            return String();
        case RRawSingleString:
        case RRawDoubleString:
            return RawString();
        case REscapeSequence:
            return Escape();
        default:
            context.SetState(RDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (ch == '#') {
            // A '#' with "line" right after it is a directive if nothing visible stands before it.
            // It does not mark the line as a comment line.
            if (visible == 0 && accessor.MatchesAt(context.currentPosition + 1, "line"))
                return Start(RDirective);
            if (visible == 0)
                commentLine = true;
            return Start(RComment);
        }
        // Tested before names, since the letter would otherwise start an identifier. The 'r' that
        // ends a longer name is not seen here because the identifier state has consumed it.
        if ((ch == 'r' || ch == 'R') && (next == '\'' || next == '"'))
            return RawPrefix(next);
        if (ch == '"' || ch == '\'') {
            urlMode = false;
            return Start(ch == '"' ? RDoubleString : RSingleString);
        }
        if (ch == '`')
            return Start(RBackticks);
        // The look at the previous character keeps the second dot of "..5" from starting a number;
        // both dots become operators and the number begins at the 5.
        if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.' && IsAsciiDigit(next)))
            return Start(RNumber);
        if (IsAsciiLetter(ch) || ch == '_' || ch > 0x7F) {
            // Classify() needs this character, and by then the scan has moved past the name.
            characterBeforeName = context.previousChar;
            return Start(RIdentifier);
        }
        if (ch == '%')
            return Start(RInfixOperator);
        if (ch >= '!' && ch <= '~')
            return Single(ROperator, RDefault);
        return Step::Done;
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // "r" or "R" before a quote: a raw string when dashes and an opening
    // bracket follow on the line, else a name and an ordinary string.
    Step RawPrefix(int quote) {
        // Offset 2 is the first character after the letter and the quote. For r"--( the loop stops
        // at offset 4, which holds the bracket, and the dash count is 4 - 2 = 2.
        Position offset = 2;
        while (context.CharAtOffset(offset) == '-')
            offset++;
        const int closing = ClosingBracketOf(context.CharAtOffset(offset));
        urlMode = false;
        if (closing == 0) {
            closingBracket = 0;
            dashes = 0;
            characterBeforeName = context.previousChar;
            context.SetState(RIdentifier);
            // Closes the letter as a name of its own, so that the string begins exactly at the
            // quote.
            context.Advance();
            context.SetState(quote == '"' ? RDoubleString : RSingleString);
            visible++;
            return Step::Done;
        }
        closingBracket = closing;
        dashes = offset - 2 > RDashMax ? RDashMax : static_cast<int>(offset - 2);
        context.SetState(quote == '"' ? RRawDoubleString : RRawSingleString);
        // Passes everything before the bracket, and Done passes the bracket, so the scan goes on
        // with the first character of the content.
        for (Position i = 0; i < offset; i++)
            PassCharacter();
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        // Both 'e' and 'p' may carry a signed exponent: "1e-5" and "0x1p-3" are each one number.
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eEpP")) ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        context.SetState(RDefault);
        return Step::Again;
    }

    Step Classify() {
        int style = RIdentifier;
        // A word joined to a dot on either side is part of a longer name and is not looked up: in
        // "next.item" the word "next" gets no keyword style.
        if (context.currentChar != '.' && characterBeforeName != '.') {
            char word[RWordBuffer] = {};
            context.CopyToken(word, sizeof(word));
            if (keywordLists[0].Contains(word))
                style = RKeyword;
        }
        // Keywords are settled first, so "if (" stays a keyword. Blanks may stand between a name
        // and its bracket, but the bracket must be on the same line.
        if (style == RIdentifier && context.NextNonBlankOnLine(false) == '(')
            style = RFunction;
        context.ChangeState(style);
        context.SetState(RDefault);
        return Step::Again;
    }

    // There is no test for a line start, so quoted text goes on over line ends until its closing
    // quote. The quote expected follows from the state alone.
    Step String() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (IsRPlainStringChar(ch)) {
            PassRun(IsRPlainStringChar);
            return Step::Done;
        }
        // Comes before the quote test, so an escaped quote cannot end the string.
        if (ch == '\\')
            return StartEscape(state);
        const int quote = state == RBackticks ? '`' : state == RSingleString ? '\'' : '"';
        if (ch == quote) {
            resumeState = RDefault;
            return Step::Done;
        }
        // Backtick names have escapes but neither format specifiers nor URLs.
        if (state == RBackticks)
            return Step::Done;
        if (ch == '%')
            return FormatSpecifier(state);
        UpdateUrlMode(ch);
        return Step::Done;
    }

    Step RawString() {
        const int state = context.state;
        const int ch = context.currentChar;
        // Tested before the plain run and without any escape handling, as a backslash in a raw
        // string is ordinary text. The second condition keeps a zero character from matching when
        // no bracket is remembered.
        if (ch == closingBracket && ch != 0)
            return RawClose(state);
        if (IsRPlainStringChar(ch)) {
            PassRun(IsRPlainStringChar);
            return Step::Done;
        }
        if (ch == '%')
            return FormatSpecifier(state);
        UpdateUrlMode(ch);
        return Step::Done;
    }

    // At the remembered closing bracket: the raw string ends when the dash
    // count and the opening quote follow.
    Step RawClose(int state) {
        // Of the three closing brackets '}' is the one that ends a URL, and it does not reach
        // UpdateUrlMode() when it comes through here.
        if (closingBracket == '}')
            urlMode = false;
        const int quote = state == RRawDoubleString ? '"' : '\'';
        Position offset = 1;
        // For r"--(a)--" the count is 2: the loop passes offsets 1 and 2, and the quote must then
        // stand at offset 3. With fewer dashes the loop stops early and the bracket is text.
        while (offset <= dashes && context.CharAtOffset(offset) == '-')
            offset++;
        if (offset <= dashes || context.CharAtOffset(offset) != quote) {
            // No close: the bracket and the dashes that matched are text;
            // the first other character is examined again.
            for (Position i = 1; i < offset; i++)
                PassCharacter();
            return Step::Done;
        }
        // Passes the bracket and the dashes; Done passes the quote, which still has the string's
        // style.
        for (Position i = 0; i < offset; i++)
            PassCharacter();
        closingBracket = 0;
        dashes = 0;
        resumeState = RDefault;
        return Step::Done;
    }

    void UpdateUrlMode(int ch) {
        if (ch == ':' && IsAsciiLower(context.previousChar) && context.nextChar == '/' &&
            context.CharAtOffset(2) == '/')
            urlMode = true;
        else if (EndsUrl(ch))
            urlMode = false;
    }

    Step StartEscape(int state) {
        const int next = context.nextChar;
        escapeReturn = state;
        context.SetState(REscapeSequence);
        // A backslash at the line end is an escape by itself, and the string resumes with the line
        // end.
        if (IsLineEndChar(next)) {
            resumeState = state;
            return Step::Done;
        }
        escapeHex = next == 'x' || next == 'u' || next == 'U';
        escapeLeft = next == 'x' ? 2 : next == 'u' ? 4 : next == 'U' ? 8 : IsOctalDigit(next) ? 2 : 0;
        escapeBraced = false;
        PassCharacter();
        // The nextChar here is the one after the 'u', since the backslash has just been passed. An
        // opening brace becomes part of the escape.
        if ((next == 'u' || next == 'U') && context.nextChar == '{') {
            escapeBraced = true;
            PassCharacter();
        }
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        // The count is an upper limit: "\x4g" takes one digit, and the 'g' goes back to the
        // string.
        if (escapeLeft > 0 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch)))) {
            escapeLeft--;
            return Step::Done;
        }
        if (escapeBraced && ch == '}') {
            escapeBraced = false;
            resumeState = escapeReturn;
            return Step::Done;
        }
        context.SetState(escapeReturn);
        return Step::Again;
    }

    // Digits, or '*' with its own digits and '$'.
    Position PassCountAt(Position offset) const {
        // If neither digits nor '*' stand here, the offset comes back unchanged, so a missing
        // width or precision is accepted.
        if (context.CharAtOffset(offset) == '*') {
            offset++;
            while (IsAsciiDigit(context.CharAtOffset(offset)))
                offset++;
            if (context.CharAtOffset(offset) == '$')
                offset++;
            return offset;
        }
        while (IsAsciiDigit(context.CharAtOffset(offset)))
            offset++;
        return offset;
    }

    Step FormatSpecifier(int state) {
        const int next = context.nextChar;
        if (next == '%') {
            context.SetState(RFormatSpecifier);
            PassCharacter();
            resumeState = state;
            return Step::Done;
        }
        // Inside a URL a '%' before a hex digit is a percent code, not a format.
        if (urlMode && IsHexDigit(next))
            return Step::Done;
        // In "50% done" the digit before and the blank after show a plain percent sign; otherwise
        // the blank would count as a flag and "% d" as a specifier.
        if (IsSpaceOrTab(next) && IsAsciiDigit(context.previousChar))
            return Step::Done;
        Position offset = 1;
        // These digits are an argument number if '$' follows, as in "%2$s", and otherwise the
        // width, as in "%5d".
        while (IsAsciiDigit(context.CharAtOffset(offset)))
            offset++;
        if (context.CharAtOffset(offset) == '$')
            offset++;
        while (IsCharOneOf(context.CharAtOffset(offset), " #+-0"))
            offset++;
        offset = PassCountAt(offset);
        if (context.CharAtOffset(offset) == '.')
            offset = PassCountAt(offset + 1);
        // Up to here the scan has only looked ahead, so without a conversion letter the '%' stays
        // string text. For "%-10.3f" the offset goes from 1 to 2 past the flag, to 4 past the
        // width and to 6 past the precision, where the 'f' completes it.
        if (!IsCharOneOf(context.CharAtOffset(offset), "aAcdeEfFgGiosuxX"))
            return Step::Done;
        context.SetState(RFormatSpecifier);
        for (Position i = 0; i < offset; i++)
            PassCharacter();
        resumeState = state;
        return Step::Done;
    }

    const KeywordLists &keywordLists;
    // The bracket that ends the open raw string; 0 when there is none.
    int closingBracket = 0;
    int dashes = 0;
    bool commentLine = false;
    bool urlMode = false;
    int escapeLeft = 0;
    bool escapeHex = false;
    bool escapeBraced = false;
    // The string state to go back to after an escape, since single, double and backtick quotes
    // share the escape state.
    int escapeReturn = RDoubleString;
    int characterBeforeName = 0;
};

} // namespace

void LexR(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor) {
    RColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// R has no folder of its own here; a bracket folder from the framework fills the slot.
extern const LexerRecord LexerRecordR{86, LexR, FoldByOperatorBrackets, nullptr, "r"};

} // namespace Tessera::Internal
