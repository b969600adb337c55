// The style-sheet colouriser: the shared scanning loop, deciding what a
// name is from the nesting it stands in (selector, declaration, value,
// parentheses, attribute selector) and from what comes before and after it,
// and writing fold levels and the nesting of each line as lines end.
#include "lexers/markup/LexCss.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {
namespace {

// Names are looked up by their first characters: the buffer and a NUL.
constexpr std::size_t NameBufferSize = 48;

// The states up to this one are comments, blanks and one-character tokens,
// which do not count as the significant text before a token.
constexpr int LastInsignificantState = CssCdoCdc;

// Escapes take up to six hex digits; a unicode range up to six after "U+"
// and after each "-".
constexpr int EscapeHexBudget = 6;
constexpr int UnicodeRangeBudget = 7;

constexpr bool IsNameChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch) || ch == '-';
}

// A character that may follow a sigil ("-", "@", "$", ":", "::") as a name.
constexpr bool IsNameStart(int ch) noexcept {
    return IsIdentifierStartOrHighChar(ch) || ch == '-';
}

constexpr bool IsPropertyStyle(int style) noexcept {
    return style == CssProperty || style == CssUnknownProperty;
}

// A counter that stops at the largest value its line-state field holds, so
// that deeper nesting never spills into the neighbouring fields and a call
// that starts on a later line reads what a full pass carries.
constexpr int Raised(int value, int maximum) noexcept {
    return std::min(value + 1, maximum);
}

constexpr int Lowered(int value) noexcept {
    return value > 0 ? value - 1 : 0;
}

// One colourise call.
class CssColouriser : public StateScanner<CssColouriser> {
public:
    CssColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, LastInsignificantState), document(accessor_.Document()),
          lists(lists_), dialect(accessor_.PropertyNumber("lexer.lang", 10, 0)),
          folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0) {
        const Line line = context.currentLine;
        if (line > 0) {
            levelNext = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
            RestoreNesting(document.LineStateOfLine(line - 1));
        }
        levelCurrent = levelNext;
        if (ResumeState resumed; TakeUpResumePoint(resumed)) {
            RestoreNesting(resumed.words[FirstColouriserWord]);
            levelNext = resumed.words[FirstColouriserWord + 1];
            levelCurrent = resumed.words[FirstColouriserWord + 2];
            const int last = resumed.words[FirstColouriserWord + 3];
            lastChar = last & 0xFFFF;
            lastStyle = (last >> 24) & 0xFF;
        } else if (start > 0 && initialStyle <= LastInsignificantState) {
            const Position found =
                FindPreviousSignificant(accessor, start, LastInsignificantState, lastChar, lastStyle);
            // A double-byte character counts as itself, as in a full pass.
            if (lastStyle > LastInsignificantState)
                lastChar = CharacterReader(accessor).Holding(found);
        }
    }

    // The colouriser keeps its own last significant character (lastChar):
    // nothing reads the scanner's count or its note of one.
    static constexpr bool CountsCharacters = false;

    void StartLine() noexcept { levelCurrent = levelNext; }

    // The current state's rule; a character it takes (and the tail then
    // passes) in a state above the comments is the significant text before
    // what follows, blanks too.
    Step Dispatch() {
        // Between tokens: all that goes on is the nesting, the fold levels
        // and the last significant character. A maths function's "(" is due
        // only right after its name, whose look past the "(" keeps a point
        // from being marked there.
        if (context.state == CssDefault && OfferResumePoint([this](ResumeState &state) {
                assert(!mathPending);
                state.words[FirstColouriserWord] = Nesting();
                state.words[FirstColouriserWord + 1] = levelNext;
                state.words[FirstColouriserWord + 2] = levelCurrent;
                state.words[FirstColouriserWord + 3] = (lastChar & 0xFFFF) | (lastStyle & 0xFF) << 24;
                return true;
            }))
            return Step::Skipped;
        if (!Handle())
            return Step::Again;
        if (context.state > LastInsignificantState) {
            lastChar = context.currentChar;
            lastStyle = context.state;
        }
        return Step::Done;
    }

    // The current character is the last of its line: its fold level and
    // line state.
    void EndLine() {
        const Line line = context.currentLine;
        if (folding) {
            levelNext = LimitFoldLevel(levelNext);
            document.SetFoldLevelOfLine(line, levelCurrent | levelNext << 16 |
                                                  (levelNext > levelCurrent ? FoldLevelHeaderFlag : 0));
        }
        document.SetLineStateOfLine(line, Nesting());
    }

