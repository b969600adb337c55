// The Batch lexer: one pass over a range on the shared scanning loop, the
// scanning state being the style being written. What a later call needs to resume at a line
// start lives in the previous line's state word (continuation, command kind,
// bracket depth, string styles to resume in) and its fold value (the level).
#include "lexers/shell/shells/LexBatch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Positions of the two word lists in the KeywordLists handed to LexBatch. Classify tries the
// keywords before the internal commands, so a word on both lists is treated as a keyword.
constexpr int BatchListKeywords = 0;
constexpr int ListInternalCommands = 1;

// Line-state layout. The depth and the packed stack are capped at their
// field widths so that they never spill into a neighbouring field.
constexpr int BatchLineComment = 1;
// Set by EndLine for a line without visible characters; WriteFold reads it when the following line
// turns out to be a label.
constexpr int LineBlank = 2;
constexpr int LineContinued = 4;
// The kind takes bits 4 to 7, the depth 8 to 15 and the packed strings 16 to 30, which leaves the
// sign bit alone. A continued line at depth 2 gives 0x204 plus the kind shifted left by 4. Restore
// unpacks what EndLine packs, so the two must change together.
constexpr int KindShift = 4;
constexpr int KindMask = 0xF;
constexpr int DepthShift = 8;
constexpr int DepthMax = 0xFF;
constexpr int BatchStackShift = 16;
constexpr int BatchStackMask = 0x7FFF;

// Words are looked up by their first 31 bytes.
constexpr std::size_t BatchWordBufferSize = 32;

// The level of the lines below a label; the label's own line sits at the base level.
constexpr int SectionLevel = FoldLevelBase + 1;

constexpr bool IsLabelChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch) || ch == '-' || ch == '.';
}

// Double quotes and brackets are not excluded here because Default deals with them before it hands
// a character to Other.
constexpr bool IsWordStart(int ch) noexcept {
    return ch > ' ' && ch != 0x7F && !IsCharOneOf(ch, "&*,:;<>?");
}

// The double quote, the brackets and the bar end a word too, although IsWordStart lets them
// through. "=" does not end one, so a=b stays a single token.
constexpr bool IsBatchWordChar(int ch) noexcept {
    return ch > ' ' && ch != 0x7F && !IsCharOneOf(ch, "\"&()*,:;<>?|");
}

// Relies on the string styles having consecutive values, with the double-quoted one first and the
// backticks last.
constexpr bool IsStringStyle(int style) noexcept {
    return style >= BatchDoubleQuotedString && style <= BatchBackticks;
}

// The quote that closes a string of the style; 0 outside strings.
constexpr int ClosingQuoteOf(int style) noexcept {
    switch (style) {
    case BatchDoubleQuotedString:
        return '"';
    case BatchSingleQuotedString:
        return '\'';
    case BatchBackticks:
        return '`';
    default:
        return 0;
    }
}

// A continuation is told apart from an escape because Default lets an escape at the start of a
// command settle the command kind, but not a caret that merely joins two lines.
enum class EscapeKind {
    None,
    Escape,
    Continuation
};

// The loop's own record of significant characters is not used: Batch counts
// comments but not line continuations, which no style bound expresses.
constexpr int BatchNothingSignificantAbove = 0xFF;

// One colourise call.
class BatchLexer : public StateScanner<BatchLexer> {
public:
    BatchLexer(Position start, Position length, int initialStyle, const KeywordLists &lists_, TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, BatchNothingSignificantAbove), lists(lists_),
          document(accessor_.Document()) {
        // Only the lowest bit of the property counts. Line states are written whether or not
        // folding is on, since resuming at a later line depends on them.
        folding = (accessor.PropertyNumber("fold", 4, 0) & 1) != 0;
        Restore(start, initialStyle);
    }

