// The Perl colouriser's main loop: the restart that moves back to where the
// current construct began, numbers, words and quote-like words, variables,
// operators, the choice between a pattern and an operator for "%", "*", "/"
// and "<", prototypes, POD and the data section. Quoted text, here-documents
// and formats are in LexPerlQuoting.cpp.
#include "lexers/scripting/LexPerl.h"

#include <cstring>

#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/scripting/LexPerlColouriser.h"

namespace Tessera::Internal {

namespace {

// Words are looked up by their first 19 bytes.
constexpr std::size_t PerlWordBuffer = 20;
// The keyword state compares its word by the first 11 bytes.
constexpr std::size_t PerlKeywordBuffer = 12;

constexpr bool IsPerlHereBodyStyle(int style) noexcept {
    return style == PerlHereSingleQuoted || style == PerlHereDoubleQuoted || style == PerlHereBackticks;
}

// The helpers below read back styles of this call through
// AssignedStyleAt, which sees the styles still waiting in the accessor's
// buffer, so nothing is written out before they look.
constexpr bool IsCommentOrDefault(int style) noexcept {
    return style == PerlDefault || style == PerlComment;
}

// The run of one style that ends at or before the position, after bytes of
// style 0 and 1; position becomes its first byte. 0 when none.
Position PerlFindPrevLexeme(const TextAccessor &accessor, Position &position, int &style) {
    // With the position on the last letter of "sub foo", it moves to the "f" and the result is 3.
    // The position and the style are left alone when only blanks and comments are found.
    Position p = position;
    while (p >= 0 && IsCommentOrDefault(accessor.AssignedStyleAt(p)))
        p--;
    if (p < 0)
        return 0;
    style = accessor.AssignedStyleAt(p);
    const Position last = p;
    while (p > 0 && accessor.AssignedStyleAt(p - 1) == style)
        p--;
    position = p;
    return last - p + 1;
}

// What stands before an identifier whose last byte is at the position: 1 an
// input symbol, 2 after "->" or "::", 3 after another token, 0 nothing.
int PerlCheckIdentifierContext(const TextAccessor &accessor, Position position) {
    // An input symbol such as "<STDIN>" is styled as an identifier with its brackets, so its last
    // byte is ">".
    if (accessor.CharAt(position) == '>')
        return 1;
    Position p = position;
    while (p > 0 && accessor.AssignedStyleAt(p) == PerlIdentifier)
        p--;
    // Operators other than "->" and "::" do not stop the walk; it goes on until one of these, a
    // token of another style, or the start of the text.
    for (; p > 0; p--) {
        const int style = accessor.AssignedStyleAt(p);
        if (style == PerlOperator) {
            const int before = accessor.CharAt(p - 1);
            const int ch = accessor.CharAt(p);
            if ((before == '-' && ch == '>') || (before == ':' && ch == ':'))
                return 2;
        } else if (!IsCommentOrDefault(style) && style != PerlIdentifier) {
            return 3;
        }
    }
    return 0;
}

// Whether the "(" after the position opens a subroutine's prototype: "sub"
// or "method", a name, and perhaps attributes and ":prototype".
bool PerlIsSubPrototypeStart(const TextAccessor &accessor, Position position) {
    // Walks backwards over pairs of tokens, A before B. For "sub foo :prototype(" the first round
    // finds ":" and "prototype" and sets seen to 1, the second finds "sub" and "foo" and returns
    // true. Seen is 2 after another attribute and 3 after a "::" in a qualified name.
    int seen = 0;
    Position p = position;
    for (;;) {
        int styleB = 0;
        Position startB = p;
        const Position lengthB = PerlFindPrevLexeme(accessor, startB, styleB);
        if (lengthB == 0)
            return false;
        int styleA = 0;
        Position startA = startB - 1;
        const Position lengthA = startA >= 0 ? PerlFindPrevLexeme(accessor, startA, styleA) : 0;
        if (lengthA == 0)
            return false;
        if (styleA == PerlOperator && lengthA == 1 && accessor.CharAt(startA) == ':' &&
            (styleB == PerlKeyword || styleB == PerlIdentifier)) {
            // The "prototype" attribute must stand next to the "(", so it counts only while
            // nothing else has been seen; other attributes may only come before it.
            if (lengthB == 9 && accessor.MatchesAt(startB, "prototype")) {
                if (seen != 0)
                    return false;
                seen = 1;
            } else {
                if (seen != 1 && seen != 2)
                    return false;
                seen = 2;
            }
        } else if (styleA == PerlOperator && lengthA == 2 && accessor.MatchesAt(startA, "::") &&
                   styleB == PerlIdentifier) {
            seen = 3;
        } else if ((styleA == PerlKeyword || styleA == PerlIdentifier) &&
                   ((lengthA == 3 && accessor.MatchesAt(startA, "sub")) ||
                    (lengthA == 6 && accessor.MatchesAt(startA, "method")))) {
            // The token after "sub" or "method" must be styled as an identifier, so a keyword
            // there does not count as a name.
            return styleB == PerlIdentifier;
        } else {
            return false;
        }
        // The next round starts before token A, so A's neighbour becomes the new B.
        p = startA - 1;
        if (p < 0)
            return false;
    }
}

// Whether the text just before the position ends with the word.
bool EndsWith(const TextAccessor &accessor, Position position, const char *word) {
    // The length is tested first, so that the comparison does not begin before the text.
    const auto length = static_cast<Position>(std::strlen(word));
    return position >= length && accessor.MatchesAt(position - length, word);
}

// 1 when the word after the back position is a bareword by what precedes it
// (after "&", "->", "::", "sub" or "method"), plus 2 when "=>" follows it or,
// right after a "{", a "}" closes it.
int PerlDisambiguateBareword(const TextAccessor &accessor, Position wordStart, Position wordEnd, Position backPosition,
                             Position rangeEnd) {
    // The back position lies just after the last operator or keyword, so the byte before it is
    // that token's last character.
    const int c = accessor.CharAt(backPosition - 1);
    int result = 0;
    bool closing = false;
    // A "{" on the same line may open a hash subscript, where "}" after the word makes it a key,
    // as in "$h{y}". A "{" on an earlier line more likely opens a block and gets no such reading.
    if (c == '{' && backPosition > accessor.Document().StartOfLine(accessor.Document().LineOfPosition(wordStart))) {
        closing = true;
    } else {
        // "&y" names a subroutine, but after "&&" the word may still begin a quote-like construct.
        if (c == '&' && accessor.CharAt(backPosition - 2) != '&')
            return 1;
        if (EndsWith(accessor, backPosition, "->") || EndsWith(accessor, backPosition, "::") ||
            EndsWith(accessor, backPosition, "sub") || EndsWith(accessor, backPosition, "method"))
            result = 1;
        // "=>" is looked for only after a character that can begin a list element or a key.
        if (!IsCharOneOf(c, "(,{["))
            return result;
    }
    if (wordEnd >= rangeEnd)
        return result;
    // Blanks between the word and "=>" are allowed, so "(y => 1)" yields 2.
    Position p = wordEnd;
    while (p < rangeEnd && IsSpaceOrTab(accessor.CharAt(p)))
        p++;
    if (closing && accessor.CharAt(p) == '}')
        result |= 2;
    else if (accessor.CharAt(p) == '=' && accessor.CharAt(p + 1) == '>')
        result |= 2;
    return result;
}

// The kind of a POD line from the position: 0 blank, 40 ordinary, 41
// indented (verbatim); the position ends on its line end.
int PerlClassifyPodLine(const TextAccessor &accessor, Position &position, Position limit) {
    // The first character that is not a blank settles the kind: "x" goes from -1 to 40, "  x" from
    // -1 to 0 and then 41. A line of blanks stays at 0, and an empty one at -1, which is returned
    // as 0.
    int result = -1;
    Position p = position;
    for (; p < limit; p++) {
        const int ch = accessor.CharAt(p);
        if (ch == '\n')
            break;
        if (ch == '\r') {
            // For CR LF the position ends on the LF, unless that lies beyond the limit.
            if (accessor.CharAt(p + 1) == '\n' && p + 1 < limit)
                p++;
            break;
        }
        if (IsSpaceOrTab(ch)) {
            if (result < 0)
                result = 0;
        } else if (result <= 0) {
            result = result == 0 ? PerlPodVerbatim : PerlPod;
        }
    }
    position = p;
    return result < 0 ? 0 : result;
}

// Moves the start back to where the construct open at it began, so that a
// restyle begins where a whole pass would have been in the same state.
void PerlRestart(TextAccessor &accessor, Position &start, Position &length, int &initialStyle) {
    LexerDocument &document = accessor.Document();
    // The end is fixed before the start moves, so the length grows by as much as the start goes
    // back.
    const Position end = start + length;
    for (;;) {
        if (IsPerlHereBodyStyle(initialStyle) || initialStyle == PerlFormatBody) {
            // The walk begins before the start, so that each round moves
            // back, whatever the (possibly stale) styles at the start say.
            const int opener = initialStyle == PerlFormatBody ? PerlFormatIdentifier : PerlHereDelimiter;
            Position p = start - 1;
            while (p > 0 && accessor.StyleAt(p) != opener)
                p--;
            start = document.StartOfLine(document.LineOfPosition(p));
            initialStyle = start > 0 ? accessor.StyleAt(start - 1) : 0;
            // The line of the opener may itself begin inside another construct, so the new initial
            // style is examined again.
            continue;
        }
        switch (initialStyle) {
        case PerlParsingError:
        case PerlNumber:
        case PerlIdentifier:
        case PerlSingleQuoted:
        case PerlQString:
        case PerlStringArray:
        case PerlPrototype:
        case PerlTransliteration:
            // These styles hold one construct without variables inside, so the walk ends at its
            // first byte, where the default state stands.
            while (start > 0 && accessor.StyleAt(start - 1) == initialStyle)
                start--;
            initialStyle = 0;
            break;
        case PerlDoubleQuoted:
        case PerlRegex:
        case PerlSubstitution:
        case PerlBackticks:
        case PerlQqString:
        case PerlQxString:
        case PerlQrRegex:
            // Interpolated variables split such text into runs of two styles, and the walk has to
            // cross both to reach the opening.
            while (start > 0 &&
                   (accessor.StyleAt(start - 1) == initialStyle || accessor.StyleAt(start - 1) == PerlInterpolated))
                start--;
            initialStyle = 0;
            break;
        case PerlPod:
        case PerlPodVerbatim: {
            const Line line = document.LineOfPosition(start);
            if (line == 0) {
                start = 0;
                initialStyle = 0;
                break;
            }
            Line restart = line;
            const int firstStyle = accessor.StyleAt(document.StartOfLine(line - 1));
            if (firstStyle == PerlPod || firstStyle == PerlPodVerbatim) {
                // Blank POD lines have state 0, and their style may depend on the paragraph after
                // them. Going back to the line after the nearest one with a state lets PodStep see
                // the run of blank lines from its first line.
                Line l = line - 1;
                while (l > 0 && document.LineStateOfLine(l) == 0)
                    l--;
                restart = document.LineStateOfLine(l) == 0 ? 1 : l + 1;
                if (restart > line)
                    restart = line;
            }
            start = document.StartOfLine(restart);
            // The style of the byte before the new start is what a whole pass would carry into
            // that line.
            initialStyle = start > 0 ? accessor.StyleAt(start - 1) : 0;
            break;
        }
        default:
            break;
        }
        break;
    }
    length = end - start;
}

} // namespace

// PerlRestart must have moved the start before this runs. The members describing the last token
// are rebuilt from the stored styles, because WordStart and FileTest need to know what came before
// the range.
PerlColouriser::PerlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                               TextAccessor &accessor_)
    : StateScanner(start, length, initialStyle, accessor_, PerlComment), lists(keywordLists),
      documentLength(accessor_.Length()),
      scanLimit(start + length < accessor_.Length() ? start + length : accessor_.Length()) {
    backPosition = start;
    if (start > 0) {
        Position p = start - 1;
        // Blanks and comments do not count as tokens, so the back position lands just after the
        // last real one.
        while (p > 0 && IsCommentOrDefault(accessor.StyleAt(p)))
            p--;
        backPosition = p + 1;
        // The flag is 1 after an operator, 2 after a keyword and 0 after other tokens, the values
        // OperatorEnd and KeywordStep set during a pass.
        const int style = accessor.StyleAt(p);
        backFlag = style == PerlOperator ? 1 : style == PerlKeyword ? 2 : 0;
    }
}

