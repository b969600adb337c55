// The JavaScript colouriser (also TypeScript, JSX, TSX and ActionScript):
// comments with doc tags, markup and task markers, strings, template
// literals with nested ${...} expressions, escapes, regular expressions told
// from division by the token before them, numbers, decorators, JSX tags,
// attributes, text and {...} expressions, and names typed from the keyword
// lists, the word before them and what follows them.
#include "lexers/cfamily/LexJs.h"

#include <array>
#include <cassert>
#include <cstring>
#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/NameChainStart.h"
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

// Words are classified by their first 23 bytes.
constexpr std::size_t JavaScriptWordBuffer = 24;
constexpr LineStateField JsChainStartField{.shift = JavaScriptChainStartShift, .bits = 1};

// "lexer.lang" bits.
constexpr int DialectJsx = 1;        // '<' may open a JSX tag
constexpr int DialectTypeScript = 2; // a name after ';' followed by ':' is a class field

// The pending word kind after "return", "await", "yield" and "else"; kinds
// 1-63 are the style the next name takes.
constexpr int JsPendingAfterReturn = 64;
constexpr int JsLastStylePending = 63;

// The JSX tag level kept in line-state bits 5-31 (27 bits, signed); the
// running level is held within them so that a restart reads back exactly
// what a whole pass carries.
constexpr int MaxTagLevel = (1 << 26) - 1;
constexpr int MinTagLevel = -(1 << 26);

constexpr PendingWord JsPendingWords[] = {
    {.word = "class", .kind = JavaScriptClass},
    {.word = "extends", .kind = JavaScriptClass},
    {.word = "new", .kind = JavaScriptClass},
    {.word = "type", .kind = JavaScriptClass},
    {.word = "as", .kind = JavaScriptClass},
    {.word = "is", .kind = JavaScriptClass},
    {.word = "function", .kind = JavaScriptFunctionDefinition},
    {.word = "interface", .kind = JavaScriptInterface},
    {.word = "implements", .kind = JavaScriptInterface},
    {.word = "enum", .kind = JavaScriptEnumeration},
    {.word = "break", .kind = JavaScriptLabel},
    {.word = "continue", .kind = JavaScriptLabel},
};

// Keywords after which a name followed by '(' is a call.
constexpr const char *ReturnWords[] = {"return", "await", "yield", "else"};

constexpr ListStyle JsListStyles[] = {
    {.list = 1, .style = JavaScriptReservedWord}, {.list = 3, .style = JavaScriptClass},
    {.list = 4, .style = JavaScriptInterface},    {.list = 5, .style = JavaScriptEnumeration},
    {.list = 6, .style = JavaScriptConstant},
};

// A template interpolation or JSX expression that is open.
struct NestedExpression {
    int returnState; // the template, tag-area or JSX-text state it returns to
    int depth;       // braces open inside it, its own included
    int tagLevel;    // the JSX tag level outside it
};

// Where a name may start: also '#', '$', non-ASCII and a \u escape.
constexpr bool IsJsNameStart(int ch, int next) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch == '#' || ch == '$' || ch > 0x7F || (ch == '\\' && next == 'u');
}

constexpr bool IsNameChar(int ch, int next) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '$' || ch > 0x7F || (ch == '\\' && next == 'u');
}

// What may follow a keyword that hands a style to the next name.
constexpr bool MayStartNameAfterKeyword(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch == '#' || ch == '$' || ch == '\\' || ch > 0x7F;
}

// Operators that outside a nested expression take the operator style one
// by one and start nothing: a run of them passes at once.
inline constexpr std::array<bool, 256> PlainOperatorBytes =
    ByteTableOf([](int ch) { return IsCharOneOf(ch, "()[]{};,=!&|*%^~?:>"); });

constexpr bool IsPlainOperator(int ch) noexcept {
    return static_cast<unsigned>(ch) <= 0xFF && PlainOperatorBytes[static_cast<std::size_t>(ch)];
}

constexpr bool IsJsDocTagNameChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '-';
}

