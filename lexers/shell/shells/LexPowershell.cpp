// The PowerShell lexer: one pass over a range on the shared scanning loop, the
// state being the style being written. Sub-expressions and braced variables nest
// inside strings; the enclosing states live on a stack whose innermost
// entries are carried in each line's state word, so that a later call can
// resume inside a multi-line sub-expression.
#include "lexers/shell/shells/LexPowershell.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/ExamineCharacter.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

constexpr int PowershellListKeywords = 0;
constexpr int ListTypes = 1;
constexpr int ListCmdlets = 2;
constexpr int ListAliases = 3;
constexpr int ListPredefinedVariables = 4;

// Line-state layout: bit 0 the comment-line flag, bits 8-22 the packed stack.
constexpr int PowershellLineComment = 1;
constexpr int PowershellStackShift = 8;
constexpr int PowershellStackMask = 0x7FFF;

// Words and variable names are looked up by their first 35 bytes, directive
// candidates by their first 15.
constexpr std::size_t PowershellWordBufferSize = 36;
constexpr std::size_t DirectiveBufferSize = 16;

// The greatest style that is no token of its own (comments, directives).
constexpr int HighestIgnoredStyle = 5;

constexpr bool IsPowershellWordChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch) || ch == '-';
}

// Whether a string of the style takes the character (away from a line
// start) without its handler acting on it.
constexpr bool IsPlainStringCharacter(int style, int ch) noexcept {
    switch (style) {
    case PowershellVerbatimString:
        return ch != '\'';
    case PowershellVerbatimHereString:
        return true;
    case PowershellString:
        return ch != '`' && ch != '"' && ch != '$';
    case PowershellHereString:
        return ch != '`' && ch != '$';
    default:
        return false;
    }
}

// One colourise call.
class PowershellLexer : public StateScanner<PowershellLexer> {
public:
    PowershellLexer(Position start, Position length, int initialStyle, const KeywordLists &lists_,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, HighestIgnoredStyle), lists(lists_) {
        Restore(start, initialStyle);
    }

    // Inlined into the loop, as the step of the loop it replaced was.
    [[gnu::always_inline]] inline Step Dispatch();
    void EndLine();
    // No rule reads past a line end.
    static constexpr bool MarksLookAhead = false;

private:
    void Restore(Position start, int initialStyle);
    void Handle();
    void DefaultTests();
    void Operator();
    bool HandleDollar();
    void Variable();
    void ClassifyWord();
    void Escape(int returnState) {
        escapeReturn = returnState;
        context.SetState(PowershellEscapeSequence);
        context.Advance();
    }
    // Moves past count characters, styles through them with the current
    // state and switches to the new one.
    void CloseAfter(int count, int newState) {
        context.Advance(count);
        context.SetState(newState);
    }
    int Pop() {
        if (stack.empty())
            return PowershellDefault;
        const int state = stack.back();
        stack.pop_back();
        return state;
    }

    const KeywordLists &lists;
    std::vector<int> stack;
    bool reexamine = false;

    int pendingClass = 0;
    int lineFlags = 0;
    int wordPredecessor = 0;
    int escapeReturn = PowershellDefault;
};

void PowershellLexer::Restore(Position start, int initialStyle) {
    const Line line = context.currentLine;
    const int previousState = line > 0 ? accessor.Document().LineStateOfLine(line - 1) : 0;
    const int packed = (previousState >> PowershellStackShift) & PowershellStackMask;
    if (packed != 0)
        UnpackStateStack(packed, stack);
    if (initialStyle == PowershellEscapeSequence) {
        // An escape that took the previous line's end: the state it returns
        // to was carried on top of the stack.
        escapeReturn = Pop();
    }
    // The last visible character in a token style before the range, as a
    // pass from the document start would remember it.
    for (Position p = start - 1; p >= 0; p--) {
        const int style = accessor.StyleAt(p);
        const int ch = accessor.CharAt(p);
        if (style > HighestIgnoredStyle && !IsAsciiWhitespace(ch)) {
            previousSignificant = ch;
            previousStyle = style;
            break;
        }
    }
}

