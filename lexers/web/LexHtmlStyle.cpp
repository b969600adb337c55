// The style-sheet content of the HTML colouriser (styles 94-125): selectors,
// declarations, at-rules, url arguments and unicode ranges, told apart by a
// small context of flags and parenthesis depths.
#include <algorithm>
#include <cstring>

#include "lexers/web/LexHtmlColouriser.h"

namespace Tessera::Internal {

// Colours style-sheet text with one state per open token, and returns i unchanged when the next
// state must read the same byte again. StyleSheetDispatch opens tokens, StyleSheetOperator keeps
// the flags and parenthesis depths, and ClassifyCssWord styles a finished name by that context,
// the character before it and the byte after it. The same word can thus be a tag, a property or a
// value. Each token notes its first character before its name is classified, since the following
// name looks back at it. Comments leave these notes alone.
Position HtmlColouriser::StyleSheetState(Position i, int ch, int next) {
    switch (context.state) {
    case CssComment:
        if (ch == '/' && prevChar == '*') {
            StyleTo(i + 1, CssComment);
            levelCurrent--;
            context.state = CssDefault;
            prevOverride = ' ';
        }
        return i + 1;
    case CssHtmlComment:
        // Dispatch has already stepped past the delimiter, so only the delimiter gets this style
        // and the text after it is read as ordinary style sheet.
        StyleTo(i, CssHtmlComment);
        context.state = CssDefault;
        return i;
    case CssNumber:
        // Letters stay in the token, which covers units and hexadecimal colours. A sign belongs to
        // it only after an exponent letter, as in 1e-3, so this test must come before the one for
        // '-' below.
        if (HasClass(ch, ScriptIdentifierChar) || ((ch == '+' || ch == '-') && IsCharOneOf(prevChar, "eEpP")) ||
            (ch == '.' && next != '.'))
            return i + 1;
        if (ch == '%') {
            StyleTo(i + 1, CssNumber);
            context.state = CssDefault;
            return i + 1;
        }
        if (ch == '-' && (HasClass(next, ScriptIdentifierStart) || next == '-')) {
            context.state = CssDimension;
            return i + 1;
        }
        StyleTo(i, CssNumber);
        context.state = CssDefault;
        return i;
    case CssUnicodeRange:
        if (ch == '-' && (IsHexDigit(next) || next == '?')) {
            // Starts the count afresh for the range's second end. Each digit or '?' lowers it
            // until it reaches 1, which allows six on either side of the '-'; in U+0025-00FF it
            // goes from 7 to 3 twice.
            unicodeCount = 7;
            return i + 1;
        }
        if (ch != '-' && (IsHexDigit(ch) || ch == '?') && unicodeCount >= 2) {
            unicodeCount--;
            return i + 1;
        }
        StyleTo(i, CssUnicodeRange);
        context.state = CssDefault;
        return i;
    case CssSingleString:
    case CssDoubleString:
    case CssUrl:
        if (ch == '\\' && next >= 0x20) {
            StyleTo(i, context.state);
            escapeReturn = context.state;
            context.state = CssEscapeSequence;
            // A hexadecimal digit in next is consumed right here, so 6 leaves room for five more,
            // six in all. Any other character is an escape by itself.
            escapeCount = IsHexDigit(next) ? 6 : 1;
            return NextCharacter(i + 1);
        }
        if (context.state == CssUrl) {
            if (ch == ')') {
                // The ')' is left for StyleSheetOperator, which takes back the depth and fold
                // level that ClassifyCssWord added for the '('.
                StyleTo(i, CssUrl);
                context.state = CssDefault;
                return i;
            }
        } else if (ch == (context.state == CssSingleString ? '\'' : '"')) {
            StyleTo(i + 1, context.state);
            context.state = CssDefault;
        }
        return i + 1;
    case CssEscapeSequence:
        return EscapeState(i, ch);
    case CssDimension:
    case CssAtRule:
    case CssName:
    case CssPseudoClass:
    case CssPseudoElement: {
        if (HasClass(ch, ScriptIdentifierChar) || ch == '-')
            return i + 1;
        const int nameState = context.state;
        // Set before the call because ClassifyCssWord may replace it with CssUrl. In that case the
        // '(' is already styled and must be stepped over.
        context.state = CssDefault;
        cssLastStyle = ClassifyCssWord(i, nameState, ch, next);
        return context.state == CssUrl ? i + 1 : i;
    }
    default:
        if (ch <= ' ')
            return i + 1;
        StyleTo(i, context.state);
        context.state = CssDefault;
        return StyleSheetDispatch(i, ch, next);
    }
}

Position HtmlColouriser::StyleSheetDispatch(Position i, int ch, int next) {
    if (ch == '/' && next == '*') {
        levelCurrent++;
        context.state = CssComment;
        prevOverride = ' ';
        return i + 2;
    }
    if (ch == '"' || ch == '\'')
        return StartCssToken(i, ch, ch == '"' ? CssDoubleString : CssSingleString);
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))
        return StartCssToken(i, ch, CssNumber);
    // In a declaration, or in parentheses other than a pseudo-class's, '#' starts a colour. In a
    // selector such as "#fade" or ":not(#abc)" it stays an operator, and the name after it becomes
    // an id.
    if (ch == '#' && (InDeclaration() || styleSheetParens > pseudoClassParens) && IsHexDigit(next))
        return StartCssToken(i, ch, CssNumber);
    // Must come before the names, since 'u' could start one as well.
    if ((ch == 'u' || ch == 'U') && next == '+' && InDeclaration() && (cssLastChar == ':' || cssLastChar == ',') &&
        (IsHexDigit(CharAt(i + 2)) || CharAt(i + 2) == '?')) {
        unicodeCount = 7;
        StartCssToken(i, ch, CssUnicodeRange);
        return i + 2;
    }
    if (ch == '<' && next == '!' && IsHtmlCommentDelimiter(ch, i)) {
        context.state = CssHtmlComment;
        return i + 4;
    }
    if (ch == '-' && next == '-' && IsHtmlCommentDelimiter(ch, i)) {
        context.state = CssHtmlComment;
        return i + 3;
    }
    if (HasClass(ch, ScriptIdentifierStart) || (ch == '-' && next == '-') ||
        ((ch == '-' || ch == '@') && (HasClass(next, ScriptIdentifierStart) || next == '-'))) {
        // Saved before StartCssToken overwrites cssLastChar; ClassifyCssName relies on it.
        charBeforeName = cssLastChar;
        return StartCssToken(i, ch, ch == '@' ? CssAtRule : CssName);
    }
    if (ch == ':') {
        const int third = CharAt(i + 2);
        if (next == ':' && (HasClass(third, ScriptIdentifierStart) || third == '-')) {
            StartCssToken(i, ch, CssPseudoElement);
            return i + 3;
        }
        // In "{color:red" the name was already classed as a property, so the ':' is an operator.
        // In "a:hover" it was classed as a tag, so the ':' opens a pseudo-class.
        const bool afterProperty = cssLastStyle == CssProperty || cssLastStyle == 118;
        if ((HasClass(next, ScriptIdentifierStart) || next == '-') && !afterProperty) {
            StartCssToken(i, ch, CssPseudoClass);
            return i + 2;
        }
        // Covers a name that was not classed as a property, such as one after '}': a ':' with no
        // name right behind it starts a declaration all the same.
        if (styleSheetParens == 0 && !afterProperty)
            styleSheetFlags |= InDeclarationFlag;
    }
    if (ch >= 0x21 && ch <= 0x7E)
        return StyleSheetOperator(i, ch);
    return i + 1;
}