    Step Dispatch();
    void EndLine();

private:
    void Restore(Position start, int initialStyle);
    void PassComment();
    void PassWordRun();
    void Handle();
    void Default();
    void Other();
    void Operator();
    void Word();
    void Classify();
    void DoubleQuoted();
    void CommandString();
    void Label();
    void LabelReference();
    void Section();
    EscapeKind TryEscape();
    // A "%" or "!" needs a visible character after it, and "!!" and "!%" start nothing. "%%" does
    // pass: StartVariable decides whether it is a loop variable or an escaped percent sign.
    bool StartsVariable() const noexcept {
        const int c = context.currentChar;
        const int n = context.nextChar;
        return (c == '%' || c == '!') && n > ' ' && n != 0x7F && !(c == '!' && (n == '!' || n == '%'));
    }
    void StartVariable(int returnTo);
    bool EndsVariable(int ch, int closingQuote) const noexcept;
    Position AfterCaret(Position position, int ch, int width, int closingQuote) const;
    Position RunToClosing(Position from, int closing, int closingQuote) const;
    Position AfterTilde(Position tilde, int closingQuote) const;
    void StartSection();
    // Has to run before Bookkeeping counts the character, because afterwards cmdCount is no longer
    // 0. With a quoted program path in first place, the words behind it are then arguments of that
    // command.
    void AtCommandStartBecomesOther() {
        if (kind == BatchCmdNone && cmdCount == 0)
            kind = BatchCmdOther;
    }
    int PopOrDefault() {
        if (stack.empty())
            return BatchDefault;
        const int style = stack.back();
        stack.pop_back();
        return style;
    }
    // Both counters stop at their limit instead of wrapping: the level must not run into the flag
    // bits of the fold value, and the depth must equal what a later call reads back from its 8-bit
    // field.
    void RaiseLevel() { level = std::min(level + 1, FoldLevelNumberMask); }
    void RaiseDepth() { depth = std::min(depth + 1, DepthMax); }
    void Bookkeeping();
    void WriteFold(int lineState);
    // A line's fold that the next line decides: the line is marked as read
    // past its end, so that a restyle after an edit of the next line begins
    // with it.
    void SetPreviousLineFold(Line line, int value) {
        document.SetFoldLevelOfLine(line - 1, value);
        document.SetLineReadsAhead(line - 1, true);
    }

    const KeywordLists &lists;
    LexerDocument &document;
    bool folding = false;

    // Set by a handler that switched state and wants the current character
    // examined again by the new state's handler.
    bool redo = false;
    // The character after a quote that did not close a command string is
    // kept in the string unexamined.
    bool skipNext = false;

    // The style to go back to after a variable or an escape, and the one in which the next line
    // resumes after a continuation.
    int returnStyle = BatchDefault;
    int operatorReturn = BatchDefault;
    // Puts off the start of a new command to the step after "&" or "|". Bookkeeping still counts
    // the operator in its own step, so clearing cmdCount at once would leave it at 1 and the next
    // word would not be first.
    bool resetAfterOperator = false;
    int kind = BatchCmdNone;
    // Characters counted since the command began, with some tokens counted as one. The code asks
    // only whether it is 0, meaning that the next thing is the first of its command.
    int cmdCount = 0;
    int depth = 0;
    // The bracket depth at which the current command was found. A ")" that takes depth below it
    // ends that command.
    int cmdDepth = 0;
    // The strings that enclose the current one, innermost last. CommandString pushes, PopOrDefault
    // pops.
    std::vector<int> stack;
    int lastSignificant = 0;
    int lastSignificantStyle = 0;
    // Counts when the current word started.
    int wordCmdCount = 0;
    int wordVisible = 0;

    bool continuation = false;
    bool labelLine = false;
    // Set when the label was met inside a section, so that Label() can go back to the section if
    // the line proves not to be a label.
    bool labelInSection = false;
    // level follows the text as it is read, while levelStart keeps its value from the start of the
    // line; WriteFold packs the two into one fold value.
    int level = FoldLevelBase;
    int levelStart = FoldLevelBase;
    int previousFoldValue = 0;
    int previousState1 = 0;
    int previousState2 = 0;
};

void BatchLexer::Restore(Position start, int initialStyle) {
    const Line line = context.currentLine;
    // A section is the one style taken over from the caller. Strings resume from the packed line
    // state below, and anything else starts afresh.
    int state = initialStyle == BatchSection ? BatchSection : BatchDefault;
    if (line > 0) {
        previousFoldValue = document.FoldLevelOfLine(line - 1);
        previousState1 = document.LineStateOfLine(line - 1);
        previousState2 = line > 1 ? document.LineStateOfLine(line - 2) : 0;
        if (previousState1 & LineContinued) {
            // Any nonzero count will do. The caret that continued the line was itself counted, so
            // a whole pass would not be at 0 here either.
            cmdCount = 1;
            kind = std::min((previousState1 >> KindShift) & KindMask, static_cast<int>(BatchCmdOther));
        }
        depth = (previousState1 >> DepthShift) & DepthMax;
        cmdDepth = depth;
        level = CarriedFoldLevel(previousFoldValue);
        levelStart = level;
        // The string styles to resume in, the resumed one on top.
        const int packed = (previousState1 >> BatchStackShift) & BatchStackMask;
        if (packed != 0) {
            UnpackStateStack(packed, stack);
            state = PopOrDefault();
        }
    }
    context.ChangeState(state);
    // The last significant character before the range: blanks, plain text
    // and the styles of a line continuation are passed over, as a whole
    // pass passes them.
    for (Position p = start - 1; p >= 0; p--) {
        const int ch = accessor.CharAt(p);
        const int style = accessor.StyleAt(p);
        if (IsAsciiWhitespace(ch) || style == BatchDefault || style == BatchLineContinuation)
            continue;
        lastSignificant = ch;
        lastSignificantStyle = style;
        break;
    }
}