// podLine is the last line whose state PodStep has written, possibly ahead of the current one;
// only lines beyond it are cleared, or the POD states would be lost.
void PerlColouriser::EndLine() {
    // Only POD lines carry a state; any other line is cleared so that a line
    // that left POD reads as a whole pass leaves it.
    if (context.currentPosition < context.endPosition && context.currentLine > podLine &&
        accessor.Document().LineStateOfLine(context.currentLine) != 0)
        accessor.Document().SetLineStateOfLine(context.currentLine, 0);
}

// The steps share one character. HandleState may end a construct and leave the default state, and
// DefaultDispatch then looks at the same character, so the text after a construct is not skipped.
// Step::Done moves on by one, which is why handlers stop on the last character they consume.
Step PerlColouriser::Dispatch() {
    HandleState();
    // A format's "=" may stand just before the line end that starts its body.
    if (context.state == PerlFormatIdentifier)
        FormatNameStep();
    // A pending here-document body begins at the line end, so this must come after the handler
    // that may have finished the line's last token, and before that character is given a default
    // meaning.
    if ((hereDoc.state == 1 || hereDoc.state == 3) && IsLineEndChar(context.currentChar))
        HereBodyTransition();
    if (context.state == PerlDefault && context.More())
        DefaultDispatch();
    return Step::Done;
}