// Styles nothing, as the token's text is still open. Callers that take more than one byte ignore
// the returned position and give their own.
Position HtmlColouriser::StartCssToken(Position i, int ch, int tokenState) {
    context.state = tokenState;
    SetCssLastSignificant(ch, tokenState);
    return i + 1;
}

Position HtmlColouriser::StyleSheetOperator(Position i, int ch) {
    switch (ch) {
    case '{':
    case '}':
        // A brace clears the whole context, so an unclosed parenthesis or bracket cannot affect
        // the next block.
        styleSheetFlags = 0;
        styleSheetParens = pseudoClassParens = 0;
        levelCurrent += ch == '{' ? 1 : -1;
        break;
    case '[':
    case ']':
        levelCurrent += ch == '[' ? 1 : -1;
        styleSheetFlags = (styleSheetFlags & ~InAttributeSelectorFlag) | (ch == '[' ? InAttributeSelectorFlag : 0);
        break;
    case '(':
        levelCurrent++;
        styleSheetParens++;
        break;
    case ')':
        levelCurrent--;
        // Held at 0 so that a stray ')' does not upset the comparisons of the two depths.
        styleSheetParens = std::max(styleSheetParens - 1, 0);
        pseudoClassParens = std::max(pseudoClassParens - 1, 0);
        break;
    case ';':
        // Within parentheses or an attribute selector a ';' is part of the content and leaves the
        // declaration open.
        if (styleSheetParens == 0 && !InAttributeSelector())
            styleSheetFlags &= ~InDeclarationFlag;
        break;
    default:
        break;
    }
    StyleTo(i + 1, CssOperator);
    SetCssLastSignificant(ch, CssOperator);
    return i + 1;
}