// The letters and digits after the current one, short of the line's last
// byte and the range's last position, pass as their own steps would: each is
// counted, and the step of the last one records it. Only where a character is
// one byte.
void BatchLexer::PassWordRun() {
    if (context.multiByte)
        return;
    const Position last = context.LastOfRunOnLine(IsAsciiLetterOrDigit);
    // The current character is left out: entering "hello" at the h with the o as last adds 4, and
    // Bookkeeping adds the fifth at the end of the step.
    const int passed = static_cast<int>(last - context.currentPosition);
    cmdCount += passed;
    visible += passed;
    context.MoveOnLine(last);
}

// A comment runs to its line end: the characters before it pass without
// being counted or recorded, only the line end takes the full step.
void BatchLexer::PassComment() {
    if (!context.multiByte)
        context.MoveOnLine(context.LastOfRunOnLine(IsRestOfLineChar));
    while (!context.atLineEnd)
        context.Advance();
}

// Handles one character. When a handler sets redo, the character is offered again to the new state
// before Bookkeeping runs, so it is counted once and recorded with the state it finally settles
// in. A skipped character bypasses the handlers but is still counted.
Step BatchLexer::Dispatch() {
    if (skipNext) {
        skipNext = false;
    } else {
        // A comment is never entered by a rule that hands the character on,
        // so here it is always met at the start of a character's step.
        if (context.state == BatchComment && !context.atLineStart) {
            PassComment();
            // The comment reached the end of the range, so no character is left to handle or
            // count.
            if (!context.More())
                return Step::Skipped;
        }
        redo = false;
        Handle();
        if (redo)
            return Step::Again;
    }
    Bookkeeping();
    return Step::Done;
}

void BatchLexer::Handle() {
    switch (context.state) {
    case BatchDefault:
        Default();
        break;
    case BatchComment:
        if (context.atLineStart) {
            context.SetState(BatchDefault);
            redo = true;
        }
        break;
    case BatchWord:
        Word();
        break;
    // StartVariable has already moved to the variable's last character, so this step is on the
    // first one behind it.
    case BatchVariable:
        context.SetState(returnStyle);
        redo = true;
        break;
    case BatchLabelReference:
        LabelReference();
        break;
    case BatchLabel:
        Label();
        break;
    case BatchOperator:
        if (resetAfterOperator) {
            kind = BatchCmdNone;
            cmdCount = 0;
            resetAfterOperator = false;
        }
        context.SetState(operatorReturn);
        // Default() opens brackets without setting operatorReturn and relies on finding the
        // default style here. Only an operator inside a double-quoted string leaves another value.
        operatorReturn = BatchDefault;
        redo = true;
        break;
    case BatchEscapeSequence:
        // Adjacent escapes such as "^&^|" follow one another here. TryEscape leaves returnStyle
        // alone in this state, so the style from before the first escape survives.
        if (TryEscape() == EscapeKind::None) {
            context.SetState(returnStyle);
            redo = true;
        }
        break;
    case BatchSection:
        Section();
        break;
    case BatchDoubleQuotedString:
        DoubleQuoted();
        break;
    case BatchSingleQuotedString:
    case BatchBackticks:
        CommandString();
        break;
    // A line continuation ends up here and stays as it is until EndLine chooses the state for the
    // next line.
    default:
        break;
    }
}

// Drops any open brackets and raises the level for the lines that follow. The section runs on over
// line ends until Section() finds a label at the start of a line.
void BatchLexer::StartSection() {
    context.SetState(BatchSection);
    RaiseLevel();
    depth = 0;
}