void PerlColouriser::HandleState() {
    const int ch = context.currentChar;
    switch (context.state) {
    case PerlComment:
        // The line end belongs to the comment; the rest of the line at once,
        // up to the first line-end character: a pending here-document body
        // starts there whether or not an LF follows a CR.
        if (context.atLineStart) {
            context.SetState(PerlDefault);
        } else {
            Position last = LineLastPosition();
            if (last > context.currentPosition && accessor.CharAt(last) == '\n' && accessor.CharAt(last - 1) == '\r')
                last--;
            // Stops on the line end and not after it, so that Dispatch still sees that character.
            MoveTo(last);
        }
        break;
    case PerlParsingError:
        if (ch == '\n' || ch == '\r')
            context.SetState(PerlDefault);
        break;
    case PerlNumber:
        NumberStep();
        break;
    case PerlKeyword:
        KeywordStep();
        break;
    case PerlOperator:
        OperatorEnd();
        break;
    case PerlIdentifier:
        // An input symbol ends after its ">", which PatternDecision has moved to; other names go
        // on through word characters and the old package separator "'".
        if (!((IsPerlWordChar(ch) || ch == '\'') && context.previousChar != '>'))
            context.SetState(PerlDefault);
        break;
    case PerlScalar:
    case PerlArray:
    case PerlHash:
    case PerlSymbolTable:
        VariableStep();
        break;
    case PerlDoubleQuoted:
    case PerlSingleQuoted:
    case PerlBackticks:
    case PerlQString:
    case PerlQqString:
    case PerlQxString:
    case PerlStringArray:
        StringStep();
        break;
    case PerlRegex:
    case PerlQrRegex:
        PatternStep();
        break;
    case PerlSubstitution:
    case PerlTransliteration:
        SubstitutionStep();
        break;
    case PerlHereDelimiter:
        // State 0 means that "<<" has just been seen and its delimiter has not been read.
        if (hereDoc.state == 0)
            HereDocStart();
        else
            HereDelimiterStep();
        break;
    case PerlHereSingleQuoted:
    case PerlHereDoubleQuoted:
    case PerlHereBackticks:
        HereBodyStep();
        break;
    case PerlFormatBody:
        FormatBodyStep();
        break;
    case PerlPod:
    case PerlPodVerbatim:
        PodStep();
        break;
    case PerlPrototype:
        PrototypeStep();
        break;
    // The move stops one short of the end because the step after Dispatch passes the last
    // character.
    case PerlDataSection:
        // Nothing ends it: the rest of the range at once.
        if (context.currentPosition + 1 < context.endPosition)
            MoveTo(context.endPosition - 1);
        break;
    default:
        break;
    }
}

