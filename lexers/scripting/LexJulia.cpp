// The Julia colouriser: nested block comments, seven kinds of quoted text
// with escapes, format specifiers and "$" interpolation (a stack of the
// texts that "$(" left, kept across lines), numbers in four bases, and an
// operand flag that tells a transpose apostrophe from a character literal and
// a symbol from a ':' operator. Declaration keywords colour the name after
// them.
#include "lexers/scripting/LexJulia.h"

#include <cstring>
#include <vector>

#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Identifiers are classified by their first 23 bytes.
constexpr std::size_t JuliaWordBuffer = 24;

// A digit is no start, so "$1" in a string is no interpolated variable.
constexpr bool IsNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch > 0x7F;
}

// Text of a quoted run that no rule looks at: nothing that escapes, closes,
// interpolates, formats or starts or ends a URL.
constexpr bool IsPlainQuotedChar(int ch) noexcept {
    return ch > ' ' && ch < 0x7F && !IsCharOneOf(ch, "\\'\"%$`:<>{|}^");
}

// Block-comment text no rule looks at.
constexpr bool IsPlainBlockCommentChar(int ch) noexcept {
    return ch != 0 && !IsAsciiUpper(ch) && !IsLineEndChar(ch) && ch != '#' && ch != '=';
}

// Quoted() uses this to leave URL mode. Blanks and control characters, line ends among them, end a
// URL too.
constexpr bool JuliaEndsUrl(int ch) noexcept {
    return ch <= ' ' || ch == 0x7F || IsCharOneOf(ch, "\"<>{|}^`");
}

// These states need three closing quotes. The triple regular expression isn't listed because
// Regex() checks its own delimiter.
constexpr bool IsTripleState(int state) noexcept {
    return state == JuliaTripleBackticks || state == JuliaTripleString || state == JuliaTripleRawString ||
           state == JuliaTripleByteString;
}

// The declaration kind a style-26 word leaves for the name after it.
int DeclarationKindOf(const char *word) noexcept {
    if (std::strcmp(word, "struct") == 0 || std::strcmp(word, "type") == 0)
        return JuliaType;
    if (std::strcmp(word, "macro") == 0)
        return JuliaMacro;
    if (std::strcmp(word, "function") == 0)
        return JuliaFunctionDefinition;
    // JuliaKeyword is a halfway mark: in "abstract type Foo" it lets Classify() accept "type" as a
    // keyword, which in turn leaves JuliaType for "Foo".
    if (std::strcmp(word, "abstract") == 0 || std::strcmp(word, "primitive") == 0)
        return JuliaKeyword;
    return 0;
}

