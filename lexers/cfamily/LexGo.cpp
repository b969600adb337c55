// The Go colouriser: comments with build directives and task markers,
// character literals, interpreted strings with escapes and printf verbs, raw
// strings, numbers, one-character operators, and identifiers classified from
// the keyword lists and from the text around them: the phase of a function
// signature being read, a kind that a keyword hands to the next name, the next
// character on the line and a bounded look back before the name.
#include "lexers/cfamily/LexGo.h"

#include <cstring>

#include "lexers/cfamily/WordTables.h"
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

// Words are classified by their first 19 bytes.
constexpr std::size_t GoWordBuffer = 20;
// The interface/struct test after "type Name" reads at most this many bytes.
constexpr std::size_t GoKindWordBuffer = 10;
// Largest pending kind the line state can carry.
constexpr int GoMaxPendingKind = 0xFF;

// The values index keywordLists. StyleOfWord tries the lists in this order and stops at the first
// hit, so a word listed twice takes the earlier list's style.
enum GoKeywordList : int {
    GoListKeywords = 0,
    GoListTypeKeywords = 1,
    GoListBuiltins = 2,
    GoListTypes = 3,
    GoListStructures = 4,
    GoListInterfaces = 5,
    GoListConstants = 6,
};

// Phases of a function signature being read on the current line.
enum GoSignature : int {
    GoSignatureNone = 0,
    GoSignatureLineFunc = 1, // after a func that begins the line
    GoSignatureReceiver = 2, // in the receiver's parentheses
    GoSignatureNamed = 3,    // after the declared function's name
    GoSignatureParameters = 4,
    GoSignatureResults = 5,
};

// Characters that end a URL inside a string (besides those up to space).
constexpr bool EndsUrl(int ch) noexcept {
    return ch <= 32 || ch == 0x7F || IsCharOneOf(ch, "\"<>\\^`{|}");
}

// One colourise call over Go text.
class GoColouriser : public StateScanner<GoColouriser> {
public:
    GoColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                 TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, GoTaskMarker), keywordLists(keywordLists_) {
        LexerDocument &document = accessor.Document();
        lineStart = document.StartOfLine(context.currentLine);
        scanBoundary = lineStart;
        if (context.currentLine > 0)
            pending = (document.LineStateOfLine(context.currentLine - 1) >> GoLinePendingShift) & GoMaxPendingKind;
        // Also inside a raw string or comment: the last significant character
        // before the start is what a whole pass would hold there.
        if (start > 0)
            FindPreviousToken(accessor, start, GoTaskMarker, previousSignificant, previousStyle);
    }

    void StartLine() {
        // A signature phase does not outlive its line: in a parameter list broken over two lines,
        // the names on the second start from GoSignatureNone. pending is not cleared here, since
        // it is meant to cross line ends.
        signature = GoSignatureNone;
        identifierStart = 0;
        commentStart = 0;
        lineStart = context.currentPosition;
        scanBoundary = lineStart;
    }

    void EndLine() {
        // The clamp keeps a large value from spilling into the bits above 15. pending itself is
        // left as it is, so that a name on the next line can still use it up.
        const int pendingBits = (pending > GoMaxPendingKind ? GoMaxPendingKind : pending) << GoLinePendingShift;
        accessor.Document().SetLineStateOfLine(context.currentLine, lineState | pendingBits);
        lineState = 0;
        scanBoundary = context.nextLineStart;
    }

    // Step::Again has the current character examined once more in the state just set; it is
    // returned where a state ends without consuming that character. Step::Done lets the scan move
    // on.
    Step Dispatch() {
        switch (context.state) {
        case GoDefault:
            Default();
            return Step::Done;
        case GoLineComment:
            return LineComment();
        case GoBuildDirective:
            if (context.atLineStart) {
                context.SetState(GoDefault);
                return Step::Again;
            }
            return Step::Done;
        case GoBlockComment:
            if (context.currentChar == '*' && context.nextChar == '/') {
                context.Advance();
                context.AdvanceAndSetState(GoDefault);
                return Step::Again;
            }
            return HighlightTaskMarker(context, visible, commentStart, GoTaskMarker) ? Step::Skipped : Step::Done;
        case GoCharacter:
        case GoString:
        case GoRawString:
            return InString();
        case GoEscapeSequence:
            return InEscape();
        case GoNumber:
            return InNumber();
        case GoIdentifier:
            if (IsIdentifierOrHighChar(context.currentChar))
                return NameText();
            ClassifyIdentifier();
            return Step::Again;
        default: // GoOperator and any style a stored range could hand in
            context.SetState(GoDefault);
            return Step::Again;
        }
    }