// One colourise call over JavaScript, TypeScript, JSX or ActionScript text.
class JavaScriptColouriser : public StateScanner<JavaScriptColouriser> {
public:
    JavaScriptColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                         TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, JavaScriptTaskMarker), keywordLists(keywordLists_),
          dialect(accessor_.PropertyNumber("lexer.lang", 10, 0)) {
        if (context.currentLine > 0) {
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            tagLevel = previousState >> JavaScriptTagLevelShift;
            lineContinues = (previousState & JavaScriptLineContinued) != 0;
            characterBeforeChain = ReadNameChainStart(JsChainStartField, previousState);
        }
        if (ResumeState resumed; TakeUpResumePoint(resumed)) {
            tagLevel = 0;
            pending = resumed.words[FirstColouriserWord] & 0xFF;
            lineType = resumed.words[FirstColouriserWord] >> 8;
            characterBeforeChain = resumed.words[FirstColouriserWord + 1];
            return;
        }
        if (start == 0) {
            if (context.currentChar == '#' && context.nextChar == '!') {
                context.ChangeState(JavaScriptLineComment);
                lineType = BraceLineComment;
            }
            return;
        }
        FindPreviousToken(accessor, start, JavaScriptTaskMarker, previousSignificant, previousStyle);
    }

    void EndLine() {
        const auto level = static_cast<unsigned>(tagLevel) << JavaScriptTagLevelShift;
        const int state = lineType | (stack.empty() ? 0 : JavaScriptLineExpressionOpen) |
                          (continued ? JavaScriptLineContinued : 0) | static_cast<int>(level) |
                          PackNameChainStart(JsChainStartField, characterBeforeChain);
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        lineContinues = continued;
        continued = false;
        commentStart = 0;
        docTag = DocNone;
        pending = 0;
        lineType = 0;
    }

    Step Dispatch() {
        switch (context.state) {
        case JavaScriptDefault:
            return Default();
        case JavaScriptLineComment:
        case JavaScriptLineDocComment:
        case JavaScriptBlockComment:
        case JavaScriptBlockDocComment:
            return Comment();
        case JavaScriptDocTag:
        case JavaScriptDocMarkup:
            if (IsJsDocTagNameChar(context.currentChar))
                return Step::Done;
            context.SetState(docReturn);
            return Step::Again;
        case JavaScriptNumber:
            return NumberCharacter();
        case JavaScriptTagArea:
        case JavaScriptJsxText:
            return Jsx();
        case JavaScriptTemplate:
        case JavaScriptSingleString:
        case JavaScriptDoubleString:
        case JavaScriptSingleAttributeValue:
        case JavaScriptDoubleAttributeValue:
            return StringCharacter();
        case JavaScriptRegex:
            return Regex();
        case JavaScriptEscapeSequence:
            return Escape();
        case JavaScriptIdentifier:
        case JavaScriptTag:
        case JavaScriptAttribute:
        case JavaScriptXmlAttribute:
        case JavaScriptDecorator:
            return Name();
        default:
            // Operators end at the next character; any other style before
            // the range is no scanning state.
            context.SetState(JavaScriptDefault);
            return Step::Again;
        }
    }

