// The Swift colouriser: nested block comments, plain, triple-quoted and raw
// strings with escapes and interpolations (a stack of open ones), regular
// expression literals in the plain and the '#'-delimited form, directives,
// attributes and names classified from the keyword lists, a declaring keyword
// before them and what follows them (calls, generic arguments, labels,
// dictionary keys). A call never starts after a line that ends inside an
// interpolation: the stack is rebuilt from where it was empty.
#include "lexers/compiled/systems/LexSwift.h"

#include <cstring>
#include <vector>

#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Names are classified by their first 35 bytes.
constexpr std::size_t SwiftWordBuffer = 36;

// Positions in the keywordLists argument, so a value must match the order in which the lists are
// supplied. No enumerator names position 2, and nothing in this colouriser reads it.
enum SwiftKeywordList : int {
    SwiftListKeywords = 0,
    SwiftListDirectives = 1,
    SwiftListClasses = 3,
    SwiftListStructures = 4,
    SwiftListProtocols = 5,
    SwiftListEnumerations = 6,
};

// The style a declaring keyword promises to the next name.
struct SwiftDeclaringKeyword {
    const char *word;
    int style;
};

// Looked up only for words already found in the keyword list, and compared whole. The words are
// distinct, so one keyword sets at most one promise. After "as" and "is" the next name is taken
// for a type, after "break" and "continue" for a label.
constexpr SwiftDeclaringKeyword SwiftDeclaringKeywords[] = {
    {.word = "class", .style = SwiftClass},
    {.word = "extension", .style = SwiftClass},
    {.word = "typealias", .style = SwiftClass},
    {.word = "as", .style = SwiftClass},
    {.word = "is", .style = SwiftClass},
    {.word = "struct", .style = SwiftStructure},
    {.word = "protocol", .style = SwiftProtocol},
    {.word = "enum", .style = SwiftEnumeration},
    {.word = "func", .style = SwiftFunctionDefinition},
    {.word = "break", .style = SwiftLabel},
    {.word = "continue", .style = SwiftLabel},
};

// String text that none of the string rules looks at.
constexpr bool IsPlainSwiftStringChar(int ch) noexcept {
    // A '#' counts as plain here because it matters only behind a quote or a backslash, where
    // HashRunMatchesAt looks ahead for it. A character given a rule of its own in InString must be
    // excluded here too, or PassRun would carry the scan over it.
    return ch != 0 && !IsLineEndChar(ch) && ch != '"' && ch != '\\';
}

// Regular-expression text that none of its rules looks at.
constexpr bool IsPlainSwiftRegexChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\\[]/");
}

// An open "\(": the string it returns to, its open parentheses and the '#'
// count of that string.
struct SwiftInterpolation {
    int returnStyle;
    // Starts at 1 for the parenthesis of the "\(" itself, so reaching 0 means that very one has
    // been closed.
    int parenDepth;
    // A string opened inside the interpolation overwrites hashCount, so the outer string's count
    // has to be kept here until its text resumes.
    int savedHashCount;
};