void BatchLexer::Default() {
    const int c = context.currentChar;
    // Letters, digits and blanks are by far the most common characters and
    // none of them starts anything but a word.
    if (c == ' ') {
        PassRun(IsSpaceOrTab);
        return;
    }
    if (IsAsciiLetterOrDigit(c)) {
        // A letter that starts nothing here is an argument's: the letters
        // and digits after it start nothing either.
        Other();
        if (context.state == BatchDefault)
            PassWordRun();
        return;
    }
    const int n = context.nextChar;
    if (c == ':') {
        if (n == ':') {
            // Outside echoed text "::" starts a comment even in the middle of a line. In text it
            // has a meaning only as the first thing on a line, which happens when an echo is
            // continued there, and it then opens a section.
            if (kind != BatchCmdText) {
                context.SetState(BatchComment);
                return;
            }
            if (visible == 0) {
                StartSection();
                return;
            }
        } else if (visible == 0) {
            // A colon first on a line has three readings: ":" before a blank or line end is a
            // comment, ":name" is a label, and a colon before other punctuation such as ":=" opens
            // a section.
            if (n <= ' ' || n == 0x7F) {
                context.SetState(BatchComment);
            } else if (IsLabelChar(n)) {
                context.SetState(BatchLabel);
                depth = 0;
                labelLine = true;
                labelInSection = false;
            } else {
                StartSection();
            }
            return;
        }
    } else if (c == '#' && n == '!' && context.atLineStart) {
        StartSection();
        return;
    }
    // Comes before the tests for variables, quotes and brackets, so that the character after a
    // caret, as in "^%" or "^(", is taken with the caret and starts nothing.
    const EscapeKind escape = TryEscape();
    if (escape != EscapeKind::None) {
        if (escape == EscapeKind::Escape)
            AtCommandStartBecomesOther();
        return;
    }
    if (c == '%' || c == '!') {
        if (StartsVariable()) {
            const int kindBefore = kind;
            const int countBefore = cmdCount;
            StartVariable(BatchDefault);
            // A variable in first place stands for the command itself, so what follows is treated
            // as its arguments.
            if (kindBefore == BatchCmdNone && countBefore == 0)
                kind = BatchCmdOther;
            return;
        }
    } else if (c == '"') {
        AtCommandStartBecomesOther();
        context.SetState(BatchDoubleQuotedString);
        return;
    } else if (c == '\'' || c == '`') {
        // The quote must follow an operator "(", as in: in ('dir'). Blanks and plain text in
        // between do not count, since Bookkeeping does not record them. Other quotes fall through
        // to Other().
        if (lastSignificant == '(' && lastSignificantStyle == BatchOperator) {
            context.SetState(c == '\'' ? BatchSingleQuotedString : BatchBackticks);
            cmdDepth = depth;
            return;
        }
    } else if (c == '(') {
        // A bracket inside echoed text is plain and is not counted, so "echo (hi)" outside
        // brackets leaves depth at 0.
        if (cmdCount == 0 || kind != BatchCmdText) {
            context.SetState(BatchOperator);
            RaiseDepth();
            RaiseLevel();
        }
        return;
    } else if (c == ')') {
        // An open bracket is closed even from within echoed text: in "(echo (hi))" the second "("
        // is plain, the first ")" takes depth from 1 to 0, and the last one is plain. A ")" at a
        // command start with nothing open is coloured but changes neither depth nor level.
        if (cmdCount == 0 || depth > 0) {
            context.SetState(BatchOperator);
            if (depth > 0) {
                depth--;
                level--;
                if (depth < cmdDepth)
                    kind = BatchCmdNone;
            }
        }
        return;
    }
    Other();
}

void BatchLexer::Other() {
    const int c = context.currentChar;
    if (c <= ' ')
        return;
    // The first set separates commands or redirects even in echoed text; the second is plain
    // there, so "echo a=b" shows no operator.
    if (IsCharOneOf(c, "&<>|") || (kind != BatchCmdText && IsCharOneOf(c, "*,;=?@"))) {
        Operator();
        return;
    }
    // After "goto" any visible character begins the reference, after "call" only a colon does.
    // Changing the kind here limits the command to one reference.
    if ((kind == BatchCmdGoto && c > ' ') || (kind == BatchCmdCall && c == ':')) {
        context.SetState(BatchLabelReference);
        kind = BatchCmdOther;
        return;
    }
    // After "call" only a label reference is coloured: the called name stays plain.
    if (((cmdCount == 0 && kind != BatchCmdCall) || kind <= BatchCmdKeyword) && IsWordStart(c)) {
        context.SetState(BatchWord);
        wordCmdCount = cmdCount;
        wordVisible = visible;
    }
}

void BatchLexer::Operator() {
    const int c = context.currentChar;
    const int n = context.nextChar;
    context.SetState(BatchOperator);
    operatorReturn = BatchDefault;
    switch (c) {
    case '>':
        // cmdCount is kept, so the file name after ">" starts with a nonzero count and Classify
        // does not take it for an external command.
        kind = BatchCmdNone;
        // In "2>&1" the "&" belongs to the redirection. Left to its own step it would start a new
        // command.
        if (n == '&')
            context.Advance();
        break;
    case '&':
    case '|':
        if (n == c)
            context.Advance();
        resetAfterOperator = true;
        break;
    case '=':
        if (kind == BatchCmdSet)
            kind = BatchCmdSetValue;
        break;
    case '@':
        if (cmdCount == 0 && IsWordStart(n)) {
            // "@" is not counted: what follows is the first thing of the command.
            context.Advance();
            // The character after "rem" is checked so that "@remove" remains a word.
            if (context.MatchesLowerWord("rem") && context.CharAtOffset(3) <= ' ') {
                context.SetState(BatchComment);
            } else {
                context.SetState(BatchWord);
                wordCmdCount = cmdCount;
                wordVisible = visible;
            }
        }
        break;
    default:
        break;
    }
}