// The position noted is right behind the operator, before any blanks, so that
// PerlDisambiguateBareword can read the operator's last character from it.
void PerlColouriser::OperatorEnd() {
    context.SetState(PerlDefault);
    backFlag = 1;
    backPosition = context.currentPosition;
}

// The current character and extra more are an operator.
void PerlColouriser::StyleAsOperator(int extra) {
    // The state stays open after the extra characters; OperatorEnd closes it at the next one. For
    // "..." extra is 2.
    context.SetState(PerlOperator);
    context.Advance(extra);
}

void PerlColouriser::DefaultDispatch() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    // Tested before words and operators, since "v5" would otherwise be a name and ".5" an operator
    // with a number after it.
    if (IsAsciiDigit(ch) || ((ch == '.' || ch == 'v') && IsAsciiDigit(next))) {
        NumberStart();
    } else if (IsPerlWordStart(ch)) {
        WordStart();
    } else if (ch == '#') {
        context.SetState(PerlComment);
    } else if (ch == '$') {
        DollarStart();
    } else if (ch == '@') {
        ArrayStart();
    } else if (ch == '%' || ch == '*' || ch == '/' || ch == '<') {
        PatternDecision();
    } else if (ch == '"' || ch == '`' || ch == '\'') {
        backFlag = 0;
        // In "&'name" the apostrophe is the old package separator and does not open a string.
        if (ch == '\'' && context.previousChar == '&' && IsPerlWordStart(next)) {
            context.SetState(PerlIdentifier);
            return;
        }
        context.SetState(ch == '"' ? PerlDoubleQuoted : ch == '`' ? PerlBackticks : PerlSingleQuoted);
        // One part up to the closing delimiter; "s", "y" and "tr" start with 2. The delimiter is
        // already known here, so it is opened at once.
        quote.Start(1);
        quote.Open(ch);
    } else if (ch == '=' && context.atLineStart && IsAsciiLetter(next)) {
        // PodStep takes over at the letter after "=", so a line such as "=head1" is classified
        // from its "h" and counts as ordinary.
        context.SetState(PerlPod);
    } else if (ch == '(' && context.currentPosition > 0) {
        // The prototype test reads styles backwards, so the bytes up to here must have theirs
        // assigned first.
        accessor.StyleUpTo(context.currentPosition, PerlDefault);
        context.SetState(PerlIsSubPrototypeStart(accessor, context.currentPosition - 1) ? PerlPrototype : PerlOperator);
    } else if (ch == '-') {
        FileTest();
    } else if (ch == '.') {
        int extra = 0;
        if (next == '.')
            extra = context.CharAtOffset(2) == '.' ? 2 : 1;
        StyleAsOperator(extra);
    } else if (IsCharOneOf(ch, "!&()+,:;>?[\\]^{|}~=")) {
        context.SetState(PerlOperator);
    } else if (ch == 0x04 || ch == 0x1A) {
        context.SetState(PerlDataSection);
    }
}

// Sets the kind that tells NumberStep which characters may follow. In "0x1F" the "x" is passed
// here, so the next step begins at "1"; a plain "0" or "0.5" stays decimal.
void PerlColouriser::NumberStart() {
    const int ch = context.currentChar;
    context.SetState(PerlNumber);
    backFlag = 0;
    dotCount = 0;
    numberKind = ch == 'v' ? PerlNumberVString : PerlNumberDecimal;
    if (ch == '0') {
        const int next = context.nextChar;
        if (next == 'x' || next == 'X')
            numberKind = PerlNumberHex;
        else if (next == 'b' || next == 'B')
            numberKind = PerlNumberBinary;
        else if (IsAsciiDigit(next))
            numberKind = PerlNumberOctal;
        if (numberKind != PerlNumberDecimal)
            context.Advance();
    }
}