Step PowershellLexer::Dispatch() {
    // Inside comments only a few characters matter: pass the rest without
    // the full step.
    if (context.state == PowershellComment && !context.atLineStart) {
        while (!context.atLineEnd)
            context.Advance();
    } else if (context.state == PowershellIdentifier || context.state == PowershellParameter ||
               context.state == PowershellLabel) {
        // The rest of a word: only its end needs the full step.
        while (!context.atLineEnd && IsPowershellWordChar(context.currentChar)) {
            visible++;
            previousSignificant = context.currentChar;
            previousStyle = context.state;
            context.Advance();
        }
    } else if (context.state == PowershellDefault) {
        while (!context.atLineEnd && IsSpaceOrTab(context.currentChar))
            context.Advance();
    } else if (context.state >= PowershellVerbatimString && context.state <= PowershellHereString &&
               !context.atLineStart) {
        // String text up to the next character a string handler acts on.
        while (!context.atLineEnd && IsPlainStringCharacter(context.state, context.currentChar)) {
            if (!IsAsciiWhitespace(context.currentChar)) {
                visible++;
                previousSignificant = context.currentChar;
                previousStyle = context.state;
            }
            context.Advance();
        }
    } else if (context.state == PowershellCommentBlock) {
        while (!context.atLineEnd && context.currentChar != '#' && context.currentChar != '.') {
            if (!IsAsciiWhitespace(context.currentChar))
                visible++;
            context.Advance();
        }
    }
    if (!context.More())
        return Step::Skipped;
    ExamineCharacter(
        reexamine, context.state, PowershellDefault, [this] { Handle(); }, [this] { DefaultTests(); });
    return Step::Done;
}

void PowershellLexer::EndLine() {
    int lineState = lineFlags;
    const bool escape = context.state == PowershellEscapeSequence;
    if (escape || !stack.empty()) {
        if (escape)
            stack.push_back(escapeReturn);
        const int packed = PackStateStack(stack) & PowershellStackMask;
        lineState |= packed << PowershellStackShift;
        // The pass goes on with what the line state keeps (the innermost
        // entries), as a restart at the next line does (Restore).
        stack.clear();
        UnpackStateStack(packed, stack);
        if (escape)
            escapeReturn = Pop();
    }
    accessor.Document().SetLineStateOfLine(context.currentLine, lineState);
    pendingClass = 0;
    lineFlags = 0;
}

