// The CoffeeScript colouriser: strings, here-documents and backtick blocks
// across lines with "#{" interpolation, block comments, single-slash and
// "///" regular expressions (with comments and interpolation in the block
// form), the choice between a regular expression and a division, "@"
// properties, object keys, and XML elements with attributes and embedded
// expressions. Each line's state gives the shared indentation folder the
// line's indentation and kind; a line that ends inside an interpolation,
// an embedded expression or an element marks the next line as no restart
// point.
#include "lexers/scripting/LexCoffeescript.h"

#include <vector>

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

// Identifiers are classified by their first 23 bytes.
constexpr std::size_t CoffeeWordBuffer = 24;

// Values above 0x7F all count as letters, so a name in a non-Latin script is taken whole without a
// Unicode table.
constexpr bool IsCoffeeWordStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch == '$' || ch > 0x7F;
}

constexpr bool IsCoffeeWordChar(int ch) noexcept {
    return IsCoffeeWordStart(ch) || IsAsciiDigit(ch);
}

// "data-id" is one name here. "." and ":" are left out because XmlName() colours them as operators
// between the parts of a name.
constexpr bool IsXmlNameChar(int ch) noexcept {
    return IsCoffeeWordChar(ch) || ch == '-';
}

// Text of strings and backtick blocks that no rule looks at.
constexpr bool IsPlainCoffeeStringChar(int ch) noexcept {
    // Stops at both quotes and the backtick, whichever of them is open, so one predicate serves
    // all the quoted states. Quoted() then decides what the stop means.
    return ch > ' ' && ch < 0x7F && !IsCharOneOf(ch, "\\'\"`#");
}

// A character of comment text no rule looks at.
constexpr bool IsPlainCoffeeCommentChar(int ch) noexcept {
    // "#" ends the run because a block comment must test each one for a closing "###".
    return ch != 0 && ch != '#' && !IsLineEndChar(ch);
}

// The states a line can end in that make it a continued line.
constexpr bool IsContinuingState(int state) noexcept {
    // Relies on the order of the style numbers: 13 to 23 covers strings, backticks, escapes and
    // both kinds of regular expression. A block comment (2) lies outside the range, as comment
    // lines have a flag of their own.
    return state == CoffeeRegexComment || (state >= CoffeeString && state <= CoffeeBlockRegex);
}

// An interpolation or embedded expression: the state to return to after its
// closing "}", its brace depth and the XML depth outside it.
struct CoffeeNestFrame {
    int state = 0;
    // Starts at 1 for the brace that opened the expression. The "}" that brings it to 0 ends the
    // frame.
    int braceDepth = 1;
    int savedXmlDepth = 0;
};