void PerlColouriser::NumberStep() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    bool goesOn = false;
    bool dotIsOperator = false;
    if (ch == '.') {
        // Two dots are a range, so "1..5" ends the number before them.
        if (next == '.') {
            goesOn = false;
        } else if (numberKind == PerlNumberBinary || numberKind == PerlNumberOctal ||
                   numberKind == PerlNumberExponent) {
            dotIsOperator = true;
        } else if (numberKind == PerlNumberDecimal) {
            // In "1.2.3" the first dot makes a fraction, and the second, with a digit after it,
            // turns the number into a version.
            dotCount++;
            if (dotCount <= 1) {
                goesOn = true;
            } else if (IsAsciiDigit(next)) {
                numberKind = PerlNumberVersion;
                goesOn = true;
            }
        } else if (numberKind == PerlNumberHex) {
            dotCount++;
            // A hex number takes one dot, and only before a hex digit; otherwise the number ends
            // and the dot becomes an operator.
            goesOn = dotCount == 1 && IsHexDigit(next);
            dotIsOperator = !goesOn;
        } else {
            dotCount++;
            goesOn = IsAsciiDigit(next);
        }
    } else if (ch == '_') {
        goesOn = true;
    } else if (numberKind == PerlNumberDecimal || numberKind == PerlNumberHex) {
        const bool exponent = numberKind == PerlNumberDecimal ? (ch == 'e' || ch == 'E') : (ch == 'p' || ch == 'P');
        if (exponent) {
            // The sign is passed together with the exponent letter, so "1e-5" is one number. After
            // this only digits and "_" continue it.
            numberKind = PerlNumberExponent;
            if (next == '+' || next == '-')
                context.Advance();
            goesOn = true;
        } else {
            goesOn = numberKind == PerlNumberDecimal ? IsAsciiDigit(ch) : IsHexDigit(ch);
        }
    } else if (numberKind == PerlNumberVersion || numberKind == PerlNumberVString) {
        if (IsAsciiDigit(ch)) {
            goesOn = true;
        } else if ((IsAsciiLetter(ch) || ch > 0x7F) && dotCount == 0) {
            // In "v2abc" a letter arrives before any dot, so it was a name all along; the token is
            // recoloured and the identifier state goes on with the rest.
            context.ChangeState(PerlIdentifier);
            return;
        }
    } else if (IsAsciiDigit(ch)) {
        goesOn = true;
        // A wrong digit does not end the number: "0b102" is read to its end and then marked whole
        // as an error.
        if ((numberKind == PerlNumberBinary && ch > '1') || (numberKind == PerlNumberOctal && ch > '7'))
            numberKind = PerlNumberBad;
    }
    if (goesOn)
        return;
    (void)dotIsOperator; // the '.' then starts an operator in the default state
    // Version numbers and v-strings denote strings, so they take the style of quoted text.
    if (numberKind == PerlNumberVersion || numberKind == PerlNumberVString)
        context.ChangeState(PerlDoubleQuoted);
    else if (numberKind == PerlNumberBad)
        context.ChangeState(PerlParsingError);
    context.SetState(PerlDefault);
}

void PerlColouriser::WordStart() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    const Position wordStart = context.currentPosition;
    // The word starts as a keyword and is changed by the tests below; what is still a keyword
    // afterwards is looked up in the list.
    context.SetState(PerlKeyword);
    if (context.previousChar == ':' && context.CharAtOffset(-2) == ':')
        context.ChangeState(PerlIdentifier);
    Position wordEnd = -1; // set for a quote-like word or an "x" operator
    // A word character after the letter means a longer name, so "sort" is no substitution while
    // "s/" is.
    if ((ch == 's' || ch == 'y') && !IsPerlWordChar(next)) {
        context.ChangeState(ch == 's' ? PerlSubstitution : PerlTransliteration);
        quote.Start(2);
        wordEnd = wordStart + 1;
    } else if ((ch == 'm' || ch == 'q') && !IsPerlWordChar(next)) {
        context.ChangeState(ch == 'm' ? PerlRegex : PerlQString);
        quote.Start(1);
        wordEnd = wordStart + 1;
    } else if (ch == 'q' && IsCharOneOf(next, "qrwx") && !IsPerlWordChar(context.CharAtOffset(2))) {
        context.ChangeState(next == 'q'   ? PerlQqString
                            : next == 'r' ? PerlQrRegex
                            : next == 'w' ? PerlStringArray
                                          : PerlQxString);
        quote.Start(1);
        wordEnd = wordStart + 2;
        // The second letter is passed here, so that the quoting step next sees the character after
        // the word.
        context.Advance();
    } else if (ch == 't' && next == 'r' && !IsPerlWordChar(context.CharAtOffset(2))) {
        context.ChangeState(PerlTransliteration);
        quote.Start(2);
        wordEnd = wordStart + 2;
        context.Advance();
    } else if (ch == 'x') {
        const int before = context.previousChar;
        bool isOperator = false;
        if (next == '=' || !IsPerlWordChar(next))
            isOperator = true;
        else if (IsAsciiDigit(next) && (IsCharOneOf(before, "\"')") || IsAsciiDigit(before)))
            isOperator = true;
        if (isOperator) {
            context.ChangeState(PerlOperator);
            wordEnd = wordStart + 1;
        }
    }
    if (context.state == PerlKeyword) {
        char word[PerlWordBuffer];
        Position p = wordStart;
        // The whole word is measured ahead, by characters that may be several bytes wide, and up
        // to the end of the document, so that a range ending inside the word does not change its
        // lookup.
        while (p < documentLength) {
            int width = 1;
            if (!IsPerlWordChar(accessor.CharacterAt(p, width)))
                break;
            p += width;
        }
        wordEnd = p;
        accessor.CopyRange(wordStart, wordEnd, word, sizeof(word));
        if (!lists[0].Contains(word)) {
            context.ChangeState(PerlIdentifier);
            // A name is an operand, so the token before it no longer matters to later words.
            backFlag = 0;
            return;
        }
    }
    // Takes back the readings above where the context asks for a plain name: the "s" in "$h{s}",
    // in "->s" or in "(s => 1)" begins no substitution. A back flag of 0 means that no operator or
    // keyword stands directly before, and the test is skipped.
    if (wordStart > 0 && context.state != PerlIdentifier && backFlag != 0 &&
        PerlDisambiguateBareword(accessor, wordStart, wordEnd, backPosition, context.endPosition) != 0) {
        context.ChangeState(PerlIdentifier);
        // The letters already passed by a quote-like start stay in the word.
    }
    backFlag = 0;
}

