// The Cangjie colouriser: line and nesting block comments with doc variants
// and task markers, strings (interpolating ${...}), triple-quoted strings,
// runes, raw strings fenced by a counted run of '#', escapes, numbers,
// macros, annotations, $variables, backquoted names, and names typed from
// the keyword lists, the word before them and what follows them.
#include "lexers/cfamily/LexCj.h"

#include <span>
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
constexpr std::size_t CangjieWordBuffer = 24;
// One bit cannot hold the character itself. That is enough here, because PlainStyle asks only
// whether the chain began after a '<'.
constexpr LineStateField CjChainStartField{.shift = CangjieChainStartShift, .bits = 1};

// "class" and the words after which a type follows; not on an import line.
constexpr PendingWord ClassWords[] = {
    {.word = "class", .kind = CangjieClass}, {.word = "extend", .kind = CangjieClass},
    {.word = "throw", .kind = CangjieClass}, {.word = "as", .kind = CangjieClass},
    {.word = "is", .kind = CangjieClass},
};

// Unlike ClassWords, these are looked up on import lines too. The kind is directly the style that
// the following name receives.
constexpr PendingWord DeclarationWords[] = {
    {.word = "struct", .kind = CangjieStructure},         {.word = "interface", .kind = CangjieInterface},
    {.word = "enum", .kind = CangjieEnumeration},         {.word = "func", .kind = CangjieFunctionDefinition},
    {.word = "macro", .kind = CangjieFunctionDefinition}, {.word = "type", .kind = CangjieType},
};

// Lists 0 and 3 are missing because Name asks them itself: a keyword also changes pending, and
// list 3 applies to names after '@'.
constexpr ListStyle CjListStyles[] = {
    {.list = 1, .style = CangjieTypeKeyword}, {.list = 4, .style = CangjieClass},
    {.list = 5, .style = CangjieStructure},   {.list = 6, .style = CangjieInterface},
    {.list = 7, .style = CangjieEnumeration},
};

constexpr bool IsCjWordStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_';
}

// These states end at the next line start when unclosed; triple-quoted and raw strings may span
// lines and are left out.
constexpr bool IsSingleLineString(int state) noexcept {
    return state == CangjieSingleString || state == CangjieDoubleString || state == CangjieSingleRune ||
           state == CangjieDoubleRune;
}