// One colourise call over Swift text.
class SwiftColouriser : public StateScanner<SwiftColouriser> {
public:
    SwiftColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, SwiftTaskMarker), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            hashCount = SwiftHashCountField.Read(previous);
            commentDepth = SwiftCommentDepthField.Read(previous);
            // The class flag is taken up only when the range really resumes a delimited regex; a
            // plain one cannot cross a line end.
            inCharClass = initialStyle == SwiftDelimitedRegex && (previous & SwiftRegexClassOpen) != 0;
        }
        // The rules for '/', keys and labels look at what came before. For a range that starts
        // inside the document that token lies outside the range and has to be searched for.
        if (start > 0)
            FindPreviousToken(accessor, start, SwiftTaskMarker, previousSignificant, previousStyle);
    }

    // A promised style ends with its line. The zero commentStart serves a block comment running on
    // from the line above, whose text begins at the start of this one.
    void StartLine() noexcept {
        commentStart = 0;
        pending = 0;
        lineKind = 0;
    }

    void EndLine() {
        // The interpolation bit records only that the stack is not empty; its contents are not
        // saved, which is why LexSwift must step back over such lines. Depth and '#' count are
        // packed whatever the state, so both need to be 0 again once their construct has closed.
        const int state = lineKind | (interpolations.empty() ? 0 : SwiftInterpolationOpen) |
                          (context.state == SwiftDelimitedRegex && inCharClass ? SwiftRegexClassOpen : 0) |
                          SwiftCommentDepthField.Pack(commentDepth) | SwiftHashCountField.Pack(hashCount);
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
    }

    // Step::Again has the current character examined once more under the state just set, while
    // Step::Done lets the scan move on. A branch that returns Again must therefore have changed
    // state or advanced, or the scan would stand still.
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case SwiftDefault:
            return Default();
        case SwiftLineComment:
        case SwiftLineDocComment:
            // The comment is left at the first character of the next line, not at the line end, so
            // the line-end characters keep the comment's style.
            if (context.atLineStart) {
                context.SetState(SwiftDefault);
                return Step::Again;
            }
            return CommentText(commentStart, SwiftTaskMarker);
        case SwiftBlockComment:
        case SwiftBlockDocComment:
            return BlockComment();
        case SwiftNumber:
            return NumberCharacter(HexFloatNumbers);
        case SwiftEscapeSequence:
            escapeLeft--;
            if (escapeLeft > 0 && IsHexDigit(ch))
                return Step::Done;
            if (ch == '}' && escapeBraced)
                context.Advance();
            context.SetState(escapeReturn);
            return Step::Again;
        case SwiftString:
        case SwiftRawString:
        case SwiftTripleQuotedString:
        case SwiftRawTripleQuotedString:
            return InString();
        case SwiftDelimitedRegex:
        case SwiftRegex:
            return InRegex();
        case SwiftDirective:
        case SwiftIdentifier:
        case SwiftAttribute:
        case SwiftVariable:
            if (IsIdentifierOrHighChar(ch)) {
                PassRun(IsIdentifierOrHighChar);
                return Step::Done;
            }
            return ClassifyName(false);
        case SwiftBackquotedName:
            // The closing backquote is passed first so that it belongs to the token, and
            // ClassifyName then sees the character behind it.
            if (ch == '`') {
                context.Advance();
                return ClassifyName(false);
            }
            if (ch < 0x20)
                return ClassifyName(true);
            return Step::Done;
        default: // operators, and any style a stored range could hand in
            // Operator styles last for the character that set them; the next one arrives here and
            // is judged afresh as default text.
            context.SetState(SwiftDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Tested ahead of the regex rule, which would otherwise accept the second '/' or the '*'
        // as the start of a pattern.
        if (ch == '/' && (next == '/' || next == '*')) {
            commentStart = visible;
            context.SetState(next == '/' ? SwiftLineComment : SwiftBlockComment);
            context.Advance(2);
            const int third = context.currentChar;
            if (third == ':' || third == '!' || (third == next && context.nextChar != next))
                context.ChangeState(next == '/' ? SwiftLineDocComment : SwiftBlockDocComment);
            if (next == '/') {
                // Code in front of the comment makes visible non-zero, and the line is then not
                // marked as a comment line for the folder.
                if (visible == 0)
                    lineKind |= BraceLineComment;
            } else {
                commentDepth = 1;
            }
            return Step::Again;
        }
        // Tells a regex from a division by what precedes it. After "return" or "=" a pattern
        // starts; after a name, a number, ')' or ']' the slash divides. A blank behind the slash
        // also makes it an operator, as in "a / b". SwiftDoubledOperator lies just above the style
        // bound, so a slash after "++" divides.
        if (ch == '/' && next > 0x20 &&
            (previousStyle == SwiftKeyword || previousStyle == SwiftDirective ||
             (previousStyle <= SwiftInterpolationOperator && previousSignificant != ')' &&
              previousSignificant != ']'))) {
            // An earlier regex cut off by its line end may have left the flag set, and this one
            // could then never find its closing '/'.
            inCharClass = false;
            context.SetState(SwiftRegex);
            return Step::Done;
        }
        if (ch == '"') {
            // Saved now because InString needs it only at the closing quote, when deciding whether
            // the string is a dictionary key.
            tokenPreceding = previousSignificant;
            hashCount = 0;
            context.SetState(SwiftString);
            // The advance lands on the third quote, so none of the opening quotes is later taken
            // for a closer. With just two quotes the string opens here and the second one closes
            // it as empty.
            if (next == '"' && context.CharAtOffset(2) == '"') {
                context.ChangeState(SwiftTripleQuotedString);
                context.Advance(2);
            }
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(SwiftNumber);
            return Step::Done;
        }
        // Must come before RawOpener, which handles a '#' only when no name follows it.
        if ((ch == '@' || ch == '#') && IsIdentifierStartOrHighChar(next)) {
            context.SetState(ch == '@' ? SwiftAttribute : SwiftDirective);
            return Step::Done;
        }
        if (ch == '#')
            return RawOpener();
        if (ch == '$' && IsIdentifierOrHighChar(next)) {
            context.SetState(SwiftVariable);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch) || (ch == '`' && next >= 0x20)) {
            tokenPreceding = previousSignificant;
            // Behind a dot the old value is kept, so a qualified name is judged by what stands
            // before its first part. In "<A.B>" the name B still sees '<' and can be coloured as a
            // type.
            if (previousSignificant != '.')
                namePreceding = previousSignificant;
            context.SetState(ch == '`' ? SwiftBackquotedName : SwiftIdentifier);
            return Step::Done;
        }
        // Both signs are handled before Operator is reached, so they carry the same styles inside
        // an interpolation as outside it.
        if (ch == '+' || ch == '-') {
            context.SetState(SwiftOperator);
            if (next == ch) {
                context.ChangeState(SwiftDoubledOperator);
                context.Advance();
            }
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~')
            return Operator(ch);
        return Step::Done;
    }

    // Punctuation: style 6 outside interpolations, 7 inside one, where
    // parentheses count and the one that closes it returns to the string.
    Step Operator(int ch) {
        if (interpolations.empty()) {
            context.SetState(SwiftOperator);
            return Step::Done;
        }
        context.SetState(SwiftInterpolationOperator);
        SwiftInterpolation &top = interpolations.back();
        if (ch == '(') {
            // For "\(f(x))" the depth starts at 1, rises to 2 at the inner '(', falls to 1 at the
            // first ')' and to 0 at the second, which ends the interpolation.
            top.parenDepth++;
        } else if (ch == ')' && --top.parenDepth == 0) {
            // Copied because top refers into the vector and is no longer valid after pop_back.
            const SwiftInterpolation closed = top;
            interpolations.pop_back();
            // Restored before the string resumes, since a raw string compares its closers and
            // escapes with this count.
            hashCount = closed.savedHashCount;
            // Noted by hand because the parenthesis is stepped over here and the step returns
            // Again on the character behind it.
            NoteSignificant(ch, SwiftInterpolationOperator);
            context.Advance();
            context.SetState(closed.returnStyle);
            return Step::Again;
        }
        return Step::Done;
    }

    // A '#' that starts no name: a run of '#' before a quote opens a raw
    // string, before a '/' a delimited regex; else it stays default.
    Step RawOpener() {
        // Reads ahead without moving, so a run that opens nothing leaves the scan where it was.
        Position run = 0;
        while (accessor.CharAt(context.currentPosition + run) == '#')
            run++;
        const Position after = context.currentPosition + run;
        const int opener = accessor.CharAt(after);
        if (opener != '"' && opener != '/')
            return Step::Done;
        // Passed through the field's Hold because EndLine packs this count into the line state.
        hashCount = SwiftHashCountField.Hold(static_cast<int>(run));
        if (opener == '"') {
            tokenPreceding = previousSignificant;
            const bool triple = accessor.CharAt(after + 1) == '"' && accessor.CharAt(after + 2) == '"';
            context.SetState(triple ? SwiftRawTripleQuotedString : SwiftRawString);
            // Stops on the last opening quote, and Step::Done then moves into the text. For two
            // '#' and one quote that is 2 characters on; three quotes add 2 more.
            context.Advance(static_cast<int>(run) + (triple ? 2 : 0));
        } else {
            inCharClass = false;
            context.SetState(SwiftDelimitedRegex);
            context.Advance(static_cast<int>(run));
        }
        return Step::Done;
    }

    Step BlockComment() {
        // Comments nest, so a closing mark ends the whole comment only when it matches the
        // outermost opener; an inner pair just changes the depth. Text that is no mark goes
        // through CommentText, where task markers are picked out.
        switch (NestedCommentMark(SlashStarComment, commentDepth, SwiftCommentDepthField)) {
        case NestedMark::None:
            return CommentText(commentStart, SwiftTaskMarker);
        case NestedMark::Inner:
            return Step::Done;
        case NestedMark::Closed:
            break;
        }
        return Step::Again;
    }

    // Whether exactly hashCount '#' follow the offset (the whole run counts).
    bool HashRunMatchesAt(Position offset) const noexcept {
        // Both a shorter and a longer run fail. With a count of 2, a quote followed by one or by
        // three '#' is still string text.
        Position run = 0;
        while (accessor.CharAt(context.currentPosition + offset + run) == '#')
            run++;
        return run == hashCount;
    }

    // Moves over the '#' run of a raw closer, noting it as a whole pass does.
    void PassHashRun() {
        // Callers have already matched the run, so exactly hashCount characters are there to pass.
        // Clearing the count afterwards keeps it out of the state of later lines; an enclosing raw
        // string gets its own back from the interpolation stack.
        for (int i = 0; i < hashCount; i++) {
            NoteSignificant('#', context.state);
            context.Advance();
        }
        hashCount = 0;
    }

    Step InString() {
        const int state = context.state;
        const int ch = context.currentChar;
        const bool single = state == SwiftString || state == SwiftRawString;
        const bool raw = state == SwiftRawString || state == SwiftRawTripleQuotedString;
        // An unclosed one-line string ends at the next line start, so a missing quote spoils one
        // line, not the rest of the document.
        if (single && context.atLineStart) {
            context.SetState(SwiftDefault);
            return Step::Again;
        }
        if (IsPlainSwiftStringChar(ch)) {
            PassRun(IsPlainSwiftStringChar);
            return Step::Done;
        }
        if (ch == '\\') {
            // In a raw string a backslash is ordinary text unless the string's own number of '#'
            // follows it. In the other strings one directly before the line end stays text, as no
            // character is there to escape.
            if (raw ? !HashRunMatchesAt(1) : IsLineEndChar(context.nextChar))
                return Step::Done;
            return StartEscape(state, raw);
        }
        if (ch != '"')
            return Step::Done;
        if (state == SwiftString) {
            context.Advance();
            // A key follows '[' or ',' and has a colon next on its line, as both strings do in
            // ["a": 1, "b": 2]. The string after '?' in a conditional is preceded by neither and
            // stays a string.
            if ((tokenPreceding == '[' || tokenPreceding == ',') && context.NextNonBlankOnLine(false) == ':')
                context.ChangeState(SwiftKey);
            // Comes after the possible change to SwiftKey, so that the noted style is the final
            // one.
            NoteSignificant('"', context.state);
            context.SetState(SwiftDefault);
            return Step::Again;
        }
        if (state == SwiftRawString) {
            if (!HashRunMatchesAt(1))
                return Step::Done;
            NoteSignificant('"', state);
            context.Advance();
            PassHashRun();
            context.SetState(SwiftDefault);
            return Step::Again;
        }
        if (context.nextChar != '"' || context.CharAtOffset(2) != '"')
            return Step::Done;
        // Moves to the third quote first, because the '#' run of a raw closer is counted from
        // there. One or two quotes on their own never get this far and remain text.
        context.Advance(2);
        if (state == SwiftRawTripleQuotedString && !HashRunMatchesAt(1))
            return Step::Done;
        NoteSignificant('"', state);
        context.Advance();
        if (state == SwiftRawTripleQuotedString)
            PassHashRun();
        context.SetState(SwiftDefault);
        return Step::Again;
    }

    // At a backslash that starts an escape: an interpolation, a braced
    // Unicode scalar or a simple escape.
    Step StartEscape(int state, bool raw) {
        escapeReturn = state;
        // The new style is set before moving, so the backslash itself belongs to the escape or,
        // after the change below, to the interpolation's opener.
        context.SetState(SwiftEscapeSequence);
        // Skips the backslash and, in a raw string, its '#' run: with a count of 1, "\#(" moves 2
        // characters and arrives at the parenthesis.
        context.Advance(1 + (raw ? hashCount : 0));
        if (context.currentChar == '(') {
            context.ChangeState(SwiftInterpolationOperator);
            interpolations.push_back({.returnStyle = state, .parenDepth = 1, .savedHashCount = hashCount});
            return Step::Done;
        }
        if (context.currentChar == 'u' && context.nextChar == '{') {
            context.Advance();
            escapeBraced = true;
            escapeLeft = 9;
            return Step::Done;
        }
        escapeBraced = false;
        escapeLeft = 1;
        return Step::Done;
    }

    Step InRegex() {
        const int state = context.state;
        const int ch = context.currentChar;
        // Only the plain form is bound to one line; a delimited regex goes on, and its class flag
        // travels in the line state.
        if (state == SwiftRegex && context.atLineStart) {
            context.SetState(SwiftDefault);
            return Step::Again;
        }
        if (IsPlainSwiftRegexChar(ch)) {
            PassRun(IsPlainSwiftRegexChar);
            return Step::Done;
        }
        if (ch == '\\') {
            // Passes the escaped character together with the backslash, so "\/" does not close the
            // regex and "\[" opens no class.
            context.Advance();
            return Step::Done;
        }
        if (ch == '[') {
            // A flag is enough because classes are not counted: the first unescaped ']' ends the
            // class. Within it a slash is text, so "/[/]x/" closes at its last slash.
            inCharClass = true;
        } else if (ch == ']') {
            inCharClass = false;
        } else if (ch == '/' && !inCharClass) {
            if (state == SwiftDelimitedRegex && !HashRunMatchesAt(1))
                return Step::Done;
            context.Advance();
            if (state == SwiftDelimitedRegex)
                PassHashRun();
            context.SetState(SwiftDefault);
            return Step::Again;
        }
        return Step::Done;
    }

    // A name of style 17-21 has ended at the current character c (after its
    // backquote for 19); controlEnd: a backquoted name ended at a control byte.
    Step ClassifyName(bool controlEnd) {
        const int c = context.currentChar;
        char word[SwiftWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        int style = context.state;
        switch (style) {
        case SwiftDirective:
            // The lookup skips the leading '#'. A name missing from the list is coloured as a
            // macro.
            style = keywordLists[SwiftListDirectives].ContainsUpToMarker(word + 1, '(') ? SwiftDirective : SwiftMacro;
            KeepPendingOnlyBeforeDot(c);
            break;
        case SwiftAttribute:
        case SwiftVariable:
            KeepPendingOnlyBeforeDot(c);
            break;
        case SwiftIdentifier:
            // Keywords are tried before the type lists, so a word in both is a keyword. This
            // branch leaves the promise to KeywordFollowUp and does not clear it.
            if (keywordLists[SwiftListKeywords].Contains(word)) {
                style = SwiftKeyword;
                KeywordFollowUp(word);
                break;
            }
            if (const int listed = ListedStyle(word); listed != 0) {
                style = listed;
                KeepPendingOnlyBeforeDot(c);
                break;
            }
            style = NameRules(style, c, controlEnd);
            break;
        default: // a backquoted name
            style = NameRules(style, c, controlEnd);
            break;
        }
        // Recolours the whole token, which was scanned under a provisional style. previousStyle
        // takes the resolved one, so a '/' after "return" is seen to follow a keyword and not a
        // plain name.
        context.ChangeState(style);
        previousStyle = style;
        context.SetState(SwiftDefault);
        return Step::Again;
    }

    // In "extension A.B" the promise survives A because a dot follows, and B receives the class
    // style.
    void KeepPendingOnlyBeforeDot(int c) noexcept {
        if (c != '.')
            pending = 0;
    }

    int ListedStyle(const char *word) const {
        constexpr struct {
            int list;
            int style;
        } NamedLists[] = {
            {.list = SwiftListClasses, .style = SwiftClass},
            {.list = SwiftListStructures, .style = SwiftStructure},
            {.list = SwiftListProtocols, .style = SwiftProtocol},
            {.list = SwiftListEnumerations, .style = SwiftEnumeration},
        };
        // The first list holding the word decides, so a name in both the class and the structure
        // list is a class. The 0 for no match cannot be confused with a result, as none of the
        // styles in the table is 0.
        for (const auto &named : NamedLists) {
            if (keywordLists[named.list].Contains(word))
                return named.style;
        }
        return 0;
    }

    int NameRules(int style, int c, bool controlEnd) {
        if (!controlEnd) {
            if (c == ':') {
                // A colon cancels the promise. The name is a label only where a statement can
                // begin, as in "{ outer: while"; the argument name in "(x: 1)" follows '(' and
                // stays plain.
                pending = 0;
                return IsCharOneOf(tokenPreceding, ";{}])") ? SwiftLabel : style;
            }
            if (c == '.')
                return style;
        }
        // A promise outranks the call test below, so the name in "func run(" is a definition and
        // not a call.
        if (pending != 0) {
            const int promised = pending;
            pending = 0;
            return promised;
        }
        // The next byte that is not blank, after a '?' for an optional call;
        // a look onto a later line marks this one as read past its end.
        Position at = 0;
        const int after = context.NextNonBlankFrom(context.currentPosition + (c == '?' ? 1 : 0), at);
        // "run(" is coloured as a function, while "run?(" keeps the plain style.
        if (after == '(')
            return c == '?' ? style : SwiftFunction;
        // Picks out generic arguments: in "Foo<Bar<Baz>>" Bar stands between two '<' and Baz
        // between '<' and '>', so both are types.
        if (namePreceding == '<' && (after == '<' || after == '>'))
            return SwiftClass;
        // An element type in brackets counts only if a '(' or another ']' follows directly, as in
        // "[Foo]()" or "[[Foo]]". A subscript such as "a[i] + 1" leaves its index plain.
        if (namePreceding == '[' && c == ']') {
            const int beyond = context.CharAtOffset(1);
            if (beyond == '(' || beyond == ']')
                return SwiftClass;
        }
        return style;
    }

    void KeywordFollowUp(const char *word) {
        // visible equals the word's own length, 6, only when nothing visible precedes it, so
        // "@testable import" does not mark the line.
        if (std::strcmp(word, "import") == 0 && visible == static_cast<int>(std::strlen(word)))
            lineKind |= BraceLineImport;
        for (const SwiftDeclaringKeyword &declaring : SwiftDeclaringKeywords) {
            // A later keyword replaces an earlier promise: in "class func make" the class style
            // gives way to the function definition style, which make receives.
            if (std::strcmp(word, declaring.word) == 0)
                pending = declaring.style;
        }
        // Without a name next on the line the promise is dropped, so a bare "break" or the "as" in
        // "as? String" promises nothing.
        if (pending != 0 && !IsIdentifierStartOrHighChar(context.NextNonBlankOnLine(false)))
            pending = 0;
    }

    const KeywordLists &keywordLists;

    // Carried from line to line.
    int hashCount = 0;
    int commentDepth = 0;

    int lineKind = 0;
    int commentStart = 0;
    // Style promised to the next name, 0 for none.
    int pending = 0;
    int tokenPreceding = 0;
    int namePreceding = 0;
    // Together with the zero escapeLeft this covers a call that begins in the escape style: the
    // count falls below 0 at once and the text goes on as a plain string.
    int escapeReturn = SwiftString;
    int escapeLeft = 0;
    bool escapeBraced = false;
    bool inCharClass = false;
    // Innermost interpolation last. It starts empty in each colouriser, so the range has to begin
    // where none is open.
    std::vector<SwiftInterpolation> interpolations;
};

} // namespace

void LexSwift(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    // Has to run before the colouriser is built, because the constructor reads the line state and
    // the preceding token at the adjusted start.
    if (start > 0)
        BacktrackToSafeLine(accessor, SwiftInterpolationOpen, start, length, initialStyle);
    SwiftColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A namespace-scope const is local to its source file by default; extern gives the record external
// linkage so that other files can refer to it.
extern const LexerRecord LexerRecordSwift{218, LexSwift, FoldSwift, nullptr, "swift"};

} // namespace Tessera::Internal