void PerlColouriser::KeywordStep() {
    if (IsPerlWordChar(context.currentChar))
        return;
    // The longest word compared has eight letters, so a cut copy of a longer word cannot match by
    // accident.
    char word[PerlKeywordBuffer];
    context.CopyToken(word, sizeof(word));
    backFlag = 2;
    backPosition = context.currentPosition;
    if (std::strcmp(word, "__DATA__") == 0 || std::strcmp(word, "__END__") == 0) {
        // ChangeState gives the marker itself the data style, and the state then lasts to the end
        // of the text.
        context.ChangeState(PerlDataSection);
    } else if (std::strcmp(word, "format") == 0) {
        // Dispatch calls FormatNameStep for this same character right after HandleState returns.
        context.SetState(PerlFormatIdentifier);
        hereDoc.state = 0;
    } else {
        context.SetState(PerlDefault);
    }
}

void PerlColouriser::DollarStart() {
    backFlag = 0;
    const int next = context.nextChar;
    context.SetState(PerlScalar);
    // In "${" only the "$" is styled as a scalar; the brace and its content are scanned as code.
    if (next == '{' || IsPerlBlank(next)) {
        Single(PerlScalar, PerlDefault);
        return;
    }
    if (next == 0)
        return;
    const int second = context.CharAtOffset(2);
    // "$::x" begins with two colons, and both are passed so that the name can follow.
    const bool third = next == second && (next == '`' || next == ':');
    // Passes the character after "$" whatever it is, which takes in punctuation variables such as
    // "$;" and "$/".
    context.Advance();
    if (third)
        context.Advance();
}

void PerlColouriser::ArrayStart() {
    backFlag = 0;
    const int next = context.nextChar;
    context.SetState(PerlArray);
    if (next == ':' && context.CharAtOffset(2) == ':') {
        context.Advance(2);
    } else if (next == '[' || next == '{') {
        Single(PerlArray, PerlDefault);
    } else if (!(IsPerlWordStart(next) || IsCharOneOf(next, "#$+-"))) {
        context.ChangeState(PerlOperator);
    }
}

void PerlColouriser::VariableStep() {
    const int ch = context.currentChar;
    // "#" and "$" continue the token for forms such as "$#list" and "$$ref".
    if (IsPerlWordChar(ch) || ch == '#' || ch == '$' || ch == '\'')
        return;
    if (ch == ':' && context.nextChar == ':') {
        // Passes the first colon; the step after Dispatch passes the second.
        context.Advance();
        return;
    }
    // Only the sigil has been taken so far, as in "@-", so this character is the whole name and is
    // passed before the token closes.
    if (context.TokenLength() == 1 && !IsLineEndChar(ch) && ch != 0)
        context.Advance();
    context.SetState(PerlDefault);
}

void PerlColouriser::FileTest() {
    const int next = context.nextChar;
    const Position start = context.currentPosition;
    Position wordEnd = -1;
    context.SetState(PerlOperator);
    // A single test letter, as in "-e $file", is styled as a keyword together with its "-"; a word
    // character after it makes it a longer name.
    if (IsCharOneOf(next, "ABCMORSTWXbcdefgkloprstuwxz") && !IsPerlWordChar(context.CharAtOffset(2))) {
        context.ChangeState(PerlKeyword);
        wordEnd = start + 2;
    } else if (IsPerlWordStart(next)) {
        Position p = start + 2;
        while (p < documentLength) {
            int width = 1;
            if (!IsPerlWordChar(accessor.CharacterAt(p, width)))
                break;
            p += width;
        }
        wordEnd = p;
    }
    if (wordEnd >= 0 && backFlag != 0 &&
        (PerlDisambiguateBareword(accessor, start, wordEnd, backPosition, context.endPosition) & 2) != 0) {
        context.ChangeState(PerlIdentifier);
    } else if (context.state == PerlKeyword) {
        context.Advance();
    }
    backFlag = 0;
}