void BatchLexer::Word() {
    const int c = context.currentChar;
    if (IsAsciiLetterOrDigit(c)) {
        PassWordRun();
        return;
    }
    const int n = context.nextChar;
    const Position wordStart = accessor.StyledEnd();
    // "echo." is settled here without Classify, because the dot is a word character and
    // "echo.text" would otherwise become one word. The dot joins the keyword and the rest is text.
    if (c == '.' && context.TokenLength() == 4 && accessor.MatchesLowerWordAt(wordStart, "echo")) {
        context.Advance();
        context.ChangeState(BatchKeyword);
        context.SetState(BatchDefault);
        kind = BatchCmdText;
        cmdDepth = depth;
        redo = true;
        return;
    }
    // Keeps the colon of a drive in a path such as c:\tools, which would otherwise end the word. A
    // drive on its own, "c:", goes to Classify.
    if (c == ':' && context.TokenLength() == 1 && IsAsciiLetter(accessor.CharAt(wordStart)) && (n == '/' || n == '\\'))
        return;
    // A name containing a variable or an escape cannot be looked up, so such a word sets the kind
    // directly and never reaches Classify; the part already read keeps the word style.
    const bool wholeCommand = wordCmdCount == 0 && kind == BatchCmdNone;
    if (StartsVariable()) {
        if (wholeCommand)
            kind = BatchCmdOther;
        StartVariable(BatchDefault);
        return;
    }
    if (c == '^') {
        if (TryEscape() != EscapeKind::None) {
            if (wholeCommand)
                kind = BatchCmdOther;
            return;
        }
    }
    if (IsBatchWordChar(c))
        return;
    Classify();
}

// Runs on the character that ended the word. ChangeState restyles the pending word, SetState then
// starts afresh, and redo hands the ending character to Default().
void BatchLexer::Classify() {
    char word[BatchWordBufferSize];
    context.CopyTokenLower(word, sizeof(word));
    if (std::strcmp(word, "rem") == 0) {
        // No redo and no new state: the ending character and the rest of the line belong to the
        // comment.
        context.ChangeState(BatchComment);
        return;
    }
    int style = BatchWord;
    bool takeColon = false;
    if (lists[BatchListKeywords].Contains(word)) {
        style = BatchKeyword;
        cmdDepth = depth;
        if (std::strcmp(word, "echo") == 0 || std::strcmp(word, "title") == 0) {
            kind = BatchCmdText;
        } else if (std::strcmp(word, "do") == 0 || std::strcmp(word, "else") == 0) {
            kind = BatchCmdKeyword;
            // With the count back at 0, the next word is the first of a new command: in "do sort",
            // "sort" can be styled as a command.
            cmdCount = 0;
        } else if (std::strcmp(word, "call") == 0) {
            kind = BatchCmdCall;
            cmdCount = 0;
        } else if (std::strcmp(word, "set") == 0) {
            kind = BatchCmdSet;
        } else if (std::strcmp(word, "for") == 0) {
            kind = BatchCmdFor;
        } else {
            const bool isGoto = std::strcmp(word, "goto") == 0;
            kind = isGoto ? BatchCmdGoto : BatchCmdKeyword;
            // "goto" or "exit" first on a line of a label's section ends it.
            if ((isGoto || std::strcmp(word, "exit") == 0) && levelStart == SectionLevel && depth == 0 &&
                wordVisible == 0) {
                level--;
                cmdDepth = 0;
            }
        }
    } else if (lists[ListInternalCommands].Contains(word)) {
        style = BatchKeyword;
        kind = BatchCmdOther;
        cmdDepth = depth;
    } else if (wordCmdCount == 0) {
        style = BatchCommand;
        // These kinds tell TryEscape which escapes hold in the arguments: a doubled quote for
        // "find", a backslash before a quote or backslash for "findstr" and "reg".
        if (std::strcmp(word, "find") == 0)
            kind = BatchCmdFind;
        else if (std::strcmp(word, "findstr") == 0 || std::strcmp(word, "reg") == 0)
            kind = BatchCmdFindstr;
        else
            kind = BatchCmdOther;
        cmdDepth = depth;
        takeColon = context.currentChar == ':';
    }
    context.ChangeState(style);
    // The colon of a drive command such as "d:" is styled with it; handed to Default() it could be
    // read as the start of a reference or label.
    if (takeColon)
        context.Advance();
    context.SetState(BatchDefault);
    redo = true;
}

