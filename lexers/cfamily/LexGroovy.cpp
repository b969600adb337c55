// The Groovy colouriser: comments with doc tags, markup and task markers, the
// five string forms (double-quoted, triple-quoted, slashy and dollar-slashy
// ones interpolating $name, $a.b and ${...}), escapes, numbers, annotations,
// and names typed from the keyword lists, the word before them and what
// follows them (casts, calls, command-style calls, closures, labels and map
// keys).
#include "lexers/cfamily/LexGroovy.h"

#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/NameChainStart.h"
#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 23 bytes.
constexpr std::size_t GroovyWordBuffer = 24;

// Pending word kinds beyond the styles a keyword hands to the next name.
constexpr int GroovyPendingAfterReturn = 64; // "return", "else"
constexpr int GroovyPendingAfterIf = 65;     // "if", "while"
// Kinds from 1 up to here are styles that NameStyle returns as they are; 64 and 65 are no styles
// and just steer its tests for method definitions and casts.
constexpr int GroovyLastStylePending = 63;
constexpr LineStateField GroovyChainStartField{.shift = GroovyChainStartShift, .bits = NameChainStartBits};

constexpr PendingWord GroovyPendingWords[] = {
    {.word = "class", .kind = GroovyClass},
    {.word = "new", .kind = GroovyClass},
    {.word = "extends", .kind = GroovyClass},
    {.word = "instanceof", .kind = GroovyClass},
    {.word = "throws", .kind = GroovyClass},
    {.word = "as", .kind = GroovyClass},
    {.word = "interface", .kind = GroovyInterface},
    {.word = "implements", .kind = GroovyInterface},
    {.word = "trait", .kind = GroovyTrait},
    {.word = "enum", .kind = GroovyEnumeration},
    {.word = "return", .kind = GroovyPendingAfterReturn},
    {.word = "else", .kind = GroovyPendingAfterReturn},
    {.word = "if", .kind = GroovyPendingAfterIf},
    {.word = "while", .kind = GroovyPendingAfterIf},
};

constexpr ListStyle GroovyListStyles[] = {
    {.list = 1, .style = GroovyTypeKeyword}, {.list = 3, .style = GroovyClass},
    {.list = 4, .style = GroovyInterface},   {.list = 5, .style = GroovyEnumeration},
    {.list = 6, .style = GroovyConstant},
};

// Neither digits nor '$' count here, so `$5` in a string starts no name; Default tests for a
// leading '$' on its own.
constexpr bool IsGroovyWordStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch > 0x7F;
}

constexpr bool IsGroovyDocTagNameChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == ':' || ch == '-';
}

// Relies on the four interpolating string styles being numbered without a gap; the single-quoted
// ones must lie outside the range, or their '$' would be read as an interpolation.
constexpr bool IsInterpolatingString(int state) noexcept {
    return state >= GroovyString && state <= GroovyDollarSlashyString;
}

// One colourise call over Groovy text.
class GroovyColouriser : public StateScanner<GroovyColouriser> {
public:
    GroovyColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, GroovyTaskMarker), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            // These three values are what one line hands to the next. Without them a range
            // starting inside a `${...}` spread over several lines would take its '}' for an
            // ordinary operator.
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            depth = (previousState >> GroovyDepthShift) & GroovyDepthMask;
            UnpackStateStack(previousState >> GroovyInterpolationShift, stack);
            characterBeforeChain = ReadNameChainStart(GroovyChainStartField, previousState);
        }
        // At the very start there is no token before the range to look for. A `#!` line is turned
        // into a line comment here, and lineType is set by hand because the branch of Default that
        // starts `//` comments does not run for it.
        if (start == 0) {
            if (context.currentChar == '#' && context.nextChar == '!') {
                context.ChangeState(GroovyLineComment);
                context.Advance();
                lineType = BraceLineComment;
            }
            return;
        }
        // Also after a string left open at the line end, so that the token
        // before the start is the one a whole pass holds.
        FindPreviousToken(accessor, start, GroovyTaskMarker, previousSignificant, previousStyle);
    }

    void EndLine() {
        accessor.Document().SetLineStateOfLine(
            context.currentLine, lineType | depth << GroovyDepthShift | PackInnermost(stack, GroovyInterpolationShift) |
                                     PackNameChainStart(GroovyChainStartField, characterBeforeChain));
        // A kind waiting for a name is dropped at the line end, so a `class` that ends a line has
        // no effect on the next one. depth, stack and characterBeforeChain are packed above and
        // also keep their values.
        commentStart = 0;
        docTag = DocNone;
        pending = 0;
        lineType = 0;
    }

    Step Dispatch() {
        switch (context.state) {
        case GroovyDefault:
            return Default();
        case GroovyLineComment:
        case GroovyBlockComment:
        case GroovyDocComment:
            return Comment();
        case GroovyDocTag:
        case GroovyDocMarkup:
            // The style ends with the tag's name; docTag, set in StartDocTag, stays and tells
            // Comment what has still to be closed.
            if (IsGroovyDocTagNameChar(context.currentChar))
                return Step::Done;
            context.SetState(GroovyDocComment);
            return Step::Again;
        case GroovyString:
        case GroovyTripleString:
        case GroovySlashyString:
        case GroovyDollarSlashyString:
        case GroovySingleString:
        case GroovyTripleSingleString:
            return StringCharacter();
        case GroovyEscapeSequence:
            escapeLeft--;
            if (escapeLeft >= 1 && IsHexDigit(context.currentChar))
                return Step::Done;
            context.SetState(escapeReturn);
            return Step::Again;
        case GroovyNumber:
            return NumberCharacter();
        case GroovyIdentifier:
        case GroovyAnnotation:
        case GroovyAttribute:
            return Name();
        default:
            // Operators end at the next character; any other style before
            // the range is no scanning state.
            context.SetState(GroovyDefault);
            return Step::Again;
        }
    }

