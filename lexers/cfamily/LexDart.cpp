// The Dart colouriser: one pass with a ScanContext. Block comments nest, raw
// strings take no escapes, and "${ ... }" interpolations nest through a stack
// of the states to return to; its innermost four entries, the comment
// nesting level and whether the current name chain began after "<" are kept
// in the line state, so styling restarts at any line.
#include "lexers/cfamily/LexDart.h"

#include <cstring>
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
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Keyword lists.
constexpr int DartListKeywords = 0;
constexpr int DartListTypes = 1;
constexpr int DartListClasses = 2;
constexpr int DartListEnumerations = 3;

// Line-state layout; the nesting level is capped at its field's maximum.
constexpr int DartLineTypeComment = 1;
constexpr int DartLineTypeImport = 2;
// The nesting level takes bits 2 to 7, six bits, hence the maximum of 63.
constexpr int LevelShift = 2;
constexpr int LevelMax = 63;
// The packed stack takes bits 8 to 22, which puts the name chain flag at bit 23.
constexpr int StackShift = 8;
constexpr int StackBits = 15; // a count and four entries of three bits
// Whether the name chain going on began after '<' (the one start read here).
constexpr LineStateField DartChainStartField{.shift = StackShift + StackBits, .bits = 1};

// Pending kind after "return", "await", "yield" and "else".
constexpr int DartPendingAfterReturn = 64;

constexpr int DartWordCapacity = 20;
constexpr int DartLastCommentStyle = DartTaskMarker;
// The characters an operator symbol such as #+ or #[]= may be made of.
constexpr const char *OperatorSymbolChars = "%&*+-/<=>|~[]^";

bool IsDartNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch == '$';
}

// Tells the strings that take escapes and interpolations from the raw ones. The test is a range,
// so the four plain string styles must keep consecutive numbers.
bool IsInterpolating(int state) noexcept {
    return state >= DartStringSingle && state <= DartTripleDouble;
}

bool IsTriple(int state) noexcept {
    return state == DartTripleSingle || state == DartTripleDouble || state == DartRawTripleSingle ||
           state == DartRawTripleDouble;
}

// Relies on the style numbers: single-quoted forms are odd and double-quoted ones even. Adding 2
// to get the triple form keeps that parity.
int QuoteOf(int state) noexcept {
    return (state & 1) != 0 ? '\'' : '"';
}

// One colourise call over Dart text.
class DartColouriser : public StateScanner<DartColouriser> {
public:
    DartColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists_,
                   TextAccessor &accessor_);

    // Stores what the next line needs and clears what holds for one line only. A pending kind is
    // cleared, so a keyword at the end of a line says nothing about the first name of the next.
    // The stack itself stays whole in memory; only the packed copy is limited to its innermost
    // entries.
    void EndLine() {
        int state = lineType | (level << LevelShift) | PackInnermost(stack, StackShift);
        state |= PackNameChainStart(DartChainStartField, beforeChain);
        document.SetLineStateOfLine(context.currentLine, state);
        visibleAtComment = 0;
        pending = 0;
        lineType = 0;
    }

    Step Dispatch();

private:
    Step Default();
    Step Comment();
    Step String();
    Step Escape();
    Step Name();
    void Classify(const char *word, int after);
    // Drops the pending kind unless a name follows on the same line, so that it cannot reach an
    // unrelated name further on.
    void Check() {
        const int n = context.NextNonBlankOnLine(false);
        if (!IsDartNameStart(n))
            pending = 0;
    }
    // True for a kind that is a style to give to the next name; the marker left by "return" and
    // its like is not one.
    bool Pending() const noexcept { return pending >= 1 && pending < DartPendingAfterReturn; }

    const KeywordLists &lists;
    LexerDocument &document;

    int visibleAtComment = 0;
    int beforeName = 0;
    // The character before the first name of a dotted chain. In "<a.B>" the name B has '.' in
    // beforeName but still '<' here.
    int beforeChain = 0;
    int lineType = 0;
    int level = 0;
    int pending = 0;
    int escapeDigits = 0;
    bool escapeBraced = false;
    // The string state to go back to after an escape or an interpolated name.
    int returnState = 0;
    // The states to resume at each closing brace: a string state for "${", DartDefault for a brace
    // opened inside the interpolation.
    std::vector<int> stack;
};

