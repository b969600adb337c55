// The LaTeX colouriser: commands and macros, environments (whose comment,
// verbatim and listing bodies are scanned only for their end), "\verb",
// comments, math delimiters, parameters, optional arguments and the titles of
// sectioning commands; every word it knows is built in. The line state holds
// what the folder needs and the brace depth of a title argument going on.
#include "lexers/markup/LexLatex.h"

#include <algorithm>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"

namespace Tessera::Internal {

namespace {

// Command and environment names are copied into buffers of this size.
constexpr std::size_t LatexNameBuffer = 16;

// What the last command asks of what follows.
enum PendingCommand : int {
    // These values last at most to the end of the line, since EndLine resets them, so a "{" on the
    // line after "\section" opens no title.
    PendingNothing = 0,
    PendingCharacterCode = 1,
    PendingBegin = 2,
    PendingEnd = 3,
    PendingSection = 4,
    PendingSectionAfterOption = 5,
};

// Depends on the title styles being numbered consecutively; OpenTitle depends on the same order
// when it computes a style from a section kind.
constexpr bool IsTitleState(int state) noexcept {
    return state >= LatexTitle && state <= LatexSubsubsection;
}

// The title styles plus the optional argument of a sectioning command. Tokens inside these return
// to them, where elsewhere they return to plain text.
constexpr bool IsArgumentState(int state) noexcept {
    return state >= LatexSectionOption && state <= LatexSubsubsection;
}

// The kind of the environment named from start + 1 to end: 2 comment,
// 3 verbatim, 4 lstlisting, 0 any other. With a kind other than 8 the text
// must be the rest of "\end{" and its name.
int LatexEnvironmentKind(const TextAccessor &accessor, Position start, Position end, int kind) {
    // The longest text that must match, "nd{lstlisting", takes 13 characters, so it fits with its
    // terminator. A longer known name would need a larger buffer.
    char copy[LatexNameBuffer] = {};
    accessor.CopyRange(start + 1, end, copy, sizeof(copy));
    const char *name = copy;
    // The two callers pass different starts. For a begin tag, start is the "{" and the copy is the
    // bare name; in a body, start is the "e" of "\end", so the copy begins with "nd{".
    if (kind != LatexBeginTag) {
        if (std::strncmp(copy, "nd{", 3) != 0)
            return 0;
        name = copy + 3;
        // Here the copy runs on towards the end of the line, so the name is cut at the closing
        // brace, a blank or a control character: "nd{verbatim} x" leaves "verbatim". The cast
        // keeps bytes above 127 from comparing as negative and cutting the name.
        for (char *p = copy + 3; *p; p++) {
            if (*p == '}' || static_cast<unsigned char>(*p) < '!') {
                *p = '\0';
                break;
            }
        }
    }
    if (std::strcmp(name, "comment") == 0)
        return LatexCommentEnvironment;
    // Both spellings give the same kind, so "\end{verbatim}" also closes a "verbatim*" body.
    if (std::strcmp(name, "verbatim") == 0 || std::strcmp(name, "verbatim*") == 0)
        return LatexVerbatim;
    if (std::strcmp(name, "lstlisting") == 0)
        return LatexListCode;
    return 0;
}

// What a pass from the start has as the state of the last visible character
// before the position: a command before an '=' or a '[' on a later line
// counts, blank lines between or not, so a restart reads it from the styles.
// That character's style is its state, except for the digits after
// "\catcode", styled as a character code but counted as the command's (a
// character code after a backtick starts with the backtick).
int LastNonBlankStyleBefore(const TextAccessor &accessor, Position start) {
    Position position = start - 1;
    while (position >= 0 && IsAsciiWhitespace(accessor.CharAt(position)))
        position--;
    if (position < 0)
        return LatexDefault;
    const int style = accessor.StyleAt(position);
    if (style != LatexCharacterCode)
        return style;
    // Walks to the first character of the run. For "\catcode13" that is the "1", which gives
    // LatexCommand; for a code such as "`\%" it is the backtick.
    while (position > 0 && accessor.StyleAt(position - 1) == LatexCharacterCode)
        position--;
    return accessor.CharAt(position) == '`' ? LatexCharacterCode : LatexCommand;
}

// One colourise call over LaTeX text.
class LatexColouriser : public StateScanner<LatexColouriser> {
public:
    // Restores what a pass from the start would know here: the title brace depth from the previous
    // line's state and the last visible style from the text before start. Both must already have
    // been written. The depth is shifted down without a mask, so it has to stay the topmost field
    // of the line state, and the unsigned cast keeps a sign bit from being shifted in.
    LatexColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, LatexComment) {
        if (context.currentLine > 0)
            titleBraceDepth =
                static_cast<int>(static_cast<unsigned>(accessor.Document().LineStateOfLine(context.currentLine - 1)) >>
                                 LatexTitleDepthShift);
        // An optional argument left open ends with its line (EndLine): the
        // line end keeps its style, the next line starts outside it.
        if (context.state == LatexOptionalArgument && start == accessor.Document().StartOfLine(context.currentLine))
            context.ChangeState(LatexDefault);
        lastNonBlankStyle = LastNonBlankStyleBefore(accessor, start);
    }