private:
    // A '/' after an operator, a keyword, or nothing but comments opens a
    // slashy string; after an operand it divides.
    bool SlashOpensString() const noexcept {
        // Asked first because a keyword ends in a letter: in `return /ab/` the 'n' would otherwise
        // count as an operand and the '/' as a division.
        if (previousStyle == GroovyKeyword)
            return true;
        const int ch = previousSignificant;
        const bool afterOperand =
            ch == ')' || ch == ']' || ch == '_' || IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch > 0x7F;
        // The style catches operands that the character alone does not show: in `i++ / 2` the '+'
        // looks like an operator, but GroovyIncrement marks a finished operand.
        return !afterOperand && !(previousStyle >= GroovyIncrement && previousStyle <= GroovyNumber);
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (ch == '/' && next == '/') {
            StartLineComment(GroovyLineComment, commentStart, lineType);
            return Step::Done;
        }
        if (ch == '/' && next == '*') {
            docTag = DocNone;
            return StartBlockComment(GroovyBlockComment, GroovyDocComment, commentStart);
        }
        if (ch == '/') {
            context.SetState(SlashOpensString() ? GroovySlashyString : GroovyOperator);
            if (context.state == GroovyOperator)
                resumeState = GroovyDefault;
            return Step::Done;
        }
        if (ch == '"' || ch == '\'') {
            // All three quotes are needed, so `""` stays an empty plain string whose second quote
            // closes it. For a triple one, Advance(2) below moves to the third quote, so that the
            // opening quotes are not tested as closing ones.
            const bool triple = next == ch && context.CharAtOffset(2) == ch;
            context.SetState(ch == '"' ? (triple ? GroovyTripleString : GroovyString)
                                       : (triple ? GroovyTripleSingleString : GroovySingleString));
            if (triple)
                context.Advance(2);
            return Step::Done;
        }
        // Has to come before the test for names, which also accepts a '$'.
        if (ch == '$' && next == '/') {
            context.SetState(GroovyDollarSlashyString);
            context.Advance();
            return Step::Done;
        }
        if ((ch == '+' || ch == '-') && next == ch) {
            context.SetState(GroovyIncrement);
            context.Advance();
            resumeState = GroovyDefault;
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(GroovyNumber);
            return Step::Done;
        }
        // After a dot, as in `obj.@field`, it is an attribute. A word beginning with `@i` may be
        // `@interface`, so it is read as a name with the '@' in the token, and EndIdentifier
        // decides.
        if (ch == '@' && (IsAsciiLetter(next) || next == '_' || next == '$' || next > 0x7F)) {
            if (context.previousChar == '.')
                context.SetState(GroovyAttribute);
            else if (next == 'i')
                StartName(0);
            else
                context.SetState(GroovyAnnotation);
            return Step::Done;
        }
        if (IsGroovyWordStart(ch) || ch == '$') {
            StartName(0);
            return Step::Done;
        }
        if (ch >= 33 && ch <= 126)
            return Operator(ch);
        return Step::Done;
    }

    Step Operator(int ch) {
        if (stack.empty()) {
            if (ch == '(' || ch == '[') {
                // The limit keeps the count within its bits of the line state, and the check for 0
                // below keeps an unmatched ')' from making it negative. NameStyle takes a name for
                // a label just at depth 0.
                if (depth < GroovyDepthMask)
                    depth++;
            } else if ((ch == ')' || ch == ']') && depth > 0) {
                depth--;
            }
            return Single(GroovyOperator, GroovyDefault);
        }
        // A '{' within an interpolation pushes GroovyDefault, so its '}' returns to code. In
        // `"${list.each { it }}"` the first '}' pops GroovyDefault and the second pops
        // GroovyString, which resumes the string.
        if (ch == '{') {
            stack.push_back(GroovyDefault);
        } else if (ch == '}') {
            const int popped = stack.back();
            stack.pop_back();
            return PassAndContinue(GroovyInterpolationOperator, 1, popped);
        }
        return Single(GroovyInterpolationOperator, GroovyDefault);
    }

    // A name starts at the current character; inside a string it returns to
    // the string's state.
    void StartName(int stringState) {
        returnState = stringState;
        // After a command-style call the character is hidden. In `println foo(1)` the 'n' would
        // make NameStyle read `foo` as a definition, as it does for `int foo(`; with 0 it is a
        // call.
        characterBeforeName = previousStyle == GroovyMethod ? 0 : previousSignificant;
        // For `(a.b.C) x` this stays '(' through all three parts, so the cast test can still see
        // it at `C`.
        if (characterBeforeName != '.')
            characterBeforeChain = characterBeforeName;
        context.SetState(GroovyIdentifier);
    }

    Step Name() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (IsIdentifierOrHighChar(ch))
            return NameText();
        if (state == GroovyIdentifier)
            return EndIdentifier();
        if (state == GroovyAnnotation && ch == '.') {
            NoteSignificant(ch, GroovyOperator);
            context.SetState(GroovyOperator);
            context.Advance();
            context.SetState(GroovyAnnotation);
            return Step::Again;
        }
        context.SetState(GroovyDefault);
        return Step::Again;
    }

    Step EndIdentifier() {
        char word[GroovyWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        const int after = context.currentChar;
        // `@interface` declares an annotation, and pending passes that style on to its name. Other
        // words go back through Name, now in the annotation state, which also deals with a dot
        // after them.
        if (word[0] == '@') {
            if (IsWord(word, "@interface")) {
                pending = GroovyAnnotation;
                return Finish(GroovyKeyword);
            }
            // Any other word after '@' is an annotation after all.
            context.ChangeState(GroovyAnnotation);
            return Step::Again;
        }
        int style = -1;
        const unsigned candidates = CandidateListsOf(keywordLists, word);
        if (InCandidateList(keywordLists, candidates, 0, word)) {
            // In `Foo.class` and `this.&new` the word is a member's name. Keyword is not called,
            // so such a `class` does not make the next name a class.
            if (characterBeforeName == '.' || characterBeforeName == '&') {
                style = GroovyMemberKeyword;
            } else {
                Keyword(word);
                return Finish(GroovyKeyword);
            }
        } else {
            style = ListStyleOf(keywordLists, GroovyListStyles, word, candidates);
        }
        if (returnState != 0) {
            // $name inside a string, and $a.b.c.
            if (style < 0)
                style = GroovyIdentifier;
            context.ChangeState(style);
            // The dot joins the name when another name starts right after it: `"$a.b!"` reads both
            // parts, while in `"$a."` the dot is string text.
            if (after == '.' && IsGroovyWordStart(context.nextChar)) {
                NoteSignificant(after, GroovyInterpolationOperator);
                context.SetState(GroovyInterpolationOperator);
                context.Advance();
                context.SetState(GroovyIdentifier);
                // Makes a keyword after the dot a member keyword. The branch for other keywords
                // ends in state 0 and would leave the string; Dollar sets the same '.' for the
                // first name.
                characterBeforeName = '.';
                return Step::Again;
            }
            if (after != '.')
                pending = 0;
            previousStyle = style;
            context.SetState(returnState);
            return Step::Again;
        }
        if (style < 0)
            style = NameStyle(word);
        // A dot keeps the kind waiting, so in `new a.b.C()` the parts `a` and `b` are identifiers
        // and `C` becomes the class.
        if (after != '.')
            pending = 0;
        return Finish(style);
    }

    // Styles the name and examines the character after it in state 0.
    Step Finish(int style) {
        context.ChangeState(style);
        context.SetState(GroovyDefault);
        previousStyle = style;
        return Step::Again;
    }

    void Keyword(const char *word) {
        if (IsWord(word, "import") && visible == context.TokenLength())
            lineType = BraceLineImport;
        // A style kind is kept if a name can start at the next visible character: `as (` drops it.
        // The kinds set by `if` and `return` are not checked, because they have to last past
        // characters such as the '(' in `if (ready)`.
        bool check = pending > 0 && pending <= GroovyLastStylePending;
        if (const int kind = PendingKindOf(GroovyPendingWords, word); kind != 0) {
            pending = kind;
            check = kind <= GroovyLastStylePending;
        }
        if (check) {
            const int next = context.NextNonBlank(false);
            if (next < 0x80 && next != '_' && next != '$' && !IsAsciiLetter(next))
                pending = 0;
        }
    }

    // The style of a name in no keyword list, outside strings.
    int NameStyle(const char *word) const {
        const int after = context.currentChar;
        const int next = context.nextChar;
        const int before = characterBeforeName;
        if (after == ':') {
            if (next == ':')
                return GroovyClass;
            const int following = context.NextNonBlank(true);
            // `outer: for` at the start of a line and at depth 0 is a label. A quote or digit
            // after the ':' points to a map entry, as in `name: 'x'`, and gives a property; so do
            // open brackets, or a '{', '(' or ',' before the name.
            const bool label = depth == 0 && stack.empty() && !IsCharOneOf(before, "{(,") &&
                               visible == context.TokenLength() && following != '"' && following != '\'' &&
                               !IsAsciiDigit(following);
            return label ? GroovyLabel : GroovyProperty;
        }
        if (after == '.')
            return GroovyIdentifier;
        if (pending > 0 && pending <= GroovyLastStylePending)
            return pending;
        const int c = context.NextNonBlank(after == ')');
        if (after == ')') {
            // `(Foo) bar` is a cast: the chain began after '(' and a name follows the ')'. After
            // `if` or `while` a name there is the guarded statement, as in `if (ready) run()`, so
            // `ready` stays an identifier.
            const bool cast = characterBeforeChain == '(' &&
                              (c == '(' || (pending != GroovyPendingAfterIf && IsIdentifierOrHighChar(c)));
            return cast ? GroovyClass : GroovyIdentifier;
        }
        if (c == '"' || c == '\'' || c == '(' || IsAsciiDigit(c)) {
            // A name or a ']' in front makes this a definition, as in `int size(` or `String[]
            // names(`. In `return size(` the word in front is a keyword and not a type, so the
            // pending kind turns the name into a call.
            if (c == '(' && pending != GroovyPendingAfterReturn && (before == ']' || IsIdentifierOrHighChar(before)))
                return GroovyMethodDefinition;
            return GroovyMethod;
        }
        if ((after == '[' && next == ']') || (after == '<' && (next == '>' || next == '?')) ||
            (characterBeforeChain == '<' && (c == '<' || c == '>')))
            return GroovyClass;
        // Bytes above 0x7F are negative where char is signed; the conversion keeps them in the
        // range of character values for the test.
        const bool lowerCase = IsAsciiLower(static_cast<unsigned char>(word[0]));
        if (IsGroovyWordStart(c) || c == '$')
            return lowerCase ? GroovyMethod : GroovyClass;
        if (c == '{' && lowerCase)
            return GroovyAction;
        return GroovyIdentifier;
    }

    Step StringCharacter() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (context.atLineStart && (state == GroovyString || state == GroovySingleString)) {
            context.SetState(GroovyDefault);
            return Step::Again;
        }
        if (IsPlainStringChar(ch)) {
            PassRun(IsPlainStringChar);
            return Step::Done;
        }
        // A dollar-slashy string takes the backslash as text, and a slashy one escapes just the
        // '/', so the `\d` of a pattern stays plain. A backslash at the line end is no escape in
        // any form.
        if (ch == '\\' && state != GroovyDollarSlashyString && !IsLineEndChar(next) &&
            (state != GroovySlashyString || next == '/')) {
            escapeReturn = state;
            escapeLeft = next == 'u' ? 5 : 1;
            context.SetState(GroovyEscapeSequence);
            context.Advance();
            return Step::Done;
        }
        if (ch == '$' && IsInterpolatingString(state))
            return Dollar(state, next);
        switch (state) {
        case GroovySlashyString:
            return ch == '/' ? PassAndContinue(state, 1, GroovyDefault) : Step::Done;
        case GroovyDollarSlashyString:
            return ch == '/' && next == '$' ? PassAndContinue(state, 2, GroovyDefault) : Step::Done;
        case GroovyString:
            return ch == '"' ? PassAndContinue(state, 1, GroovyDefault) : Step::Done;
        case GroovySingleString:
            return ch == '\'' ? PassAndContinue(state, 1, GroovyDefault) : Step::Done;
        default: {
            const int quote = state == GroovyTripleString ? '"' : '\'';
            // One or two quotes are text here: in `"""a "b" c"""` just the last three in a row
            // close the string.
            if (ch == quote && next == quote && context.CharAtOffset(2) == quote)
                return PassAndContinue(state, 3, GroovyDefault);
            return Step::Done;
        }
        }
    }

    // A '$' in an interpolating string: "$$" and "$/" in a dollar-slashy
    // string are escapes, "${" opens an interpolation, "$name" a name.
    Step Dollar(int state, int next) {
        if (state == GroovyDollarSlashyString && (next == '$' || next == '/')) {
            escapeReturn = state;
            escapeLeft = 1;
            context.SetState(GroovyEscapeSequence);
            context.Advance();
            return Step::Done;
        }
        NoteSignificant('$', GroovyInterpolationOperator);
        context.SetState(GroovyInterpolationOperator);
        context.Advance();
        if (next == '{') {
            // The string's state is pushed so that the '}' which Operator meets at this level
            // resumes it, while the text behind the '{' is read as code.
            stack.push_back(state);
            resumeState = GroovyDefault;
            return Step::Done;
        }
        if (IsGroovyWordStart(next)) {
            returnState = state;
            characterBeforeName = '.';
            context.SetState(GroovyIdentifier);
            return Step::Done;
        }
        context.SetState(state);
        return Step::Again;
    }

    Step Comment() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (state == GroovyLineComment) {
            if (context.atLineStart) {
                context.SetState(GroovyDefault);
                return Step::Again;
            }
        } else if (ch == '*' && next == '/') {
            // Tested before the tag states, so a `{@link` or `<b` left open cannot carry on past
            // the end of the comment.
            docTag = DocNone;
            return PassAndContinue(state, 2, GroovyDefault);
        }
        if (docTag == DocInlineTag) {
            if (ch == '}') {
                docTag = DocNone;
                return PassAndContinue(GroovyDocTag, 1, GroovyDocComment);
            }
            return Step::Done;
        }
        if (docTag == DocMarkupOpen || docTag == DocMarkupClose) {
            if (ch == '>' || (ch == '/' && next == '>')) {
                docTag = DocNone;
                return PassAndContinue(GroovyDocMarkup, ch == '/' ? 2 : 1, GroovyDocComment);
            }
            return Step::Done;
        }
        if (state == GroovyDocComment) {
            const int previous = context.previousChar;
            // The test of the character before keeps an '@' in the middle of a word, as in `a@b`,
            // from starting a tag.
            if (ch == '@' && IsAsciiLetter(next) && (previous < '!' || IsCharOneOf(previous, "!*/")))
                return StartDocTag(GroovyDocTag, DocAfterTag);
            if (ch == '{' && next == '@' && IsAsciiLetter(context.CharAtOffset(2))) {
                StartDocTag(GroovyDocTag, DocInlineTag);
                // The '@' is no tag-name character; if the scan went on from the '{', Dispatch
                // would end the tag before its name. The '/' of `</` is passed below for the same
                // reason.
                context.Advance();
                return Step::Done;
            }
            if (ch == '<' && IsAsciiLetter(next))
                return StartDocTag(GroovyDocMarkup, DocMarkupOpen);
            if (ch == '<' && next == '/' && IsAsciiLetter(context.CharAtOffset(2))) {
                StartDocTag(GroovyDocMarkup, DocMarkupClose);
                context.Advance();
                return Step::Done;
            }
        }
        docTag = DocNone;
        return CommentText(commentStart, GroovyTaskMarker);
    }

    Step StartDocTag(int style, int tagState) {
        docTag = tagState;
        context.SetState(style);
        return Step::Done;
    }

    const KeywordLists &keywordLists;

    std::vector<int> stack; // per open interpolation the state its '}' returns to
    int returnState = 0;    // the string a $name returns to, 0 outside strings
    int characterBeforeName = 0;
    int characterBeforeChain = 0;
    int commentStart = 0;
    int lineType = 0;
    int depth = 0; // ( and [ open outside interpolations
    int pending = 0;
    int docTag = DocNone;
    int escapeReturn = GroovyString;
    int escapeLeft = 0;
};

} // namespace

void LexGroovy(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    GroovyColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// extern gives the constant external linkage, which a const at namespace scope lacks by default.
extern const LexerRecord LexerRecordGroovy{220, LexGroovy, FoldGroovy, nullptr, "groovy"};

} // namespace Tessera::Internal