void PowershellLexer::Handle() {
    const int c = context.currentChar;
    const int n = context.nextChar;
    switch (context.state) {
    case PowershellComment:
        if (context.atLineStart)
            context.SetState(PowershellDefault);
        break;
    case PowershellDocCommentTag:
        if (IsAsciiLetter(c))
            break;
        if (c <= 0x20) {
            context.SetState(PowershellCommentBlock);
            break;
        }
        context.ChangeState(PowershellCommentBlock);
        [[fallthrough]];
    case PowershellCommentBlock:
        if (c == '.' && visible == 0 && IsAsciiLetter(n))
            context.SetState(PowershellDocCommentTag);
        else if (c == '#' && n == '>')
            CloseAfter(2, PowershellDefault);
        break;
    case PowershellDirective:
        if (IsAsciiLetter(c))
            break;
        if (c <= 0x20) {
            char word[DirectiveBufferSize];
            context.CopyTokenLower(word, sizeof(word));
            if (std::strcmp(word, "#requires") == 0 || std::strcmp(word, "#region") == 0 ||
                std::strcmp(word, "#endregion") == 0) {
                context.SetState(PowershellComment);
                lineFlags &= ~PowershellLineComment;
                break;
            }
        }
        context.ChangeState(PowershellComment);
        break;
    case PowershellOperator:
    case PowershellNestedOperator:
        context.SetState(PowershellDefault);
        break;
    case PowershellEscapeSequence:
        context.SetState(escapeReturn);
        escapeReturn = PowershellDefault;
        reexamine = true;
        break;
    case PowershellVerbatimString:
        if (c == '\'') {
            if (n == '\'')
                Escape(PowershellVerbatimString);
            else
                CloseAfter(1, PowershellDefault);
        }
        break;
    case PowershellVerbatimHereString:
        if (context.atLineStart && c == '\'' && n == '@')
            CloseAfter(2, PowershellDefault);
        break;
    case PowershellString:
        if (c == '`' || (c == '"' && n == '"'))
            Escape(PowershellString);
        else if (c == '"')
            CloseAfter(1, PowershellDefault);
        else if (c == '$')
            HandleDollar();
        break;
    case PowershellHereString:
        if (c == '`')
            Escape(PowershellHereString);
        else if (c == '$')
            HandleDollar();
        else if (context.atLineStart && c == '"' && n == '@')
            CloseAfter(2, PowershellDefault);
        break;
    case PowershellVariable:
        Variable();
        break;
    case PowershellBracedVariable:
        if (c == '`') {
            Escape(PowershellBracedVariable);
        } else if (c == '}') {
            CloseAfter(1, Pop());
            reexamine = true;
        }
        break;
    case PowershellNumber:
        if (IsIdentifierOrHighChar(c) && c < 128)
            break;
        if ((c == '+' || c == '-') && (context.previousChar == 'e' || context.previousChar == 'E'))
            break;
        if (c == '.' && n != '.')
            break;
        context.SetState(PowershellDefault);
        break;
    case PowershellIdentifier:
    case PowershellParameter:
    case PowershellLabel:
        if (IsPowershellWordChar(c))
            break;
        if (context.state == PowershellIdentifier)
            ClassifyWord();
        else
            context.SetState(PowershellDefault);
        break;
    default:
        break;
    }
}

void PowershellLexer::DefaultTests() {
    const int c = context.currentChar;
    const int n = context.nextChar;
    const int p = context.previousChar;
    if (c == '#') {
        int state = PowershellComment;
        if (visible == 0) {
            lineFlags |= PowershellLineComment;
            if ((n | 0x20) == 'r' || (n | 0x20) == 'e')
                state = PowershellDirective;
        }
        context.SetState(state);
    } else if (c == '<' && n == '#') {
        context.SetState(PowershellCommentBlock);
        context.Advance();
    } else if (c == '\'') {
        context.SetState(PowershellVerbatimString);
    } else if (c == '@') {
        if (n == '"') {
            context.SetState(PowershellHereString);
            context.Advance();
        } else if (n == '\'') {
            context.SetState(PowershellVerbatimHereString);
            context.Advance();
        } else if (IsIdentifierOrHighChar(n)) {
            // A splatted variable ends by popping the stack like any other
            // variable, so inside a sub-expression the outer state goes on it.
            if (!stack.empty())
                stack.push_back(PowershellDefault);
            context.SetState(PowershellVariable);
        } else {
            context.SetState(PowershellOperator);
        }
    } else if (c == '`') {
        Escape(PowershellDefault);
    } else if (c == '"') {
        context.SetState(PowershellString);
    } else if (c == '$') {
        HandleDollar();
    } else if (IsAsciiDigit(c) || (c == '.' && p != '.' && IsAsciiDigit(n))) {
        context.SetState(PowershellNumber);
    } else if (c == '-' && IsIdentifierStartOrHighChar(n)) {
        context.SetState(PowershellParameter);
    } else if (c == ':' && visible == 0 && IsIdentifierStartOrHighChar(n)) {
        context.SetState(PowershellLabel);
    } else if (IsIdentifierStartOrHighChar(c)) {
        context.SetState(PowershellIdentifier);
        wordPredecessor = previousSignificant;
    } else if (c >= 0x21 && c <= 0x7E) {
        Operator();
    }
}