    // Remembers the last visible character and its state for the rules in Text that look back. A
    // step that returns Again has consumed nothing and is not recorded. Blanks are skipped, so
    // "\section {" still finds the command before its brace.
    Step Dispatch() {
        const Step step = Handle();
        if (step == Step::Done && !IsAsciiWhitespace(context.currentChar)) {
            nonBlankCount++;
            lastNonBlankStyle = context.state;
            lastNonBlankChar = context.currentChar;
        }
        return step;
    }

    // Packs what the line leaves for FoldLatex and for a restart into the line state, then clears
    // the per-line fields. titleBraceDepth is deliberately not cleared, because a title may span
    // lines.
    void EndLine() {
        // Does in a running pass what the constructor does for a pass that starts on the next
        // line, so both colour that line alike.
        if (context.state == LatexOptionalArgument && resumeState < 0)
            resumeState = LatexDefault;
        unsigned state = 0;
        // Kind 1 (title, caption, part) makes no fold heading. The others are stored one lower:
        // chapter as 1, section as 2, down to subsubsection as 4.
        if (sectionKind >= 2)
            state = static_cast<unsigned>(sectionKind - 1) << LatexSectionShift;
        else if (commentLine)
            state = LatexCommentLineFlag;
        // The brace depth of a title goes on every line, so that a restart
        // inside a title that spans lines closes it at the same brace.
        state |= static_cast<unsigned>(std::clamp(titleBraceDepth, 0, LatexTitleDepthLimit)) << LatexTitleDepthShift;
        // The bias makes negative changes storable, and the lower bound of 1 keeps 0 free to mean
        // that the line changes nothing.
        if (foldDelta != 0)
            state |= static_cast<unsigned>(std::clamp(foldDelta + LatexFoldDeltaBias, 1, 255)) << LatexFoldDeltaShift;
        accessor.Document().SetLineStateOfLine(context.currentLine, static_cast<int>(state));
        returnStyle = LatexDefault;
        pendingCommand = PendingNothing;
        sectionKind = 0;
        foldDelta = 0;
        commentLine = false;
        nonBlankCount = 0;
    }

private:
    Step Switch(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // Ends the token before the current character and returns Again, so that this character is
    // examined once more in the state returned to.
    Step EndToken() {
        context.SetState(returnStyle);
        return Step::Again;
    }

    // A token of the style that a text state starts: in an argument state it
    // returns to that state.
    void StartToken(int state) {
        if (IsArgumentState(context.state))
            returnStyle = context.state;
        context.SetState(state);
    }

    // One step for the current character. The text states share Text; the other cases decide
    // whether the character still belongs to the token or body in progress.
    Step Handle() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case LatexDefault:
        case LatexSectionOption:
        case LatexTitle:
        case LatexChapter:
        case LatexSection:
        case LatexSubsection:
        case LatexSubsubsection:
            if (state == LatexSectionOption && ch == ']')
                return CloseOption();
            return Text();
        case LatexOptionalArgument:
            if (ch == ']')
                return CloseOption();
            // A character with a meaning of its own ends the option's colouring for good: in
            // "[width=\textwidth]" everything from the backslash on is handled as plain text, and
            // Text colours the "]" as an operator.
            if (IsCharOneOf(ch, "\\^_{}~#$%&") || PairAhead()) {
                returnStyle = LatexDefault;
                context.SetState(LatexDefault);
                return Step::Again;
            }
            return Step::Done;
        case LatexComment:
            // Tested at the start of the next line rather than at the line end, so the line end
            // characters keep the comment style.
            if (context.atLineStart) {
                context.SetState(LatexDefault);
                return Step::Again;
            }
            return Step::Done;
        case LatexCommentEnvironment:
        case LatexVerbatim:
        case LatexListCode:
            // A body ends only at the "\end" of its own kind; "\end{verbatim}" inside a listing
            // stays listing text. The backslash then starts an ordinary command, so FinishCommand
            // lowers the fold count that "\begin" raised.
            if (ch == '\\' && context.nextChar == 'e' &&
                LatexEnvironmentKind(accessor, context.currentPosition + 1, context.nextLineStart, state) == state)
                return Switch(LatexCommand);
            return Step::Done;
        case LatexVerb:
            // An unclosed "\verb" stops at the line end instead of colouring the following lines.
            if (context.atLineEnd)
                return EndToken();
            if (ch == verbDelimiter)
                return Single(LatexVerb, returnStyle);
            return Step::Done;
        case LatexCommand:
            if (IsAsciiLetterOrDigit(ch))
                return Step::Done;
            return FinishCommand();
        case LatexMacro:
            return IsAsciiLetterOrDigit(ch) ? Step::Done : EndToken();
        case LatexBeginTag:
        case LatexEndTag:
            if (ch == '}') {
                // The kind found is used directly as the state after the brace, which is how a
                // comment, verbatim or listing body begins.
                const int next = state == LatexBeginTag
                                     ? LatexEnvironmentKind(accessor, tagStart, context.currentPosition, LatexBeginTag)
                                     : LatexDefault;
                return Single(state, next);
            }
            return Step::Done;
        case LatexParameter:
            return IsAsciiDigit(ch) ? Step::Done : EndToken();
        default: // the one-token styles
            return EndToken();
        }
    }

