// The Scala colouriser: line and nested block comments with doc tags and
// task markers, character literals and symbols, plain, interpolated and
// triple-quoted strings with escapes, "$" names and "${" expressions styled
// as code, XML literals with their tags, attributes, values and brace
// expressions, annotations, numbers and names classified from the keyword
// lists and the keyword before them. A stack of return styles serves the
// expressions; a call never starts after a line that ends inside one or
// inside XML.
#include "lexers/compiled/functional/LexScala.h"

#include <cstring>
#include <vector>

#include "lexers/framework/CharacterWidth.h"
#include "lexers/framework/LineIndentation.h"
#include "lexers/framework/PreviousToken.h"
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

// Names are classified by their first 19 bytes.
constexpr std::size_t ScalaWordBuffer = 20;
// Scala counts a tab of the indentation as one column.
constexpr int ScalaTabColumns = 1;
// The mark "return", "yield" and "else" leave for the next name.
constexpr int ScalaAfterResult = 64;

// Indices into the keyword lists handed to LexScala, so the lists have to arrive in this order.
enum ScalaKeywordList : int {
    ScalaListKeywords = 0,
    ScalaListClasses = 1,
    ScalaListTraits = 2,
};

// Pairs a keyword with the style that the name after it receives; KeywordFollowUp turns a match
// into the pending kind.
struct DeclaringKeyword {
    const char *word;
    int style;
};

// An entry works only if its word is also in the ScalaListKeywords list, because EndIdentifier
// calls KeywordFollowUp after that match. The styles have to stay between ScalaClass and
// ScalaMethodDefinition, the range EndIdentifier accepts as a pending name style.
constexpr DeclaringKeyword DeclaringKeywords[] = {
    {.word = "class", .style = ScalaClass},      {.word = "new", .style = ScalaClass},
    {.word = "extends", .style = ScalaClass},    {.word = "throws", .style = ScalaClass},
    {.word = "object", .style = ScalaClass},     {.word = "trait", .style = ScalaTrait},
    {.word = "with", .style = ScalaTrait},       {.word = "def", .style = ScalaMethodDefinition},
    {.word = "enum", .style = ScalaEnumeration},
};

// Adds '$' to the usual name starts. Dollar tests without it, because a second '$' there is an
// escape.
constexpr bool IsScalaNameStart(int ch) noexcept {
    return IsIdentifierStartOrHighChar(ch) || ch == '$';
}

// String text that none of the string rules looks at.
constexpr bool IsPlainScalaStringChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\"'`\\$");
}