bool PerlColouriser::PatternExpected(bool hereDocCandidate, bool blankBefore) {
    const Position current = context.currentPosition;
    const int ch = context.currentChar;
    const int next = context.nextChar;
    // The nearest token before decides: after an operand the character is an operator, elsewhere
    // it can begin a term.
    Position p = current - 1;
    while (p >= 0 && IsCommentOrDefault(accessor.AssignedStyleAt(p)))
        p--;
    if (p < 0)
        return true;
    const int style = accessor.AssignedStyleAt(p);
    const int c = accessor.CharAt(p);
    // The identifier rule for a word after another token.
    const auto afterWord = [&]() {
        if (ch == '/')
            return !(IsPerlBlank(next) || next == '/' || IsAsciiDigit(next));
        if (ch == '*' || ch == '%')
            return !(IsPerlBlank(next) || IsAsciiDigit(next) || (ch == '*' && next == '*'));
        return !(IsPerlBlank(next) || next == '=');
    };
    switch (style) {
    case PerlOperator:
        // A closing ")" or "]" ends an operand.
        if (c == ')' || c == ']')
            return false;
        // After exactly two equal signs, as in "$i++ / 2", the value is complete and an operator
        // follows.
        if ((c == '+' || c == '-') && p > 0 && accessor.CharAt(p - 1) == c && (p < 2 || accessor.CharAt(p - 2) != c))
            return false;
        if (c == '}') {
            // Looks for the matching "{" among operator bytes only, so braces inside strings do
            // not count. A ";" on the way shows a block, after which a statement begins.
            int depth = 1;
            for (Position q = p - 1; q >= 0; q--) {
                if (accessor.AssignedStyleAt(q) != PerlOperator)
                    continue;
                const int b = accessor.CharAt(q);
                if (b == ';')
                    return true;
                if (b == '}') {
                    depth++;
                } else if (b == '{' && --depth == 0) {
                    Position r = q - 1;
                    while (r > 0 && IsCommentOrDefault(accessor.AssignedStyleAt(r)))
                        r--;
                    const int before = r >= 0 ? accessor.AssignedStyleAt(r) : 0;
                    // A variable or an operator before the "{" makes it a subscript: "$h{a} / 2"
                    // is a division.
                    return !((before >= PerlScalar && before <= PerlSymbolTable) || before == PerlOperator);
                }
            }
            return true;
        }
        return true;
    case PerlIdentifier: {
        // An input symbol or a name after "->" or "::" is complete as an operand; otherwise the
        // spacing after the sign may decide.
        const int context3 = PerlCheckIdentifierContext(accessor, p);
        if (context3 == 1 || context3 == 2)
            return false;
        return context3 == 0 || afterWord();
    }
    case PerlKeyword:
        // Words in the second list take a pattern even where the spacing would suggest a division.
        if (ch == '/') {
            Position q = p;
            while (q > 0 && accessor.AssignedStyleAt(q - 1) == PerlKeyword)
                q--;
            char word[PerlWordBuffer];
            accessor.CopyRange(q, p + 1, word, sizeof(word));
            if (lists[1].Contains(word))
                return true;
        }
        return afterWord();
    case PerlScalar:
        // "print $fh <<END" has a blank before "<<" and opens a here-document; "$n<<2" is a shift.
        return hereDocCandidate && blankBefore;
    case PerlHereSingleQuoted:
    case PerlHereDoubleQuoted:
    case PerlHereBackticks:
    case PerlPod:
        return true;
    default:
        // Numbers and quoted strings are operands, so an operator follows them.
        return false;
    }
}

