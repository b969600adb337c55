// The Rebol colouriser: literal datatypes told apart by their first
// characters and what follows them (numbers, pairs, tuples, money, dates,
// times, issues, files, e-mail addresses, URLs, bytes literals, tags with
// attributes), words delimited by blanks and a few delimiters, operators
// standing alone, nested brace strings and comment blocks whose depth
// crosses lines, and "^" escapes.
#include "lexers/scripting/LexRebol.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words and issues are classified by their first 23 bytes.
constexpr std::size_t RebolWordCapacity = 24;

// A blank, a control character or DEL (0 past the text counts too).
constexpr bool IsBlankOrControl(int ch) noexcept {
    return ch <= ' ' || ch == 0x7F;
}

// The characters from '!' to '@' that may start a word.
constexpr bool IsWordStartPunctuation(int ch) noexcept {
    // Within '!' to '@', Lone makes a word of these and single operators of the rest. The minus in
    // "-b" therefore starts a word unless a digit follows.
    return IsAsciiDigit(ch) || IsCharOneOf(ch, "&'*+-.=?");
}

// '@' and '!' are absent because Word gives them a meaning of their own, e-mail address and
// datatype name, before it asks this.
constexpr bool EndsWord(int ch) noexcept {
    return IsBlankOrControl(ch) || IsCharOneOf(ch, "[]{|}\\^\"#$%(),/:;<>");
}

// Also ends symbols. Unlike EndsWord it lets '/' through and stops at '@', so "/a/b" stays one
// symbol where "a/b" splits at the slash.
constexpr bool EndsIssue(int ch) noexcept {
    return IsBlankOrControl(ch) || IsCharOneOf(ch, "[]{|}\\^\"#$%(),:;<>@");
}

// A character a symbol's word may begin with.
constexpr bool StartsSymbolWord(int ch) noexcept {
    if (IsBlankOrControl(ch) || IsCharOneOf(ch, "[\\]^{|}"))
        return false;
    // Outside '!' to '@', whatever the test above let through may start the word: letters, '_' and
    // bytes above 0x7F among them.
    return ch < '!' || ch > '@' || IsWordStartPunctuation(ch);
}

// Relies on the numeric styles being numbered without a foreign style between RebolNumber and
// RebolTime. Dispatch would reset a numeric style outside that range to RebolDefault instead of
// sending it to Numeric.
constexpr bool IsNumericState(int state) noexcept {
    return state >= RebolNumber && state <= RebolTime;
}

// One colourise call over Rebol text.
class RebolColouriser : public StateScanner<RebolColouriser> {
public:
    RebolColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, 0xFF), lists(keywordLists) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            inTag = (previous & RebolInTagFlag) != 0;
            braceDepth = (previous >> RebolDepthShift) & RebolDepthMax;
        }
    }

    // Depth and the tag flag carry over to the next line. The kind describes one line only, so it
    // is cleared once stored.
    void EndLine() {
        accessor.Document().SetLineStateOfLine(context.currentLine,
                                               braceDepth << RebolDepthShift | (inTag ? RebolInTagFlag : 0) | lineKind);
        lineKind = 0;
    }

    // Step::Done accepts the current character into the state. Step::Again has the character now
    // current examined afresh, so a state that ends on a foreign character hands it on rather than
    // swallowing it.
    Step Dispatch() {
        switch (context.state) {
        case RebolDefault:
            // RebolDefault has two meanings: while inTag is set, the gaps between attributes go to
            // InTag, so a tag resumes after each name or value and on following lines.
            return inTag ? InTag() : Default();
        case RebolComment:
            return EndAtLineStart(RebolDefault);
        case RebolBytesComment:
            // The comment sits inside a bytes literal, so the literal goes on after it. A '}' in
            // the comment doesn't close the literal.
            return EndAtLineStart(RebolBytes);
        case RebolBlockComment:
        case RebolBraceString:
            return BraceBlock();
        case RebolOperator:
            // Operators and Numeric leave this state themselves right after the operator, so this
            // handles a call that starts in it.
            context.SetState(RebolDefault);
            return Step::Again;
        case RebolCharacter:
        case RebolString:
        case RebolTagValue:
        case RebolQuotedFile:
            return Quoted();
        case RebolEscape:
            return Escape();
        case RebolBytes:
            // Braces are not counted here: the first '}' outside a comment ends the literal.
            if (context.currentChar == ';') {
                context.SetState(RebolBytesComment);
            } else if (context.currentChar == '}') {
                return Include(RebolDefault);
            }
            return Step::Done;
        case RebolIssue:
        case RebolSymbol:
            return IssueOrSymbol();
        case RebolTag:
        case RebolTagAttribute:
            // Covers the name after '<' or '</'. In <a href="x"> the blank ends "<a", and InTag
            // then finds the attribute, the '=', the value and the '>'.
            if (IsAsciiLetterOrDigit(context.currentChar) || context.currentChar == '-')
                return Step::Done;
            context.SetState(RebolDefault);
            return Step::Again;
        case RebolFile:
        case RebolEmail:
        case RebolUrl:
            // Only a blank or ']' ends these, so "[%a.txt]" still closes its block, while ')' and
            // ';' belong to the name.
            if (!IsBlankOrControl(context.currentChar) && context.currentChar != ']')
                return Step::Done;
            context.SetState(RebolDefault);
            return Step::Again;
        case RebolWord:
            return Word();
        default:
            if (IsNumericState(context.state))
                return Numeric();
            context.SetState(RebolDefault);
            return Step::Again;
        }
    }