// Restores the nesting level, the stack of open interpolations and the chain start from the state
// of the line before, then looks back through the text for the previous significant character.
DartColouriser::DartColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists_,
                               TextAccessor &accessor_)
    : StateScanner(start, length, initialStyle, accessor_, DartLastCommentStyle), lists(lists_),
      document(accessor_.Document()) {
    const Line line = context.currentLine;
    if (line > 0) {
        const int state = document.LineStateOfLine(line - 1);
        level = (state >> LevelShift) & LevelMax;
        UnpackStateStack(state >> StackShift, stack);
        beforeChain = ReadNameChainStart(DartChainStartField, state);
    }
    if (start == 0 && context.StartsWith("#!")) {
        context.SetState(DartCommentLine);
        lineType = DartLineTypeComment;
        PassWithTail();
    } else if (start > 0) {
        // What a pass from the top would hold at the start.
        FindPreviousToken(accessor, start, DartLastCommentStyle, previousSignificant, previousStyle);
    }
    // Escapes and interpolated names never outlive their line.
    if (initialStyle == DartEscape || initialStyle == DartInterpolatedName || initialStyle > DartOperatorSymbol)
        context.ChangeState(DartDefault);
}

// Runs the handler for the current state. A handler returns Step::Again when the current character
// still has to be read under a new state, and Step::Done when it is dealt with.
Step DartColouriser::Dispatch() {
    Step next = Step::Done;
    switch (context.state) {
    case DartDefault:
        next = Default();
        break;
    case DartOperator:
    case DartInterpolationOperator:
        context.SetState(DartDefault);
        next = Step::Again;
        break;
    case DartOperatorSymbol:
        if (!IsCharOneOf(context.currentChar, OperatorSymbolChars)) {
            context.SetState(DartDefault);
            next = Step::Again;
        }
        break;
    case DartNumber:
        // A sign is part of the number only right after an exponent letter, as in 1e-5. A dot
        // followed by a second dot ends the number, so that a cascade is read as operators.
        if (IsAsciiIdentifierChar(context.currentChar) ||
            ((context.currentChar == '+' || context.currentChar == '-') &&
             (context.previousChar == 'e' || context.previousChar == 'E')) ||
            (context.currentChar == '.' && context.nextChar != '.'))
            break;
        context.SetState(DartDefault);
        next = Step::Again;
        break;
    case DartCommentLine:
    case DartCommentLineDoc:
    case DartCommentBlock:
    case DartCommentBlockDoc:
        next = Comment();
        break;
    case DartEscape:
        next = Escape();
        break;
    case DartInterpolatedName:
    case DartIdentifier:
    case DartSymbol:
    case DartMetadata:
        next = Name();
        break;
    default:
        // The string states, raw ones included, are found by range and depend on consecutive style
        // numbers.
        if (context.state >= DartStringSingle && context.state <= DartRawTripleDouble) {
            next = String();
        } else {
            context.SetState(DartDefault);
            next = Step::Again;
        }
        break;
    }
    return next;
}

Step DartColouriser::Default() {
    const int ch = context.currentChar;
    const int after = context.nextChar;
    if (IsSpaceOrTab(ch)) {
        PassRun(IsSpaceOrTab);
        return Step::Done;
    }
    if (ch == '/' && (after == '/' || after == '*')) {
        // Taken before the opener is passed, so that it describes the code in front of the
        // comment.
        visibleAtComment = visible;
        if (after == '/' && visible == 0)
            lineType = DartLineTypeComment;
        if (after == '*')
            level = 1;
        context.SetState(after == '/' ? DartCommentLine : DartCommentBlock);
        context.Advance(2); // the opening characters count as nothing visible
        if (context.currentChar == after && context.nextChar != after)
            context.ChangeState(after == '/' ? DartCommentLineDoc : DartCommentBlockDoc);
        return Step::Again;
    }
    if (ch == 'r' && (after == '\'' || after == '"')) {
        context.SetState(after == '\'' ? DartRawSingle : DartRawDouble);
        // Steps over the r, which leaves the opening quote current for the test below.
        PassWithTail();
        if (context.nextChar == after && context.CharAtOffset(2) == after) {
            // The triple forms lie two style numbers above the single ones. Passing two quotes
            // leaves the third to be passed on return. An empty r'' fails the test, so its second
            // quote closes it.
            context.ChangeState(context.state + 2);
            PassWithTail(2);
        }
        return Step::Done;
    }
    if (ch == '\'' || ch == '"') {
        // Kept for String, which uses it to tell a map key from other strings.
        beforeName = previousSignificant;
        context.SetState(ch == '\'' ? DartStringSingle : DartStringDouble);
        if (after == ch && context.CharAtOffset(2) == ch) {
            context.ChangeState(context.state + 2);
            PassWithTail(2);
        }
        return Step::Done;
    }
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(after))) {
        context.SetState(DartNumber);
        return Step::Done;
    }
    if ((ch == '@' || ch == '#') && IsDartNameStart(after)) {
        context.SetState(ch == '@' ? DartMetadata : DartSymbol);
        return Step::Done;
    }
    if (ch == '#' && IsCharOneOf(after, OperatorSymbolChars)) {
        context.SetState(DartOperatorSymbol);
        return Step::Done;
    }
    if (IsDartNameStart(ch)) {
        context.SetState(DartIdentifier);
        beforeName = previousSignificant;
        // A name after a dot continues the chain, so the character before its first name is kept.
        if (previousSignificant != '.')
            beforeChain = previousSignificant;
        return Step::Done;
    }
    if (ch >= 33 && ch <= 126) {
        if (stack.empty()) {
            context.SetState(DartOperator);
            return Step::Done;
        }
        // With an interpolation open, braces must be matched. In "${ {1} }" the stack holds the
        // string state, then DartDefault on top; the first '}' returns to code and the second to
        // the string.
        context.SetState(DartInterpolationOperator);
        if (ch == '{') {
            stack.push_back(DartDefault);
        } else if (ch == '}') {
            const int resume = stack.back();
            stack.pop_back();
            // The brace is passed before the state changes, so it keeps the operator style. The
            // next character is then read in the resumed state, where it may be the closing quote.
            PassWithTail();
            context.SetState(resume);
            return Step::Again;
        }
    }
    return Step::Done;
}