// One colourise call over Julia text.
class JuliaColouriser : public StateScanner<JuliaColouriser> {
public:
    // Nesting comes back from the line state before. The declaration kind and the type context
    // aren't stored there, so they are read again from the text already coloured above the start.
    JuliaColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, JuliaTaskMarker), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            commentDepth = (previousState >> JuliaCommentDepthShift) & JuliaCommentDepthMax;
            bracketDepth = (previousState >> JuliaBracketDepthShift) & JuliaBracketDepthMax;
            // The stack takes up the bits from JuliaStackShift upwards. Zero there means that no
            // interpolation was open.
            if ((previousState >> JuliaStackShift) != 0)
                UnpackStateStack(previousState >> JuliaStackShift, stack);
            RestoreTokenContext(start);
        }
    }

    void StartLine() noexcept {
        // The declaration kind and the type context reach over a line end
        // only from the token that set them, so that a restart at any line
        // start finds them from the previous token alone.
        if (!lastTokenDeclares)
            declarationKind = 0;
        if (!lastTokenTypes)
            typeContext = false;
    }

    void EndLine() {
        // The two depths are capped where they are raised, so neither can spill into its
        // neighbour's bits.
        int state = (bracketDepth << JuliaBracketDepthShift) | (commentDepth << JuliaCommentDepthShift);
        if (commentLine)
            state |= JuliaCommentLineFlag;
        state |= PackInnermost(stack, JuliaStackShift);
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        commentWindow = 0;
        commentLine = false;
        // A URL ends with its line. Nothing in the line state records it, so a scan starting on
        // the next line also begins without it.
        urlMode = false;
    }

    // The name-like states share Name(), and the range test in the default branch sends the quoted
    // styles to Quoted(). A number without a handler falls back to code.
    Step Dispatch() {
        switch (context.state) {
        case JuliaDefault:
            return Default();
        case JuliaLineComment:
            // Ended at the next line's start, so the line-end characters keep the comment style.
            if (context.atLineStart) {
                context.SetState(JuliaDefault);
                return Step::Again;
            }
            return CommentText(commentWindow, JuliaTaskMarker);
        case JuliaBlockComment:
            return BlockComment();
        case JuliaNumber:
            return Number();
        case JuliaIdentifier:
        case JuliaMacro:
        case JuliaSymbol:
        case JuliaVariable:
        case JuliaInterpolatedVariable:
            return Name();
        case JuliaEscapeSequence:
            return Escape();
        case JuliaRegex:
        case JuliaTripleRegex:
            return Regex();
        default:
            if (context.state >= JuliaCharacter && context.state <= JuliaTripleByteString)
                return Quoted();
            context.SetState(JuliaDefault);
            return Step::Again;
        }
    }

