// The Typst colouriser: markup (headings, strong and emphasis, raw text and
// code blocks, lists, labels and references), code introduced by "#" and
// mathematics between "$" signs, nested in one another through a stack of
// modes and a stack of the markup styles to resume. Headings fold.
#include "lexers/markup/LexTypst.h"

#include <algorithm>
#include <vector>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Identifiers are classified by their first 15 bytes.
constexpr std::size_t TypstWordBuffer = 16;

// The mode says which grammar applies, while context.state is the style being written. ModeContent
// differs from ModeMarkup in that "]" closes it. ModeCodeLine lasts to the end of its line or a
// ";", but ModeExpression ends as soon as nothing continues the expression at bracket depth zero.
// EndLine stores the value in the low three bits of the line state, so it must stay within 0 to 7.
enum TypstMode : int {
    ModeMarkup = 0,
    ModeContent = 1,  // markup inside a content block opened in code
    ModeLineMath = 2, // "$" first on its line and followed by a blank
    ModeMath = 3,
    ModeCodeLine = 4, // "#" first on its line
    ModeExpression = 5,
};

constexpr bool IsMarkupMode(int mode) noexcept {
    return mode == ModeMarkup || mode == ModeContent;
}
constexpr bool IsMathMode(int mode) noexcept {
    return mode == ModeLineMath || mode == ModeMath;
}
constexpr bool IsCodeMode(int mode) noexcept {
    return mode == ModeCodeLine || mode == ModeExpression;
}
// Covers styles 3 to 10: the six headings, strong and emphasis. These are the only styles ever
// pushed on styleStack, because text inside them may be interrupted and must take up the same
// style afterwards.
constexpr bool IsMarkupStyle(int style) noexcept {
    return style >= TypstHeader1 && style <= TypstEmphasis;
}
constexpr bool IsIdentifierStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch > 0x7F;
}

// What PopContext puts back: the enclosing mode and the bracket depth it had reached, since each
// context counts its brackets from zero.
struct ModeEntry {
    int mode;
    int depth;
};