// StartLine() and EndLine() frame a line, and Dispatch() picks the handler for the current state.
// A handler returns Step::Done when it has dealt with the current character, or changes the state
// and returns Step::Again so that the new state judges the same character. The stack and the XML
// depth live in memory alone, so a scan has to begin where both are empty.
class CoffeeColouriser : public StateScanner<CoffeeColouriser> {
public:
    CoffeeColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, 4), keywordLists(keywordLists_) {
        LexerDocument &document = accessor.Document();
        const Line line = context.currentLine;
        if (line > 0) {
            const int previous = document.LineStateOfLine(line - 1);
            // The indentation sits above the low 16 bits, which hold the flags, so the shift
            // leaves the indentation alone.
            previousIndent = previous >> 16;
            backslashBefore = (previous & CoffeeBackslashFlag) != 0;
            backslashTwoBefore = line > 1 && (document.LineStateOfLine(line - 2) & CoffeeBackslashFlag) != 0;
        }
        // Also after a line that ended inside a single-line construct (a
        // regular expression ends at the next line start): the token before
        // decides the next "/" and "<" as in a whole pass.
        if (start > 0)
            FindPreviousSignificant(accessor, start, 4, previousSignificant, previousStyle);
    }

    // Measures the indentation ahead of the scan: a space and a tab count 1 each, so a tab and two
    // spaces give 3. Other white space is stepped over uncounted, and a line end stops the count.
    void StartLine() {
        lineStart = context.currentPosition;
        indentation = 0;
        for (Position p = lineStart;; p++) {
            const int ch = accessor.CharAt(p);
            if (!IsAsciiWhitespace(ch) || ch == '\r' || ch == '\n')
                break;
            if (IsSpaceOrTab(ch))
                indentation++;
        }
        // A line that begins inside a block comment starts out as a comment line. BlockComment()
        // takes the flag back if code follows the closing "###".
        if (context.state == CoffeeBlockComment)
            lineFlags |= IndentStateComment;
    }

    void EndLine() {
        // A continued line is filed one deeper than the line it continues, whatever its own
        // blanks. With a first line at 4 and backslashes after it, the second line gets 4 + 1 = 5
        // and the third 5 + 0 = 5, so a long chain doesn't creep to the right.
        const int indent = backslashBefore ? previousIndent + (backslashTwoBefore ? 0 : 1) : indentation;
        int word = IndentLineState(indent, lineFlags);
        // A backslash at the end of a line comment is comment text and continues nothing.
        if (context.state != CoffeeComment && EndsWithBackslash())
            word |= CoffeeBackslashFlag;
        // Nesting is tested first because its flag is what sends a later scan further back. A line
        // is filed as skipped when it shows nothing, is no comment and continues no construct.
        if (!stack.empty() || xmlDepth != 0)
            word |= CoffeeNestedFlags;
        else if (IsContinuingState(context.state))
            word |= IndentStateContinued;
        else if (!(word & IndentStateComment) && visible == 0)
            word |= IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, word);
        lineFlags = 0;
        // A bracket class doesn't reach over a line end. The line state has no room for it, so a
        // scan starting on the next line couldn't know of it.
        inClass = false;
        backslashTwoBefore = backslashBefore;
        backslashBefore = (word & CoffeeBackslashFlag) != 0;
        previousIndent = indent;
    }

    // Operators last for one token, so the next character closes them. State numbers with no case
    // of their own, such as the keyword styles, fall back to the default state.
    Step Dispatch() {
        switch (context.state) {
        case CoffeeDefault:
            return Default();
        case CoffeeComment:
        case CoffeeRegexComment:
            // The comment ends at the start of the next line, not at the line end, so the line-end
            // characters still belong to it. A comment within a block regular expression goes back
            // to that expression.
            if (context.atLineStart) {
                context.SetState(context.state == CoffeeComment ? CoffeeDefault : CoffeeBlockRegex);
                return Step::Again;
            }
            // "#" is named apart because the shared run predicate stops at it, though it means
            // nothing special in these two comments.
            if (IsPlainCoffeeCommentChar(context.currentChar) || context.currentChar == '#')
                PassRun(IsPlainCoffeeCommentChar);
            return Step::Done;
        case CoffeeBlockComment:
            return BlockComment();
        case CoffeeOperator:
        case CoffeeInnerOperator:
        case CoffeeIncrement:
            context.SetState(CoffeeDefault);
            return Step::Again;
        case CoffeeNumber:
            return Number();
        case CoffeeIdentifier:
            return Identifier();
        case CoffeeProperty:
            if (IsCoffeeWordChar(context.currentChar)) {
                PassRun(IsCoffeeWordChar);
                return Step::Done;
            }
            context.SetState(CoffeeDefault);
            return Step::Again;
        case CoffeeXmlTag:
        case CoffeeXmlAttribute:
            return XmlName();
        case CoffeeXmlText:
        case CoffeeXmlInside:
            return XmlInside();
        case CoffeeEscapeSequence:
            return Escape();
        case CoffeeRegex:
        case CoffeeBlockRegex:
            return Regex();
        default:
            // 13 to 20 are the quoted states, the two XML string styles among them. A new quoted
            // style has to fall within this range to reach Quoted().
            if (context.state >= CoffeeString && context.state <= CoffeeTripleBackticks)
                return Quoted();
            context.SetState(CoffeeDefault);
            return Step::Again;
        }
    }