private:
    // What a whole pass holds at the line start: the declaration kind and
    // the type context when the token before it set them. (The operand flag
    // is always clear there: the line end before it cleared it.)
    void RestoreTokenContext(Position start) {
        int ch = 0;
        int style = JuliaDefault;
        FindPreviousToken(accessor, start, JuliaTaskMarker, ch, style);
        if (style == JuliaKeyword) {
            const Position end = PreviousRunEnd(start, style);
            Position begin = end;
            // Walks back over the bytes of the same style to find the whole word, which is then
            // judged by the same function that Classify() uses.
            while (begin > 0 && accessor.StyleAt(begin - 1) == style)
                begin--;
            char word[JuliaWordBuffer];
            accessor.CopyRange(begin, end, word, sizeof(word));
            declarationKind = DeclarationKindOf(word);
            // Without this StartLine() would clear the restored kind before the name is reached.
            lastTokenDeclares = declarationKind != 0;
        } else if ((style == JuliaOperator || style == JuliaInterpolationOperator) && ch == ':') {
            // A ":" alone doesn't tell a type operator from a plain colon, so the whole run is
            // read again.
            typeContext = EndsWithTypeOperator(PreviousRunEnd(start, style), style);
            lastTokenTypes = typeContext;
        }
    }

    // Whether the run of operator characters ending at the position ends
    // with "::", "<:" or ">:" as a whole pass took them: from the run's
    // start, a ':', '<' or '>' with a ':' after it makes one token of two
    // (">::" is ">:" and then ':').
    bool EndsWithTypeOperator(Position end, int style) const {
        Position at = end;
        while (at > 0 && accessor.StyleAt(at - 1) == style)
            at--;
        bool pair = false;
        // Goes forward because pairs are taken from the left. In ":::" the first two make a token
        // and the third stands alone, so the answer is false although the last two characters look
        // like "::".
        while (at < end) {
            pair = at + 1 < end && IsCharOneOf(accessor.CharAt(at), ":<>") && accessor.CharAt(at + 1) == ':';
            at += pair ? 2 : 1;
        }
        return pair;
    }

    // One past the last byte of the style before the position.
    Position PreviousRunEnd(Position position, int style) const {
        // Steps back over blanks and whatever else has another style. Gives 0 when the style isn't
        // found.
        while (position > 0 && accessor.StyleAt(position - 1) != style)
            position--;
        return position;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsAsciiWhitespace(ch)) {
            // A blank ends the operand: "a'" is a transpose, while in "a 'b'" the apostrophe
            // begins a character literal.
            operand = false;
            if (IsSpaceOrTab(ch))
                PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        // A comment leaves both flags as they are, as blanks do, so a name may still follow its
        // declaration keyword after a comment and a line end.
        if (ch != '#') {
            lastTokenDeclares = false;
            lastTokenTypes = false;
        }
        if (operand && ch == '\'') {
            operand = false;
            return Single(JuliaOperator, JuliaDefault);
        }
        if (ch == '#')
            return Comment();
        if (ch == '"' || ch == '`')
            return BeginQuoted(ch);
        if (!operand && ch == '\'') {
            context.SetState(JuliaCharacter);
            return Step::Done;
        }
        // Tested before names, since otherwise the "b" or "r" prefix would begin an identifier. A
        // longer word that ends in "r" doesn't get here, because its letters are read in the name
        // state.
        if (next == '"') {
            if (ch == 'b' || ch == 'r')
                return BeginPrefixed(ch);
            if (ch == '$' || ch == '@' || (ch == ':' && !operand))
                return Operator(ch);
            if (IsAsciiDigit(ch))
                return BeginNumber(10, false);
            if (ch == '.') {
                operand = false;
                return Operator(ch);
            }
        } else if (!operand && ch == ':' && IsNameStart(context.nextChar)) {
            context.SetState(JuliaSymbol);
            return Step::Done;
        }
        if ((ch == '$' || ch == '@') && IsNameStart(next)) {
            // An interpolated value can be transposed, so "$x'" has an operand. A macro name
            // leaves none.
            operand = ch == '$';
            context.SetState(ch == '$' ? JuliaVariable : JuliaMacro);
            return Step::Done;
        }
        if (ch == '0') {
            // Setting bit 0x20 folds an upper-case letter to lower case, so "0X1F" and "0x1F" both
            // give base 16. A "0" before anything else starts a decimal number.
            const int lower = next | 0x20;
            const int base = lower == 'x' ? 16 : lower == 'b' ? 2 : lower == 'o' ? 8 : 10;
            return BeginNumber(base, base != 10);
        }
        if (IsAsciiDigit(ch))
            return BeginNumber(10, false);
        if (ch == '.') {
            if (IsAsciiDigit(next))
                return BeginNumber(10, false);
            operand = false;
            return Operator(ch);
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            // Classify() needs the character before the word, which is out of reach once the word
            // has been passed.
            characterBeforeName = context.previousChar;
            operand = true;
            context.SetState(JuliaIdentifier);
            return Step::Done;
        }
        // What gets this far is no operand. Operator() sets the flag again for a closing bracket.
        operand = false;
        if (ch > 0x7F) {
            characterBeforeName = context.previousChar;
            context.SetState(JuliaIdentifier);
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~')
            return Operator(ch);
        return Step::Done;
    }

    Step BeginNumber(int base, bool prefixed) {
        numberBase = base;
        operand = true;
        context.SetState(JuliaNumber);
        // The base letter has to be passed here, because Number() accepts no "x", "o" or "b" as a
        // digit of its base and would end at once.
        if (prefixed)
            PassCharacter();
        return Step::Done;
    }

    Step Operator(int ch) {
        const int style = stack.empty() ? JuliaOperator : JuliaInterpolationOperator;
        if (ch == '(' || ch == '[' || ch == '{') {
            // Capped at the largest value its field in the line state can hold.
            if (bracketDepth < JuliaBracketDepthMax)
                bracketDepth++;
            // Marks a bracket inside an interpolation, so that its ")" doesn't end the hole. In
            // "$(f(x))" the text's state is pushed, then JuliaDefault; the first ")" pops
            // JuliaDefault and code goes on, the second pops the text.
            if (ch == '(' && !stack.empty())
                stack.push_back(JuliaDefault);
        } else if (ch == ')' || ch == ']' || ch == '}') {
            if (bracketDepth > 0)
                bracketDepth--;
            // A closed bracket is a value, so "(a)'" is a transpose.
            operand = true;
            if (ch == ')' && !stack.empty()) {
                const int popped = stack.back();
                stack.pop_back();
                visible++;
                return PassAndContinue(JuliaInterpolationOperator, 1, popped);
            }
        }
        if (context.nextChar == ':' && (ch == ':' || ch == '<' || ch == '>')) {
            // The next name without a more specific style becomes a type. The second flag lets
            // that reach over a line end.
            typeContext = true;
            lastTokenTypes = true;
            context.SetState(style);
            PassCharacter();
            resumeState = JuliaDefault;
            return Step::Done;
        }
        return Single(style, JuliaDefault);
    }

    Step Comment() {
        commentWindow = visible;
        operand = false;
        if (context.nextChar == '=') {
            context.SetState(JuliaBlockComment);
            commentDepth = 1;
            // Passes the "=", so the "=#" of "#=#" isn't taken as the closing mark.
            PassCharacter();
            return Step::Done;
        }
        // Only a line comment with nothing visible before it makes the line a comment line.
        if (visible == 0)
            commentLine = true;
        context.SetState(JuliaLineComment);
        return Step::Done;
    }

    // Comments nest: in "#= a #= b =# c =#" the depth goes 1, 2, 1, 0, and code resumes after the
    // last mark. Both marks pass their second character, so it can't serve as half of another
    // mark.
    Step BlockComment() {
        const int ch = context.currentChar;
        if (ch == '#' && context.nextChar == '=') {
            PassCharacter();
            if (commentDepth < JuliaCommentDepthMax)
                commentDepth++;
            return Step::Done;
        }
        if (ch == '=' && context.nextChar == '#') {
            PassCharacter();
            if (commentDepth > 0)
                commentDepth--;
            if (commentDepth == 0)
                resumeState = JuliaDefault;
            return Step::Done;
        }
        if (IsPlainBlockCommentChar(ch)) {
            PassRun(IsPlainBlockCommentChar);
            return Step::Done;
        }
        // The run above stops at upper-case letters, so a possible task marker is examined from
        // its first letter. Step::Skipped is for the case that the helper has coloured one.
        return HighlightTaskMarker(context, visible, commentWindow, JuliaTaskMarker) ? Step::Skipped : Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const bool signOrDigit = next == '+' || next == '-' || IsAsciiDigit(next);
        bool goesOn = false;
        switch (numberBase) {
        case 16:
            goesOn = IsHexDigit(ch) || ch == '_' || ((ch == 'p' || ch == 'P') && signOrDigit);
            break;
        case 10:
            // One dot is taken but not a second in a row. An exponent letter needs a sign or a
            // digit after it, so in "2em" the number ends at 2 and a name begins.
            goesOn = IsAsciiDigit(ch) || ch == '_' || (ch == '.' && context.previousChar != '.') ||
                     (IsCharOneOf(ch, "eEfF") && signOrDigit);
            break;
        default:
            // The base is the digit limit: for 2 the characters "0" and "1" pass, for 8 those
            // below "8".
            goesOn = ch == '_' || (ch >= '0' && ch < '0' + numberBase);
            break;
        }
        if (goesOn) {
            // A sign after an exponent letter belongs to the number.
            if (IsCharOneOf(ch, "pPeEfF") && (next == '+' || next == '-'))
                PassCharacter();
            return Step::Done;
        }
        context.SetState(JuliaDefault);
        return Step::Again;
    }

    Step Name() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (IsIdentifierOrHighChar(ch))
            return NameText();
        // Only a plain identifier still needs classifying. The other states got their style from
        // the sign before the name.
        if (state == JuliaIdentifier)
            return Classify();
        context.SetState(state == JuliaInterpolatedVariable ? quotedReturn : JuliaDefault);
        return Step::Again;
    }

    Step Classify() {
        char word[JuliaWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        const int ch = context.currentChar;
        if (ch == '"' && std::strcmp(word, "raw") == 0) {
            // The word and the quote become one token by relabelling what has been read. The
            // current character is the opening quote, so the next two decide whether it is triple.
            context.ChangeState(JuliaRawString);
            urlMode = false;
            if (context.nextChar == '"' && context.CharAtOffset(2) == '"') {
                context.ChangeState(JuliaTripleRawString);
                PassCharacter();
                PassCharacter();
            }
            return Step::Done;
        }
        int style = JuliaIdentifier;
        bool takeBang = false;
        if (keywordLists[0].Contains(word)) {
            // "type" is a keyword only after "abstract" or "primitive". Elsewhere it is an
            // ordinary name and drops a pending declaration.
            if (std::strcmp(word, "type") == 0) {
                if (declarationKind == JuliaKeyword) {
                    style = JuliaKeyword;
                    declarationKind = JuliaType;
                } else {
                    declarationKind = 0;
                }
            } else if (bracketDepth > 0 || characterBeforeName == '.' || characterBeforeName == ':' || ch == ':' ||
                       ch == '.') {
                style = JuliaOtherKeyword;
                declarationKind = 0;
            } else {
                style = JuliaKeyword;
                operand = false;
                // A keyword that declares nothing leaves a kind that is already pending alone.
                if (const int kind = DeclarationKindOf(word); kind != 0)
                    declarationKind = kind;
            }
        } else if (keywordLists[2].Contains(word)) {
            style = JuliaType;
            declarationKind = 0;
        } else if (keywordLists[3].Contains(word)) {
            style = JuliaConstant;
            declarationKind = 0;
        } else if (keywordLists[4].ContainsUpToMarker(word, '(')) {
            style = JuliaBasicFunction;
            declarationKind = 0;
        } else if (declarationKind == 0 || declarationKind == JuliaKeyword) {
            if (ch == '!') {
                takeBang = true;
                style = JuliaFunction;
            } else {
                const int next = context.NextNonBlank(false);
                // A "(" wins over a type context. Failing that, "{" or the context makes a type,
                // so "Int" after "::" is one even when no list has it.
                style = next == '(' ? JuliaFunction : next == '{' || typeContext ? JuliaType : JuliaIdentifier;
            }
            declarationKind = 0;
        } else {
            style = declarationKind;
            // A function's own name may end in "!", as in "function sort!(v)", and the mark then
            // takes the name's style.
            takeBang = declarationKind == JuliaFunctionDefinition && ch == '!';
            declarationKind = 0;
        }
        // The type context serves one name and is spent whatever style that name got.
        typeContext = false;
        lastTokenTypes = false;
        // Has to agree with what RestoreTokenContext() reads back from a word in keyword style, or
        // a scan from the next line would colour the name differently.
        lastTokenDeclares = style == JuliaKeyword && DeclarationKindOf(word) != 0;
        context.ChangeState(style);
        if (takeBang) {
            // The "!" is the current character: Step::Done takes it in the new style, and code
            // resumes after it.
            resumeState = JuliaDefault;
            return Step::Done;
        }
        context.SetState(JuliaDefault);
        return Step::Again;
    }

    Step BeginQuoted(int quote) {
        operand = false;
        urlMode = false;
        // Two quotes without a third are an empty string: the single state is chosen and the
        // second quote closes it.
        const bool triple = context.nextChar == quote && context.CharAtOffset(2) == quote;
        if (quote == '"')
            context.SetState(triple ? JuliaTripleString : JuliaString);
        else
            context.SetState(triple ? JuliaTripleBackticks : JuliaBackticks);
        if (triple) {
            PassCharacter();
            PassCharacter();
        }
        return Step::Done;
    }

    Step BeginPrefixed(int prefix) {
        operand = false;
        urlMode = false;
        context.SetState(prefix == 'b' ? JuliaByteString : JuliaRegex);
        // Moves from the prefix to the opening quote, so the two characters tested next are the
        // second and third quotes.
        PassCharacter();
        if (context.nextChar == '"' && context.CharAtOffset(2) == '"') {
            context.ChangeState(prefix == 'b' ? JuliaTripleByteString : JuliaTripleRegex);
            PassCharacter();
            PassCharacter();
        }
        return Step::Done;
    }

    // The quoted text closes at the current character (with the rest of a
    // triple delimiter when the state needs one); the operand flag is set
    // after a raw string only, as its "raw" prefix left it.
    Step CloseQuoted(int state) {
        operand = state == JuliaRawString || state == JuliaTripleRawString;
        resumeState = JuliaDefault;
        return Step::Done;
    }

    Step Quoted() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // A character literal can't cross a line end. The other quoted states go on to the next
        // line.
        if (state == JuliaCharacter && context.atLineStart) {
            context.SetState(JuliaDefault);
            return Step::Again;
        }
        if (IsPlainQuotedChar(ch)) {
            PassRun(IsPlainQuotedChar);
            return Step::Done;
        }
        // Comes before the test for the closing quote, so an escaped quote doesn't close the text.
        if (ch == '\\')
            return Backslash(state, next);
        // Character literals have neither format specifiers nor interpolation, so nothing but the
        // apostrophe matters from here.
        if (state == JuliaCharacter)
            return ch == '\'' ? CloseQuoted(state) : Step::Done;
        if (ch == '%' && state >= JuliaString)
            return FormatSpecifier(state, next);
        if (ch == '$' && state <= JuliaTripleString) {
            if (next == '(') {
                // Code begins after the bracket, with no operand before it,
                // whatever a ')' closing an earlier hole of this text left.
                operand = false;
                // Operator() pops this state at the matching ")". The bracket depth is raised here
                // because the "(" never reaches Operator(), which will lower it for the ")".
                stack.push_back(state);
                if (bracketDepth < JuliaBracketDepthMax)
                    bracketDepth++;
                context.SetState(JuliaInterpolationOperator);
                PassCharacter();
                resumeState = JuliaDefault;
                return Step::Done;
            }
            if (IsNameStart(next)) {
                // A plain name needs no stack entry: it ends at the first character that can't
                // belong to it, and Name() then returns here.
                quotedReturn = state;
                context.SetState(JuliaInterpolatedVariable);
                return Step::Done;
            }
            return Step::Done;
        }
        const int close = state == JuliaBackticks || state == JuliaTripleBackticks ? '`' : '"';
        if (ch == close) {
            if (!IsTripleState(state))
                return CloseQuoted(state);
            // One or two quotes inside triple-quoted text are text.
            if (next == close && context.CharAtOffset(2) == close) {
                PassCharacter();
                PassCharacter();
                return CloseQuoted(state);
            }
            return Step::Done;
        }
        if (ch == ':' && IsAsciiLower(context.previousChar) && next == '/' && context.CharAtOffset(2) == '/')
            urlMode = true;
        else if (JuliaEndsUrl(ch))
            urlMode = false;
        return Step::Done;
    }

    Step Backslash(int state, int next) {
        if (IsLineEndChar(next))
            return Step::Done;
        // In a raw string a backslash escapes only a backslash or a double quote; before anything
        // else it is text.
        if (state == JuliaRawString || state == JuliaTripleRawString) {
            if (next != '\\' && next != '"')
                return Step::Done;
            escapeReturn = state;
            escapeLeft = 0;
            context.SetState(JuliaEscapeSequence);
            PassCharacter();
            return Step::Done;
        }
        escapeReturn = state;
        escapeHex = next == 'x' || next == 'u' || next == 'U';
        // Counts the digits after the character passed below. "\x41" allows two more, and so does
        // "\101", whose first octal digit is that character.
        escapeLeft = next == 'x' ? 2 : next == 'u' ? 4 : next == 'U' ? 8 : IsOctalDigit(next) ? 2 : 0;
        context.SetState(JuliaEscapeSequence);
        PassCharacter();
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        // Octal digits fit both kinds of escape, while 8, 9 and the letters need the hex kind. In
        // "\18" the 8 is therefore text again.
        if (escapeLeft > 0 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch)))) {
            escapeLeft--;
            return Step::Done;
        }
        context.SetState(escapeReturn);
        return Step::Again;
    }

    Step FormatSpecifier(int state, int next) {
        if (next == '%') {
            context.SetState(JuliaFormatSpecifier);
            PassCharacter();
            resumeState = state;
            return Step::Done;
        }
        if (urlMode && IsHexDigit(next))
            return Step::Done;
        // Keeps "50% done" as text. Without this the blank would pass as a flag and the "d" as the
        // conversion.
        if (IsSpaceOrTab(next) && IsAsciiDigit(context.previousChar))
            return Step::Done;
        // Looks ahead without moving, so a "%" that turns out to start no specifier stays text. In
        // "%5.2f" the offset goes 1, 2, 3, 4 and finds the "f".
        Position offset = 1;
        while (IsCharOneOf(context.CharAtOffset(offset), " #+-0"))
            offset++;
        // A width or precision: '*' or a run of digits (possibly none).
        const auto passCount = [this, &offset] {
            if (context.CharAtOffset(offset) == '*') {
                offset++;
                return;
            }
            while (IsAsciiDigit(context.CharAtOffset(offset)))
                offset++;
        };
        passCount();
        if (context.CharAtOffset(offset) == '.') {
            offset++;
            passCount();
        }
        if (!IsCharOneOf(context.CharAtOffset(offset), "aAcdeEfFgGiosuxX"))
            return Step::Done;
        context.SetState(JuliaFormatSpecifier);
        // Passes the characters before the conversion letter, four for "%5.2f". Step::Done then
        // takes the letter itself.
        for (Position i = 0; i < offset; i++)
            PassCharacter();
        resumeState = state;
        return Step::Done;
    }

    Step Regex() {
        const int ch = context.currentChar;
        if (ch == '\\') {
            // Skips the escaped character, so an escaped quote doesn't close the expression.
            PassCharacter();
            return Step::Done;
        }
        if (ch != '"')
            return Step::Done;
        if (context.state == JuliaTripleRegex) {
            if (context.nextChar != '"' || context.CharAtOffset(2) != '"')
                return Step::Done;
            PassCharacter();
            PassCharacter();
        }
        // The current character is the last closing quote. Flag letters are drawn in one by one
        // before the state ends.
        while (IsCharOneOf(context.nextChar, "imsxa"))
            PassCharacter();
        return CloseQuoted(context.state);
    }

    const KeywordLists &keywordLists;

    std::vector<int> stack; // the quoted-text state per open "$(", 0 per '(' inside one
    int commentDepth = 0;
    int bracketDepth = 0;
    bool commentLine = false;
    int commentWindow = 0;
    // Whether a value stands directly before the current character, which decides how an
    // apostrophe or a colon is read.
    bool operand = false;
    // The style waiting for the next name, 0 for none, or JuliaKeyword while "type" is still
    // expected.
    int declarationKind = 0;
    bool typeContext = false;
    bool lastTokenDeclares = false; // the last token set the declaration kind
    bool lastTokenTypes = false;    // the last token was "::", "<:" or ">:"
    int numberBase = 10;
    int escapeLeft = 0;
    bool escapeHex = false;
    int escapeReturn = JuliaString;
    // Kept apart from escapeReturn, though both name the text state to go back to.
    int quotedReturn = JuliaString;
    bool urlMode = false;
    int characterBeforeName = 0;
};

} // namespace

void LexJulia(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    // No backtracking is needed: the line state before the start holds the depths and the stack,
    // and the constructor finds the rest in the text above.
    JuliaColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordJulia{133, LexJulia, FoldJulia, nullptr, "julia"};

} // namespace Tessera::Internal