private:
    Step LineComment() {
        if (context.atLineStart) {
            context.SetState(GoDefault);
            return Step::Again;
        }
        // Tested where just the two slashes have gone by since the comment began. SetState starts
        // the directive at the '+' or the 'g', so the slashes keep GoLineComment; a later `go:` in
        // the same comment is plain comment text.
        if (visible == commentStart + 2) {
            const int ch = context.currentChar;
            const bool build =
                ch == '+' && context.nextChar == 'b' && accessor.MatchesAt(context.currentPosition + 2, "uild");
            const bool go = ch == 'g' && context.nextChar == 'o' && context.CharAtOffset(2) == ':';
            if (build || go) {
                context.SetState(GoBuildDirective);
                return Step::Done;
            }
        }
        return HighlightTaskMarker(context, visible, commentStart, GoTaskMarker) ? Step::Skipped : Step::Done;
    }

    Step InString() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (state != GoRawString && context.atLineStart) {
            context.SetState(GoDefault);
            return Step::Again;
        }
        // A closing quote is the token before what follows, as a restart
        // after it finds it.
        if (state == GoRawString) {
            if (ch == '`')
                return PassAndContinue(state, 1, GoDefault);
        } else {
            if (ch == '\\') {
                // A backslash at the line end starts no escape, so the line break is not swallowed
                // and the test at the top of this method still closes the literal on the next
                // line.
                if (IsLineEndChar(context.nextChar))
                    return Step::Done;
                StartEscape();
                return Step::Done;
            }
            if (ch == (state == GoCharacter ? '\'' : '"')) {
                // The quote is passed first, so the look ahead starts behind it. In `{"a": 1}` the
                // string began after '{' and a ':' follows, so it becomes a GoProperty.
                context.Advance();
                if (state == GoString && (characterBefore == ',' || characterBefore == '{') &&
                    context.NextNonBlankOnLine(false) == ':')
                    context.ChangeState(GoProperty);
                NoteSignificant(ch, context.state);
                context.SetState(GoDefault);
                return Step::Again;
            }
            if (state == GoCharacter)
                return Step::Done;
        }
        if (ch == '%') {
            const Position length = FormatSpecifierLength();
            if (length > 0) {
                context.SetState(GoFormatSpecifier);
                context.Advance(static_cast<int>(length));
                context.SetState(state);
                context.previousChar = 0;
                return Step::Again;
            }
            return Step::Done;
        }
        // A lower-case letter before `://` marks a URL. Until a character of EndsUrl turns up, a
        // '%' followed by a hex digit, such as `%20`, counts as part of the address and not as a
        // verb.
        if (ch == ':') {
            if (context.nextChar == '/' && context.CharAtOffset(2) == '/' && IsAsciiLower(context.previousChar))
                inUrl = true;
        } else if (EndsUrl(ch)) {
            inUrl = false;
        }
        return Step::Done;
    }

    void StartEscape() {
        const int kind = context.nextChar;
        escapeHex = kind == 'x' || kind == 'u' || kind == 'U';
        escapeLeft = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : IsOctalDigit(kind) ? 2 : 0;
        escapeReturn = context.state;
        context.SetState(GoEscapeSequence);
        context.Advance(); // the backslash; the kind character is counted below
    }

    Step InEscape() {
        const int ch = context.currentChar;
        // Entered at the character after the kind: for `\x41` escapeLeft goes 2, 1, 0 and the next
        // character ends the escape. A wrong digit ends it early, and Step::Again lets the string
        // examine it, as it may be the closing quote.
        if (escapeLeft > 0 && (escapeHex ? IsHexDigit(ch) : IsOctalDigit(ch))) {
            escapeLeft--;
            return Step::Done;
        }
        context.SetState(escapeReturn);
        return Step::Again;
    }

    Step InNumber() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return Step::Done;
        if ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eEpP"))
            return Step::Done;
        if (ch == '.' && context.nextChar != '.')
            return Step::Done;
        context.SetState(GoDefault);
        return Step::Again;
    }

    // The length of the printf verb that starts at the current '%', or 0 when
    // the '%' is plain text.
    Position FormatSpecifierLength() const {
        // Reads ahead through the accessor without moving the scan; the caller passes the returned
        // length. For `%-8.3f` the flag loop takes '-', then come width 8, '.', precision 3 and
        // the verb f: p stops 5 past the '%', so the result is 6.
        const Position percent = context.currentPosition;
        Position p = percent + 1;
        int ch = accessor.CharAt(p);
        if (ch == '%')
            return 2;
        if (inUrl && IsHexDigit(ch))
            return 0;
        // A blank is a valid flag, so without this test `50% of` would yield the verb `% o`.
        if (IsSpaceOrTab(ch) && IsAsciiDigit(context.previousChar))
            return 0;
        const auto skipDigits = [&] {
            while (IsAsciiDigit(accessor.CharAt(p)))
                p++;
        };
        // '[' digits ']'; false when the bracket is not closed.
        const auto argumentIndex = [&] {
            p++;
            skipDigits();
            if (accessor.CharAt(p) != ']')
                return false;
            p++;
            return true;
        };
        while (IsCharOneOf(accessor.CharAt(p), " #+-0"))
            p++;
        ch = accessor.CharAt(p);
        if (ch == '*') {
            p++;
        } else if (ch == '[') {
            if (!argumentIndex())
                return 0;
            ch = accessor.CharAt(p);
            if (ch == '*')
                p++;
            else if (ch == '[') {
                if (!argumentIndex())
                    return 0;
            } else
                skipDigits();
        } else {
            skipDigits();
        }
        if (accessor.CharAt(p) == '.') {
            p++;
            ch = accessor.CharAt(p);
            if (ch == '*')
                p++;
            else if (ch == '[') {
                if (!argumentIndex())
                    return 0;
            } else
                skipDigits();
        }
        if (!IsCharOneOf(accessor.CharAt(p), "bcdefgopqstvEFGOTUxX"))
            return 0;
        return p + 1 - percent;
    }

    void Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return;
        }
        if (ch == '/' && next == '/') {
            // Taken before the slashes are counted, which is why LineComment looks for a directive
            // at commentStart + 2.
            commentStart = visible;
            if (visible == 0)
                lineState = BraceLineComment;
            context.SetState(GoLineComment);
        } else if (ch == '/' && next == '*') {
            commentStart = visible;
            context.SetState(GoBlockComment);
            context.Advance();
        } else if (ch == '"') {
            characterBefore = previousSignificant;
            inUrl = false;
            context.SetState(GoString);
        } else if (ch == '`') {
            inUrl = false;
            context.SetState(GoRawString);
        } else if (ch == '\'') {
            context.SetState(GoCharacter);
        } else if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(GoNumber);
        } else if (IsIdentifierStartOrHighChar(ch)) {
            characterBefore = previousSignificant;
            // After a dot the start is kept, so in `*pkg.Name` both words share the start of `pkg`
            // and TypeTest looks at what precedes the whole qualified name.
            if (context.previousChar != '.')
                identifierStart = context.currentPosition;
            context.SetState(GoIdentifier);
        } else if (ch >= 33 && ch <= 126) {
            context.SetState(GoOperator);
            AdvanceSignature(ch);
        }
    }

    // Trace for `func (r *T) Name(a int) (int, error) {`: LineFunc, Receiver at the first '(',
    // Named once `Name` is classified, Parameters at the next '(', Results at its ')', still
    // Results through the last pair, None at the '{'. A func that does not begin its line starts
    // in Parameters, so its own '(' leads to Results.
    void AdvanceSignature(int ch) {
        if (signature == GoSignatureNone) {
            if (ch == ')' && IsSpaceOrTab(context.nextChar) && context.NextNonBlankOnLine(true) == '(')
                signature = GoSignatureResults;
            return;
        }
        if (ch == ')') {
            if (signature == GoSignatureParameters)
                signature = GoSignatureResults;
        } else if (ch == '{') {
            // A '{' opens the body and ends the signature, except in an empty `interface{}`,
            // recognised by the 'e' before and the '}' after it; the names behind such a type
            // still belong to the signature.
            if (!(context.previousChar == 'e' && context.nextChar == '}'))
                signature = GoSignatureNone;
        } else if (ch == '(') {
            if (signature == GoSignatureLineFunc)
                signature = GoSignatureReceiver;
            else if (signature == GoSignatureReceiver || signature == GoSignatureNamed)
                signature = GoSignatureParameters;
            else
                signature = GoSignatureResults;
        }
    }

    void ReleasePending() {
        // A dot means the name goes on, so the kind waits for the last part: in `chan pkg.Item` it
        // is `Item` that becomes the type.
        if (context.currentChar != '.')
            pending = 0;
    }

    void LookAheadFor(int kind) {
        // `type (` and a bare `break` have no name after them on the line and hand nothing on;
        // with `break outer` the kind waits for `outer`. A kind that is already waiting is dropped
        // instead.
        if (IsIdentifierStartOrHighChar(context.NextNonBlankOnLine(false)))
            pending = pending == kind ? 0 : kind;
        else
            pending = 0;
    }

    void ClassifyIdentifier() {
        char word[GoWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        context.ChangeState(StyleOfWord(word));
        context.SetState(GoDefault);
    }

    int StyleOfWord(const char *word) {
        const int ch = context.currentChar;
        // The word lists come first, then the character after the name, then the pending kind, and
        // last the look back in TypeTest. The method also updates pending, signature and
        // scanBoundary, so names have to pass through it once and in text order.
        const unsigned candidates = CandidateListsOf(keywordLists, word);
        if (InCandidateList(keywordLists, candidates, GoListKeywords, word)) {
            identifierStart = context.currentPosition;
            // Look-backs from later names stop right after the keyword. In `return x` TypeTest
            // therefore finds nothing before `x`; the 'n' of `return` would otherwise pass for a
            // name and make `x` a type.
            scanBoundary = context.currentPosition;
            if (IsWord(word, "func"))
                signature = visible == 4 ? GoSignatureLineFunc : GoSignatureParameters;
            if (IsWord(word, "type"))
                LookAheadFor(GoType);
            else if (IsWord(word, "goto") || IsWord(word, "break") || IsWord(word, "continue"))
                LookAheadFor(GoLabel);
            else if (IsWord(word, "const")) {
                // `const` hands its kind on without a look ahead, so in `const (` it waits over
                // the line end and goes to the first name in the group.
                if (pending == GoConstant)
                    ReleasePending();
                else
                    pending = GoConstant;
            } else if (IsWord(word, "map") || IsWord(word, "chan")) {
                // GoIdentifier serves as a marker here: the next name is a type. In
                // `map[Key]Value` it is used up by `Key`; `Value` is then recognised in TypeTest
                // by the ']' before it.
                if (pending == GoIdentifier)
                    ReleasePending();
                else
                    pending = GoIdentifier;
            } else if (pending == GoLabel || pending == GoType)
                pending = 0;
            else
                ReleasePending();
            return GoKeyword;
        }
        if (InCandidateList(keywordLists, candidates, GoListTypeKeywords, word)) {
            identifierStart = context.currentPosition;
            scanBoundary = context.currentPosition;
            ReleasePending();
            return GoTypeKeyword;
        }
        if (InCandidateListUpToParenthesis(keywordLists, candidates, GoListBuiltins, word)) {
            if (IsWord(word, "new") && ch == '(' && pending != GoIdentifier)
                pending = GoIdentifier;
            else
                ReleasePending();
            return GoBuiltinFunction;
        }
        constexpr struct {
            int list;
            int style;
        } NamedLists[] = {
            {.list = GoListTypes, .style = GoType},
            {.list = GoListStructures, .style = GoStructure},
            {.list = GoListInterfaces, .style = GoInterface},
            {.list = GoListConstants, .style = GoConstant},
        };
        for (const auto &named : NamedLists) {
            if (InCandidateList(keywordLists, candidates, named.list, word)) {
                ReleasePending();
                return named.style;
            }
        }
        // A ':' touching the name. `x:=1` declares an identifier, `{Name: v}` gives a property,
        // and `loop:` after a '}' gives a label. Other cases, such as the `i` in `a[i:j]`, stay
        // identifiers.
        if (ch == ':') {
            pending = 0;
            if (context.nextChar == '=')
                return GoIdentifier;
            if (characterBefore == ',' || characterBefore == '{')
                return GoProperty;
            if (IsCharOneOf(characterBefore, ";]})"))
                return GoLabel;
            return GoIdentifier;
        }
        Position cPosition = 0;
        const int c = context.NextNonBlankOnLineAt(cPosition, false);
        if (c == '(') {
            pending = 0;
            if (signature != GoSignatureNone) {
                signature = GoSignatureNamed;
                return GoFunctionDefinition;
            }
            return GoFunction;
        }
        if (ch == '{' && context.nextChar == '}') {
            pending = 0;
            return GoType;
        }
        switch (pending) {
        case 0:
            return TypeTest(c);
        case GoType: {
            pending = 0;
            if (c != 'i' && c != 's')
                return GoType;
            char kindWord[GoKindWordBuffer] = {};
            // Nine bytes hold `interface` and leave the buffer's last byte for the terminator. The
            // copy is cut where the next line starts, so that line's text cannot take part in the
            // comparison.
            const Position end = cPosition + static_cast<Position>(sizeof(kindWord) - 1);
            accessor.CopyRange(cPosition, end < context.nextLineStart ? end : context.nextLineStart, kindWord,
                               sizeof(kindWord));
            if (std::strncmp(kindWord, "interface", 9) == 0)
                return GoInterface;
            if (std::strncmp(kindWord, "struct", 6) == 0)
                return GoStructure;
            return GoType;
        }
        case GoIdentifier:
            if (c == '.') {
                ReleasePending();
                return GoIdentifier;
            }
            pending = 0;
            return GoType;
        default: {
            const int style = pending == GoConstant ? GoConstant : GoLabel;
            pending = 0;
            return style;
        }
        }
    }

    // The nearest character before the position that is not a space or a tab,
    // looking no further back than the scan boundary (0 when none), and the
    // character before that one.
    void LookBack(Position position, int &b1, int &b0, Position &b1Position) const {
        b1 = 0;
        b0 = 0;
        b1Position = -1;
        Position p = position;
        // Blanks are never trail bytes, so they can be skipped byte by byte.
        while (p > scanBoundary && IsSpaceOrTab(accessor.CharAt(p - 1)))
            p--;
        if (p <= scanBoundary)
            return;
        b1 = accessor.CharacterBefore(lineStart, p);
        b1Position = p - 1;
        // For a character of several bytes p - 1 lies inside that character, not at its start, so
        // there is no position to read from and b0 stays 0.
        if (b1 < 0x80)
            b0 = accessor.CharacterBefore(lineStart, p - 1);
    }

    // Type or identifier for a name with no pending kind, from the next
    // character c and the characters before the name.
    int TypeTest(int c) const {
        if (c == '*' || c == '.')
            return GoIdentifier;
        if ((signature == GoSignatureReceiver || signature == GoSignatureResults) && (c == ')' || c == ','))
            return GoType;
        if ((signature == GoSignatureParameters || signature == GoSignatureResults) && c == '{')
            return GoType;
        int b1 = 0;
        int b0 = 0;
        Position b1Position = -1;
        LookBack(identifierStart, b1, b0, b1Position);
        // A star touching the name is a pointer or a tight product. `[]*T` looks past the star,
        // finds ']' and gives a type; `p *T` finds `p` and a blank before the star and gives a
        // type; `a*b` has no blank there and ends as an identifier. In `a * b` the star does not
        // touch `b`, so this form does not apply.
        const bool starForm = b1 == '*' && b1Position == identifierStart - 1;
        bool blankBeforeStar = false;
        if (starForm) {
            blankBeforeStar = IsSpaceOrTab(accessor.CharAt(b1Position - 1));
            if (c == ':' && blankBeforeStar)
                return GoType;
            LookBack(b1Position, b1, b0, b1Position);
            if (b1 == '-' && b0 == '<')
                return GoType;
        } else if (b1 == '&') {
            if (b0 == '&')
                return GoIdentifier;
            return c == '{' ? GoType : GoIdentifier;
        }
        if ((b1 == '(' && b0 == '.') || b1 == ']')
            return GoType;
        if (c == '{') {
            if (b1 == ':')
                return GoType;
            // `x := T{` and `x = T{` have ':' or a blank before the '=', and `x=T{` a letter: all
            // are composite literals. In `if x == y {` the character before the '=' is another
            // '=', so `y` is a compared value and the '{' opens the block.
            if (b1 == '=') {
                if (b0 == ':' || b0 <= 32)
                    return GoType;
                if (IsCharOneOf(b0, "!%&()*+,-./;<=>?[]^{|}~"))
                    return GoIdentifier;
                return GoType;
            }
        }
        if (starForm && !blankBeforeStar)
            return GoIdentifier;
        // Two names side by side are a name and its type: in `var x T` the look back from `T`
        // finds `x`, while the one from `x` stops behind `var`.
        return IsIdentifierOrHighChar(b1) ? GoType : GoIdentifier;
    }

    const KeywordLists &keywordLists;

    int pending = 0;         // the kind the next name is expected to be
    int characterBefore = 0; // previousSignificant when the current name or string began
    bool inUrl = false;
    int escapeLeft = 0;
    bool escapeHex = false;
    int escapeReturn = GoString;

    int lineState = 0;
    int signature = GoSignatureNone;
    Position identifierStart = 0;
    int commentStart = 0;
    Position lineStart = 0;
    Position scanBoundary = 0;
};

} // namespace

void LexGo(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
           TextAccessor &accessor) {
    GoColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// Without extern a const at namespace scope would have internal linkage and could not be reached
// from other files.
extern const LexerRecord LexerRecordGo{216, LexGo, FoldGo, nullptr, "go"};

} // namespace Tessera::Internal