    // Text rule 5: "!`", "?`", "``", "''", "--".
    bool PairAhead() const noexcept {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        return (next == '`' && IsCharOneOf(ch, "!?`")) || (next == ch && (ch == '\'' || ch == '-'));
    }

    // Leaves the option before calling Text, because Text colours "]" as an operator only in the
    // default state. After a section option on the command's own line, it also lets the next "{"
    // open the title.
    Step CloseOption() {
        const bool section = context.state == LatexSectionOption;
        context.SetState(LatexDefault);
        returnStyle = LatexDefault;
        if (section && sectionKind != 0)
            pendingCommand = PendingSectionAfterOption;
        return Text();
    }

    Step Operator() {
        StartToken(LatexOperator);
        return Step::Done;
    }

    // Starts a title at its "{". The brace is an operator, and returnStyle takes over after it:
    // kind 1 gives the first style after LatexSectionOption, kind 5 the fifth. The fold count
    // raised here is lowered by the closing brace in Text.
    Step OpenTitle() {
        foldDelta++;
        StartToken(LatexOperator);
        returnStyle = sectionKind + LatexSectionOption;
        titleBraceDepth = 1;
        pendingCommand = PendingNothing;
        return Step::Done;
    }

    // Handles one character of plain text, an option or a title. The order of the tests matters:
    // pairs are taken before the single backtick of a character code, and braces that open a tag
    // or title before ordinary ones.
    Step Text() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int state = context.state;
        if (ch == '\\')
            return Backslash();
        if (ch == '$') {
            // Only the delimiters get a math style; the formula between them is coloured as text.
            // "$$" is taken as one token so that its second "$" does not start another.
            StartToken(next == '$' ? LatexDisplayMath : LatexMath);
            if (next == '$')
                PassWithTail();
            return Step::Done;
        }
        if (ch == '%') {
            // Nothing visible came before on this line, so the whole line is a comment and can
            // join a fold of comment lines.
            if (nonBlankCount == 0)
                commentLine = true;
            StartToken(LatexComment);
            return Step::Done;
        }
        if (ch == '#') {
            StartToken(LatexParameter);
            return Step::Done;
        }
        if (PairAhead()) {
            StartToken(LatexSpecialCharacter);
            PassWithTail();
            // After the first pass the current character is the second dash, so nextChar is the
            // third: "---" becomes one token.
            if (ch == '-' && context.nextChar == '-')
                PassWithTail();
            return Step::Done;
        }
        if (IsCharOneOf(ch, "^_&~"))
            return Operator();
        // The last visible style must be a command, so "\begin x{" opens no tag. Tag braces are
        // not counted for folding, because FinishCommand has already counted "\begin" and "\end".
        if (ch == '{' && state == LatexDefault && lastNonBlankStyle == LatexCommand) {
            if (pendingCommand == PendingBegin || pendingCommand == PendingEnd) {
                tagStart = context.currentPosition;
                StartToken(pendingCommand == PendingBegin ? LatexBeginTag : LatexEndTag);
                pendingCommand = PendingNothing;
                return Step::Done;
            }
            if (pendingCommand == PendingSection)
                return OpenTitle();
        }
        // After an option the last visible style is that of the "]" and no longer a command, so
        // this case checks the character itself: "\section[Short]{Long}".
        if (ch == '{' && state == LatexDefault && lastNonBlankChar == ']' &&
            pendingCommand == PendingSectionAfterOption)
            return OpenTitle();
        if (ch == '{' || ch == '}') {
            foldDelta += ch == '{' ? 1 : -1;
            Operator();
            if (IsTitleState(state)) {
                // In "{a {b} c}" the depth goes 1, 2, 1, 0, and only the last brace ends the
                // title. returnStyle has to be replaced after Operator, which has just set it to
                // the title's style.
                titleBraceDepth += ch == '{' ? 1 : -1;
                if (titleBraceDepth <= 0) {
                    titleBraceDepth = 0;
                    returnStyle = LatexDefault;
                }
                // The same limit applies when the depth is stored in the line state, so a restart
                // counts from the same value as a running pass.
                titleBraceDepth = std::min(titleBraceDepth, LatexTitleDepthLimit);
            }
            return Step::Done;
        }
        if (ch == '@')
            return next == '{' ? Operator() : Step::Done;
        if ((ch == '[' || ch == ']') && state == LatexDefault) {
            const bool option = ch == '[' && lastNonBlankStyle == LatexCommand;
            const int pending = pendingCommand;
            Operator();
            if (option) {
                // Only an option directly after a sectioning command gets the section style; after
                // any other command it is a plain optional argument.
                returnStyle = pending == PendingSection ? LatexSectionOption : LatexOptionalArgument;
                pendingCommand = PendingNothing;
            }
            return Step::Done;
        }
        // An assignment such as "\catcode`\%=12" has its "=" coloured; an "=" in running text is
        // not.
        if (ch == '=')
            return lastNonBlankStyle == LatexCommand || lastNonBlankStyle == LatexCharacterCode ? Operator()
                                                                                                : Step::Done;
        if (ch == '`' && pendingCommand == PendingCharacterCode && lastNonBlankStyle == LatexCommand &&
            !IsLineEndChar(next))
            return CharacterCode();
        return Step::Done;
    }

    // A backtick and the character code after it: "\" and one character, a
    // "^^" pair and (unless a line end follows) one more, or one character.
    Step CharacterCode() {
        // Each PassWithTail moves one character on, and the final Done takes the last. For "`\%"
        // the passes take the backtick and the backslash, and Done takes the "%", which would
        // otherwise start a comment. For "`^^M" they take the backtick and both carets, and Done
        // takes the "M".
        StartToken(LatexCharacterCode);
        PassWithTail();
        if (context.currentChar == '\\')
            PassWithTail();
        if (context.currentChar == '^' && context.nextChar == '^') {
            PassWithTail();
            if (!IsLineEndChar(context.nextChar))
                PassWithTail();
        }
        return Step::Done;
    }

    // A letter starts a command whose end is found later; otherwise the backslash and the
    // character after it form one token, so "\%" starts no comment and "\{" does not count as a
    // brace.
    Step Backslash() {
        const int next = context.nextChar;
        if (IsAsciiLetter(next)) {
            StartToken(LatexCommand);
            return Step::Done;
        }
        int style = LatexSpecialCharacter;
        if (next == '\\') {
            style = LatexOperator;
        } else if (next == '(' || next == ')') {
            style = LatexMath;
        } else if (next == '[' || next == ']') {
            style = LatexDisplayMath;
            // A display formula between "\[" and "\]" folds when it spans lines.
            foldDelta += next == '[' ? 1 : -1;
        }
        StartToken(style);
        PassWithTail();
        // By now the current character is the "@", so nextChar is the one after it. ChangeState
        // renames the token already begun, turning "\@name" into a macro.
        if (next == '@' && IsAsciiLetter(context.nextChar))
            context.ChangeState(LatexMacro);
        else if (next == '\\' && context.nextChar == '*')
            PassWithTail();
        return Step::Done;
    }

    // Runs at the first character that is neither letter nor digit. The styled end is still at the
    // backslash, so the copy holds the command from there, and its name decides what is expected
    // next.
    Step FinishCommand() {
        const Position start = accessor.StyledEnd();
        char copy[LatexNameBuffer] = {};
        accessor.CopyRange(start, context.currentPosition, copy, sizeof(copy));
        const auto length = static_cast<Position>(std::strlen(copy));
        // Digits are part of a command token, so "\catcode13" arrives whole and is split here: the
        // first 8 characters stay a command and "13" becomes a character code. The length limit
        // allows at most three characters after "\catcode".
        if (length < 12 && IsAsciiDigit(context.previousChar) && std::strncmp(copy, "\\catcode", 8) == 0) {
            accessor.StyleUpTo(start + 8, LatexCommand);
            context.ChangeState(LatexCharacterCode);
            pendingCommand = PendingNothing;
            return EndToken();
        }
        // The name was copied before this, so starred forms such as "\section*" match like the
        // plain ones, and the delimiter of "\verb*" is read after the star.
        if (context.currentChar == '*')
            PassWithTail();
        const char *name = copy + 1;
        // Matches any command ending in "code" or "char", for example "\lccode" or "\char". The
        // length check keeps copy + length - 4 inside the buffer.
        if (length > 3 &&
            (std::strncmp(copy + length - 4, "code", 4) == 0 || std::strncmp(copy + length - 4, "char", 4) == 0)) {
            pendingCommand = PendingCharacterCode;
        } else if (std::strcmp(name, "begin") == 0) {
            pendingCommand = PendingBegin;
            foldDelta++;
        } else if (std::strcmp(name, "end") == 0) {
            pendingCommand = PendingEnd;
            foldDelta--;
        } else if (const int kind = SectionKindOf(name); kind != 0) {
            pendingCommand = PendingSection;
            sectionKind = kind;
        } else if (std::strcmp(name, "verb") == 0) {
            // The character after the command is the delimiter. Done consumes it here, so the
            // LatexVerb case first compares the character after it and does not end the token at
            // once.
            verbDelimiter = context.currentChar;
            pendingCommand = PendingNothing;
            context.SetState(LatexVerb);
            return Step::Done;
        } else {
            pendingCommand = PendingNothing;
        }
        return EndToken();
    }

    // Compares whole names, so "\sectionmark" is no section. The results select both the title
    // style (OpenTitle) and the fold level (EndLine).
    static int SectionKindOf(const char *name) {
        if (std::strcmp(name, "title") == 0 || std::strcmp(name, "caption") == 0 || std::strcmp(name, "part") == 0)
            return 1;
        if (std::strcmp(name, "chapter") == 0)
            return 2;
        if (std::strcmp(name, "section") == 0)
            return 3;
        if (std::strcmp(name, "subsection") == 0)
            return 4;
        if (std::strcmp(name, "subsubsection") == 0)
            return 5;
        return 0;
    }

    // The state that EndToken goes back to: plain text, unless StartToken or an opening brace or
    // bracket has chosen an argument state.
    int returnStyle = LatexDefault;
    int pendingCommand = PendingNothing;
    // Kept until the line ends, because CloseOption, OpenTitle and EndLine all need it. With
    // several sectioning commands on a line, the last one decides the fold level.
    int sectionKind = 0;
    int titleBraceDepth = 0;
    int foldDelta = 0;
    bool commentLine = false;
    int nonBlankCount = 0;
    int lastNonBlankStyle = LatexDefault;
    // Not restored on a restart: it is read only while PendingSectionAfterOption is set, which
    // cannot be so before a "]" has been seen in the same pass.
    int lastNonBlankChar = 0;
    int verbDelimiter = 0;
    Position tagStart = 0;
};

} // namespace