// One colourise call over Scala text.
class ScalaColouriser : public StateScanner<ScalaColouriser> {
public:
    ScalaColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, ScalaTaskMarker), keywordLists(keywordLists_) {
        // The nesting depth comes back from the state of the line before, so a comment that was
        // two levels deep still needs two closers.
        if (context.currentLine > 0)
            commentDepth = ScalaCommentDepthField.Read(accessor.Document().LineStateOfLine(context.currentLine - 1));
        if (start == 0 && context.currentChar == '#' && context.nextChar == '!') {
            // StartLine measures the indentation from the current position, so it runs before the
            // scan moves. The move past '#' is needed because Dispatch ends a line comment that it
            // meets at a line start.
            StartLine();
            context.ChangeState(ScalaLineComment);
            context.Advance();
        } else if (start > 0) {
            // Quotes, '<' and names are judged by the token before them, which a call that starts
            // inside the document has to read back first.
            FindPreviousToken(accessor, start, ScalaTaskMarker, previousSignificant, previousStyle);
        }
    }

    // Clearing the pending kind confines a keyword to its own line: "class" at a line's end does
    // not style the first name of the next line.
    void StartLine() {
        flags = 0;
        commentStart = 0;
        pending = 0;
        indentation = LeadingIndentation(accessor, context.currentPosition, ScalaTabColumns);
    }

    void EndLine() {
        int lineFlags = flags;
        const int state = context.state;
        // The first match wins. An open expression or XML literal replaces the flags gathered so
        // far, because the return stack and XML depth are not saved and a later call must begin
        // before such a line. A blank line counts as skipped only if no flag was set, so a blank
        // line inside a block comment stays a comment line.
        if (!returns.empty() || xmlDepth != 0)
            lineFlags = ScalaInsideExpression | IndentStateContinued;
        else if (state == ScalaTripleQuotedString || state == ScalaInterpolatedTripleQuotedString)
            lineFlags = IndentStateContinued;
        else if (lineFlags == 0 && visible == 0)
            lineFlags = IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, lineFlags |
                                                                        ScalaCommentDepthField.Pack(commentDepth) |
                                                                        IndentationField.Pack(indentation));
    }

    // Step::Again has the same character judged once more in the new state; Step::Done leaves it
    // in the current one. A branch that returns Again must therefore change the state or move on,
    // or the scan would not progress.
    Step Dispatch() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case ScalaDefault:
            return Default();
        case ScalaLineComment:
            if (context.atLineStart) {
                context.SetState(ScalaDefault);
                return Step::Again;
            }
            return CommentText(commentStart, ScalaTaskMarker);
        case ScalaBlockComment:
        case ScalaDocComment:
            return BlockComment();
        case ScalaDocCommentTag:
            if (IsAsciiLetter(ch))
                return Step::Done;
            context.SetState(ScalaDocComment);
            return Step::Again;
        case ScalaNumber:
            return NumberCharacter(DecimalExponentNumbers);
        case ScalaEscapeSequence:
            escapeLeft--;
            if (escapeLeft >= 1 && IsHexDigit(ch))
                return Step::Done;
            context.SetState(escapeReturn);
            return Step::Again;
        case ScalaXmlContent:
        case ScalaXmlTagInside:
            return Xml();
        case ScalaIdentifier:
        case ScalaSymbol:
        case ScalaAnnotation:
        case ScalaXmlTag:
        case ScalaXmlAttribute:
            return Name();
        default:
            // Relies on the string-like styles being numbered without a gap from ScalaBackticks to
            // ScalaInterpolatedTripleQuotedString.
            if (state >= ScalaBackticks && state <= ScalaInterpolatedTripleQuotedString)
                return InString();
            // operators, and any style a stored range could hand in
            context.SetState(ScalaDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '/' && (next == '/' || next == '*')) {
            commentStart = visible;
            // Only a comment with nothing visible before it makes the line a comment line; one
            // after code leaves the flags alone.
            if (visible == 0)
                flags = IndentStateComment;
            if (next == '/') {
                context.SetState(ScalaLineComment);
                return Step::Done;
            }
            context.SetState(ScalaBlockComment);
            context.Advance(2);
            commentDepth = 1;
            if (context.currentChar == '*' && context.nextChar != '*')
                context.ChangeState(ScalaDocComment);
            return Step::Again;
        }
        if (ch == '"') {
            // A name character directly before the quote is an interpolator, as in s"...". A digit
            // of a number is also a name character, hence the style test.
            const bool interpolated = previousStyle != ScalaNumber && IsIdentifierOrHighChar(context.previousChar);
            context.SetState(interpolated ? ScalaInterpolatedString : ScalaString);
            // The scan moves to the third quote, so the step that follows starts after the opener.
            // Without this, the second quote would close the string as an empty one.
            if (next == '"' && context.CharAtOffset(2) == '"') {
                context.ChangeState(interpolated ? ScalaInterpolatedTripleQuotedString : ScalaTripleQuotedString);
                context.Advance(2);
            }
            return Step::Done;
        }
        if (ch == '\'') {
            context.SetState(ApostropheStyle());
            return Step::Done;
        }
        if (ch == '<')
            return LessThan(next);
        if (ch == '`') {
            context.SetState(ScalaBackticks);
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(ScalaNumber);
            return Step::Done;
        }
        if (IsScalaNameStart(ch)) {
            // Kept now because previousSignificant moves on while the name is read, and
            // EndIdentifier needs the character in front of it.
            characterBefore = previousSignificant;
            nameReturn = ScalaDefault;
            context.SetState(ScalaIdentifier);
            return Step::Done;
        }
        if (ch == '@' && IsScalaNameStart(next)) {
            context.SetState(ScalaAnnotation);
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~')
            return Operator(ch, next);
        return Step::Done;
    }

    // Tells 'a' from 'abc by looking for a quote right after one whole character, which may take
    // several bytes. In 'ab the byte after "a" is "b", so it is a symbol; '{' with a closing quote
    // is a character, and without one the apostrophe is an operator. Anything else after the
    // apostrophe, such as a digit or backslash, means a character literal.
    int ApostropheStyle() const {
        const int next = context.nextChar;
        if (next != '{' && !IsScalaNameStart(next))
            return ScalaCharacter;
        const int width = WholeCharacterWidth(accessor, context.currentPosition + 1);
        if (accessor.CharAt(context.currentPosition + 1 + width) == '\'')
            return ScalaCharacter;
        return next == '{' ? ScalaOperator : ScalaSymbol;
    }

    // '<': a closing tag of an open XML literal, an opening tag where an
    // expression may begin, or an operator.
    Step LessThan(int next) {
        // The depth drops when the closing tag begins, so the '>' that ends the tag already sees
        // the depth that remains.
        if (next == '/') {
            if (xmlDepth > 0) {
                xmlDepth--;
                context.SetState(ScalaXmlTag);
                context.Advance();
                return Step::Done;
            }
            context.SetState(ScalaOperator);
            return Step::Done;
        }
        // XML may follow "(" or "{" directly, or a blank after a keyword, an operator or another
        // tag. In "x = <a>" the token before is an operator, so a literal opens; in "x < y" it is
        // a name, so '<' compares. ")" and "]" end a value and rule XML out although they are
        // operators.
        const int before = context.previousChar;
        bool candidate = before == '(' || before == '{';
        if (!candidate && before <= ' ') {
            candidate = previousStyle == ScalaXmlTag || previousStyle == ScalaKeyword ||
                        (previousStyle <= ScalaInterpolationOperator && previousSignificant != ')' &&
                         previousSignificant != ']');
        }
        if (candidate && (IsIdentifierOrHighChar(next) || next == '!' || next == '?')) {
            xmlDepth++;
            context.SetState(ScalaXmlTag);
            return Step::Done;
        }
        context.SetState(ScalaOperator);
        return Step::Done;
    }

    // Outside expressions an operator keeps the plain style, and a closing bracket that is first
    // on its line attaches the line to the block above. While the return stack holds something,
    // braces are matched against it.
    Step Operator(int ch, int next) {
        context.SetState(ScalaOperator);
        if ((ch == '+' || ch == '-') && next == ch) {
            context.ChangeState(ScalaDoubledOperator);
            PassCharacter();
            return Step::Done;
        }
        if (returns.empty()) {
            if (visible == 0 && IsCharOneOf(ch, ")]}"))
                flags |= IndentStateAttached;
            return Step::Done;
        }
        context.ChangeState(ScalaInterpolationOperator);
        if (ch == '{') {
            // A nested brace pushes ScalaDefault so that its own '}' returns to code. In
            // s"${f{x}}" the first '}' pops ScalaDefault and the second pops the string style,
            // which resumes the string.
            returns.push_back(ScalaDefault);
        } else if (ch == '}') {
            const int back = returns.back();
            returns.pop_back();
            // The brace is recorded by hand before the scan passes it, so that the text after it
            // is judged by '}'.
            NoteSignificant(ch, ScalaInterpolationOperator);
            context.Advance();
            context.SetState(back);
            return Step::Again;
        }
        return Step::Done;
    }

    // Each line that starts inside the comment is marked as a comment line. When the outermost
    // level closes and code follows on the same line, the mark is taken back, so that the folder
    // sees a code line.
    Step BlockComment() {
        if (context.atLineStart)
            flags = IndentStateComment;
        switch (NestedCommentMark(SlashStarComment, commentDepth, ScalaCommentDepthField)) {
        case NestedMark::None:
            break;
        case NestedMark::Inner:
            return Step::Done;
        case NestedMark::Closed:
            if (flags == IndentStateComment && context.NextNonBlankOnLine(false) != 0)
                flags = 0;
            return Step::Again;
        }
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // The tag needs a blank or a comment mark in front, so the '@' in "a@b" stays plain
        // comment text.
        if (context.state == ScalaDocComment && ch == '@' && IsAsciiLetter(next) &&
            (context.previousChar <= ' ' || IsCharOneOf(context.previousChar, "!*/"))) {
            context.SetState(ScalaDocCommentTag);
            return Step::Done;
        }
        return CommentText(commentStart, ScalaTaskMarker);
    }

    Step InString() {
        const int state = context.state;
        const int ch = context.currentChar;
        const bool triple = state == ScalaTripleQuotedString || state == ScalaInterpolatedTripleQuotedString;
        // Everything but a triple-quoted string stops at the line end, so a missing quote affects
        // one line only.
        if (!triple && context.atLineStart) {
            context.SetState(ScalaDefault);
            return Step::Again;
        }
        if (IsPlainScalaStringChar(ch)) {
            PassRun(IsPlainScalaStringChar);
            return Step::Done;
        }
        if (ch == '\\') {
            // A backslash at the line end starts no escape; otherwise the escape would take in the
            // line end.
            if (IsLineEndChar(context.nextChar))
                return Step::Done;
            // One character follows a plain backslash; 'u' counts itself and up to four hex
            // digits, hence 5.
            escapeLeft = context.nextChar == 'u' ? 5 : 1;
            escapeReturn = state;
            context.SetState(ScalaEscapeSequence);
            context.Advance();
            return Step::Done;
        }
        if (ch == '$' && (state == ScalaInterpolatedString || state == ScalaInterpolatedTripleQuotedString))
            return Dollar(state);
        int closer = '"';
        if (state == ScalaBackticks)
            closer = '`';
        else if (state == ScalaCharacter || state == ScalaXmlSingleQuotedValue)
            closer = '\'';
        if (ch != closer)
            return Step::Done;
        if (triple) {
            // One or two quotes are text in a triple-quoted string. From three on the whole run is
            // taken, so in """a"""" the fourth quote still belongs to the string.
            if (context.nextChar != '"' || context.CharAtOffset(2) != '"')
                return Step::Done;
            while (context.currentChar == '"')
                PassCharacter();
            // The closing quote is the token before what follows, as a
            // restart at the next line finds it.
            NoteSignificant('"', state);
            context.SetState(ScalaDefault);
            return Step::Again;
        }
        // The closer is passed before the state changes, so it keeps the string's style. An
        // attribute value leads back into its tag, the other kinds to code.
        NoteSignificant(ch, state);
        context.Advance();
        const bool xmlValue = state == ScalaXmlSingleQuotedValue || state == ScalaXmlDoubleQuotedValue;
        context.SetState(xmlValue ? ScalaXmlTagInside : ScalaDefault);
        return Step::Again;
    }

    // A '$' in an interpolated string: "$$" and "$" before a quote are
    // escapes, "${" opens an expression, "$" and a name an interpolated name.
    Step Dollar(int state) {
        // The '$' gets its own state first; ChangeState then restyles it when it proves to begin
        // an escape, while SetState leaves it as an operator and starts a new token.
        context.SetState(ScalaInterpolationOperator);
        context.Advance();
        const int ch = context.currentChar;
        if (ch == '"' || ch == '$') {
            context.ChangeState(ScalaEscapeSequence);
            escapeLeft = 1;
            escapeReturn = state;
            return Step::Done;
        }
        if (ch == '{') {
            // The '}' that matches this brace pops the string style again in Operator.
            returns.push_back(state);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch)) {
            // EndIdentifier goes back to this style, so the string resumes right after the name.
            nameReturn = state;
            characterBefore = previousSignificant;
            context.SetState(ScalaIdentifier);
            return Step::Done;
        }
        // A '$' before a digit, blank or other character stands alone, and that character is read
        // again as string text.
        context.SetState(state);
        return Step::Again;
    }

    // Reads on through a name and hands it over at the first character that cannot belong to it.
    // Only tag and attribute names may hold '-' and ':'.
    Step Name() {
        const int state = context.state;
        const int ch = context.currentChar;
        const bool xmlName = state == ScalaXmlTag || state == ScalaXmlAttribute;
        if (IsIdentifierOrHighChar(ch) || (ch == '-' && xmlName)) {
            PassRun([xmlName](int c) { return IsIdentifierOrHighChar(c) || (c == '-' && xmlName); });
            return Step::Done;
        }
        // Depends on the style order: annotations, tags and attributes are numbered from
        // ScalaAnnotation up, so their dots are styled as operators and the name goes on. A dot
        // after a plain identifier ends it instead.
        if ((ch == '.' && state >= ScalaAnnotation) || (ch == ':' && xmlName))
            return Single(ScalaInterpolationOperator, state);
        switch (state) {
        case ScalaSymbol:
        case ScalaAnnotation:
            context.SetState(ScalaDefault);
            return Step::Again;
        case ScalaXmlTag:
        case ScalaXmlAttribute:
            context.SetState(ScalaXmlTagInside);
            return Step::Again;
        default:
            return EndIdentifier();
        }
    }

    // Classifies the finished name and restyles it as a whole. The keyword list comes first, then
    // the class and trait lists, then the kind a keyword left pending, and last a "(" after the
    // name.
    Step EndIdentifier() {
        const int ch = context.currentChar;
        char word[ScalaWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        const bool inString = nameReturn != ScalaDefault;
        int style = ScalaIdentifier;
        if (keywordLists[ScalaListKeywords].Contains(word)) {
            style = ScalaKeyword;
            // A keyword used as "$name" in a string gets its style but must not influence the name
            // that comes next.
            if (inString) {
                pending = 0;
            } else {
                KeywordFollowUp(word);
            }
        } else if (keywordLists[ScalaListClasses].Contains(word) || keywordLists[ScalaListTraits].Contains(word)) {
            style = keywordLists[ScalaListClasses].Contains(word) ? ScalaClass : ScalaTrait;
            // A listed name before a dot leaves the kind pending as well. In "extends a.B" the
            // kind passes over "a" and styles "B".
            if (ch != '.')
                pending = 0;
        } else if (inString) {
            if (ch != '.')
                pending = 0;
        } else if (ch == '.') {
            // the pending kind waits for the last part of a dotted name
        } else if (pending >= ScalaClass && pending <= ScalaMethodDefinition) {
            style = pending;
            pending = 0;
        } else {
            // A name before "(" is a definition when another name or a "]" stands in front, as in
            // "T f(", and otherwise a call. "return f(" also has a name character in front, which
            // is why ScalaAfterResult is tested first.
            if (context.NextNonBlankOnLine(false) == '(') {
                if (pending == ScalaAfterResult)
                    style = ScalaMethod;
                else
                    style = IsIdentifierOrHighChar(characterBefore) || characterBefore == ']' ? ScalaMethodDefinition
                                                                                              : ScalaMethod;
            }
            pending = 0;
        }
        context.ChangeState(style);
        // Set by hand, since the style is known only now and a following quote or '<' depends on
        // it.
        previousStyle = style;
        context.SetState(nameReturn);
        nameReturn = ScalaDefault;
        return Step::Again;
    }

    void KeywordFollowUp(const char *word) {
        for (const DeclaringKeyword &declaring : DeclaringKeywords) {
            if (std::strcmp(word, declaring.word) == 0) {
                // The kind is kept only if a name follows on this line. After "new {" it is
                // dropped, so that a name inside the braces is not styled as a class.
                pending = IsScalaNameStart(context.NextNonBlankOnLine(false)) ? declaring.style : 0;
                return;
            }
        }
        if (std::strcmp(word, "return") == 0 || std::strcmp(word, "yield") == 0 || std::strcmp(word, "else") == 0) {
            pending = ScalaAfterResult;
            return;
        }
        pending = 0;
        // Three visible characters so far means that "end" is the first word on its line, where it
        // closes the block above.
        if (visible == 3 && std::strcmp(word, "end") == 0)
            flags |= IndentStateAttached;
    }

    // Handles text inside an element and the inside of a tag. The depth rises at each opening tag
    // and falls at "</" or "/>": <a><b/></a> takes it through 1, 2, 1 and 0, and the '>' reached
    // at 0 returns to code.
    Step Xml() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '>' || (ch == '/' && next == '>')) {
            context.SetState(ScalaXmlTag);
            if (ch == '/') {
                if (xmlDepth > 0)
                    xmlDepth--;
                PassCharacter();
            }
            PassCharacter();
            // Lets LessThan accept another tag after a blank, so neighbouring literals such as
            // "<a/> <b/>" are both recognised.
            previousSignificant = '>';
            previousStyle = ScalaXmlTag;
            context.SetState(xmlDepth != 0 ? ScalaXmlContent : ScalaDefault);
            return Step::Again;
        }
        // Attributes, '=' and quoted values exist only inside a tag; in element text the same
        // characters stay content.
        if (state == ScalaXmlTagInside) {
            if (IsScalaNameStart(ch)) {
                context.SetState(ScalaXmlAttribute);
                return Step::Done;
            }
            if (ch == '=')
                return Single(ScalaInterpolationOperator, ScalaXmlTagInside);
            if (ch == '\'' || ch == '"') {
                context.SetState(ch == '\'' ? ScalaXmlSingleQuotedValue : ScalaXmlDoubleQuotedValue);
                return Step::Done;
            }
        }
        if (ch == '{') {
            // Saves whether the brace stood in element text or in a tag, so that its '}' returns
            // to the right one.
            returns.push_back(state);
            context.SetState(ScalaInterpolationOperator);
            return Step::Done;
        }
        if (ch == '<') {
            context.SetState(ScalaXmlTag);
            if (next == '/') {
                if (xmlDepth > 0)
                    xmlDepth--;
                context.Advance();
            } else {
                xmlDepth++;
            }
            return Step::Done;
        }
        return Step::Done;
    }

    const KeywordLists &keywordLists;

    // Carried from line to line.
    int commentDepth = 0;

    // Folder flags of the current line, reset by StartLine and written out by EndLine.
    int flags = 0;
    int indentation = 0;
    int commentStart = 0;
    // What the last keyword left for the next name: 0, a style from ScalaClass to
    // ScalaMethodDefinition, or ScalaAfterResult, which lies outside the style numbers.
    int pending = 0;
    int characterBefore = 0;
    // ScalaDefault for a name in code, or the string style to resume after a "$name";
    // EndIdentifier resets it.
    int nameReturn = ScalaDefault;
    int escapeLeft = 0;
    int escapeReturn = ScalaString;
    // Open XML elements. It starts at 0 in each call and is not stored in the line state.
    int xmlDepth = 0;
    // The styles that open braces return to, innermost last. It stays empty in plain code, where
    // braces are not tracked.
    std::vector<int> returns;
};

} // namespace

void LexScala(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    // The scanner starts with an empty stack and no open XML, so the range has to be moved back
    // past flagged lines before it is built.
    if (start > 0)
        BacktrackToSafeLine(accessor, ScalaInsideExpression, start, length, initialStyle);
    ScalaColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A namespace-level const is local to its source file by default; extern makes the record visible
// to others.
extern const LexerRecord LexerRecordScala{212, LexScala, FoldByLineStateIndent, nullptr, "scala"};

} // namespace Tessera::Internal