private:
    // PassRun for a run whose bytes are never white, the current one
    // included: every byte passed is visible and the last one is noted,
    // without a count over them.
    template <typename Test>
    [[gnu::always_inline]] void PassSolidRun(Test test) {
        if (context.multiByte) {
            PassRun(test);
            return;
        }
        const Position last = context.LastOfRunOnLine(test);
        if (last == context.currentPosition)
            return;
        visible += static_cast<int>(last - context.currentPosition);
        context.MoveOnLine(last);
        NoteSignificant(context.previousChar, context.state);
    }

    void AdjustTagLevel(int delta) noexcept {
        tagLevel += delta;
        if (tagLevel > MaxTagLevel)
            tagLevel = MaxTagLevel;
        else if (tagLevel < MinTagLevel)
            tagLevel = MinTagLevel;
    }

    bool NextEndsLine() const noexcept {
        return IsLineEndChar(context.nextChar) || context.currentPosition + context.width >= accessor.Length();
    }

    // A '/' opens a regular expression after a keyword, an operator other
    // than ')' and ']', or nothing but comments.
    bool SlashOpensRegex() const noexcept {
        if (previousStyle == JavaScriptKeyword)
            return true;
        const bool operatorOrNothing = previousStyle <= JavaScriptTaskMarker || previousStyle == JavaScriptOperator ||
                                       previousStyle == JavaScriptNestedOperator;
        return operatorOrNothing && previousSignificant != ')' && previousSignificant != ']';
    }

    Step Default() {
        // Between tokens, outside any template or JSX expression, all that
        // goes on is what the last keyword left pending, the line's kind and
        // the character before the chain of names. The tag level is 0 there:
        // a tag that leaves it otherwise goes on in JSX text.
        if (stack.empty() && OfferResumePoint([this](ResumeState &state) {
                assert(tagLevel == 0);
                state.words[FirstColouriserWord] = pending | lineType << 8;
                state.words[FirstColouriserWord + 1] = characterBeforeChain;
                return true;
            }))
            return Step::Skipped;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            // Blanks count as nothing and note nothing: only the position moves.
            if (context.multiByte) {
                PassRun(IsSpaceOrTab);
            } else if (const Position last = context.LastOfRunOnLine(IsSpaceOrTab); last != context.currentPosition) {
                context.MoveOnLine(last);
            }
            return Step::Done;
        }
        if (ch == '/') {
            if (next == '/' || next == '*')
                return StartComment();
            if (NextEndsLine() || !SlashOpensRegex())
                return Single(JavaScriptOperator, JavaScriptDefault);
            StartRegex();
            context.SetState(JavaScriptRegex);
            return Step::Done;
        }
        if (ch == '\'' || ch == '"') {
            characterBeforeString = previousSignificant;
            context.SetState(ch == '\'' ? JavaScriptSingleString : JavaScriptDoubleString);
            return Step::Done;
        }
        if (ch == '`') {
            context.SetState(JavaScriptTemplate);
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next) && context.previousChar != '.')) {
            context.SetState(JavaScriptNumber);
            return Step::Done;
        }
        if (ch == '@' && IsJsNameStart(next, context.CharAtOffset(2))) {
            context.SetState(context.previousChar == '.' ? JavaScriptXmlAttribute : JavaScriptDecorator);
            return Step::Done;
        }
        if (IsJsNameStart(ch, next)) {
            characterBeforeName = previousSignificant;
            if (previousSignificant != '.')
                characterBeforeChain = previousSignificant;
            context.SetState(JavaScriptIdentifier);
            return Step::Done;
        }
        if (ch == '+' || ch == '-') {
            if (next != ch)
                return Single(JavaScriptOperator, JavaScriptDefault);
            context.SetState(JavaScriptIncrement);
            PassCharacter();
            resumeState = JavaScriptDefault;
            return Step::Done;
        }
        if (ch == '<' && (dialect & DialectJsx) != 0)
            return TagOrLess();
        if (ch >= 33 && ch <= 126)
            return OtherOperator(ch);
        return Step::Done;
    }

    Step OtherOperator(int ch) {
        if (stack.empty()) {
            if (IsPlainOperator(ch)) {
                context.SetState(JavaScriptOperator);
                PassSolidRun(IsPlainOperator);
                resumeState = JavaScriptDefault;
                return Step::Done;
            }
            return Single(JavaScriptOperator, JavaScriptDefault);
        }
        NestedExpression &top = stack.back();
        if (ch == '{') {
            top.depth++;
        } else if (ch == '}' && --top.depth == 0) {
            const NestedExpression closed = top;
            stack.pop_back();
            tagLevel = closed.tagLevel;
            return Single(JavaScriptNestedOperator, closed.returnState);
        }
        return Single(JavaScriptNestedOperator, JavaScriptDefault);
    }

    // '<' in JSX code: a closing tag, an opening tag where an operand may
    // stand, otherwise the less-than operator.
    Step TagOrLess() {
        const int next = context.nextChar;
        if (next == '/')
            return StartTag(-1);
        const bool afterOperand =
            previousStyle != JavaScriptKeyword && previousStyle != JavaScriptTag &&
            ((previousStyle >= JavaScriptNumber && previousStyle <= JavaScriptIncrement) ||
             previousStyle > JavaScriptNestedOperator || previousSignificant == ')' || previousSignificant == ']');
        if (!afterOperand && (IsJsNameStart(next, context.CharAtOffset(2)) || next == '>' || next == '{'))
            return StartTag(1);
        return Single(JavaScriptOperator, JavaScriptDefault);
    }

    // A tag starts at the current '<': "</" closes (delta -1, the '/' joins
    // the tag), any other '<' opens (delta 1).
    Step StartTag(int delta) {
        AdjustTagLevel(delta);
        context.SetState(JavaScriptTag);
        if (delta < 0)
            PassCharacter();
        return Step::Done;
    }

    Step Name() {
        const int state = context.state;
        const int ch = context.currentChar;
        const bool inTag = state == JavaScriptTag || state == JavaScriptAttribute;
        if (ch == '.' || ch == ':') {
            if (state == JavaScriptIdentifier)
                return EndIdentifier();
            if (inTag || (ch == '.' && state == JavaScriptDecorator))
                return Single(JavaScriptNestedOperator, state);
            context.SetState(JavaScriptDefault);
            return Step::Again;
        }
        if (IsNameChar(ch, context.nextChar) || (ch == '-' && inTag)) {
            PassSolidRun([](int next) { return IsAsciiIdentifierChar(next) || next == '$'; });
            return Step::Done;
        }
        if (state == JavaScriptIdentifier)
            return EndIdentifier();
        context.SetState(inTag ? JavaScriptTagArea : JavaScriptDefault);
        return Step::Again;
    }

    Step EndIdentifier() {
        char word[JavaScriptWordBuffer];
        const std::size_t length = CopyName(word);
        const int style = Classify(word, length);
        context.ChangeState(style);
        context.SetState(JavaScriptDefault);
        previousStyle = style;
        return Step::Again;
    }

    // The identifier's first bytes into the word buffer, NUL-terminated, as
    // CopyToken leaves them; gives their count (names hold no NUL byte).
    // A whole buffer is moved at once where the text allows.
    std::size_t CopyName(char (&word)[JavaScriptWordBuffer]) const noexcept {
        const Position from = accessor.StyledEnd();
        const Position count = context.currentPosition - from;
        const SplitTextView &text = accessor.TextView();
        if (from >= 0 && count >= 0 && count < static_cast<Position>(JavaScriptWordBuffer) &&
            from + static_cast<Position>(JavaScriptWordBuffer) <= text.frontLength) {
            std::memcpy(word, text.front + from, JavaScriptWordBuffer);
            word[count] = '\0';
            return static_cast<std::size_t>(count);
        }
        context.CopyToken(word, JavaScriptWordBuffer);
        return std::strlen(word);
    }

    int Classify(const char *word, std::size_t length) {
        const unsigned candidates = keywordLists.Filter().ListsThatMayContain(word, length);
        if (InCandidateList(keywordLists, candidates, 2, word)) {
            if (IsWord(word, "import") || IsWord(word, "require"))
                lineType = BraceLineImport;
            return KeepPendingBeforeDot(JavaScriptDirective);
        }
        if (InCandidateList(keywordLists, candidates, 0, word))
            return Keyword(word);
        const int listed = ListStyleOf(keywordLists, JsListStyles, word, candidates);
        if (listed >= 0)
            return KeepPendingBeforeDot(listed);
        return KeepPendingBeforeDot(NameStyle());
    }

    // The pending kind survives a name only when a '.' follows it.
    int KeepPendingBeforeDot(int style) noexcept {
        if (context.currentChar != '.')
            pending = 0;
        return style;
    }

    int Keyword(const char *word) {
        if (characterBeforeName == '.') {
            // A keyword used as a member name.
            int style = JavaScriptReservedWord;
            const int next = context.NextNonBlankOnLine(false);
            if (!MayStartNameAfterKeyword(next)) {
                pending = 0;
                if (next == '(')
                    style = JavaScriptFunction;
            }
            return KeepPendingBeforeDot(style);
        }
        for (const char *returnWord : ReturnWords) {
            if (IsWord(word, returnWord)) {
                pending = JsPendingAfterReturn;
                return JavaScriptKeyword;
            }
        }
        bool check = pending > 0 && pending <= JsLastStylePending;
        if (const int kind = PendingKindOf(JsPendingWords, word); kind != 0) {
            pending = kind;
            check = true;
        }
        if (check && !MayStartNameAfterKeyword(context.NextNonBlankOnLine(false)))
            pending = 0;
        return JavaScriptKeyword;
    }

    // The style of a name in no keyword list, from what stands around it.
    int NameStyle() {
        const int after = context.currentChar;
        const int next = context.nextChar;
        const int before = characterBeforeName;
        if (after == ':' || (after == '?' && next == ':')) {
            if (IsCharOneOf(before, ",{cde"))
                return JavaScriptProperty;
            if (before == ';') {
                if ((dialect & DialectTypeScript) != 0)
                    return JavaScriptProperty;
                return after == ':' ? JavaScriptLabel : JavaScriptIdentifier;
            }
            if (IsCharOneOf(before, "]})") && after == ':')
                return JavaScriptLabel;
            return JavaScriptIdentifier;
        }
        if (after == '.')
            return JavaScriptIdentifier;
        if (pending > 0 && pending <= JsLastStylePending)
            return pending;
        const int following = context.NextNonBlank(after == '?');
        if (following == '(') {
            if (after == '?')
                return JavaScriptIdentifier;
            if (pending == JsPendingAfterReturn)
                return JavaScriptFunction;
            if (IsAsciiLetter(before) || IsAsciiDigit(before) || before == ']' || before == '_' || before > 0x7F)
                return JavaScriptFunctionDefinition;
            return JavaScriptFunction;
        }
        if ((after == '[' && next == ']') || (characterBeforeChain == '<' && (following == '<' || following == '>')))
            return JavaScriptClass;
        return JavaScriptIdentifier;
    }

    Step StringCharacter() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (context.atLineStart && state != JavaScriptTemplate && !lineContinues) {
            context.SetState(state >= JavaScriptSingleAttributeValue ? JavaScriptTagArea : JavaScriptDefault);
            return Step::Again;
        }
        if (ch == '\\') {
            if (IsLineEndChar(next)) {
                if (state != JavaScriptTemplate)
                    continued = true;
                return Step::Done;
            }
            escapeReturn = state;
            context.SetState(JavaScriptEscapeSequence);
            if (next == 'u' && context.CharAtOffset(2) == '{') {
                // \u{...}: up to 8 hexadecimal digits and the closing brace.
                escapeLeft = 9;
                escapeBraced = true;
                PassCharacter();
                PassCharacter();
                return Step::Done;
            }
            escapeLeft = next == 'x' ? 3 : next == 'u' ? 5 : 1;
            escapeBraced = false;
            PassCharacter();
            return Step::Done;
        }
        if (state == JavaScriptTemplate) {
            if (ch == '`') {
                resumeState = JavaScriptDefault;
            } else if (ch == '$' && next == '{') {
                stack.push_back({.returnState = JavaScriptTemplate, .depth = 1, .tagLevel = tagLevel});
                context.SetState(JavaScriptNestedOperator);
                PassCharacter();
                resumeState = JavaScriptDefault;
            }
            return Step::Done;
        }
        const int quote = (state == JavaScriptSingleString || state == JavaScriptSingleAttributeValue) ? '\'' : '"';
        if (ch == quote) {
            if (state <= JavaScriptDoubleString && (characterBeforeString == '{' || characterBeforeString == ',') &&
                context.NextNonBlankOnLine(true) == ':')
                context.ChangeState(JavaScriptProperty);
            resumeState = state >= JavaScriptSingleAttributeValue ? JavaScriptTagArea : JavaScriptDefault;
            return Step::Done;
        }
        if (IsPlainStringChar(ch))
            PassRun(IsPlainStringChar);
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        escapeLeft--;
        if (escapeLeft > 0 && IsHexDigit(ch))
            return Step::Done;
        if (escapeBraced && ch == '}') {
            resumeState = escapeReturn;
            return Step::Done;
        }
        context.SetState(escapeReturn);
        return Step::Again;
    }

    Step Regex() {
        // At a line start the literal has ended (the line end was part of it).
        if (context.atLineStart) {
            context.SetState(JavaScriptDefault);
            return Step::Again;
        }
        return RegexCharacter();
    }

    Step Jsx() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '>' || (ch == '/' && next == '>')) {
            context.SetState(JavaScriptTag);
            if (ch == '/') {
                AdjustTagLevel(-1);
                PassCharacter();
            }
            resumeState = tagLevel != 0 ? JavaScriptJsxText : JavaScriptDefault;
            return Step::Done;
        }
        if (ch == '{') {
            stack.push_back({.returnState = state, .depth = 1, .tagLevel = tagLevel});
            tagLevel = 0;
            return Single(JavaScriptNestedOperator, JavaScriptDefault);
        }
        if (ch == '<')
            return StartTag(next == '/' ? -1 : 1);
        if (state == JavaScriptTagArea) {
            if (ch == '=')
                return Single(JavaScriptNestedOperator, JavaScriptTagArea);
            if (ch == '\'' || ch == '"') {
                characterBeforeString = 0;
                context.SetState(ch == '\'' ? JavaScriptSingleAttributeValue : JavaScriptDoubleAttributeValue);
            } else if (IsJsNameStart(ch, next)) {
                context.SetState(JavaScriptAttribute);
            }
        }
        return Step::Done;
    }

    Step StartComment() {
        const int next = context.nextChar;
        commentStart = visible;
        int state = next == '/' ? JavaScriptLineComment : JavaScriptBlockComment;
        if (next == '/' && visible == 0)
            lineType = BraceLineComment;
        const int third = context.CharAtOffset(2);
        if (third == '!' || (third == next && context.CharAtOffset(3) != next))
            state++;
        context.SetState(state);
        context.Advance(2);
        return Step::Again;
    }

    Step Comment() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (state <= JavaScriptLineDocComment) {
            // Position 0 can only be a "#!" line.
            if (context.atLineStart && context.currentPosition > 0) {
                context.SetState(JavaScriptDefault);
                return Step::Again;
            }
        } else if (ch == '*' && next == '/') {
            docTag = DocNone;
            PassCharacter();
            resumeState = JavaScriptDefault;
            return Step::Done;
        }
        if (docTag == DocInlineTag && ch == '}') {
            docTag = DocNone;
            return Single(JavaScriptDocTag, state);
        }
        if ((docTag == DocMarkupOpen || docTag == DocMarkupClose) && (ch == '>' || (ch == '/' && next == '>'))) {
            docTag = DocNone;
            context.SetState(JavaScriptDocMarkup);
            if (ch == '/')
                PassCharacter();
            resumeState = state;
            return Step::Done;
        }
        const int previous = context.previousChar;
        if (ch == '@' && IsAsciiLower(next) && (previous <= 32 || IsCharOneOf(previous, "!*/")))
            return StartDocTag(JavaScriptDocTag, DocAfterTag, 0);
        if (state == JavaScriptBlockDocComment && ch == '{' && next == '@' && IsAsciiLower(context.CharAtOffset(2)))
            return StartDocTag(JavaScriptDocTag, DocInlineTag, 1);
        if (state == JavaScriptLineDocComment && ch == '<') {
            if (IsAsciiLower(next))
                return StartDocTag(JavaScriptDocMarkup, DocMarkupOpen, 0);
            if (next == '/' && IsAsciiLower(context.CharAtOffset(2)))
                return StartDocTag(JavaScriptDocMarkup, DocMarkupClose, 1);
        }
        if (docTag == DocAfterTag)
            docTag = DocNone;
        return CommentText(commentStart, JavaScriptTaskMarker);
    }

    // A tag starts at the current character: it and the `passed` punctuation
    // characters after it take the tag style, its name goes on in it.
    Step StartDocTag(int style, int tagState, int passed) {
        docReturn = context.state;
        docTag = tagState;
        context.SetState(style);
        for (int i = 0; i < passed; i++)
            PassCharacter();
        return Step::Done;
    }

    const KeywordLists &keywordLists;
    const int dialect;

    std::vector<NestedExpression> stack;
    int characterBeforeName = 0;
    int characterBeforeChain = 0;
    int characterBeforeString = 0;
    int commentStart = 0;
    int lineType = 0;
    int pending = 0;
    int tagLevel = 0;
    bool continued = false;     // a quoted string ends this line with a backslash
    bool lineContinues = false; // the line before ended that way
    int docTag = DocNone;
    int docReturn = JavaScriptBlockDocComment;
    int escapeReturn = JavaScriptDoubleString;
    int escapeLeft = 0;
    bool escapeBraced = false;
};

} // namespace

void LexJs(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
           TextAccessor &accessor) {
    // The nested-expression stack is not stored: restart where none was
    // open. Nor inside a continued string: its opening decides whether it is
    // an object key, which restyles the lines it spans. A resume point holds
    // all that goes on from it.
    if (start != 0 && !StartsAtResumePoint(accessor, start))
        BacktrackToSafeLine(accessor, JavaScriptLineExpressionOpen | JavaScriptLineContinued, start, length,
                            initialStyle);
    JavaScriptColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordJs{211, LexJs, FoldJs, nullptr, "js"};

} // namespace Tessera::Internal