// Run drives the pass; StateScanner receives the class as its template argument and so can reach
// Dispatch and EndLine without virtual calls.
void LexLatex(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    LatexColouriser colouriser(start, length, initialStyle, accessor);
    colouriser.Run();
}

// Computes fold levels from line states alone, without reading text or styles, so LexLatex must
// have written the states of these lines first.
void FoldLatex(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    const Line last = document.LineOfPosition(start + length);
    int levelCurrent = FoldLevelBase;
    int previous = 0;
    if (line > 0) {
        levelCurrent = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
        previous = document.LineStateOfLine(line - 1);
    }
    int state = document.LineStateOfLine(line);
    for (; line <= last; line++) {
        const int next = document.LineStateOfLine(line + 1);
        const int section = (state >> LatexSectionShift) & LatexSectionMask;
        const int delta = (state >> LatexFoldDeltaShift) & 0xFF;
        int level = levelCurrent;
        int nextLevel = levelCurrent;
        // A heading sets an absolute level and ignores the line's other fold changes. A chapter
        // (1) sits at FoldLevelBase with its content one deeper; a section (2) sits at
        // FoldLevelBase + 1 with its content at + 2.
        if (section != 0) {
            // A new heading closes the deeper ones before it.
            level = FoldLevelBase - 1 + section;
            nextLevel = FoldLevelBase + section;
        } else if (state & LatexCommentLineFlag) {
            // Relies on the flag being the lowest bit, so the difference is one level. In a run of
            // three comment lines the changes are +1, 0 and -1; a single comment line gives 0 and
            // does not fold.
            nextLevel = levelCurrent + (next & LatexCommentLineFlag) - (previous & LatexCommentLineFlag);
        } else if (delta != 0) {
            nextLevel = levelCurrent + delta - LatexFoldDeltaBias;
        }
        nextLevel = LimitFoldLevel(nextLevel);
        document.SetFoldLevelOfLine(line, PackFoldLevels(level, nextLevel));
        levelCurrent = nextLevel;
        previous = state;
        state = next;
    }
}

// A const at namespace scope has internal linkage by default; extern lets other source files refer
// to the record.
extern const LexerRecord LexerRecordLatex{14, LexLatex, FoldLatex, nullptr, "latex"};

} // namespace Tessera::Internal