// One colourise call over Typst text.
class TypstColouriser : public StateScanner<TypstColouriser> {
public:
    // Resumes from what EndLine stored for the line before the start. Only the mode and the
    // counters fit in that word; both stacks begin empty, which is why LexTypst first moves the
    // start back to a line where they can be rebuilt.
    TypstColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, TypstBlockComment), keywords(keywordLists[0]),
          reader(accessor_), folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0) {
        if (context.currentLine > 0) {
            LexerDocument &document = accessor.Document();
            previousFold = document.FoldLevelOfLine(context.currentLine - 1);
            lineWord = document.LineStateOfLine(context.currentLine - 1);
            mode = lineWord & TypstModeMask;
            commentDepth = (lineWord >> TypstCommentDepthShift) & TypstFiveBits;
            rawTicks = (lineWord >> TypstRawTicksShift) & TypstFiveBits;
            // The bracket depth fills the top 16 bits, so the shift is done unsigned; a signed
            // shift would turn a depth of 0x8000 or more into a negative number.
            bracketDepth = static_cast<int>(static_cast<unsigned>(lineWord) >> TypstBracketShift);
        }
    }

    void StartLine() noexcept { lineStartPending = true; }

    // Runs the work left over from the line start, then handles one character. Only a Done step is
    // recorded by PostStep; after Again the same character is dispatched once more in its new
    // state and would otherwise be counted twice.
    Step Dispatch() {
        if (lineStartPending) {
            lineStartPending = false;
            // A fence or heading that ended on the previous line kept its style up to that line's
            // end. The style to resume takes effect here, before the first character of the new
            // line is looked at.
            if (lineWord & TypstSwitchAtLineStart) {
                lineWord &= ~TypstSwitchAtLineStart;
                context.SetState(returnStyle);
            }
            const int state = context.state;
            if (state == TypstLineComment || (state >= TypstHeader1 && state <= TypstHeader6))
                context.SetState(TypstDefault);
            if (context.currentPosition == 0 && context.StartsWith("#!")) {
                context.SetState(TypstLineComment);
                return Step::Done;
            }
        }
        const Step step = Handle();
        if (step == Step::Done)
            PostStep();
        return step;
    }

    // Writes the fold level and line state of the finished line. The order matters: the fold code
    // still reads the previous line's word from lineWord, and code that ends with the line is
    // popped before the new word is built, so the word describes the mode in which the next line
    // starts.
    void EndLine() {
        LexerDocument &document = accessor.Document();
        const Line line = context.currentLine;
        if (folding) {
            int value = previousFold;
            if (headingLevel != 0) {
                // A level 1 heading gets FoldLevelBase and a level 2 heading FoldLevelBase + 1,
                // each with the header flag. Lines below a heading sit one level deeper than it,
                // and later plain lines copy the line above.
                value = (FoldLevelBase - 1 + headingLevel) | FoldLevelHeaderFlag;
                // The line above is moved to the new heading's level, without a header flag, in
                // two cases: it is a heading of the same level with no body, or it is blank and
                // not at the base level. In "= A", text, blank, "= B" the blank line drops from
                // FoldLevelBase + 1 to FoldLevelBase and so leaves A's section.
                if (line > 0 &&
                    (value == previousFold || (previousFold != FoldLevelBase && (lineWord & TypstBlankLine) != 0)))
                    document.SetFoldLevelOfLine(line - 1, FoldLevelBase - 1 + headingLevel);
            } else if (previousFold & FoldLevelHeaderFlag) {
                value = FoldLevelNumber(previousFold) + 1;
            }
            document.SetFoldLevelOfLine(line, value);
            previousFold = value;
        }
        // The front of the stack is the outermost style, and a value up to TypstHeader6 means a
        // heading encloses everything above it. A heading ends with its line, so the spans inside
        // it are dropped too and the next line starts in the default style.
        if (!styleStack.empty() && styleStack.front() <= TypstHeader6) {
            styleStack.clear();
            returnStyle = TypstDefault;
            lineWord |= TypstSwitchAtLineStart;
        }
        // Code without open brackets ends with its line. With a bracket open, as after "#foo(",
        // the mode is kept and the following lines are still code.
        if (IsCodeMode(mode) && bracketDepth == 0)
            PopContext();
        // Only the pending switch survives from the old word; everything else is rebuilt. Each
        // counter is capped to its field so it cannot spill into the next one. After a line
        // holding just "#foo((" the mode is 5, the depth 2 and both stacks are empty, which gives
        // 0x20005.
        int word = mode | (lineWord & TypstSwitchAtLineStart);
        if (nonBlankCount == 0)
            word |= TypstBlankLine;
        if (!styleStack.empty() || !modeStack.empty())
            word |= TypstStacksOpen;
        word |= std::min(commentDepth, TypstFiveBits) << TypstCommentDepthShift;
        word |= std::min(rawTicks, TypstFiveBits) << TypstRawTicksShift;
        word = static_cast<int>(static_cast<unsigned>(word) |
                                static_cast<unsigned>(std::min(bracketDepth, TypstBracketLimit)) << TypstBracketShift);
        document.SetLineStateOfLine(line, word);
        lineWord = word;
        nonBlankCount = 0;
        headingLevel = 0;
    }