private:
    // The current character ends the token; the next is handled in the state.
    Step Include(int nextState) {
        // Passing comes before the state change so that the closing character keeps the token's
        // own style.
        PassWithTail();
        context.SetState(nextState);
        return Step::Again;
    }

    // count operator characters from the current one.
    Step Operators(int count) {
        context.SetState(RebolOperator);
        PassWithTail(count);
        context.SetState(RebolDefault);
        return Step::Again;
    }

    // Testing at the start of the next line, not at the line end, leaves the line end in the
    // comment's style.
    Step EndAtLineStart(int state) {
        if (context.atLineStart) {
            context.SetState(state);
            return Step::Again;
        }
        return Step::Done;
    }

    bool BlankBefore() const noexcept {
        const int previous = context.previousChar;
        return previous == 0 || IsAsciiWhitespace(previous);
    }

    static bool IsBlankOrEnd(int ch) noexcept { return ch == 0 || IsAsciiWhitespace(ch); }

    Step InTag() {
        const int ch = context.currentChar;
        if (ch == '>' || (ch == '/' && context.nextChar == '>')) {
            // Must be cleared before RebolDefault is set, or Dispatch would keep sending the
            // following text here.
            inTag = false;
            context.SetState(RebolTag);
            PassWithTail(ch == '/' ? 2 : 1);
            context.SetState(RebolDefault);
            return Step::Again;
        }
        if (ch == '=')
            return Operators(1);
        if (ch == '"')
            context.SetState(RebolTagValue);
        else if (IsAsciiLetter(ch))
            context.SetState(RebolTagAttribute);
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (ch) {
        case ';':
            context.SetState(RebolComment);
            // A comment after code leaves the line's kind alone; only one with nothing visible
            // before it marks the line.
            if (visible == 0)
                lineKind = RebolKindComment;
            return Step::Done;
        case '"':
            context.SetState(RebolString);
            return Step::Done;
        case '#':
            if (next == '"' || next == '{') {
                // The quote or brace belongs to the literal: pass it unexamined.
                context.SetState(next == '"' ? RebolCharacter : RebolBytes);
                PassWithTail();
                return Step::Done;
            }
            if (IsBlankOrControl(next) || IsCharOneOf(next, "|}[\\]^#$%(),/:;<>@"))
                return Lone();
            context.SetState(RebolIssue);
            return Step::Done;
        case '%':
            if (IsAsciiWhitespace(next) || next == 0)
                return Lone();
            if (next == '"') {
                context.SetState(RebolQuotedFile);
                // Moves on to the quote, which Step::Done then passes. Quoted would otherwise take
                // it for the closing one.
                PassWithTail();
                return Step::Done;
            }
            context.SetState(RebolFile);
            return Step::Done;
        case '{':
            context.SetState(RebolBraceString);
            // Counts the opening brace itself, so BraceBlock ends at zero: "{a{b}c}" goes 1, 2, 1,
            // 0.
            braceDepth = 1;
            return Step::Done;
        case '+':
        case '-':
            // "-5" is a number, but the minus in "a-5" never gets here, since Word keeps it as
            // part of the word.
            if (IsAsciiDigit(next))
                return StartNumber();
            return Lone();
        case '$':
            if (IsAsciiDigit(next) || next == '+' || next == '-') {
                context.SetState(RebolMoney);
                return Step::Done;
            }
            return Lone();
        case '<':
            if (next == '/' || IsAsciiLetter(next)) {
                context.SetState(RebolTag);
                inTag = true;
                // RebolTag accepts only letters, digits and '-', so the slash of a closing tag has
                // to be passed here.
                if (next == '/')
                    PassWithTail();
                return Step::Done;
            }
            // After a blank, Lone can still join "<=" into one operator; directly after other
            // text, '<' stands by itself.
            if (BlankBefore())
                return Lone();
            return Operators(1);
        case '\'':
        case '/':
        case ':':
            if (StartsSymbolWord(next)) {
                context.SetState(RebolSymbol);
                return Step::Done;
            }
            return Lone();
        default:
            if (IsAsciiDigit(ch))
                return StartNumber();
            return Lone();
        }
    }

    Step StartNumber() {
        context.SetState(RebolNumber);
        separators = 0;
        return Step::Done;
    }

    // A character that begins no literal: an operator, a word or nothing.
    Step Lone() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Blanks on both sides make '+', '-', '*' or '=' an operator. Without them these
        // characters may start a word and would be coloured as one.
        if (BlankBefore()) {
            if (IsBlankOrEnd(next) && IsCharOneOf(ch, "%*+-/="))
                return Operators(1);
            // Two-character operators need a blank or the end of the text behind them: "==", "=?",
            // "<=", ">=" and "**".
            if (!IsBlankOrEnd(next) && IsBlankOrEnd(context.CharAtOffset(2))) {
                if ((ch == '=' && (next == '=' || next == '?')) || ((ch == '<' || ch == '>') && next == '=') ||
                    (ch == '*' && next == '*'))
                    return Operators(2);
                if (ch == '<' || ch == '>')
                    return Operators(1);
                if (ch == '=') {
                    context.SetState(RebolWord);
                    return Step::Done;
                }
            }
        }
        if (ch >= '!' && ch <= '@') {
            if (!IsWordStartPunctuation(ch))
                return Operators(1);
        } else if (IsCharOneOf(ch, "{|}[\\]^")) {
            return Operators(1);
        } else if (IsBlankOrControl(ch)) {
            return Step::Done;
        }
        context.SetState(RebolWord);
        return Step::Done;
    }

    Step BraceBlock() {
        const int ch = context.currentChar;
        // Tested before the braces so that "^{" and "^}" leave the depth unchanged.
        if (ch == '^')
            return StartEscape();
        if (ch == '{') {
            // The cap keeps the depth within the bits EndLine packs it into.
            if (braceDepth < RebolDepthMax)
                braceDepth++;
        } else if (ch == '}') {
            if (braceDepth > 0)
                braceDepth--;
            if (braceDepth == 0)
                return Include(RebolDefault);
        }
        return Step::Done;
    }

    Step Quoted() {
        // A string left open ends with its line. An open tag value falls back to InTag, as inTag
        // is still set.
        if (context.atLineStart) {
            context.SetState(RebolDefault);
            return Step::Again;
        }
        const int ch = context.currentChar;
        if (ch == '^')
            return StartEscape();
        if (ch == '"')
            return Include(RebolDefault);
        return Step::Done;
    }

    // "^" and one character, or "^(" and up to seven more to a ')'.
    Step StartEscape() {
        const int next = context.nextChar;
        // A '^' before a blank or line end stays ordinary text, so the escape can't carry the line
        // end past Quoted's line-start test.
        if (next <= ' ' || next == 0x7F)
            return Step::Done;
        escapeReturn = context.state;
        escapeParen = next == '(';
        escapeLeft = 7;
        context.SetState(RebolEscape);
        PassWithTail();
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        // StartEscape has already passed the '^' and the character after it. Without a parenthesis
        // nothing is left to take, so the current character goes straight back to the enclosing
        // state; "^(tab)" runs on through its ')'.
        if (escapeParen) {
            if (ch == ')')
                return Include(escapeReturn);
            // The escape never takes a line end along.
            if (escapeLeft > 0 && ch > ' ') {
                escapeLeft--;
                return Step::Done;
            }
        }
        context.SetState(escapeReturn);
        return Step::Again;
    }

    Step IssueOrSymbol() {
        if (!EndsIssue(context.currentChar))
            return Step::Done;
        if (context.state == RebolIssue) {
            char issue[RebolWordCapacity];
            // The copied token includes the '#', so the entries of lists[1] need it too.
            // "#include" and "#define" set the line's kind only if listed there.
            context.CopyTokenLower(issue, sizeof(issue));
            if (lists[1].Contains(issue)) {
                context.ChangeState(RebolDirective);
                if (std::strcmp(issue, "#include") == 0)
                    lineKind = RebolKindInclude;
                else if (std::strcmp(issue, "#define") == 0)
                    lineKind = RebolKindDefine;
            }
        }
        context.SetState(RebolDefault);
        return Step::Again;
    }

    Step Word() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == ':') {
            if (next == '/' && context.CharAtOffset(2) == '/') {
                context.ChangeState(RebolUrl);
                return Step::Done;
            }
            context.ChangeState(RebolSetWord);
            context.SetState(RebolDefault);
            return Step::Again;
        }
        if (ch == '@') {
            context.ChangeState(RebolEmail);
            return Step::Done;
        }
        if (ch == '$' && (IsAsciiDigit(next) || next == '+' || next == '-')) {
            context.ChangeState(RebolMoney);
            return Step::Done;
        }
        if (ch == '!') {
            context.ChangeState(RebolType);
            return Include(RebolDefault);
        }
        if (!EndsWord(ch))
            return Step::Done;
        char word[RebolWordCapacity];
        context.CopyTokenLower(word, sizeof(word));
        // The search includes the current character, so "comment{" and "comment {" both count as a
        // block comment.
        const int following = context.NextNonBlankOnLine(false);
        if (lists[0].Contains(word)) {
            if (std::strcmp(word, "comment") == 0 && following == '{') {
                context.ChangeState(RebolBlockComment);
                if (ch == '{') {
                    // Here the brace is the current character and is counted at once. With blanks
                    // in between, BraceBlock passes them and counts the brace when it arrives.
                    braceDepth = 1;
                    return Step::Done;
                }
                return Step::Again;
            }
            context.ChangeState(RebolKeyword);
        } else if (following == '(') {
            context.ChangeState(RebolCall);
        }
        // A path or refinement: the "/" is an operator of its own.
        if (ch == '/')
            return Operators(1);
        context.SetState(RebolDefault);
        return Step::Again;
    }

    Step Numeric() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '@') {
            if (state == RebolNumber) {
                context.ChangeState(RebolEmail);
                return Step::Done;
            }
            return EndNumeric();
        }
        if (ch == '.' || ch == ',') {
            // One separator is still a number, as in 1.5; the second makes a tuple, as in 1.2.3.
            if (state == RebolNumber && ++separators >= 2)
                context.ChangeState(RebolTuple);
            return Step::Done;
        }
        // Must precede the plain test, which would accept 'x' as an identifier character.
        if (ch == 'x') {
            // A pair: 2x3, the "x" an operator of its own.
            const int pairState = state == RebolNumber ? RebolPair : state;
            context.ChangeState(pairState);
            context.SetState(RebolOperator);
            PassWithTail();
            context.SetState(pairState);
            return Step::Again;
        }
        const bool plain = ch == '\'' || IsAsciiIdentifierChar(ch);
        // A sign, or a separator in a date or time, is passed together with the character after
        // it, hence the check that this is no line end. In "1-Jan-2024+1:00" the first '-' makes
        // the date, and "-2", "+1" and ":0" are then taken in pairs.
        if (state != RebolNumber) {
            if ((ch == '+' || ch == '-' || ((state == RebolDate || state == RebolTime) && IsCharOneOf(ch, "/:="))) &&
                !IsLineEndChar(next) && next != 0) {
                PassWithTail();
                return Step::Done;
            }
            return plain ? Step::Done : EndNumeric();
        }
        // 12:30 becomes a time and 1/2 a date, both restyled from their first digit.
        if (IsCharOneOf(ch, "/:=") && (next == ch || IsAsciiLetterOrDigit(next))) {
            context.ChangeState(ch == ':' ? RebolTime : RebolDate);
            return Step::Done;
        }
        // Keeps the sign of 1e-5 in the number; otherwise a '-' before a letter or digit would
        // make it a date.
        const bool afterExponent = IsCharOneOf(context.previousChar, "eE");
        if (ch == '-') {
            if (afterExponent)
                return Step::Done;
            if (next == '-' || IsAsciiLetterOrDigit(next)) {
                context.ChangeState(RebolDate);
                return Step::Done;
            }
        }
        if (ch == '+' && afterExponent)
            return Step::Done;
        return plain ? Step::Done : EndNumeric();
    }

    Step EndNumeric() {
        const int ch = context.currentChar;
        if (context.state == RebolNumber) {
            // The length limit allows a base of one or two characters. The '#' is passed here and
            // the '{' by Step::Done.
            if (ch == '#' && context.nextChar == '{' && context.TokenLength() <= 2) {
                // A bytes literal with its base: 16#{...}.
                context.ChangeState(RebolBytes);
                PassWithTail();
                return Step::Done;
            }
            if (ch == '%')
                return Include(RebolDefault);
        }
        // Passed here because Default would join the slash with a following word into a symbol.
        if (ch == '/')
            return Operators(1);
        context.SetState(RebolDefault);
        return Step::Again;
    }

    // Borrowed from the caller. lists[0] is searched for words, lists[1] for issues.
    const KeywordLists &lists;
    int braceDepth = 0;
    bool inTag = false;
    int lineKind = 0;
    int separators = 0; // '.' and ',' in a number
    // The style StartEscape interrupted. The default serves a call that begins inside an escape.
    int escapeReturn = RebolString;
    bool escapeParen = false;
    int escapeLeft = 0;
};

} // namespace

// The colouriser lives for this one call, so whatever the next call needs must be in the styles or
// the line states.
void LexRebol(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    RebolColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// extern is needed because a namespace-scope const is otherwise private to its source file.
extern const LexerRecord LexerRecordRebol{71, LexRebol, FoldRebol, nullptr, "rebol"};

} // namespace Tessera::Internal
