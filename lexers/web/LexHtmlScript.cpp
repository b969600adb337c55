// The JavaScript content of the HTML colouriser (styles 47-93): tokens,
// word classes, templates with their substitutions, and the context that
// tells a regular expression from a division.
#include <algorithm>
#include <cstring>

#include "lexers/web/LexHtmlColouriser.h"

namespace Tessera::Internal {

// Colours script text byte by byte: the current state gives a byte its meaning, and the returned
// position says where to go on. Returning i after a change of state hands the same byte to the new
// state's rule. From the default state, ScriptDispatch opens a token or passes the byte to
// ScriptOperator; a token is styled as it ends, from the styled end up to the given position. The
// last significant character and style, which comments leave alone, tell a regular expression from
// a division. Template substitutions run as ordinary script until their closing brace.
Position HtmlColouriser::ScriptState(Position i, int ch, int next) {
    switch (context.state) {
    case JsLineComment:
        if (IsLineEndChar(ch)) {
            StyleTo(i, JsLineComment);
            context.state = JsDefault;
            return i;
        }
        return i + 1;
    case JsComment:
    case JsDocComment:
        if (ch == '/' && prevChar == '*') {
            StyleTo(i + 1, context.state);
            levelCurrent--;
            context.state = JsDefault;
            prevOverride = ' ';
        }
        return i + 1;
    case JsTemplateLiteral:
        if (ch == '\\' && next >= 0x20)
            return StartEscape(i);
        if (ch == '`') {
            StyleTo(i + 1, JsTemplateLiteral);
            context.state = JsDefault;
            // A template is one token: what follows it divides.
            SetLastSignificant('`', JsTemplateLiteral);
        } else if (ch == '$' && next == '{') {
            StyleTo(i, JsTemplateLiteral);
            StyleTo(i + 1, JsOperator);
            // The entry must be on the stack before ScriptOperator sees the '{', which raises its
            // depth to 1. In "${ {a: 1} }" the depth runs 1, 2, 1, 0, and only the 0 brings the
            // template's text back.
            templates.push_back(HtmlTemplateEntry{nesting != 1, 0});
            context.state = JsDefault;
            return ScriptOperator(i + 1, '{', CharAt(i + 2));
        }
        return i + 1;
    case JsSingleString:
    case JsDoubleString:
        if (ch == '\\' && next >= 0x20)
            return StartEscape(i);
        if (IsLineEndChar(ch)) {
            // An unterminated string ends at its line end.
            StyleTo(i, context.state);
            context.state = JsDefault;
            return i;
        }
        if (ch == (context.state == JsSingleString ? '\'' : '"')) {
            // A string counts as a property name only between '{' or ',' and a ':', so "a" is one
            // in {"a": 1} but not in x ? "a" : b.
            const bool key = (charBeforeToken == '{' || charBeforeToken == ',') && NextNonBlankAfter(next, i) == ':';
            StyleTo(i + 1, key ? JsProperty : context.state);
            context.state = JsDefault;
        }
        return i + 1;
    case JsRegex:
        if (ch == '\n' || (ch == '\r' && next != '\n')) {
            StyleTo(i + 1, JsRegex);
            context.state = JsDefault;
        } else if (ch == '/' && !regexClass) {
            // Lower-case letters right after the closing slash are flags and take the same style,
            // like the "gi" of /a/gi.
            Position j = i + 1;
            while (IsAsciiLower(CharAt(j)))
                j++;
            StyleTo(j, JsRegex);
            context.state = JsDefault;
            return j;
        } else if (ch == '\\' && next >= 0x21 && next <= 0x7E) {
            // Passing both bytes keeps an escaped slash from closing the expression and an escaped
            // bracket from changing regexClass.
            return i + 2;
        } else if (ch == '[' || ch == ']') {
            regexClass = ch == '[';
        }
        return i + 1;
    case JsEscapeSequence:
        return EscapeState(i, ch);
    case JsNumber:
        return NumberState(i, ch, next, JsDefault);
    case JsIdentifier:
        if (HasClass(ch, ScriptIdentifierChar) || ch == '$' || (ch == '\\' && next == 'u'))
            return i + 1;
        // Only the style is replaced: jsLastChar keeps the word's first character, which the next
        // word receives as charBeforeToken.
        jsLastStyle = ClassifyScriptWord(i, ch);
        context.state = JsDefault;
        return i;
    default:
        if (ch <= ' ')
            return i + 1;
        // Styles the blanks passed since the last token. The styled end then stands on the new
        // token's first byte, where ClassifyScriptWord begins its copy.
        StyleTo(i, context.state);
        context.state = JsDefault;
        return ScriptDispatch(i, ch, next);
    }
}

Position HtmlColouriser::StartEscape(Position i) {
    StyleTo(i, context.state);
    escapeReturn = context.state;
    context.state = JsEscapeSequence;
    const int next = CharAt(i + 1);
    // One more than the hexadecimal digits expected, because EscapeState counts down before it
    // tests. For \x41 the two digits take the count from 3 to 1, and the byte after them takes it
    // to 0 and ends the escape.
    escapeCount = next == 'x' ? 3 : (next == 'u' ? 5 : 1);
    return NextCharacter(i + 1);
}

Position HtmlColouriser::ScriptDispatch(Position i, int ch, int next) {
    if (ch == '/' && next == '*') {
        levelCurrent++;
        context.state = CharAt(i + 2) == '*' ? JsDocComment : JsComment;
        prevOverride = ' ';
        return i + 2;
    }
    if (ch == '/' && next == '/') {
        context.state = JsLineComment;
        return i + 1;
    }
    if (ch == '/' && next != '\r' && next != '\n') {
        // A slash divides after a value, as in "a++ / 2" or "(a) / 2". The keyword test below
        // overrules this, so "return /x/" holds a regular expression.
        const bool afterValue = (jsLastStyle >= JsNumber && jsLastStyle <= JsOperatorPair) || jsLastStyle > 69 ||
                                jsLastChar == ')' || jsLastChar == ']';
        if (jsLastStyle == JsKeyword || !afterValue) {
            context.state = JsRegex;
            regexClass = false;
            SetLastSignificant('/', JsRegex);
            return i + 1;
        }
    }
    if (ch == '"' || ch == '\'' || ch == '`') {
        context.state = ch == '"' ? JsDoubleString : (ch == '\'' ? JsSingleString : JsTemplateLiteral);
        charBeforeToken = jsLastChar;
        SetLastSignificant(ch, context.state);
        return i + 1;
    }
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
        context.state = JsNumber;
        SetLastSignificant(ch, JsNumber);
        return i + 1;
    }
    if (HasClass(ch, ScriptIdentifierStart) || ch == '#' || ch == '$' || (ch == '\\' && next == 'u')) {
        context.state = JsIdentifier;
        // Must be read before SetLastSignificant overwrites jsLastChar with this word's first
        // character.
        charBeforeToken = jsLastChar;
        SetLastSignificant(ch, JsIdentifier);
        return i + 1;
    }
    // Has to come before the operators, which would take the leading "--" of a closing delimiter
    // as a pair.
    if (IsHtmlCommentDelimiter(ch, i)) {
        context.state = JsLineComment;
        return i + 1;
    }
    if (ch >= 0x21 && ch <= 0x7E)
        return ScriptOperator(i, ch, next);
    return i + 1;
}