// Consumes an escape that starts at the current character and stops on its last one, so
// Bookkeeping counts the sequence once. With None nothing has moved, and callers go on testing the
// same character.
EscapeKind BatchLexer::TryEscape() {
    const int c = context.currentChar;
    if (c != '^' && c != '\\' && c != '"')
        return EscapeKind::None;
    const int n = context.nextChar;
    int length = 0;
    if (c == '^') {
        if (IsLineEndChar(n)) {
            // In a run of escapes the current state no longer names the string, so the style saved
            // by the first one is kept.
            if (context.state != BatchEscapeSequence)
                returnStyle = IsStringStyle(context.state) ? context.state : BatchDefault;
            context.SetState(BatchLineContinuation);
            return EscapeKind::Continuation;
        }
        // "^^!" is taken as one escape of three characters, "^^" before anything else as two. A
        // caret before a letter is no escape.
        if (n == '^')
            length = context.CharAtOffset(2) == '!' ? 3 : 2;
        else if (IsAsciiPunctuation(n))
            length = 2;
    } else if (c == '\\' && (n == '\\' || n == '"') && kind == BatchCmdFindstr) {
        length = 2;
    } else if (c == '"' && n == '"' && context.state == BatchDoubleQuotedString && kind == BatchCmdFind) {
        length = 2;
    }
    if (length == 0)
        return EscapeKind::None;
    if (context.state != BatchEscapeSequence)
        returnStyle = IsStringStyle(context.state) ? context.state : BatchDefault;
    context.SetState(BatchEscapeSequence);
    context.Advance(length - 1);
    return EscapeKind::Escape;
}

// Tells whether a character cannot be part of a variable's name. ")" ends it only while a bracket
// is open, and the separators ",;=" only in a "for" outside strings.
bool BatchLexer::EndsVariable(int ch, int closingQuote) const noexcept {
    if (ch <= ' ' || ch == 0x7F || IsCharOneOf(ch, "\"%&<>|"))
        return true;
    if (closingQuote != 0 && ch == closingQuote)
        return true;
    if (ch == ')' && depth > 0)
        return true;
    return closingQuote == 0 && kind == BatchCmdFor && IsCharOneOf(ch, ",;=");
}

// Returns the position behind a one-character name. A caret takes the next character with it, so
// the name in "%%^a" is two characters long, unless that next character would end the variable.
Position BatchLexer::AfterCaret(Position position, int ch, int width, int closingQuote) const {
    if (ch != '^')
        return position + width;
    int nextWidth = 1;
    const int next = accessor.CharacterAt(position + width, nextWidth);
    if (next <= ' ' || next == 0x7F || next == '%' || (closingQuote != 0 && next == closingQuote) ||
        (closingQuote == 0 && kind == BatchCmdFor && IsCharOneOf(next, ",;=")))
        return position + width;
    return position + width + nextWidth;
}

// The end of a variable that runs to a closing character, or -1 when a line
// end, NUL or the enclosing string's quote comes first.
Position BatchLexer::RunToClosing(Position from, int closing, int closingQuote) const {
    Position p = from;
    for (;;) {
        int width = 1;
        const int ch = accessor.CharacterAt(p, width);
        if (ch == closing)
            break;
        if (ch == 0 || IsLineEndChar(ch) || (closingQuote != 0 && ch == closingQuote))
            return -1;
        p += width;
    }
    Position end = p + 1;
    // The form with "$" has its variable behind the colon: for "%~$PATH:1" the search stops at ":"
    // and the returned position lies behind the "1".
    if (closing == ':') {
        int width = 1;
        const int after = accessor.CharacterAt(end, width);
        if (!EndsVariable(after, closingQuote))
            end = AfterCaret(end, after, width, closingQuote);
    }
    return end;
}

// Skips modifier letters as long as something that can be a name follows. In "%%~nx" before a
// blank, "n" is a modifier since "x" follows, and "x" is the name because the blank ends it.
Position BatchLexer::AfterTilde(Position tilde, int closingQuote) const {
    Position p = tilde + 1;
    int width = 1;
    int ch = accessor.CharacterAt(p, width);
    if (EndsVariable(ch, closingQuote))
        return p;
    for (;;) {
        int afterWidth = 1;
        const int after = accessor.CharacterAt(p + width, afterWidth);
        if (ch != 0 && IsCharOneOf(ch, "adfnpstxz") && !EndsVariable(after, closingQuote)) {
            p += width;
            ch = after;
            width = afterWidth;
            continue;
        }
        if (ch == '$' && after > ' ' && after != 0x7F)
            return RunToClosing(p + width, ':', closingQuote);
        return AfterCaret(p, ch, width, closingQuote);
    }
}