private:
    // The nesting in the line-state layout, and taken back from it.
    int Nesting() const noexcept {
        return (inValue ? CssLineInValue : 0) | (inAttribute ? CssLineInAttribute : 0) |
               mathDepth << CssMathDepthShift | parenDepth << CssParenDepthShift |
               pseudoParenDepth << CssPseudoParenDepthShift | interpolationReturn << CssInterpolationShift;
    }
    void RestoreNesting(int nesting) noexcept {
        inValue = (nesting & CssLineInValue) != 0;
        inAttribute = (nesting & CssLineInAttribute) != 0;
        mathDepth = (nesting >> CssMathDepthShift) & CssMathDepthMax;
        parenDepth = (nesting >> CssParenDepthShift) & CssParenDepthMax;
        pseudoParenDepth = (nesting >> CssPseudoParenDepthShift) & CssPseudoParenDepthMax;
        interpolationReturn = (nesting >> CssInterpolationShift) & CssInterpolationMask;
    }

    // Runs the current state's handler on the current character; false when
    // it handed the character to another state without taking it.
    bool Handle() {
        switch (context.state) {
        case CssDefault:
            return HandleDefault();
        case CssLineComment:
        case CssLineDocComment:
            if (context.atLineStart)
                return EndToken();
            PassRun([](int) { return true; });
            return true;
        case CssBlockComment:
        case CssBlockDocComment:
            if (context.currentChar == '*' && context.nextChar == '/') {
                levelNext--;
                context.Advance();
                EndAfterCurrent();
            } else {
                PassRun([](int ch) { return ch != '*'; });
            }
            return true;
        case CssCdoCdc:
        case CssOperator:
        case CssMathOperator:
            return EndToken();
        case CssNumber:
            return HandleNumber();
        case CssUnicodeRange:
            return HandleUnicodeRange();
        case CssEscapeSequence:
            hexBudget--;
            if (hexBudget > 0 && IsHexDigit(context.currentChar))
                return true;
            context.SetState(escapeReturn);
            return false;
        case CssSingleQuotedString:
        case CssDoubleQuotedString:
        case CssUrl:
            return HandleString();
        case CssNumberName:
        case CssVariable:
        case CssAtRule:
        case CssIdentifier:
        case CssPseudoClass:
        case CssPseudoElement:
            if (!IsNameChar(context.currentChar))
                return EndName();
            PassRun(IsNameChar);
            return true;
        default:
            return true;
        }
    }

    // The current character closes the token it belongs to: what follows
    // is handled in the default state.
    void EndAfterCurrent() noexcept { resumeState = CssDefault; }

    // Styles the token before the current character and hands the character
    // to the default state.
    bool EndToken() {
        context.SetState(CssDefault);
        return false;
    }

    void StartName(int state) {
        charBeforeWord = lastChar;
        context.SetState(state);
    }

    bool HandleDefault() {
        const int c = context.currentChar;
        const int n = context.nextChar;
        if (c == '/' && (n == '/' || n == '*')) {
            context.SetState(n == '/' ? CssLineComment : CssBlockComment);
            if (n == '*')
                levelNext++;
            context.Advance();
            if (context.nextChar == '!' || context.nextChar == n)
                context.ChangeState(n == '/' ? CssLineDocComment : CssBlockDocComment);
        } else if (c == '\'' || c == '"') {
            context.SetState(c == '\'' ? CssSingleQuotedString : CssDoubleQuotedString);
        } else if (IsAsciiDigit(c) || (c == '.' && IsAsciiDigit(n))) {
            context.SetState(CssNumber);
        } else if (c == '#' && IsHexDigit(n) && (inValue || pseudoParenDepth < parenDepth)) {
            context.SetState(CssNumber);
        } else if ((c == 'u' || c == 'U') && n == '+' && inValue && (lastChar == ':' || lastChar == ',') &&
                   (IsHexDigit(context.CharAtOffset(2)) || context.CharAtOffset(2) == '?')) {
            context.SetState(CssUnicodeRange);
            context.Advance();
            hexBudget = UnicodeRangeBudget;
        } else if (c == '<' && n == '!' && context.CharAtOffset(2) == '-' && context.CharAtOffset(3) == '-') {
            context.SetState(CssCdoCdc);
            context.Advance(3);
        } else if (c == '-' && n == '-' && context.CharAtOffset(2) == '>') {
            context.SetState(CssCdoCdc);
            context.Advance(2);
        } else if (c == '-' && (n == '-' || IsAsciiLetter(n) || n == '_' || n >= 0x80)) {
            StartName(CssIdentifier);
        } else if (IsAsciiLetter(c) || c == '_' || c >= 0x80) {
            StartName(CssIdentifier);
        } else if (c == '@' && IsNameStart(n)) {
            StartName(CssAtRule);
        } else if (c == '$' && dialect != CssDialectCss && IsNameStart(n)) {
            StartName(CssVariable);
        } else if (c == ':' && n == ':' && IsNameStart(context.CharAtOffset(2))) {
            context.SetState(CssPseudoElement);
            context.Advance();
        } else if (c == ':' && n != ':' && !IsPropertyStyle(lastStyle) && IsNameStart(n)) {
            context.SetState(CssPseudoClass);
        } else if (c >= 0x21 && c <= 0x7E) {
            return HandleOperator(c);
        } else if (IsSpaceOrTab(c)) {
            PassRun(IsSpaceOrTab);
        }
        return true;
    }

    // Clears the nesting at a brace that opens or closes a block.
    void ResetNesting() noexcept {
        parenDepth = 0;
        pseudoParenDepth = 0;
        mathDepth = 0;
        inValue = false;
        inAttribute = false;
    }

    // False when a "}" that closes an interpolation handed the character
    // after it to the state the interpolation was opened from.
    bool HandleOperator(int c) {
        context.SetState(CssOperator);
        switch (c) {
        case '(':
            parenDepth = Raised(parenDepth, CssParenDepthMax);
            levelNext++;
            if (mathDepth > 0 || mathPending) {
                mathDepth = Raised(mathDepth, CssMathDepthMax);
                mathPending = false;
            }
            break;
        case ')':
            levelNext--;
            parenDepth = Lowered(parenDepth);
            mathDepth = Lowered(mathDepth);
            pseudoParenDepth = Lowered(pseudoParenDepth);
            break;
        case '[':
            inAttribute = true;
            levelNext++;
            break;
        case ']':
            inAttribute = false;
            levelNext--;
            break;
        case '{':
            levelNext++;
            if (OpensInterpolation(context.previousChar))
                interpolationReturn = CssDefault + 1;
            else
                ResetNesting();
            break;
        case '}':
            levelNext--;
            if (interpolationReturn != 0) {
                // The "}" closes the interpolation; what follows goes on in
                // the state the interpolation was opened from.
                const int returnState = interpolationReturn - 1;
                interpolationReturn = 0;
                context.Advance();
                context.SetState(returnState);
                return false;
            } else {
                ResetNesting();
            }
            break;
        case ';':
            if (parenDepth == 0 && !inAttribute)
                inValue = false;
            break;
        case ':':
            if (parenDepth == 0 && !IsPropertyStyle(lastStyle))
                inValue = true;
            break;
        case '*':
        case '+':
        case '-':
        case '/':
            if (mathDepth > 0 && (lastChar == ')' || lastStyle == CssNumber || lastStyle == CssNumberName))
                context.ChangeState(CssMathOperator);
            break;
        default:
            break;
        }
        return true;
    }

    // Whether a "{" after this character opens an interpolation.
    bool OpensInterpolation(int before) const noexcept {
        return (dialect == CssDialectScss && before == '#') || (dialect == CssDialectLess && before == '@');
    }

    bool HandleNumber() {
        const int c = context.currentChar;
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_') {
            PassRun([](int ch) { return IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '_'; });
            return true;
        }
        if (c == '+' || c == '-') {
            if (context.previousChar == 'e' || context.previousChar == 'E')
                return true;
            const int n = context.nextChar;
            if (c == '-' && (n == '-' || IsAsciiLetter(n) || n == '_' || n >= 0x80)) {
                context.ChangeState(CssNumberName);
                return true;
            }
            return EndToken();
        }
        if (c == '.')
            return context.nextChar == '.' ? EndToken() : true;
        if (c >= 0x80) {
            context.ChangeState(CssNumberName);
            return true;
        }
        if (c == '%') {
            EndAfterCurrent();
            return true;
        }
        return EndToken();
    }

    bool HandleUnicodeRange() {
        const int c = context.currentChar;
        if (c == '-' && (IsHexDigit(context.nextChar) || context.nextChar == '?')) {
            hexBudget = UnicodeRangeBudget;
            return true;
        }
        hexBudget--;
        if (hexBudget > 0 && (IsHexDigit(c) || c == '?'))
            return true;
        return EndToken();
    }

    bool HandleString() {
        const int c = context.currentChar;
        const int state = context.state;
        if (c == '\\') {
            if (IsLineEndChar(context.nextChar))
                return true;
            hexBudget = IsHexDigit(context.nextChar) ? EscapeHexBudget : 1;
            escapeReturn = state;
            context.SetState(CssEscapeSequence);
            context.Advance();
            return true;
        }
        if (c == ')' && state == CssUrl)
            return EndToken();
        if ((c == '\'' && state == CssSingleQuotedString) || (c == '"' && state == CssDoubleQuotedString)) {
            EndAfterCurrent();
            return true;
        }
        if (context.nextChar == '{' && OpensInterpolation(c)) {
            context.SetState(CssOperator);
            interpolationReturn = state + 1;
            levelNext++;
            context.Advance();
            return true;
        }
        PassRun([](int ch) { return ch != '\\' && ch != '\'' && ch != '"' && ch != ')' && ch != '#' && ch != '@'; });
        return true;
    }

    // The current character ends the name being scanned: decides its style.
    bool EndName() {
        char name[NameBufferSize];
        int style = context.state;
        switch (context.state) {
        case CssAtRule:
            if (dialect == CssDialectLess) {
                context.CopyTokenLower(name, sizeof(name));
                style = !inValue && lists[1].Contains(name + 1) ? CssAtRule : CssVariable;
            }
            break;
        case CssPseudoClass:
            context.CopyTokenLower(name, sizeof(name));
            style = lists[2].ContainsUpToMarker(name + 1, '(') ? CssPseudoClass : CssUnknownPseudoClass;
            if (context.currentChar == '(')
                pseudoParenDepth = Raised(pseudoParenDepth, CssPseudoParenDepthMax);
            break;
        case CssPseudoElement:
            context.CopyTokenLower(name, sizeof(name));
            style = lists[3].ContainsUpToMarker(name + 2, '(') ? CssPseudoElement : CssUnknownPseudoElement;
            break;
        case CssIdentifier:
            style = PlainNameStyle(name);
            if (style == CssUrl) {
                // An unquoted address: the name, its "(" and then the address.
                context.ChangeState(CssFunction);
                lastStyle = CssFunction;
                context.SetState(CssOperator);
                parenDepth = Raised(parenDepth, CssParenDepthMax);
                levelNext++;
                context.Advance();
                context.SetState(CssUrl);
                return false;
            }
            break;
        default:
            break;
        }
        context.ChangeState(style);
        lastStyle = style;
        return EndToken();
    }

    // The style of a finished plain name; CssUrl for a url function whose
    // address follows unquoted.
    int PlainNameStyle(char (&name)[NameBufferSize]) {
        // Most names are decided without their text: it is copied on demand.
        name[0] = '\0';
        const auto text = [&]() -> const char * {
            if (name[0] == '\0')
                context.CopyTokenLower(name, NameBufferSize);
            return name;
        };
        const int t = context.currentChar;
        const int a = context.NextNonBlank(t == '(');
        const bool interpolation = interpolationReturn != 0;
        if (t == '(') {
            if (lists[4].ContainsUpToMarker(text(), '(')) {
                mathPending = true;
            } else if ((std::strcmp(name, "url") == 0 || std::strcmp(name, "url-prefix") == 0) && a != '\'' &&
                       a != '"' && a != ')' && !(a == '$' && dialect == CssDialectScss)) {
                return CssUrl;
            }
            return CssFunction;
        }
        if (charBeforeWord == '!') {
            if (std::strcmp(text(), "important") == 0)
                return CssImportant;
            if (interpolation)
                return CssIdentifier;
            if (parenDepth > 0 && a == ':')
                return CssProperty;
        } else {
            if (interpolation)
                return dialect == CssDialectLess && charBeforeWord == '{' ? CssVariable : CssIdentifier;
            if (parenDepth > 0 && a == ':')
                return CssProperty;
            if (charBeforeWord == ':' || charBeforeWord == '=')
                return CssValue;
        }
        if (parenDepth == 0 && inValue)
            return CssValue;
        if (inValue)
            return CssIdentifier;
        if (inAttribute)
            return CssTagAttribute;
        if (charBeforeWord == '.')
            return CssTagClass;
        if (charBeforeWord == '#')
            return CssTagId;
        if (charBeforeWord == '%' && dialect == CssDialectScss)
            return CssPlaceholder;
        if (a == ':' && (charBeforeWord == '{' || charBeforeWord == ';')) {
            inValue = true;
            return lists[0].Contains(text()) ? CssProperty : CssUnknownProperty;
        }
        if (a != '(' && parenDepth == pseudoParenDepth)
            return CssHtmlTag;
        return CssIdentifier;
    }

    LexerDocument &document;
    const KeywordLists &lists;
    const int dialect;
    const bool folding;
    bool inValue = false;
    bool inAttribute = false;
    int mathDepth = 0;
    int parenDepth = 0;
    int pseudoParenDepth = 0;
    bool mathPending = false;
    int interpolationReturn = 0;
    int hexBudget = 0;
    int escapeReturn = 0;
    int lastChar = 0;
    int lastStyle = 0;
    int charBeforeWord = 0;
    int levelCurrent = FoldLevelBase;
    int levelNext = FoldLevelBase;
};

} // namespace

void LexCss(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    CssColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

extern const LexerRecord LexerRecordCss{38, LexCss, nullptr, nullptr, "css"};

} // namespace Tessera::Internal