void PowershellLexer::Operator() {
    const int c = context.currentChar;
    if (stack.empty()) {
        if (pendingClass == PowershellAttribute && (c == '(' || c == ']')) {
            pendingClass = 0;
        } else if (pendingClass == 0 && c == '[') {
            const int p = previousSignificant;
            const bool indexes = p == ']' || p == '_' || p == ')' || IsAsciiLetter(p) || IsAsciiDigit(p) || p > 127;
            if (visible == 0 || previousStyle == PowershellParameter || !indexes)
                pendingClass = PowershellAttribute;
        }
        context.SetState(PowershellOperator);
        return;
    }
    context.SetState(PowershellNestedOperator);
    if (c == '(') {
        stack.push_back(PowershellDefault);
    } else if (c == ')') {
        const int popped = Pop();
        CloseAfter(1, popped);
        reexamine = true;
    }
}

bool PowershellLexer::HandleDollar() {
    const int old = context.state;
    const int n = context.nextChar;
    int newState = 0;
    if (n == '(')
        newState = (old != PowershellDefault || !stack.empty()) ? PowershellNestedOperator : PowershellOperator;
    else if (n == '{')
        newState = PowershellBracedVariable;
    else if (IsIdentifierOrHighChar(n) || n == '^' || n == '$' || n == '?')
        newState = PowershellVariable;
    else
        return false;
    context.SetState(newState);
    context.Advance();
    if (old != PowershellDefault || !stack.empty())
        stack.push_back(old);
    return true;
}

void PowershellLexer::Variable() {
    const int c = context.currentChar;
    if (c == ':' && IsIdentifierOrHighChar(context.nextChar)) {
        context.ChangeState(PowershellScope);
        context.SetState(PowershellOperator);
        CloseAfter(1, PowershellVariable);
        return;
    }
    if (IsIdentifierOrHighChar(c))
        return;
    const Position runStart = accessor.StyledEnd();
    const Position length = context.TokenLength();
    const int second = accessor.CharAt(runStart + 1);
    int style = PowershellVariable;
    if (length == 2 && (second == '$' || second == '?' || second == '^' || second == '_')) {
        style = PowershellPredefinedVariable;
    } else if (length > 3) {
        char word[PowershellWordBufferSize];
        context.CopyTokenLower(word, sizeof(word));
        const char *name = (word[0] == '$' || word[0] == '@') ? word + 1 : word;
        if (lists[ListPredefinedVariables].Contains(name))
            style = PowershellPredefinedVariable;
    }
    context.ChangeState(style);
    context.SetState(Pop());
    reexamine = true;
}

void PowershellLexer::ClassifyWord() {
    const int c = context.currentChar;
    char word[PowershellWordBufferSize];
    context.CopyTokenLower(word, sizeof(word));
    const bool memberOrScope = c == '.' || c == ':';
    int style = PowershellIdentifier;
    bool keepPending = memberOrScope;
    if (lists[PowershellListKeywords].Contains(word)) {
        style = PowershellKeyword;
        keepPending = true;
        if (std::strcmp(word, "class") == 0)
            pendingClass = PowershellClass;
        else if (std::strcmp(word, "enum") == 0)
            pendingClass = PowershellEnumeration;
        else if (std::strcmp(word, "break") == 0 || std::strcmp(word, "continue") == 0)
            pendingClass = PowershellLabel;
        else if (std::strcmp(word, "function") == 0 || std::strcmp(word, "filter") == 0)
            pendingClass = PowershellFunctionDefinition;
    } else if (lists[ListCmdlets].Contains(word)) {
        style = PowershellCmdlet;
    } else if (lists[ListAliases].Contains(word)) {
        style = PowershellAlias;
    } else if (memberOrScope) {
        style = PowershellIdentifier;
    } else {
        const int m = context.NextNonBlankOnLine(false);
        if (pendingClass == PowershellAttribute) {
            if (wordPredecessor != '.' && lists[ListTypes].Contains(word))
                style = PowershellType;
            else
                style = m == '(' ? PowershellAttribute : PowershellClass;
        } else if (pendingClass != 0) {
            style = pendingClass;
        } else if (m == '(') {
            style = PowershellFunction;
        }
    }
    if (!keepPending)
        pendingClass = 0;
    context.ChangeState(style);
    context.SetState(PowershellDefault);
}