int HtmlColouriser::ClassifyCssWord(Position i, int nameState, int b, int n) {
    int style = nameState;
    if (nameState == CssPseudoClass && b == '(') {
        // Counted ahead of the '(' itself, which StyleSheetOperator then adds to styleSheetParens.
        // Inside ":not(" both depths are 1, and equal depths mean selector text.
        pseudoClassParens++;
    } else if (nameState == CssName) {
        char name[SgmlWordCapacity];
        accessor.CopyRangeLower(accessor.StyledEnd(), i, name, sizeof name);
        if (b == '(') {
            style = CssFunction;
            const int argument = NextNonBlankAfter(n, i);
            if (std::strcmp(name, "url") == 0 && argument != '"' && argument != '\'' && argument != ')') {
                // An unquoted argument is read as one piece, so the '(' is counted and styled here
                // instead of by StyleSheetOperator. A quoted or empty argument takes the usual
                // path.
                styleSheetParens++;
                levelCurrent++;
                StyleTo(i, CssFunction);
                StyleTo(i + 1, CssOperator);
                context.state = CssUrl;
                return CssFunction;
            }
        } else {
            style = ClassifyCssName(name, IsAsciiWhitespace(b) ? NextNonBlankAfter(n, i) : b);
        }
    }
    StyleTo(i, style);
    return style;
}

int HtmlColouriser::ClassifyCssName(const char *name, int b) {
    const int c = charBeforeName;
    // Equal depths mean a selector, at the top level or inside a pseudo-class, so "div" in
    // ":not(div)" is still a tag.
    const int element = styleSheetParens == pseudoClassParens ? CssHtmlTag : CssName;
    if (c == '!' && std::strcmp(name, "important") == 0)
        return CssImportant;
    // Catches names like "min-width" in "(min-width: 10em)", where no declaration is open.
    if (b == ':' && styleSheetParens > 0)
        return CssProperty;
    if (c == '!' && b == ':')
        return InDeclaration() ? CssValue : (InAttributeSelector() ? CssTagAttribute : element);
    // Comes before the attribute test, so in [type=text] the first name is an attribute and the
    // second a value.
    if (c == ':' || c == '=')
        return CssValue;
    if (InDeclaration())
        return styleSheetParens == 0 ? CssValue : CssName;
    if (InAttributeSelector())
        return CssTagAttribute;
    if (c == '.')
        return CssTagClass;
    if (c == '#')
        return CssTagId;
    // The '(' was found past a blank here, as after "and" in "@media screen and (", so the word is
    // no function.
    if (b == '(')
        return CssName;
    // Opens the declaration before the ':' is read. The flag lasts until ';' or a brace, so in
    // "color: red width: 1" the word "width" is still a value.
    if (b == ':' && (c == ';' || c == '{')) {
        styleSheetFlags |= InDeclarationFlag;
        return CssProperty;
    }
    return element;
}

} // namespace Tessera::Internal