private:
    // Whether the line's last character follows a "\" (before the CR of a
    // CR LF), a decoded character, never a trail byte.
    bool EndsWithBackslash() const {
        Position p = context.currentPosition;
        if (context.currentChar == '\n' && context.previousChar == '\r')
            p--;
        return accessor.CharacterBefore(lineStart, p) == '\\';
    }

    // Whether an expression may begin at the current "/" or "<": after a
    // keyword always; after an operand (a style above 6, or ")" or "]") only
    // when no operand-like character follows on the line.
    bool ExpressionMayBegin() const {
        // In "a / b" the style before is an identifier and the next character is "b", so the slash
        // divides. In "f /\d+/" the next character is a backslash, so a regular expression begins.
        // "return /x/" is settled by the keyword alone.
        if (previousStyle == CoffeeKeyword)
            return true;
        if (previousStyle > CoffeeInnerOperator || previousSignificant == ')' || previousSignificant == ']') {
            const int next = context.NextNonBlankOnLine(true);
            return !(IsCharOneOf(next, "(+-=_$") || IsAsciiLetter(next) || IsAsciiDigit(next) || next > 0x7F);
        }
        return true;
    }

    // "#{" inside quoted text or a block regular expression: the "#" keeps
    // the text's style, the "{" opens an expression in the default state.
    Step OpenInterpolation() {
        stack.push_back({.state = context.state, .braceDepth = 1, .savedXmlDepth = xmlDepth});
        // Steps over the "#" while the text's state still holds, which leaves the "{" as the one
        // character that Single() colours.
        PassCharacter();
        return Single(CoffeeInnerOperator, CoffeeDefault);
    }

    // Three of the current character in a row: the state takes them all.
    Step OpenTriple(int single, int triple) {
        context.SetState(single);
        // An empty string has two quotes but no third, so it stays in the single state and its
        // second quote closes it. With three, the other two are passed here, or Quoted() would
        // examine them as closing quotes.
        if (context.nextChar == context.currentChar && context.CharAtOffset(2) == context.currentChar) {
            context.ChangeState(triple);
            PassCharacter();
            PassCharacter();
        }
        return Step::Done;
    }

    // "<" or "</" opens a tag (the depth never goes below 0).
    Step StartTag() {
        context.SetState(CoffeeXmlTag);
        if (context.nextChar == '/') {
            // The depth falls at "</" and not at its ">", because EndTag() picks the next state
            // from it. In "<a>x</a>" the first ">" sees 1 and goes on as text; the last sees 0 and
            // goes back to code.
            if (xmlDepth > 0)
                xmlDepth--;
            PassCharacter();
        } else {
            xmlDepth++;
        }
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            context.SetState(CoffeeComment);
            // Marks the line as a comment line only if nothing visible stands before the "#". For
            // "###" the mark is provisional until BlockComment() sees what follows the close.
            if (visible == 0)
                lineFlags = IndentStateComment;
            if (next == '#' && context.CharAtOffset(2) == '#') {
                context.ChangeState(CoffeeBlockComment);
                PassCharacter();
                PassCharacter();
            }
            return Step::Done;
        }
        if (ch == '`')
            return OpenTriple(CoffeeBackticks, CoffeeTripleBackticks);
        if (ch == '\'')
            return OpenTriple(CoffeeString, CoffeeTripleString);
        if (ch == '"')
            return OpenTriple(CoffeeDoubleString, CoffeeTripleDoubleString);
        // In "[1..5]" the second dot follows a dot, so it stays an operator and the 5 begins a
        // number of its own, while ".5" after other characters is one number.
        if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.' && IsAsciiDigit(next))) {
            context.SetState(CoffeeNumber);
            return Step::Done;
        }
        // An "@" with no name after it falls through to Operator().
        if (ch == '@' && IsCoffeeWordStart(next)) {
            context.SetState(CoffeeProperty);
            return Step::Done;
        }
        if (IsCoffeeWordStart(ch)) {
            context.SetState(CoffeeIdentifier);
            // Takes the rest of the word in one go. The character after the word then reaches
            // Identifier(), which classifies it.
            PassRun(IsCoffeeWordChar);
            return Step::Done;
        }
        if (ch == '/')
            return Slash();
        if (ch == '+' || ch == '-') {
            context.SetState(CoffeeOperator);
            if (next == ch) {
                context.ChangeState(CoffeeIncrement);
                PassCharacter();
            }
            return Step::Done;
        }
        // The character after "<" must be able to continue a tag, so "a < b" with its blank is a
        // comparison at once. "<>" is accepted as a tag without a name.
        if (ch == '<' && (next == '/' || next == '{' || next == '>' || IsCoffeeWordStart(next)) && ExpressionMayBegin())
            return StartTag();
        if (ch >= '!' && ch <= '~')
            return Operator();
        return Step::Done;
    }

    Step Operator() {
        const int ch = context.currentChar;
        // A closing bracket that opens the line attaches it to the block above. A "}" counts only
        // with an empty stack, as otherwise it may be the end of an interpolation.
        if (visible == 0 && (ch == ')' || ch == ']' || (ch == '}' && stack.empty())))
            lineFlags |= IndentStateAttached;
        if (stack.empty()) {
            context.SetState(CoffeeOperator);
            return Step::Done;
        }
        context.SetState(CoffeeInnerOperator);
        CoffeeNestFrame &top = stack.back();
        // Braces are counted only inside a frame. In "#{ {a: 1} }" the depth goes 1, 2, 1, 0, and
        // the last "}" returns to the text that was left.
        if (ch == '{') {
            top.braceDepth++;
        } else if (ch == '}' && --top.braceDepth <= 0) {
            // Copied before the pop, because the reference into the vector is dead afterwards.
            const CoffeeNestFrame frame = top;
            stack.pop_back();
            xmlDepth = frame.savedXmlDepth;
            return Single(CoffeeInnerOperator, frame.state);
        }
        return Step::Done;
    }

    Step Slash() {
        const int next = context.nextChar;
        // A new expression must not inherit the class or the flag phase of the one before it.
        inClass = false;
        inFlags = false;
        if (next == '/' && context.CharAtOffset(2) == '/') {
            context.SetState(CoffeeBlockRegex);
            PassCharacter();
            PassCharacter();
            return Step::Done;
        }
        // Two slashes are one operator. Passing the second keeps it from being judged as the start
        // of a regular expression.
        if (next == '/') {
            context.SetState(CoffeeOperator);
            PassCharacter();
            return Step::Done;
        }
        // A slash at the very end of a line is an operator, since a single-slash expression can't
        // go on to the next line.
        if (!IsLineEndChar(next) && ExpressionMayBegin()) {
            context.SetState(CoffeeRegex);
            return Step::Done;
        }
        return Operator();
    }

    Step BlockComment() {
        const int ch = context.currentChar;
        if (ch == '#' && context.nextChar == '#' && context.CharAtOffset(2) == '#') {
            PassCharacter();
            PassCharacter();
            // The position is on the last "#" by now, so the search starts one past it. Code after
            // the close makes this a code line again.
            if (lineFlags == IndentStateComment && !IsRestOfLineBlank(accessor, context.currentPosition + 1))
                lineFlags = 0;
            return Single(CoffeeBlockComment, CoffeeDefault);
        }
        if (IsPlainCoffeeCommentChar(ch))
            PassRun(IsPlainCoffeeCommentChar);
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // A sign is taken only right after "e" or "E", as in "1e+5". A dot is refused before
        // another dot or a name, so "1..5" and "1.max" end the number at 1.
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eE")) ||
            (ch == '.' && !(next == '.' || IsCoffeeWordStart(next))))
            return Step::Done;
        context.SetState(CoffeeDefault);
        return Step::Again;
    }

    Step Identifier() {
        const int ch = context.currentChar;
        if (IsCoffeeWordChar(ch)) {
            PassRun(IsCoffeeWordChar);
            return Step::Done;
        }
        char word[CoffeeWordBuffer];
        context.CopyToken(word, sizeof(word));
        int style = CoffeeIdentifier;
        // The first match wins, so a listed word keeps its list's style even before a colon. The
        // colon test starts at the current character, which makes both "a:" and "a :" object keys.
        if (keywordLists[0].Contains(word))
            style = CoffeeKeyword;
        else if (keywordLists[1].Contains(word))
            style = CoffeeReservedWord;
        else if (keywordLists[2].Contains(word))
            style = CoffeeDirective;
        else if ((ch == ':' && context.nextChar == ':') || keywordLists[3].Contains(word))
            style = CoffeeClass;
        else if (context.NextNonBlankOnLine(false) == ':')
            style = CoffeeObjectKey;
        // Set before the character after the word is judged: in "return/x/" ExpressionMayBegin()
        // has to find the keyword style here, not that of a plain identifier.
        previousStyle = style;
        context.ChangeState(style);
        context.SetState(CoffeeDefault);
        return Step::Again;
    }

    Step Regex() {
        const int ch = context.currentChar;
        const int state = context.state;
        if (state == CoffeeRegex && context.atLineStart) {
            context.SetState(CoffeeDefault);
            return Step::Again;
        }
        // After the closing slash, lower-case letters still belong to the expression. The first
        // other character ends it.
        if (inFlags) {
            if (IsAsciiLower(ch))
                return Step::Done;
            context.SetState(CoffeeDefault);
            return Step::Again;
        }
        if (ch == '\\') {
            // The escaped character is skipped, so "\/" doesn't close the expression and "\["
            // opens no class. A line end is left to be handled as usual.
            if (!IsLineEndChar(context.nextChar))
                PassCharacter();
        } else if (ch == '[') {
            inClass = true;
        } else if (ch == ']') {
            inClass = false;
        } else if (!inClass) {
            // Inside a class neither "/" nor "#" has a meaning: in "/[/]/" the middle slash is
            // text and the last one closes.
            if (state == CoffeeRegex && ch == '/') {
                inFlags = true;
            } else if (state == CoffeeBlockRegex && ch == '/' && context.nextChar == '/' &&
                       context.CharAtOffset(2) == '/') {
                PassCharacter();
                PassCharacter();
                inFlags = true;
            } else if (state == CoffeeBlockRegex && ch == '#') {
                if (context.nextChar == '{')
                    return OpenInterpolation();
                context.SetState(CoffeeRegexComment);
            }
        }
        return Step::Done;
    }

    Step Quoted() {
        const int ch = context.currentChar;
        const int state = context.state;
        // Follows the order of the style numbers: 13 to 15 close with an apostrophe, 16 to 18 with
        // a double quote, 19 and 20 with a backtick.
        const int close = state <= CoffeeTripleString ? '\'' : state <= CoffeeTripleDoubleString ? '"' : '`';
        const bool triple =
            state == CoffeeTripleString || state == CoffeeTripleDoubleString || state == CoffeeTripleBackticks;
        if (ch == '\\') {
            if (IsLineEndChar(context.nextChar))
                return Step::Done;
            return StartEscape();
        }
        if (ch == close) {
            // The closing quote keeps the string's style. An attribute value goes back to the
            // inside of its tag, other strings to code.
            if (!triple)
                return Single(state, state == CoffeeXmlString || state == CoffeeXmlDoubleString ? CoffeeXmlInside
                                                                                                : CoffeeDefault);
            if (context.nextChar == close && context.CharAtOffset(2) == close) {
                PassCharacter();
                PassCharacter();
                return Single(state, CoffeeDefault);
            }
            return Step::Done;
        }
        // Only the three double-quoted states, 16 to 18, have interpolation.
        if (ch == '#' && context.nextChar == '{' && state >= CoffeeDoubleString && state <= CoffeeTripleDoubleString)
            return OpenInterpolation();
        if (IsPlainCoffeeStringChar(ch))
            PassRun(IsPlainCoffeeStringChar);
        return Step::Done;
    }

    Step StartEscape() {
        const int next = context.nextChar;
        escapeReturn = context.state;
        context.SetState(CoffeeEscapeSequence);
        escapeLeft = 0;
        escapeBrace = false;
        if (next == 0)
            return Step::Done;
        // Taking the character after the backslash here is what keeps an escaped quote from
        // closing the string.
        PassCharacter();
        if (next == 'x') {
            escapeLeft = 2;
        } else if (next == 'u') {
            escapeLeft = 4;
            // The "u" is the current character now, so the next one is the possible brace. Up to 8
            // digits are then allowed instead of 4.
            if (context.nextChar == '{') {
                escapeLeft = 8;
                escapeBrace = true;
                PassCharacter();
            }
        }
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        // For "\x41" the count goes 2, 1, 0 and the next character ends the escape. A character
        // that is no hex digit ends it early.
        if (escapeLeft > 0 && IsHexDigit(ch)) {
            escapeLeft--;
            return Step::Done;
        }
        escapeLeft = 0;
        if (escapeBrace && ch == '}') {
            escapeBrace = false;
            return Single(CoffeeEscapeSequence, escapeReturn);
        }
        // The string state judges this same character, so a quote right after "\n" still closes
        // the string.
        context.SetState(escapeReturn);
        return Step::Again;
    }

    Step XmlName() {
        const int ch = context.currentChar;
        if (IsXmlNameChar(ch)) {
            PassRun(IsXmlNameChar);
            return Step::Done;
        }
        // The state is kept across the separator, so both halves of "svg:rect" are coloured as the
        // tag.
        if (ch == '.' || ch == ':')
            return Single(CoffeeInnerOperator, context.state);
        context.SetState(CoffeeXmlInside);
        return Step::Again;
    }

    // The end of a tag: its ">" (or "/>") styled as the tag.
    Step EndTag() { return Single(CoffeeXmlTag, xmlDepth > 0 ? CoffeeXmlText : CoffeeDefault); }

    // Serves both the text between tags and the inside of a tag. Quotes, attribute names and "="
    // count only in the second.
    Step XmlInside() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int state = context.state;
        if (ch == '>')
            return EndTag();
        if (ch == '/' && next == '>') {
            // Takes back the level that StartTag() added: "<br/>" goes to 1 and back to 0, so code
            // follows it.
            if (xmlDepth > 0)
                xmlDepth--;
            context.SetState(CoffeeXmlTag);
            PassCharacter();
            return EndTag();
        }
        if (ch == '{') {
            stack.push_back({.state = state, .braceDepth = 1, .savedXmlDepth = xmlDepth});
            // The expression counts its own elements from 0. In "<a>{<b/>}</a>" the inner tag
            // returns to code, and the "}" restores 1 and the text of the outer element.
            xmlDepth = 0;
            return Single(CoffeeInnerOperator, CoffeeDefault);
        }
        if (ch == '<')
            return StartTag();
        if (state == CoffeeXmlInside) {
            if (ch == '\'' || ch == '"') {
                context.SetState(ch == '\'' ? CoffeeXmlString : CoffeeXmlDoubleString);
                return Step::Done;
            }
            if (IsCoffeeWordStart(ch)) {
                context.SetState(CoffeeXmlAttribute);
                return Step::Done;
            }
            if (ch == '=')
                return Single(CoffeeInnerOperator, CoffeeXmlInside);
        }
        return Step::Done;
    }

    const KeywordLists &keywordLists;
    std::vector<CoffeeNestFrame> stack;
    // Elements open at the current nesting level; the levels outside it are saved in the frames.
    int xmlDepth = 0;
    Position lineStart = 0;
    int indentation = 0;
    int lineFlags = 0;
    int previousIndent = 0;
    bool backslashBefore = false;
    bool backslashTwoBefore = false;
    int escapeLeft = 0;
    bool escapeBrace = false;
    // The state that Escape() hands back to, set by StartEscape().
    int escapeReturn = CoffeeDoubleString;
    bool inClass = false;
    // The closing delimiter is behind and only flag letters may follow.
    bool inFlags = false;
};

} // namespace

void LexCoffeescript(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                     TextAccessor &accessor) {
    // Nesting isn't stored beyond one flag bit, so the start is moved back to a line that isn't
    // entered inside an interpolation, expression or element. This has to come before the
    // colouriser is built, because its constructor reads the state at the start.
    if (start > 0)
        BacktrackToSafeLine(accessor, CoffeeNestedMask, start, length, initialStyle);
    CoffeeColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordCoffeescript{102, LexCoffeescript, FoldByLineStateIndent, nullptr, "coffeescript"};

} // namespace Tessera::Internal