Position HtmlColouriser::ScriptOperator(Position i, int ch, int next) {
    // An operator ends the wait for a name after "function" or "new", as the '(' does in a
    // nameless "function (a)".
    jsPending = 0;
    if ((ch == '+' || ch == '-') && next == ch) {
        StyleTo(i + 2, JsOperatorPair);
        SetLastSignificant(ch, JsOperatorPair);
        return i + 2;
    }
    if (IsCharOneOf(ch, "([{"))
        levelCurrent++;
    else if (IsCharOneOf(ch, ")]}"))
        levelCurrent--;
    StyleTo(i + 1, JsOperator);
    SetLastSignificant(ch, JsOperator);
    // Braces count for the innermost open substitution only, so a template nested in another one
    // finishes its own entry first.
    if (!templates.empty()) {
        if (ch == '{') {
            templates.back().braceDepth++;
        } else if (ch == '}' && --templates.back().braceDepth <= 0) {
            templates.pop_back();
            context.state = JsTemplateLiteral;
        }
    }
    return i + 1;
}

int HtmlColouriser::ClassifyScriptWord(Position i, int ch) {
    char word[ScriptWordCapacity];
    accessor.CopyRange(accessor.StyledEnd(), i, word, sizeof word);
    int wordClass = JsIdentifier;
    if (keywords[3].Contains(word)) {
        wordClass = JsDirective;
    } else if (keywords[2].Contains(word)) {
        if (charBeforeToken != '.') {
            jsPending = std::strcmp(word, "function") == 0 ? JsFunctionDefinition
                                                           : (std::strcmp(word, "new") == 0 ? JsClass : 0);
            // Leaves early because the reset at the end would drop the jsPending meant for the
            // next word.
            StyleTo(i, JsKeyword);
            return JsKeyword;
        }
        wordClass = JsReservedWord;
    } else if (keywords[4].Contains(word)) {
        wordClass = JsClass;
    } else {
        // The byte after i - 1 is ch, so the search starts at i itself. In "function go("
        // charBeforeToken is the 'f' of the keyword and jsPending decides the style; a bare "go("
        // becomes JsFunction.
        const int after = NextNonBlankAfter(ch, i - 1);
        if (after == '(')
            wordClass = jsPending != 0 && IsAsciiLower(charBeforeToken) ? jsPending : JsFunction;
        else if (after == ':')
            wordClass = charBeforeToken == ',' || charBeforeToken == '{' ? JsProperty : JsIdentifier;
    }
    jsPending = 0;
    StyleTo(i, wordClass);
    return wordClass;
}

} // namespace Tessera::Internal