// Finds the position behind the variable first, then styles up to it. For "%1" at position 10,
// first is 11 and end is 12; the loop moves to 11 and stops, as 11 + 1 is not below 12. The next
// step then leaves the variable.
void BatchLexer::StartVariable(int returnTo) {
    const int closingQuote = ClosingQuoteOf(returnTo);
    const Position at = context.currentPosition;
    const Position first = at + 1;
    Position end = -1;
    if (context.currentChar == '!') {
        end = RunToClosing(first, '!', closingQuote);
    } else {
        const int n = context.nextChar;
        if (IsAsciiDigit(n) || n == '*') {
            end = first + 1;
        } else if (n == '%') {
            int width = 1;
            const int ch = accessor.CharacterAt(first + 1, width);
            if (EndsVariable(ch, closingQuote)) {
                // "%%" before a blank or the like is an escaped percent sign.
                returnStyle = returnTo;
                context.SetState(BatchEscapeSequence);
                context.Advance();
                return;
            }
            end = ch == '~' ? AfterTilde(first + 1, closingQuote) : AfterCaret(first + 1, ch, width, closingQuote);
        } else if (n == '~') {
            end = AfterTilde(first, closingQuote);
        } else {
            end = RunToClosing(first, '%', closingQuote);
        }
    }
    // No closing sign on this line: only the "%" or "!" itself is coloured and the text behind it
    // is examined as usual.
    if (end < 0)
        end = first;
    returnStyle = returnTo;
    context.SetState(BatchVariable);
    while (context.More() && context.currentPosition + context.width < end)
        context.Advance();
}

void BatchLexer::DoubleQuoted() {
    const int c = context.currentChar;
    const int n = context.nextChar;
    if (TryEscape() != EscapeKind::None)
        return;
    if (StartsVariable()) {
        StartVariable(BatchDoubleQuotedString);
        return;
    }
    // Operators in a string are only coloured. Neither the kind nor the count is reset, so "&"
    // starts no new command here; "=" still separates name and value in: set "x=1".
    if (IsCharOneOf(c, "&<>|") || (kind != BatchCmdText && IsCharOneOf(c, "*,;=?@"))) {
        if (c == '=' && kind == BatchCmdSet)
            kind = BatchCmdSetValue;
        context.SetState(BatchOperator);
        operatorReturn = BatchDoubleQuotedString;
        return;
    }
    if (c != '"')
        return;
    // A quote closes only where something that can follow a string comes next, so the middle quote
    // in "a"b" stays inside. In 'find "x"' the last double quote closes because the enclosing
    // style on the stack ends with the "'" behind it.
    const bool closes = n == 0 || IsSpaceOrTab(n) || IsLineEndChar(n) || IsCharOneOf(n, "&<>|") ||
                        (n == ')' && depth > 0) || (!stack.empty() && n == ClosingQuoteOf(stack.back()));
    if (closes) {
        context.Advance();
        context.SetState(PopOrDefault());
        redo = true;
    }
}

void BatchLexer::CommandString() {
    const int c = context.currentChar;
    if (TryEscape() != EscapeKind::None)
        return;
    if (StartsVariable()) {
        StartVariable(context.state);
        return;
    }
    if (c == '"') {
        stack.push_back(context.state);
        context.SetState(BatchDoubleQuotedString);
        return;
    }
    if (c != ClosingQuoteOf(context.state))
        return;
    // The closing quote must be followed by ")", blanks aside. Any other quote is content, and the
    // character behind it is passed over as well.
    if (context.NextNonBlank(true) == ')') {
        context.Advance();
        context.SetState(PopOrDefault());
        redo = true;
    } else {
        skipNext = true;
    }
}

void BatchLexer::Label() {
    const int c = context.currentChar;
    if (context.atLineStart) {
        context.SetState(BatchDefault);
        redo = true;
        return;
    }
    // A blank ends the name, but text after it decides what the line is. In ":a b" outside a
    // section, the b starts a comment. Inside a section the line is no label after all, so the
    // level lowered by Section() is raised again.
    if (c > ' ' && (IsAsciiWhitespace(context.previousChar) || !IsLabelChar(c))) {
        if (labelInSection) {
            RaiseLevel();
            context.SetState(BatchSection);
            labelLine = false;
        } else {
            context.SetState(BatchComment);
        }
    }
}

void BatchLexer::LabelReference() {
    if (IsLabelChar(context.currentChar))
        return;
    // A colon directly behind the name is coloured with the reference and ends it.
    if (context.currentChar == ':')
        context.Advance();
    context.SetState(BatchDefault);
    redo = true;
}

void BatchLexer::Section() {
    if (visible == 0 && context.currentChar == ':' && IsLabelChar(context.nextChar)) {
        // Takes back the level that StartSection() added. Label() restores it if the line turns
        // out to be section text.
        level--;
        context.SetState(BatchLabel);
        labelInSection = true;
        labelLine = true;
    }
}