constexpr bool FoldsAsBlock(int style) noexcept {
    return style == PowershellCommentBlock || style == PowershellVerbatimString ||
           style == PowershellVerbatimHereString || style == PowershellString || style == PowershellHereString;
}

} // namespace

void LexPowershell(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor) {
    PowershellLexer lexer(start, length, initialStyle, keywordLists, accessor);
    lexer.Run();
}

void FoldPowershell(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = std::min(start + length, accessor.Length());
    Line line = document.LineOfPosition(start);
    int current = FoldLevelBase;
    int previousComment = 0;
    int previousStyle = initialStyle;
    Position position = start;
    if (line > 0) {
        current = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
        previousComment = document.LineStateOfLine(line - 1) & PowershellLineComment;
        // A brace that opened the previous line's fold is counted there,
        // which happens for a line that is no comment line (it has code
        // when a brace is found for it).
        const Position brace =
            previousComment ? 0 : NextLineOpensBrace(accessor, line - 1, PowershellOperator, HighestIgnoredStyle, 0);
        if (brace != 0) {
            position = brace + 1;
            previousStyle = PowershellOperator;
        }
    }
    int comment = document.LineStateOfLine(line) & PowershellLineComment;
    int next = current;
    bool significant = false;
    Position lineEnd = document.StartOfLine(line + 1) - 1;
    // The last byte of the line: its level word, and a brace on the next
    // line that opens this line's fold.
    const auto finishLine = [&] {
        const int nextComment = document.LineStateOfLine(line + 1) & PowershellLineComment;
        next = std::max(next, FoldLevelBase);
        Position brace = 0;
        if (comment)
            next += nextComment - previousComment;
        else if (significant &&
                 (brace = NextLineOpensBrace(accessor, line, PowershellOperator, HighestIgnoredStyle, 0)) != 0)
            next++;
        next = std::min(next, FoldLevelNumberMask);
        document.SetFoldLevelOfLine(line, PackFoldLevels(current, next));
        line++;
        current = next;
        previousComment = comment;
        comment = nextComment;
        significant = false;
        lineEnd = document.StartOfLine(line + 1) - 1;
        if (brace != 0) {
            // The brace was counted on the header line.
            position = brace;
            previousStyle = PowershellOperator;
        }
    };
    for (; position < end; position++) {
        const int style = accessor.StyleAt(position);
        if (style == previousStyle && style != PowershellOperator && style != PowershellNestedOperator &&
            position < lineEnd) {
            // Inside a run of one style only its last byte on the line can
            // count (a block's end, the line's end): go straight to it.
            position = std::max(position, accessor.StyleRunEnd(position, std::min(end, lineEnd + 1)) - 1);
        }
        if (FoldsAsBlock(style)) {
            if (style != previousStyle)
                next++;
            if (style != accessor.StyleAt(position + 1))
                next--;
        } else if (style == PowershellOperator || style == PowershellNestedOperator) {
            const int ch = accessor.CharAt(position);
            if (ch == '(' || ch == '[' || ch == '{')
                next++;
            else if (ch == ')' || ch == ']' || ch == '}')
                next--;
        }
        if (style > HighestIgnoredStyle)
            significant = true;
        previousStyle = style;
        if (position < lineEnd && position + 1 < accessor.Length())
            continue;
        finishLine();
    }
    // A last line that held nothing but the brace counted on the line before
    // was passed whole without being finished.
    if (position > lineEnd && document.StartOfLine(line) <= lineEnd)
        finishLine();
}

extern const LexerRecord LexerRecordPowershell{88, LexPowershell, FoldPowershell, nullptr, "powershell"};

} // namespace Tessera::Internal