Step DartColouriser::Comment() {
    const int state = context.state;
    const int ch = context.currentChar;
    if (state == DartCommentLine || state == DartCommentLineDoc) {
        if (context.atLineStart) {
            context.SetState(DartDefault);
            return Step::Again;
        }
    } else if (ch == '*' && context.nextChar == '/') {
        level--;
        if (level <= 0) {
            level = 0;
            context.Advance(2);
            context.SetState(DartDefault);
            return Step::Again;
        }
        context.Advance();
        return Step::Done;
    } else if (ch == '/' && context.nextChar == '*') {
        if (level < LevelMax)
            level++;
        context.Advance();
        return Step::Done;
    }
    if (HighlightTaskMarker(context, visible, visibleAtComment, DartTaskMarker))
        return Step::Again;
    return Step::Done;
}

Step DartColouriser::String() {
    const int state = context.state;
    const int ch = context.currentChar;
    // Only the triple-quoted forms may run over a line end; the others are cut off at the start of
    // the next line.
    if (context.atLineStart && !IsTriple(state)) {
        context.SetState(DartDefault);
        return Step::Again;
    }
    if (IsInterpolating(state)) {
        if (ch == '\\' && !IsLineEndChar(context.nextChar)) {
            returnState = state;
            escapeBraced = false;
            escapeDigits = context.nextChar == 'x' ? 3 : context.nextChar == 'u' ? 5 : 1;
            context.SetState(DartEscape);
            context.Advance();
            // The braced form takes up to six digits, again stored as one more. The brace becomes
            // the current character and is passed on return.
            if (context.currentChar == 'u' && context.nextChar == '{') {
                context.Advance();
                escapeBraced = true;
                escapeDigits = 7;
            }
            return Step::Done;
        }
        if (ch == '$') {
            context.SetState(DartInterpolationOperator);
            PassWithTail();
            if (context.currentChar == '{') {
                // Default pops this state when it meets the matching brace; the opening brace is
                // passed in the operator style on return.
                stack.push_back(state);
                return Step::Done;
            }
            if (IsAsciiLetter(context.currentChar) || context.currentChar == '_') {
                returnState = state;
                context.SetState(DartInterpolatedName);
                return Step::Done;
            }
            // A '$' with neither a brace nor a name after it changes nothing. The character is
            // looked at again, since it may close the string.
            context.SetState(state);
            return Step::Again;
        }
    }
    const int quote = QuoteOf(state);
    if (ch != quote)
        return Step::Done;
    if (IsTriple(state)) {
        // One or two quotes inside a triple-quoted string are ordinary text.
        if (context.nextChar != quote || context.CharAtOffset(2) != quote)
            return Step::Done;
        PassWithTail(3);
    } else {
        PassWithTail();
        // A string after ',' or '{' with a colon behind it on the same line is a map key, as in
        // {'a': 1}. It is restyled as a whole piece before SetState ends it.
        if ((state == DartStringSingle || state == DartStringDouble) && (beforeName == ',' || beforeName == '{') &&
            context.NextNonBlankOnLine(false) == ':')
            context.ChangeState(DartProperty);
    }
    context.SetState(DartDefault);
    return Step::Again;
}

Step DartColouriser::Escape() {
    escapeDigits--;
    if (escapeDigits >= 1 && IsHexDigit(context.currentChar))
        return Step::Done;
    if (escapeBraced && context.currentChar == '}')
        PassWithTail();
    context.SetState(returnState);
    return Step::Again;
}