void BatchLexer::Bookkeeping() {
    const int c = context.currentChar;
    if (!IsAsciiWhitespace(c)) {
        cmdCount++;
        if (context.state != BatchDefault && context.state != BatchLineContinuation) {
            lastSignificant = c;
            lastSignificantStyle = context.state;
        }
    }
    // The line end after the caret is a step of its own, so the flag carries the continuation over
    // to EndLine.
    if (c == '^' && context.state == BatchLineContinuation && !context.atLineEnd)
        continuation = true;
}

// Order matters here: the state word is complete before WriteFold reads it, and the line flags are
// cleared only after WriteFold has used labelLine.
void BatchLexer::EndLine() {
    int lineState = depth << DepthShift;
    int resume = BatchDefault;
    // The line end itself keeps the style of what ends there; the next line
    // starts in the state to resume.
    if (continuation) {
        context.ChangeState(BatchLineContinuation);
        lineState |= LineContinued | (kind << KindShift);
        resume = returnStyle;
        resumeState = resume;
    } else {
        resume = context.state;
        // Text after a label is styled as a comment too, but such a line must not join a run of
        // comment lines for folding.
        if (context.state == BatchComment && !labelLine) {
            lineState |= BatchLineComment;
        } else {
            if (visible == 0)
                lineState |= LineBlank;
            // An unclosed double-quoted string ends with its line. If it stood inside a command
            // string, that string goes on in the next line.
            if (context.state == BatchDoubleQuotedString) {
                resume = PopOrDefault();
                resumeState = resume;
            }
        }
        kind = BatchCmdNone;
        cmdCount = 0;
    }
    if (IsStringStyle(resume)) {
        // The resumed style goes on top, where Restore pops it first. The copy leaves the live
        // stack unchanged for the next line.
        std::vector<int> carried = stack;
        carried.push_back(resume);
        lineState |= (PackStateStack(carried) & BatchStackMask) << BatchStackShift;
    }
    document.SetLineStateOfLine(context.currentLine, lineState);
    // The next line goes on from the bracket depth as its state holds it, as
    // a call that begins there does.
    cmdDepth = depth;
    returnStyle = BatchDefault;
    if (folding)
        WriteFold(lineState);
    continuation = false;
    labelLine = false;
    labelInSection = false;
}

void BatchLexer::WriteFold(int lineState) {
    const Line line = context.currentLine;
    const bool comment = (lineState & BatchLineComment) != 0;
    const bool previousComment = (previousState1 & BatchLineComment) != 0;
    const bool secondPreviousComment = (previousState2 & BatchLineComment) != 0;
    int value = 0;
    if (labelLine) {
        // A blank line or a single comment line above a label is moved to the base level, so that
        // it does not fold away with the section before it.
        if (line > 0 && ((previousState1 & LineBlank) || (previousComment && !secondPreviousComment)))
            SetPreviousLineFold(line, FoldLevelBase | (FoldLevelBase << 16));
        value = FoldLevelBase | FoldLevelHeaderFlag | (SectionLevel << 16);
        // Set outright, which drops whatever brackets, comments or an earlier section had added.
        level = SectionLevel;
    } else {
        if (comment && !previousComment) {
            // With base level B, the first comment line runs from B to B+1. A second one makes the
            // first a fold header. The first other line brings both level and levelStart back to
            // B.
            RaiseLevel();
        } else if (comment && !secondPreviousComment) {
            SetPreviousLineFold(line, previousFoldValue | FoldLevelHeaderFlag);
        } else if (!comment && previousComment && line > 0) {
            // The first line after a run of comment lines closes the run's
            // fold; a run of one line folds nothing.
            if (!secondPreviousComment)
                SetPreviousLineFold(line, previousFoldValue & ~FoldLevelHeaderFlag);
            level--;
            levelStart = std::max(levelStart - 1, FoldLevelBase);
        }
        // Closing more than was opened cannot take the level below the base.
        const int next = std::max(level, FoldLevelBase);
        value = PackFoldLevels(levelStart, next);
        level = next;
    }
    document.SetFoldLevelOfLine(line, value);
    previousFoldValue = value;
    levelStart = level;
    previousState2 = previousState1;
    previousState1 = lineState;
}

} // namespace

void LexBatch(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    // Each call gets a new lexer, so nothing is kept in memory between calls; Run drives Dispatch
    // and EndLine over the range.
    BatchLexer lexer(start, length, initialStyle, keywordLists, accessor);
    lexer.Run();
}

// Without extern, a const object at namespace scope would have internal linkage and could not be
// reached from other translation units.
extern const LexerRecord LexerRecordBatch{12, LexBatch, nullptr, nullptr, "batch"};

} // namespace Tessera::Internal