// One colourise call over Cangjie text.
class CangjieColouriser : public StateScanner<CangjieColouriser> {
public:
    CangjieColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                      TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, CangjieTaskMarker), keywordLists(keywordLists_) {
        // A scan may begin in the middle of the document, so what is still open is taken from the
        // state stored for the line before. The first line has none, and the members keep their
        // initial values.
        if (context.currentLine > 0) {
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            nesting = (previousState >> CangjieNestingShift) & CangjieNestingMask;
            rawCount = (previousState >> CangjieRawShift) & CangjieRawMask;
            characterBeforeChain = ReadNameChainStart(CjChainStartField, previousState);
            UnpackStateStack(previousState >> CangjieInterpolationShift, stack);
        }
        // What a whole pass would hold at this line start, so that a name
        // right at the start is typed alike after an edit.
        if (start > 0)
            FindPreviousToken(accessor, start, CangjieTaskMarker, previousSignificant, previousStyle);
    }

    void EndLine() {
        // Everything that outlives a line is packed into one integer, so the counts must stay
        // within their masks or they would spill into neighbouring fields. The constructor reads
        // the same layout back.
        accessor.Document().SetLineStateOfLine(context.currentLine,
                                               lineType | nesting << CangjieNestingShift | rawCount << CangjieRawShift |
                                                   PackInnermost(stack, CangjieInterpolationShift) |
                                                   PackNameChainStart(CjChainStartField, characterBeforeChain));
        // Only values that belong to a single line are cleared; nesting, the raw fence, the stack
        // and the chain start go on into the next line.
        commentStart = 0;
        pending = 0;
        lineType = 0;
    }

    Step Dispatch() {
        switch (context.state) {
        case CangjieDefault:
            return Default();
        case CangjieLineComment:
        case CangjieLineDocComment:
            if (context.atLineStart) {
                context.SetState(CangjieDefault);
                return Step::Again;
            }
            return TaskMarker();
        case CangjieBlockComment:
        case CangjieBlockDocComment:
            return BlockComment();
        case CangjieNumber:
            return NumberCharacter();
        case CangjieIdentifier:
        case CangjieBackquoted:
        case CangjieMacro:
        case CangjieVariable:
            return Name();
        case CangjieSingleString:
        case CangjieDoubleString:
        case CangjieTripleSingleString:
        case CangjieTripleDoubleString:
        case CangjieSingleRune:
        case CangjieDoubleRune:
            return StringCharacter();
        case CangjieSingleRawString:
        case CangjieDoubleRawString:
            return RawString();
        case CangjieEscapeSequence:
            return Escape();
        default:
            // Operator styles also arrive here, as they are no scanning states; the character is
            // examined again as ordinary code.
            context.SetState(CangjieDefault);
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
        if (ch == '"' || ch == '\'') {
            // Two quotes alone are an empty string: the first opens it and the second closes it
            // through StringCharacter.
            const bool triple = next == ch && context.CharAtOffset(2) == ch;
            context.SetState(ch == '"' ? (triple ? CangjieTripleDoubleString : CangjieDoubleString)
                                       : (triple ? CangjieTripleSingleString : CangjieSingleString));
            // Passes the rest of the opening quotes, which StringCharacter would otherwise take
            // for closing ones.
            if (triple)
                context.Advance(2);
            return Step::Done;
        }
        if (ch == '/' && (next == '/' || next == '*'))
            return StartComment(next);
        // The test of the previous character keeps a range whole: in "a..5" the second '.' does
        // not start the number ".5".
        if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.' && IsAsciiDigit(next))) {
            context.SetState(CangjieNumber);
            return Step::Done;
        }
        // Must come before the test for names, which would otherwise take the 'r' as an
        // identifier. The advance lands on the quote, so it opens the rune and cannot close it.
        if (ch == 'r' && (next == '\'' || next == '"')) {
            context.SetState(next == '\'' ? CangjieSingleRune : CangjieDoubleRune);
            context.Advance();
            return Step::Done;
        }
        if (ch == '@' && IsCjWordStart(next)) {
            context.SetState(CangjieMacro);
            return Step::Done;
        }
        if (ch == '$' && IsAsciiIdentifierChar(next)) {
            context.SetState(CangjieVariable);
            return Step::Done;
        }
        if (ch == '#')
            return Hashes();
        if (IsCjWordStart(ch) || (ch == '`' && IsCjWordStart(next))) {
            // A name after a '.' continues a chain and keeps the character found at its start: in
            // "<a.b.C>" all three names see '<'.
            if (previousSignificant != '.')
                characterBeforeChain = previousSignificant;
            context.SetState(ch == '`' ? CangjieBackquoted : CangjieIdentifier);
            return Step::Done;
        }
        if (ch >= 33 && ch <= 126)
            return Operator(ch, next);
        return Step::Done;
    }

    Step StartComment(int next) {
        commentStart = visible;
        int state = next == '/' ? CangjieLineComment : CangjieBlockComment;
        // A third matching character makes a doc comment, but a fourth makes it plain again: "///"
        // is doc, "////" is not. The increment relies on both doc styles being numbered right
        // after their plain ones.
        if (context.CharAtOffset(2) == next && context.CharAtOffset(3) != next)
            state++;
        if (next == '/') {
            if (visible == 0)
                lineType = BraceLineComment;
        } else {
            nesting = 1;
        }
        context.SetState(state);
        context.Advance(2);
        return Step::Again;
    }

    // A run of '#': the fence of a raw string when a quote follows it,
    // otherwise operators.
    Step Hashes() {
        // Counts the run without moving, since the '#' characters are a fence only if a quote
        // follows. Otherwise just the current one is styled, and the next '#' comes back here.
        Position run = 1;
        while (context.CharAtOffset(run) == '#')
            run++;
        const int quote = context.CharAtOffset(run);
        if (quote != '\'' && quote != '"')
            return Single(CangjieOperator, CangjieDefault);
        // The stored count is capped to fit its bits in the line state, while the advance below
        // uses the true length to reach the opening quote.
        rawCount = run > CangjieRawMask ? CangjieRawMask : static_cast<int>(run);
        context.SetState(quote == '\'' ? CangjieSingleRawString : CangjieDoubleRawString);
        context.Advance(static_cast<int>(run));
        return Step::Done;
    }

    Step Operator(int ch, int next) {
        // The name after "<:" is a supertype, so B in "class A <: B" is styled as a class.
        if (ch == '<' && next == ':')
            pending = CangjieClass;
        // Braces are tracked only inside an interpolation; elsewhere no string is waiting for a
        // '}'.
        if (stack.empty())
            return Single(CangjieOperator, CangjieDefault);
        if (ch == '{') {
            // An inner brace pushes the default state so that its '}' returns to code. In "${ {a}
            // }" the first '}' pops that entry and the second pops the string state.
            stack.push_back(CangjieDefault);
        } else if (ch == '}') {
            const int popped = stack.back();
            stack.pop_back();
            return PassAndContinue(CangjieInterpolationOperator, 1, popped);
        }
        return Single(CangjieInterpolationOperator, CangjieDefault);
    }

    Step BlockComment() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '*' && next == '/') {
            nesting--;
            // Only the outermost close ends the comment: with one comment inside another the count
            // goes 1, 2, 1, 0. The test also covers a count that was already 0.
            if (nesting <= 0) {
                nesting = 0;
                return PassAndContinue(context.state, 2, CangjieDefault);
            }
            // Steps on to the '/', so that a '*' behind it cannot pair with it as a new opener.
            context.Advance();
            return Step::Done;
        }
        if (ch == '/' && next == '*') {
            if (nesting < CangjieNestingMask)
                nesting++;
            context.Advance();
            return Step::Done;
        }
        return TaskMarker();
    }

    // Used for line and block comments alike. On lines that a block comment continues on to,
    // commentStart is 0, because EndLine cleared it.
    Step TaskMarker() { return CommentText(commentStart, CangjieTaskMarker); }

    Step StringCharacter() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (context.atLineStart && IsSingleLineString(state)) {
            context.SetState(CangjieDefault);
            return Step::Again;
        }
        if (IsPlainStringChar(ch)) {
            PassRun(IsPlainStringChar);
            return Step::Done;
        }
        if (ch == '\\') {
            // A backslash at the line end opens no escape and stays string text.
            if (IsLineEndChar(next))
                return Step::Done;
            escapeReturn = state;
            context.SetState(CangjieEscapeSequence);
            context.Advance();
            // Has to follow the advance: "next" still holds the character after the backslash,
            // while nextChar is now the one after that.
            escapeBraced = next == 'u' && context.nextChar == '{';
            // Escape counts down before it tests, so 9 admits eight hex digits and then the '}'. A
            // count of 1 drops to 0 at once, which ends a simple escape such as "\n" after its
            // letter.
            escapeLeft = escapeBraced ? 9 : 1;
            if (escapeBraced)
                context.Advance();
            return Step::Done;
        }
        // Depends on the order of the style numbers: the states above CangjieTripleDoubleString
        // treat "${" as plain text.
        if (ch == '$' && next == '{' && state <= CangjieTripleDoubleString) {
            // Remembers the string state for the matching '}', which Operator pops, while the text
            // in between is scanned as code.
            stack.push_back(state);
            context.SetState(CangjieInterpolationOperator);
            context.Advance();
            resumeState = CangjieDefault;
            return Step::Done;
        }
        // The quote is derived from parity, so styles opened by a single quote need odd numbers
        // and those opened by a double quote even ones. Keep this when renumbering.
        const int quote = (state % 2) != 0 ? '\'' : '"';
        if (ch == quote) {
            if (state != CangjieTripleSingleString && state != CangjieTripleDoubleString)
                return PassAndContinue(state, 1, CangjieDefault);
            // One or two quotes inside a triple-quoted string are text; three in a row close it.
            if (next == quote && context.CharAtOffset(2) == quote)
                return PassAndContinue(state, 3, CangjieDefault);
        }
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        escapeLeft--;
        if (escapeLeft >= 1 && IsHexDigit(ch))
            return Step::Done;
        if (escapeBraced && ch == '}')
            return PassAndContinue(CangjieEscapeSequence, 1, escapeReturn);
        context.SetState(escapeReturn);
        // The character is examined again as string text, so a quote straight after an escape can
        // still close the string.
        return Step::Again;
    }

    Step RawString() {
        const int quote = context.state == CangjieSingleRawString ? '\'' : '"';
        if (context.currentChar != quote || context.nextChar != '#')
            return Step::Done;
        Position run = 0;
        // Stops at the length of the fence, so surplus '#' characters stay outside the string.
        // With a fence of two, a quote followed by a single '#' is text.
        while (run < rawCount && context.CharAtOffset(run + 1) == '#')
            run++;
        if (run < rawCount)
            return Step::Done;
        // Cleared on closing, or EndLine would store a fence for a string that is no longer open.
        rawCount = 0;
        return PassAndContinue(context.state, static_cast<int>(run) + 1, CangjieDefault);
    }

    Step Name() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return NameText();
        if (state == CangjieBackquoted) {
            if (ch == '`') {
                // The closing backquote is passed by hand, so it is also recorded by hand as the
                // last significant character. PlainStyle then sees what follows the whole name.
                previousSignificant = ch;
                context.Advance();
            }
            return Finish(PlainStyle(CangjieBackquoted));
        }
        if (state == CangjieVariable)
            return Finish(ClearPendingUnlessDot(CangjieVariable));
        char word[CangjieWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        // Skips the '@' for the lookup, as the token includes it: "@Foo" is searched as "Foo" in
        // list 3.
        if (state == CangjieMacro)
            return Finish(ClearPendingUnlessDot(keywordLists[3].Contains(word + 1) ? CangjieAnnotation : CangjieMacro));
        const unsigned candidates = CandidateListsOf(keywordLists, word);
        if (InCandidateList(keywordLists, candidates, 0, word)) {
            // Called before Finish, because it measures the token and looks at what follows while
            // the word is still the open token.
            Keyword(word);
            return Finish(CangjieKeyword);
        }
        if (const int listed = ListStyleOf(keywordLists, CjListStyles, word, candidates); listed >= 0)
            return Finish(ClearPendingUnlessDot(listed));
        return Finish(PlainStyle(CangjieIdentifier));
    }

    // Styles the name and examines the character after it in state 0.
    Step Finish(int style) {
        context.ChangeState(style);
        context.SetState(CangjieDefault);
        return Step::Again;
    }

    // Before a '.' the pending kind is kept for the later parts of a chain: after "as", in "a.Foo"
    // the name a passes it on and Foo takes it.
    int ClearPendingUnlessDot(int style) noexcept {
        if (context.currentChar != '.')
            pending = 0;
        return style;
    }

    // A name in no list: a pending kind, a call, a type argument, or itself.
    int PlainStyle(int ownStyle) {
        if (context.currentChar == '.')
            return ownStyle;
        // A pending kind wins over the guesses below and is used once, so "func f(" gives a
        // function definition and not a call.
        if (pending != 0) {
            const int style = pending;
            pending = 0;
            return style;
        }
        const int next = context.NextNonBlankOnLine(false);
        if (next == '(')
            return CangjieFunction;
        // Recognises a type argument, also a qualified one: in "Array<a.Foo>" the chain starts
        // after '<' and Foo stands before '>'.
        if ((next == '<' || next == '>') && characterBeforeChain == '<')
            return CangjieClass;
        return ownStyle;
    }

    void Keyword(const char *word) {
        // Equality means that nothing visible precedes the word on its line, so only a leading
        // "import" marks an import line.
        if (IsWord(word, "import") && visible == context.TokenLength())
            lineType = BraceLineImport;
        // An "as" on an import line renames something and need not name a class. The line type
        // must therefore be set before this lookup.
        int kind = lineType == BraceLineImport ? 0 : PendingKindOf(ClassWords, word);
        if (kind == 0)
            kind = PendingKindOf(DeclarationWords, word);
        if (kind != 0)
            pending = kind;
        // The kind is dropped when no name follows on the same line; otherwise, in "func (", it
        // would stick to some later name.
        if (pending != 0 && !IsCjWordStart(context.NextNonBlankOnLine(false)))
            pending = 0;
    }

    const KeywordLists &keywordLists;

    std::vector<int> stack; // per open interpolation the state its '}' returns to
    // Survives the end of a line, as a chain may go on below.
    int characterBeforeChain = 0;
    int commentStart = 0;
    int lineType = 0;
    int nesting = 0;  // open block comments
    int rawCount = 0; // the '#' fence of the open raw string
    // The style for the next name; 0 means none.
    int pending = 0;
    int escapeReturn = CangjieDoubleString;
    int escapeLeft = 0;
    bool escapeBraced = false;
};

} // namespace

void LexCj(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
           TextAccessor &accessor) {
    CangjieColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordCj{227, LexCj, FoldCj, nullptr, "cj"};

} // namespace Tessera::Internal