Step DartColouriser::Name() {
    const int state = context.state;
    const int ch = context.currentChar;
    // Inside a string '$' ends the name, so "$a$b" is two interpolations; in code it is an
    // ordinary name character.
    if (IsAsciiIdentifierChar(ch) || (ch == '$' && state != DartInterpolatedName))
        return NameText();
    if (state == DartSymbol || state == DartMetadata) {
        if (ch == '.') {
            // The dot in a qualified name such as @a.b gets the operator style, and the part after
            // it goes on in the same state as before.
            context.SetState(DartOperator);
            PassWithTail();
            context.SetState(state);
            return Step::Again;
        }
        context.SetState(DartDefault);
        return Step::Again;
    }
    char word[DartWordCapacity];
    context.CopyToken(word, sizeof(word));
    Classify(word, ch);
    return Step::Again;
}

// The name lists after the keywords, in the order they are asked.
constexpr ListStyle DartListStyles[] = {
    {.list = DartListTypes, .style = DartTypeKeyword},
    {.list = DartListClasses, .style = DartClass},
    {.list = DartListEnumerations, .style = DartEnumeration},
};

// Styles a finished name, in code or in a string, from the keyword lists first, then from the
// pending kind and the characters around it, and sets the pending kind for the names after it.
void DartColouriser::Classify(const char *word, int after) {
    const bool inString = context.state == DartInterpolatedName;
    int style = inString ? DartInterpolatedName : DartIdentifier;
    const unsigned candidates = CandidateListsOf(lists, word);
    if (InCandidateList(lists, candidates, DartListKeywords, word)) {
        style = DartKeyword;
        // A keyword in an interpolation, such as "$this", is styled but announces nothing.
        if (inString) {
            pending = 0;
        } else if (IsOneOfWords(word, {"import", "part"})) {
            // True when the word is the first visible text on its line.
            if (visible == static_cast<int>(std::strlen(word)))
                lineType = DartLineTypeImport;
            if (Pending())
                Check();
        } else if (IsOneOfWords(word, {"class", "extends", "implements", "new", "throw", "with", "as", "is", "on"})) {
            // Each of these words is followed by a type, so the next name on the line is styled as
            // a class.
            pending = DartClass;
            Check();
        } else if (IsWord(word, "enum")) {
            pending = DartEnumeration;
            Check();
        } else if (IsOneOfWords(word, {"break", "continue"})) {
            pending = DartLabel;
            Check();
        } else if (IsOneOfWords(word, {"return", "await", "yield", "else"})) {
            // Makes "return foo(" a call, although a letter stands before the name.
            pending = DartPendingAfterReturn;
        } else if (Pending()) {
            Check();
        }
    } else if (const int listed = ListStyleOf(lists, DartListStyles, word, candidates); listed >= 0) {
        style = listed;
        // In "new a.B" the kind waits over the qualifier and is used for B, even when the
        // qualifier is a listed name.
        if (after != '.')
            pending = 0;
    } else if (inString) {
        if (after != '.')
            pending = 0;
    } else if (after == ':') {
        // A named argument or a key, as in f(a: 1). After ';' or '}' the name is a label, and
        // elsewhere it stays an identifier.
        if (IsCharOneOf(beforeName, "(,{"))
            style = DartProperty;
        else if (beforeName == ';' || beforeName == '}')
            style = DartLabel;
        pending = 0;
    } else if (after == '.') {
        // The pending kind waits for the name after the dot.
    } else if (Pending()) {
        style = pending;
        pending = 0;
    } else {
        // A '?' right after the name is stepped over, so the nullable type in "Foo? bar" is seen
        // with the name that follows.
        const int c = context.NextNonBlankOnLine(after == '?');
        if (c == '(') {
            // In "a?(b):c" the bracket opens a branch of a conditional, so a is not being called.
            if (after == '?')
                style = DartIdentifier;
            else if (pending == DartPendingAfterReturn ||
                     !(IsAsciiLetter(beforeName) || IsAsciiDigit(beforeName) || IsCharOneOf(beforeName, "]_$")))
                style = DartFunction;
            else
                style = DartFunctionDefinition;
        } else if ((beforeChain == '<' && (c == '<' || c == '>')) || IsDartNameStart(c)) {
            // A type argument, as in <Foo> or <a.B>, or a name with another name after it, as in
            // "Foo bar".
            style = DartClass;
        }
        pending = 0;
    }
    // Restyles the passed name first; SetState then ends it and goes back to the enclosing string
    // or to code.
    context.ChangeState(style);
    context.SetState(inString ? returnState : DartDefault);
}

} // namespace

void LexDart(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    DartColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

const LexerRecord LexerRecordDart{138, LexDart, FoldDart, nullptr, "dart"};

} // namespace Tessera::Internal