private:
    // Records the current character for later decisions. Every non-blank counts towards
    // nonBlankCount, but the last character and style are kept only from TypstHeader1 up, so a
    // comment between two tokens does not hide the token before it.
    void PostStep() noexcept {
        const int ch = context.currentChar;
        if (IsAsciiWhitespace(ch) || (ch == 0 && context.currentPosition >= accessor.Length()))
            return;
        nonBlankCount++;
        if (context.state >= TypstHeader1) {
            lastNonBlankChar = ch;
            lastNonBlankStyle = context.state;
        }
    }

    // Passes over characters of a longer token, recording each as Dispatch would. Callers take one
    // fewer than the token's length, because the last character is left current for Dispatch or
    // Single to finish.
    void Take(int count = 1) {
        for (int i = 0; i < count && context.More(); i++) {
            PostStep();
            PassWithTail();
        }
    }

    int PopStyle() {
        if (styleStack.empty())
            return TypstDefault;
        const int style = styleStack.back();
        styleStack.pop_back();
        return style;
    }

    // Leaves the current context and puts the style to resume in returnStyle. Callers must
    // therefore keep FinishToken from overwriting it by passing returnSet as true. An empty mode
    // stack means the context was opened straight from top-level markup, which OpenContext may
    // leave unpushed.
    void PopContext() {
        returnStyle = PopStyle();
        if (modeStack.empty()) {
            mode = ModeMarkup;
            bracketDepth = 0;
        } else {
            mode = modeStack.back().mode;
            bracketDepth = modeStack.back().depth;
            modeStack.pop_back();
        }
    }

    // Opens mathematics, code or a content block: the enclosing mode is kept
    // (unless push is false) and an enclosing markup style is resumed later.
    void OpenContext(int newMode, bool push, int base) {
        if (push)
            modeStack.push_back({mode, bracketDepth});
        mode = newMode;
        bracketDepth = 0;
        // In "*a $x$ b*" the strong style is stacked at the first "$" and the formula's own text
        // is scanned as default; the second "$" pops strong into returnStyle, and " b" resumes it.
        if (IsMarkupStyle(base)) {
            styleStack.push_back(base);
            returnStyle = TypstDefault;
        } else {
            returnStyle = base;
        }
    }

    Step Handle() {
        const int state = context.state;
        const int ch = context.currentChar;
        switch (state) {
        case TypstDefault:
            // The range from "+" to "=" takes in "+", "-", "/", the digits and "=", which are all
            // the characters LineStartRules can act on.
            if (ch >= 0x2B && ch <= 0x3D) {
                if (const Step step = LineStartRules(); step != Step::Again)
                    return step;
            }
            return TypstToken();
        case TypstLineComment:
            return Step::Done;
        case TypstBlockComment:
            return BlockComment();
        case TypstStrong:
        case TypstEmphasis:
            if (ch == (state == TypstStrong ? '*' : '_')) {
                if (TypstInsideWord())
                    return Step::Done;
                return Single(state, PopStyle());
            }
            return TypstToken();
        case TypstInlineCode:
            return ch == '`' ? Single(state, PopStyle()) : Step::Done;
        case TypstCodeBlock:
            return CodeBlock();
        case TypstString:
            if (ch == '\\')
                return TypstEscape();
            return ch == '"' ? Single(state, TypstDefault) : Step::Done;
        case TypstEscapeSequence:
            // The budget is lowered before it is tested, so a start value of 7 allows six
            // hexadecimal digits after the "{". Anything else, or a seventh digit, ends the escape
            // and is scanned again in the style that the escape interrupted.
            escapeBudget--;
            if (escapeBudget > 0 && IsHexDigit(ch))
                return Step::Done;
            if (ch == '}')
                return Single(state, returnStyle);
            context.SetState(returnStyle);
            return Step::Again;
        // The marker is provisional until a "." followed by a blank is seen. For "12. item" the
        // number and its dot keep the list style, while for "12 items" the digits turn back into
        // plain text.
        case TypstOrderedList:
            if (IsAsciiDigit(ch))
                return Step::Done;
            if (ch == '.' && IsSpaceOrTab(context.nextChar))
                return Single(state, TypstDefault);
            context.ChangeState(TypstDefault);
            return Step::Again;
        case TypstDefinitionList:
            if (ch == ':')
                return Single(state, TypstDefault);
            if (context.atLineEnd) {
                // No colon: the marker is plain text and the term text again.
                context.ChangeState(TypstDefault);
                // The scan goes back to just behind the marker, so that markup within the term
                // gets its own styles. Characters are then counted a second time, which does not
                // matter because nonBlankCount is only ever compared with zero.
                context.JumpTo(markerPosition);
                PassWithTail();
                return Step::Again;
            }
            return Step::Done;
        case TypstNumber:
        case TypstMathNumber:
            return NumberCharacter();
        case TypstIdentifier:
        case TypstMathIdentifier:
        case TypstLabel:
        case TypstVariable:
            return IdentifierCharacter();
        case TypstHeader1 + 1:
        case TypstHeader1 + 2:
        case TypstHeader1 + 3:
        case TypstHeader1 + 4:
        case TypstHeader1 + 5:
        case TypstHeader1:
            return TypstToken();
        default: // the one-character tokens, and finished identifiers
            context.SetState(returnStyle);
            return Step::Again;
        }
    }

    // At a line start in markup (or after a content block's "["): headings
    // and list markers. Again when none applies.
    Step LineStartRules() {
        if (!IsMarkupMode(mode))
            return Step::Again;
        // After the first non-blank of a line these rules stop applying, except directly inside a
        // new content block, so "[= Title]" can hold a heading.
        if (nonBlankCount != 0 && !(lastNonBlankChar == '[' && lastNonBlankStyle == TypstOperator))
            return Step::Again;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '=') {
            int run = 1;
            while (context.CharAtOffset(run) == '=')
                run++;
            if (!IsSpaceOrTab(context.CharAtOffset(run)))
                return Step::Again;
            // The level is capped at 6: "=== " gives level 3 and style 5, and seven signs give
            // level 6 and style 8. The level is kept for EndLine, which turns it into the fold
            // level.
            headingLevel = std::min(run, 6);
            context.SetState(TypstHeader1 - 1 + headingLevel);
            Take(run - 1);
            return Step::Done;
        }
        int marker = 0;
        if (IsSpaceOrTab(next)) {
            marker = ch == '+'   ? TypstUnorderedList
                     : ch == '-' ? TypstOrderedListDash
                     : ch == '/' ? TypstDefinitionList
                                 : 0;
        }
        // Two digits are enough to start a marker here; whether a dot and a blank really follow is
        // settled later in the TypstOrderedList state.
        if (marker == 0 && IsAsciiDigit(ch) && (next == '.' || IsAsciiDigit(next)))
            marker = TypstOrderedList;
        if (marker == 0)
            return Step::Again;
        returnStyle = TypstDefault;
        markerPosition = context.currentPosition;
        context.SetState(marker);
        return Step::Done;
    }

    // True when the "*" or "_" at the current position has a character of class 3 on both sides,
    // in which case it is plain text and neither opens nor closes a span. An underscore never
    // counts as such a neighbour, so the star in "a_*b" can still open strong text.
    bool TypstInsideWord() const {
        const Position position = context.currentPosition;
        const auto isWord = [this](int ch) {
            return ch != '_' && ch != 0 && accessor.Document().CharacterClassOf(ch) == 3;
        };
        return isWord(reader.Before(position)) && isWord(reader.At(position + context.width));
    }

    // An escape goes back to the state it interrupts through returnStyle and leaves styleStack
    // alone. Before a line end the backslash is a hard line break in markup and mathematics, but
    // an escape in code and strings.
    Step TypstEscape() {
        returnStyle = context.state;
        if (IsLineEndChar(context.nextChar)) {
            return Single(IsCodeMode(mode) || context.state == TypstString ? TypstEscapeSequence : TypstHardLineBreak,
                          returnStyle);
        }
        context.SetState(TypstEscapeSequence);
        if (context.nextChar == 'u' && context.CharAtOffset(2) == '{') {
            escapeBudget = 7;
            // Passes the backslash and the "u" and leaves the "{" current, so the digits that
            // follow reach the TypstEscapeSequence case with the full budget.
            Take(2);
            return Step::Done;
        }
        // A backslash and the one character it escapes.
        Take();
        return Single(TypstEscapeSequence, returnStyle);
    }

    Step BlockComment() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '/' && next == '*') {
            commentDepth = std::min(commentDepth + 1, TypstFiveBits);
            Take();
            return Step::Done;
        }
        if (ch == '*' && next == '/') {
            Take();
            if (--commentDepth <= 0) {
                commentDepth = 0;
                return Single(TypstBlockComment, PopStyle());
            }
        }
        return Step::Done;
    }

    // Closes the block at a run of at least as many backticks as opened it. rawTicks holds that
    // number less one, so a block opened by four has rawTicks 3; a run of three is below 4 and
    // stays content, and a run of four or more closes as a whole.
    Step CodeBlock() {
        if (context.currentChar != '`' || context.nextChar != '`')
            return Step::Done;
        int run = 2;
        while (context.CharAtOffset(run) == '`')
            run++;
        if (run < rawTicks + 1) {
            Take(run - 1);
            return Step::Done;
        }
        rawTicks = 0;
        Take(run - 1);
        if (context.NextNonBlankOnLine(true) == 0) {
            // The fence's line keeps the block's style; the switch waits for
            // the next line.
            returnStyle = PopStyle();
            lineWord |= TypstSwitchAtLineStart;
            return Step::Done;
        }
        return Single(TypstCodeBlock, PopStyle());
    }

    // Code numbers also take letters, so "12pt" and "0x1F" are one token, as well as a sign after
    // an exponent, as in "1e-5", and a closing "%". Mathematical numbers take digits and dots
    // only. A dot before another dot or a name is left out, so "1..3" is two numbers and "1.abs"
    // ends at the 1.
    Step NumberCharacter() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const bool code = context.state == TypstNumber;
        if (IsAsciiDigit(ch) || (code && IsAsciiLetter(ch)))
            return Step::Done;
        if (ch == '.' && next != '.' && !IsIdentifierStart(next))
            return Step::Done;
        if (code && (ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E'))
            return Step::Done;
        if (code && ch == '%')
            return Single(TypstNumber, TypstDefault);
        context.SetState(TypstDefault);
        return Step::Again;
    }

    // Scans names, labels and references. In mathematics "_" and "-" end a name, since there they
    // are operators; labels also accept ":" and ".", as in "<fig:one>", and include the closing
    // ">".
    Step IdentifierCharacter() {
        const int ch = context.currentChar;
        const int state = context.state;
        if (IsAsciiLetterOrDigit(ch) || ch > 0x7F)
            return Step::Done;
        if (state != TypstMathIdentifier && (ch == '_' || ch == '-'))
            return Step::Done;
        if (state == TypstLabel) {
            if (ch == ':' || ch == '.')
                return Step::Done;
            if (ch == '>') {
                lastNonBlankStyle = TypstLabel;
                return Single(TypstLabel, returnStyle);
            }
        }
        // Classification has to come before the switch to returnStyle below, because it may pop
        // the context and so change which style is resumed.
        if (state == TypstIdentifier || state == TypstMathIdentifier)
            context.ChangeState(ClassifyIdentifier());
        // Keeps the style of the finished word. Word styles lie above TypstMathNumber, which tells
        // TypstToken that ClassifyIdentifier has already decided whether the expression goes on.
        lastNonBlankStyle = context.state;
        context.SetState(returnStyle);
        return Step::Again;
    }

    // Whether the character a lets an embedded expression go on.
    static bool ContinuesExpression(int a) noexcept { return a != 0 && IsCharOneOf(a, "(./;[{"); }

    // Picks the final style from the word, the character before it and what follows. It can also
    // change the mode: a word that ends an embedded expression closes that expression's context
    // here.
    int ClassifyIdentifier() {
        char word[TypstWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        const int after = context.NextNonBlankOnLine(false);
        if (context.state == TypstIdentifier) {
            if (keywords.Contains(word))
                return TypstKeyword;
            // After a "#" at the line start a keyword such as "let" leaves the whole line as code.
            // Any other name makes it an expression, so in "#name more text" the words after the
            // name are markup again.
            if (charBeforeWord == '#' && mode == ModeCodeLine)
                mode = ModeExpression;
            if (mode == ModeExpression && bracketDepth == 0) {
                if (!ContinuesExpression(after)) {
                    PopContext();
                    return TypstVariable;
                }
                return after == '(' || after == '[' ? TypstFunction : TypstIdentifier;
            }
            if (after == '(' || after == '[')
                return TypstFunction;
            return after == ':' ? TypstProperty : TypstIdentifier;
        }
        if (after == '(')
            return TypstFunction;
        if (after == ':' && bracketDepth > 0)
            return TypstProperty;
        // The second byte tells a single ASCII letter from anything longer: "x" is an identifier
        // and "alpha" a symbol. A character that takes several bytes counts as a symbol too.
        if (charBeforeWord == '.' || after == '.' || word[1] != '\0')
            return TypstSymbol;
        return TypstMathIdentifier;
    }

    // Whether the text before the current position ends with "http:" or
    // "https:".
    bool AfterAddressScheme() const {
        const Position position = context.currentPosition;
        return accessor.MatchesAt(position - 5, "http:") || accessor.MatchesAt(position - 6, "https:");
    }

    // Decides what the current character starts in the mode in force. The order of the tests
    // matters: escapes and comments come before the tests that depend on the mode, so "/" and "*"
    // are not taken for operators or strong text first.
    Step TypstToken() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Ends an embedded expression after a token that is not a word. In "#foo(1) text" the last
        // token is ")" and a "t" follows, so the enclosing mode resumes; in "#foo(1).bar" the dot,
        // and then the letter after it, keep the expression going. A lone "#" is exempt because
        // its expression has not begun.
        if (mode == ModeExpression && bracketDepth == 0 && lastNonBlankStyle <= TypstMathNumber &&
            lastNonBlankChar != '#') {
            const int after = context.NextNonBlankOnLine(false);
            const bool goesOn = (lastNonBlankChar == '.' && (after == '_' || after > 0x7F || IsAsciiLetter(after))) ||
                                ContinuesExpression(after);
            if (!goesOn) {
                // The same unwinding as in PopContext, except that the enclosing style becomes the
                // current state at once. The base is read only after this, so the current
                // character is already judged by the enclosing mode.
                const int style = PopStyle();
                if (modeStack.empty()) {
                    mode = ModeMarkup;
                    bracketDepth = 0;
                } else {
                    mode = modeStack.back().mode;
                    bracketDepth = modeStack.back().depth;
                    modeStack.pop_back();
                }
                context.SetState(style);
            }
        }
        const int base = context.state;
        bool returnSet = false;
        int newState = base;
        const auto start = [&](int state) { newState = state; };
        if (ch == '\\') {
            return TypstEscape();
        } else if (ch == '/' && next == '/') {
            if (!(IsMarkupMode(mode) && AfterAddressScheme()))
                start(TypstLineComment);
        } else if (ch == '/' && next == '*') {
            commentDepth = 1;
            FinishToken(base, TypstBlockComment, false);
            Take();
            return Step::Done;
        } else if (ch == '$') {
            start(TypstMath);
            if (IsMathMode(mode)) {
                PopContext();
            } else {
                const int newMode =
                    nonBlankCount == 0 && (IsAsciiWhitespace(next) || next < ' ') ? ModeLineMath : ModeMath;
                // A formula opened on its own line from top-level markup is not pushed, since
                // PopContext returns there anyway. The mode stack then stays empty, and the
                // formula's lines are not marked TypstStacksOpen on its account.
                OpenContext(newMode, !(newMode == ModeLineMath && mode == ModeMarkup), base);
            }
            returnSet = true;
        } else if (ch == '#' && !IsCodeMode(mode)) {
            start(TypstOperator);
            const int newMode = nonBlankCount == 0 ? ModeCodeLine : ModeExpression;
            OpenContext(newMode, !(mode == ModeMarkup && newMode == ModeCodeLine), base);
            returnSet = true;
        } else if (ch == '"' && !IsMarkupMode(mode)) {
            start(TypstString);
        } else if (ch == '`' && !IsMathMode(mode)) {
            if (next == '`' && context.CharAtOffset(2) == '`') {
                int run = 3;
                while (context.CharAtOffset(run) == '`')
                    run++;
                // One less than the length of the fence, which lets the five bits of the line
                // state describe up to 32 backticks; CodeBlock adds the one back.
                rawTicks = std::min(run - 1, TypstFiveBits);
                FinishToken(base, TypstCodeBlock, false);
                Take(run - 1);
                return Step::Done;
            }
            start(TypstInlineCode);
        } else if (IsMarkupMode(mode)) {
            if ((ch == '*' || ch == '_') && !TypstInsideWord()) {
                start(ch == '*' ? TypstStrong : TypstEmphasis);
            } else if ((ch == '<' || ch == '@') && (IsAsciiLetterOrDigit(next) || next == '_' || next > 0x7F)) {
                start(ch == '<' ? TypstLabel : TypstVariable);
            } else if (ch == ']' && mode == ModeContent) {
                start(TypstOperator);
                PopContext();
                returnSet = true;
            }
        } else if (IsMathMode(mode)) {
            if (IsAsciiLetter(ch) || ch > 0x7F) {
                // Saved now, because the word's own characters will replace lastNonBlankChar
                // before ClassifyIdentifier looks for a "." or "#" in front of it.
                charBeforeWord = lastNonBlankChar;
                start(TypstMathIdentifier);
            } else if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.' && IsAsciiDigit(next))) {
                start(TypstMathNumber);
            } else if (ch >= 0x21 && ch <= 0x7E) {
                start(TypstOperator);
                returnSet = Operator(ch, base);
            }
        } else {
            if (ch == '<') {
                // A name character right after "<" makes it a label; otherwise, as in "a < b", it
                // is an operator.
                if (IsAsciiLetter(next) || next == '_' || next > 0x7F) {
                    start(TypstLabel);
                } else {
                    start(TypstOperator);
                    returnSet = Operator(ch, base);
                }
            } else if (ch == '[') {
                start(TypstOperator);
                // Always pushed, so that the matching "]" finds the code mode and its bracket
                // depth again. Square brackets are therefore not counted in bracketDepth.
                OpenContext(ModeContent, true, base);
                returnSet = true;
            } else if (IsIdentifierStart(ch)) {
                charBeforeWord = lastNonBlankChar;
                start(TypstIdentifier);
            } else if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.' && IsAsciiDigit(next))) {
                start(TypstNumber);
            } else if (ch >= 0x21 && ch <= 0x7E) {
                start(TypstOperator);
                returnSet = Operator(ch, base);
            }
        }
        if (newState == base)
            return Step::Done;
        FinishToken(base, newState, returnSet);
        return Step::Done;
    }

    // An operator character's effect on the bracket depth; true when it
    // closes the code (which sets the style to return to).
    bool Operator(int ch, int) {
        const bool code = IsCodeMode(mode);
        if (ch == '(' || (code && ch == '{')) {
            bracketDepth = std::min(bracketDepth + 1, TypstBracketLimit);
        } else if (ch == ')' || (code && ch == '}')) {
            if (bracketDepth > 0)
                bracketDepth--;
        } else if (code && ch == ';' && bracketDepth == 0) {
            PopContext();
            return true;
        }
        return false;
    }

    // Starts the new state at the current character; unless a push or pop
    // set it, the style to return to is the base, which an enclosed markup
    // span resumes.
    void FinishToken(int base, int newState, bool returnSet) {
        if (!returnSet) {
            returnStyle = base;
            // Block comments, strong, emphasis and inline code close through PopStyle, so the
            // markup style around them has to be stacked. Short tokens such as labels resume it
            // from returnStyle alone.
            if (IsMarkupStyle(base) && newState >= TypstBlockComment && newState <= TypstInlineCode)
                styleStack.push_back(base);
        }
        context.SetState(newState);
    }

    const KeywordSet &keywords;
    CharacterReader reader;
    bool folding;
    // Markup styles to resume, outermost first. Not stored in the line state, which only notes
    // through TypstStacksOpen that either stack was in use.
    std::vector<int> styleStack;
    std::vector<ModeEntry> modeStack;
    int mode = ModeMarkup;
    int bracketDepth = 0;
    int commentDepth = 0;
    int rawTicks = 0;
    // The style that follows a one-character token, name or escape. PopContext, OpenContext,
    // TypstEscape and FinishToken each overwrite it.
    int returnStyle = TypstDefault;
    int nonBlankCount = 0;
    int lastNonBlankChar = 0;
    int lastNonBlankStyle = 0;
    int charBeforeWord = 0;
    int escapeBudget = 0;
    int headingLevel = 0;
    int previousFold = FoldLevelBase;
    // Holds the previous line's state until EndLine replaces it, with one exception:
    // TypstSwitchAtLineStart is cleared at the line start and may then be set for the next line.
    int lineWord = 0;
    bool lineStartPending = false;
    Position markerPosition = 0;
};

} // namespace

void LexTypst(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    // The line state cannot restore the stacks, so the range is widened backwards first. The
    // colouriser must be built afterwards, since its constructor reads the state of the line
    // before the start it is given.
    if (start > 0)
        BacktrackToSafeLine(accessor, TypstRestartMask, start, length, initialStyle);
    TypstColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

extern const LexerRecord LexerRecordTypst{217, LexTypst, nullptr, nullptr, "typst"};

} // namespace Tessera::Internal