void PerlColouriser::PatternDecision() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    const bool hereDocCandidate = ch == '<' && next == '<';
    // PatternExpected reads styles backwards from here, so the pending default text must have its
    // style assigned first.
    accessor.StyleUpTo(context.currentPosition, PerlDefault);
    const bool blankBefore = accessor.AssignedStyleAt(context.currentPosition - 1) == PerlDefault;
    const bool expected = PatternExpected(hereDocCandidate, blankBefore);
    backFlag = 0;
    if (hereDocCandidate) {
        if (context.CharAtOffset(2) == '>' && context.CharAtOffset(3) == '>') {
            StyleAsOperator(3);
        } else if (expected) {
            context.SetState(PerlHereDelimiter);
            // State 0 sends the next character to HereDocStart.
            hereDoc.state = 0;
        } else {
            StyleAsOperator(1);
        }
        return;
    }
    if (!expected) {
        // "**" and "//" are styled as one operator of two characters.
        StyleAsOperator((ch == '*' || ch == '/') && next == ch ? 1 : 0);
        return;
    }
    switch (ch) {
    case '*':
        context.SetState(PerlSymbolTable);
        if (next == ':' && context.CharAtOffset(2) == ':')
            context.Advance(2);
        else if (next == '{' || IsLineEndChar(next) || next == 0)
            Single(PerlSymbolTable, PerlDefault);
        else
            context.Advance();
        break;
    case '%':
        if (IsPerlWordStart(next) || IsCharOneOf(next, "^!#$+-")) {
            // The character after "%" is passed unseen, so "%+" and "%$ref" do not end at their
            // second character.
            context.SetState(PerlHash);
            context.Advance();
        } else if (next == ':' && context.CharAtOffset(2) == ':') {
            context.SetState(PerlHash);
            context.Advance(2);
        } else if (next == '{') {
            context.SetState(PerlHash);
            Single(PerlHash, PerlDefault);
        } else {
            context.SetState(PerlOperator);
        }
        break;
    case '<': {
        // "<=>" also has a ">" further on and would be taken for an input symbol below.
        if (next == '=' && context.CharAtOffset(2) == '>') {
            context.SetState(PerlOperator);
            break;
        }
        // The ">" must be on the same line; without it the "<" is a comparison. The move ends on
        // the ">", after which the identifier state closes.
        Position p = context.currentPosition + 1;
        while (p < documentLength && !IsCharOneOf(accessor.CharAt(p), "\n\r>") && accessor.CharAt(p) != 0)
            p++;
        if (p >= documentLength || accessor.CharAt(p) != '>') {
            context.SetState(PerlOperator);
            break;
        }
        context.SetState(PerlIdentifier);
        MoveTo(p);
        break;
    }
    default: // '/'
        context.SetState(PerlRegex);
        quote.Start(1);
        quote.Open('/');
        break;
    }
}

void PerlColouriser::PrototypeStep() {
    // A prototype holds only these characters before its ")". "($$;$)" passes, while "($x, $y)"
    // stops at "x" and is a signature.
    Position p = context.currentPosition;
    while (p < documentLength && IsCharOneOf(accessor.CharAt(p), "$@%&*+;[\\]_ \t"))
        p++;
    if (p < documentLength && accessor.CharAt(p) == ')') {
        MoveTo(p);
        context.Advance();
        context.SetState(PerlDefault);
        return;
    }
    // The "(" turns into an operator, and DefaultDispatch scans the signature from the current
    // character as ordinary code.
    context.ChangeState(PerlOperator);
    OperatorEnd();
}

void PerlColouriser::PodStep() {
    LexerDocument &document = accessor.Document();
    if (context.atLineStart && context.StartsWith("=cut")) {
        context.SetState(context.state);
        context.Advance(4);
        context.SetState(PerlDefault);
        // The closing line keeps a POD state, and podLine stops EndLine from clearing it.
        document.SetLineStateOfLine(context.currentLine, PerlPod);
        podLine = context.currentLine;
        return;
    }
    // Starts a new token in the same state, so that a later ChangeState recolours this line and
    // not the ones before it.
    context.SetState(context.state);
    Position p = context.currentPosition;
    int kind = PerlClassifyPodLine(accessor, p, scanLimit);
    document.SetLineStateOfLine(context.currentLine, kind);
    podLine = context.currentLine;
    // Blank lines after verbatim text belong to whatever follows them, so the scan looks ahead
    // past further blank lines and stores the state of each.
    if (kind == 0 && context.state == PerlPodVerbatim) {
        Line line = context.currentLine;
        Position lastBlankEnd = p;
        while (p + 1 < scanLimit - 1) {
            Position q = p + 1;
            const int ahead = PerlClassifyPodLine(accessor, q, scanLimit);
            line++;
            document.SetLineStateOfLine(line, ahead);
            podLine = line;
            p = q;
            if (ahead == 0) {
                lastBlankEnd = q;
                continue;
            }
            if (ahead == PerlPod) {
                // An ordinary paragraph follows, so the blank lines become ordinary too, and the
                // position goes back to the last of them. The paragraph's first line is then
                // handled on its own.
                context.ChangeState(PerlPod);
                p = lastBlankEnd;
                podLine = line - 1;
            }
            break;
        }
    } else {
        // A paragraph keeps one kind: an indented line directly below an ordinary one stays
        // ordinary, and the reverse. After a blank line, whose state is 0, the line's own kind
        // holds.
        const int previous = context.currentLine > 0 ? document.LineStateOfLine(context.currentLine - 1) : 0;
        if (kind == PerlPodVerbatim && previous == PerlPod)
            kind = PerlPod;
        else if (kind == PerlPod && previous == PerlPodVerbatim)
            kind = PerlPodVerbatim;
        if (kind != 0) {
            // Stored again because the kind may have changed, and the next line compares itself
            // with this value.
            document.SetLineStateOfLine(context.currentLine, kind);
            context.ChangeState(kind);
        }
    }
    MoveTo(p);
}

void LexPerl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    // Must come first: the constructor derives its limits and its last token from the start and
    // length adjusted here.
    PerlRestart(accessor, start, length, initialStyle);
    PerlColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
    colouriser.Finish();
}

extern const LexerRecord LexerRecordPerl{6, LexPerl, FoldPerl, nullptr, "perl"};

} // namespace Tessera::Internal
