// The assembler colouriser: several notations at once (word directives,
// "%" directives and registers, "." directives, "#" and "@" comments,
// C-preprocessor lines, "comment" blocks), numbers in their many forms,
// strings and labels; lines continued by a backslash carry any token on.
#include "lexers/compiled/machine/LexAsm.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Words are looked up lowered by their first 63 bytes.
constexpr std::size_t AsmWordBuffer = 64;

// '#' and '%' are left out, since they belong to a word only as its first character: Default and
// Hash start the identifier on them, and this test is applied from the next character on.
constexpr bool IsAsmIdentifierChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '$' || ch == '.' || ch == '?' || ch == '@';
}

constexpr bool IsAsmOperator(int ch) noexcept {
    return ch > 0 && ch < 0x80 && IsCharOneOf(ch, "!&()*+,-/:<=>[]^{|}~");
}

// Where "@" and an octal digit make a number: after a blank or one of these.
constexpr bool IsNumberLead(int ch) noexcept {
    return IsAsciiWhitespace(ch) || (ch > 0 && ch < 0x80 && IsCharOneOf(ch, "!&()*+,-./:;<=>?[]^{|}~"));
}

// The backslash stops a run so that Dispatch can look at each one for a line continuation; line
// ends stop it so that a run stays within its line.
constexpr bool IsAsmPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && ch != '\\';
}

constexpr bool IsAsmPlainBlockCommentChar(int ch) noexcept {
    return ch != 0 && ch != '*' && ch != '\\' && !IsLineEndChar(ch);
}

// One colourise call over assembler text.
class AsmColouriser : public StateScanner<AsmColouriser> {
public:
    // An unclosed string ends with its line, so a pass that begins after one starts in the default
    // state. The lookup of "define" is made once here because each ';' and '#' in plain text may
    // need it.
    AsmColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle == AsmUnclosedString ? AsmDefault : initialStyle, accessor_,
                       AsmStarComment + 1),
          keywordLists(keywordLists_), defineIsPreprocessorWord(keywordLists_[9].Contains("define")) {}

    // Beginning the string anew at each line start limits a later change to AsmUnclosedString to
    // the line it happens on; the lines before it, joined by backslashes, keep their string style.
    void StartLine() {
        if (context.state == AsmCharacter || context.state == AsmString)
            context.SetState(context.state);
        includeLine = false;
    }

    void EndLine() {}

    // Done means that the current character belongs to the state now set and is passed; Again has
    // the same character judged once more in the new state.
    Step Dispatch() {
        const int ch = context.currentChar;
        if (ch == '\\' && IsLineEndChar(context.nextChar)) {
            // The pair is passed before the state is looked at, so a string isn't taken as
            // unclosed and a word isn't cut here. With "\r\n" two steps leave '\n' current, and
            // Done passes it.
            PassWithTail();
            if (context.currentChar == '\r' && context.nextChar == '\n')
                PassWithTail();
            return Step::Done;
        }
        switch (context.state) {
        case AsmDefault:
            return Default();
        case AsmBlockComment:
            if (ch == '*' && context.nextChar == '/') {
                // Only the '*' is passed here: the '/' is still part of the comment, and
                // resumeState takes effect after it.
                PassWithTail();
                resumeState = AsmDefault;
            } else {
                PassRun(IsAsmPlainBlockCommentChar);
            }
            return Step::Done;
        case AsmTildeComment:
            if (ch == '~') {
                while (!context.atLineEnd && context.More())
                    PassWithTail();
                return EndBefore();
            }
            return Step::Done;
        case AsmLineComment:
            if (context.atLineStart)
                return EndBefore();
            PassRun(IsAsmPlainLineChar);
            return Step::Done;
        case AsmStarComment:
            if (ch == '*')
                resumeState = AsmDefault;
            return Step::Done;
        case AsmNumber:
            return Number();
        case AsmCharacter:
        case AsmString:
            return String();
        case AsmOperator:
            // An operator is one character long, so "<<" gives two tokens; the "##" of a define
            // body is passed whole by Hash.
            return EndBefore();
        case AsmIdentifier:
            if (IsAsmIdentifierChar(ch)) {
                PassRun(IsAsmIdentifierChar);
                return Step::Done;
            }
            return ClassifyWord();
        default:
            return Step::Done;
        }
    }

private:
    Step EndBefore() {
        context.SetState(AsmDefault);
        return Step::Again;
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        const int previous = context.previousChar;
        const int lower = ch | 0x20;
        // One test serves all bases. In "0x1F" the 'x' is let through after '0', in "1Fh" the 'h'
        // after a hex digit, in "17q" the 'q' after an octal digit; the 'b' of "101b" is itself a
        // hex digit. A '.' ends the number, and the ".5" of "1.5" becomes a word that ClassifyWord
        // styles as a number.
        if (IsHexDigit(ch) || (lower == 'x' && previous == '0') ||
            (lower == 'h' && (IsAsciiDigit(previous) || IsCharOneOf(previous | 0x20, "abcdef"))) ||
            (lower == 'q' && IsOctalDigit(previous)))
            return Step::Done;
        return EndBefore();
    }

    Step String() {
        const int ch = context.currentChar;
        const int quote = context.state == AsmCharacter ? '\'' : '"';
        // After an include directive the string may have been opened by '<', so '>' or an
        // apostrophe closes it as well.
        if (ch == quote || (context.state == AsmString && includeLine && (ch == '>' || ch == '\''))) {
            if (ch != quote)
                includeLine = false;
            resumeState = AsmDefault;
            return Step::Done;
        }
        if (context.atLineEnd) {
            context.ChangeState(AsmUnclosedString);
            resumeState = AsmDefault;
            return Step::Done;
        }
        if (ch == '\\' && (context.nextChar == '"' || context.nextChar == '\'' || context.nextChar == '\\')) {
            // In "a\"b" the escaped quote is passed without being tested; in "a\\" the second
            // backslash is passed with the first, so the quote after it closes.
            PassWithTail();
            return Step::Done;
        }
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        switch (ch) {
        case ';':
            return Semicolon();
        case '/':
            if (next == '/')
                return Start(AsmLineComment);
            if (next == '*') {
                context.SetState(AsmBlockComment);
                PassWithTail();
                return Step::Done;
            }
            return Start(AsmOperator);
        case '@':
            if (!IsOctalDigit(next))
                return Start(IsAsciiWhitespace(next) ? AsmLineComment : AsmIdentifier);
            // A line start counts as a blank before it, as a whole pass sees it.
            return Start(context.atLineStart || IsNumberLead(context.previousChar) ? AsmNumber : AsmIdentifier);
        case '#':
            return Hash();
        case '%':
            return Start(next == '0' || next == '1' ? AsmNumber : AsmIdentifier);
        case '$':
            return Start(IsHexDigit(next) ? AsmNumber : AsmIdentifier);
        default:
            break;
        }
        if (IsAsciiDigit(ch))
            return Start(AsmNumber);
        // Tested before the letters below, since the base letter would otherwise begin an
        // identifier. In h'1F the 'h' and the apostrophe are passed, and Again lets Number judge
        // the '1'.
        if (next == '\'' && IsCharOneOf(ch | 0x20, "bdhq") && IsHexDigit(context.CharAtOffset(2))) {
            context.SetState(AsmNumber);
            PassWithTail(2);
            return Step::Again;
        }
        if (IsAsciiLetter(ch) || ch == '_' || ch == '.' || ch == '?')
            return Start(AsmIdentifier);
        if (ch == '\\') {
            PassWithTail();
            return Step::Done;
        }
        if (ch == '\'')
            return Start(AsmCharacter);
        if (ch == '"')
            return Start(AsmString);
        if (IsAsmOperator(ch))
            return Start(AsmOperator);
        return Step::Done;
    }

    // After a ".def" on this line, ';' separates "." directives; in a
    // define body it is text; otherwise it starts a comment.
    Step Semicolon() {
        // In ".def f; .scl 2" the ';' is followed by a '.' and stays plain; in ".def f; note" it
        // begins a comment. defLine is compared with the current line, so it needs no reset.
        if (defLine == context.currentLine) {
            Position offset = 1;
            while (IsSpaceOrTab(context.CharAtOffset(offset)))
                offset++;
            if (context.CharAtOffset(offset) == '.')
                return Step::Done;
            return Start(AsmLineComment);
        }
        if (AsmInDefineBody(accessor, context.currentPosition, defineIsPreprocessorWord))
            return Step::Done;
        return Start(AsmLineComment);
    }

    Step Hash() {
        const int next = context.nextChar;
        // Has to come first: in a define body '#' and "##" are operators whatever follows, while
        // for the directive's own '#' AsmInDefineBody answers false.
        if (AsmInDefineBody(accessor, context.currentPosition, defineIsPreprocessorWord)) {
            context.SetState(AsmOperator);
            if (next == '#')
                PassWithTail();
            return Step::Done;
        }
        if (IsAsciiDigit(next))
            return Start(AsmNumber);
        if (next == '$')
            return Start(IsHexDigit(context.CharAtOffset(2)) ? AsmNumber : AsmIdentifier);
        if (IsAsciiLetter(next) || next == '_' || next == '.' || next == '?' || next == '@')
            return Start(AsmIdentifier);
        Position offset = 1;
        while (IsSpaceOrTab(context.CharAtOffset(offset)) && context.currentPosition + offset < context.endPosition)
            offset++;
        char word[AsmWordBuffer] = {};
        CopyWordWhile(accessor, context.currentPosition + offset, IsAsciiIdentifierChar, word, sizeof(word));
        if (word[0] == '\0' || !keywordLists[9].Contains(word))
            return Start(AsmLineComment);
        // Counted in the text from the '#': for "# include" offset is 2 and wordEnd 9, so the '#',
        // the blank and the word share one style.
        Position wordEnd = offset;
        while (IsAsciiIdentifierChar(context.CharAtOffset(wordEnd)))
            wordEnd++;
        context.SetState(AsmPreprocessor);
        PassWithTail(static_cast<int>(wordEnd));
        const bool include = std::strcmp(word, "include") == 0;
        if ((include || IsOneOfWords(word, {"error", "warning", "message"})) && !context.atLineEnd) {
            includeLine = include;
            context.SetState(AsmString);
            return Step::Done;
        }
        return EndBefore();
    }

    // The identifier [styled end, current character) ends here.
    Step ClassifyWord() {
        char word[AsmWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        int style = AsmIdentifier;
        bool directive = false;
        const bool prefixed = word[0] == '#' || word[0] == '%';
        // The first list that has the word wins, so a word in both list 0 and list 3 is an
        // instruction and gets no directive after-effects.
        if (keywordLists[0].Contains(word)) {
            style = AsmCpuInstruction;
        } else if (keywordLists[1].Contains(word)) {
            style = AsmFpuInstruction;
        } else if (keywordLists[2].Contains(word) || (word[0] == '%' && keywordLists[2].Contains(word + 1))) {
            style = AsmRegister;
        } else if (keywordLists[3].Contains(word)) {
            style = AsmDirective;
            directive = true;
        } else if (word[0] == '.' && keywordLists[8].Contains(word + 1)) {
            style = AsmDirective;
            if (std::strcmp(word, ".def") == 0)
                defLine = context.currentLine;
        } else if (keywordLists[4].Contains(word)) {
            style = AsmDirectiveOperand;
        } else if (keywordLists[5].Contains(word)) {
            style = AsmExtendedInstruction;
        } else if (prefixed && keywordLists[9].Contains(word + 1)) {
            style = AsmPreprocessor;
            directive = true;
        } else if (word[0] == '.' && IsAsciiDigit(static_cast<unsigned char>(word[1]))) {
            style = AsmNumber;
        } else if (context.currentChar == ':' && LabelColon()) {
            // Tried last, so a listed word before ':' keeps its list's style. The ':' is passed
            // into the label, which happens only when the rest of the line is blank.
            context.ChangeState(AsmLabel);
            PassWithTail();
            return EndBefore();
        }
        context.ChangeState(style);
        context.SetState(AsmDefault);
        return directive ? DirectiveAfterEffects(word) : Step::Again;
    }

    // Only blanks after the ':' up to the line end (not the document end).
    bool LabelColon() const {
        Position offset = 1;
        while (IsSpaceOrTab(context.CharAtOffset(offset)))
            offset++;
        const int after = context.CharAtOffset(offset);
        return after == '\n' || after == '\r' || after == 0x0B || after == 0x0C;
    }

    // Called with the word already closed and the character after it current. begun holds the
    // state to start at the character reached, or -1 when the directive starts nothing after it.
    Step DirectiveAfterEffects(const char *word) {
        int begun = -1;
        if (IsOneOfWords(word, {"#error", "%error", "#warning", "#message"})) {
            if (!IsSpaceOrTab(context.currentChar)) {
                while (context.More() && !IsSpaceOrTab(context.currentChar) && !IsLineEndChar(context.currentChar) &&
                       !IsLineEndChar(context.nextChar))
                    PassWithTail();
            }
            if (!context.atLineEnd && context.More()) {
                PassWithTail();
                begun = AsmString;
            }
        } else if (IsOneOfWords(word, {"#include", "include", "includelib", "%include"})) {
            if (!context.atLineEnd) {
                // Steps over the blank so that the string starts at its opening delimiter: in
                // "#include <a.h>" Done passes the '<' and String then closes at the '>'.
                PassWithTail();
                includeLine = true;
                begun = AsmString;
            }
        } else if (std::strcmp(word, "comment") == 0) {
            while (IsSpaceOrTab(context.currentChar) && context.More())
                PassWithTail();
            if (context.currentChar == '*')
                begun = AsmStarComment;
            else if (context.currentChar == '~')
                begun = AsmTildeComment;
        }
        // The steps above may have reached the line end, where a token begun would take in the
        // line end; the character goes back to Dispatch in the default state instead.
        if (context.atLineEnd || !context.More())
            return Step::Again;
        if (begun < 0)
            return Step::Again;
        context.SetState(begun);
        return Step::Done;
    }

    const KeywordLists &keywordLists;
    const bool defineIsPreprocessorWord;
    bool includeLine = false;
    Line defLine = -1; // the line of the last ".def": its ';' separate directives
};

} // namespace

bool AsmIsPlainStyle(int style) {
    // Lets AsmIsEquLine step over the name in front of the directive: in "size equ 4" it passes
    // "size " and stops at "equ".
    return style == AsmDefault || style == AsmIdentifier;
}

bool AsmLineContinues(const TextAccessor &accessor, Line line) {
    const Position next = accessor.Document().StartOfLine(line + 1);
    // At least three bytes must precede the next line's start, so that next - 3 is a valid
    // position below. A line counts as continued only when it ends in '\n', with or without a '\r'
    // before it.
    if (next < 3 || accessor.CharAt(next - 1) != '\n')
        return false;
    const int before = accessor.CharAt(next - 2);
    return before == '\\' || (before == '\r' && accessor.CharAt(next - 3) == '\\');
}

bool AsmInDefineBody(const TextAccessor &accessor, Position position, bool defineIsPreprocessorWord) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(position);
    const Line own = line;
    // A body may run over several lines, so the test is made on the first line of the continued
    // group; own remembers where the position stood.
    while (line > 0 && AsmLineContinues(accessor, line - 1))
        line--;
    Position at = document.StartOfLine(line);
    const Position end = document.StartOfLine(line + 1);
    while (at < end && IsSpaceOrTab(accessor.CharAt(at)))
        at++;
    if (accessor.CharAt(at) != '#')
        return false;
    at++;
    // "#define" is one word; "# define" is the preprocessor word only when
    // the lists name it (otherwise the '#' opens a comment).
    if (IsSpaceOrTab(accessor.CharAt(at))) {
        if (!defineIsPreprocessorWord)
            return false;
        while (at < end && IsSpaceOrTab(accessor.CharAt(at)))
            at++;
    }
    if (!accessor.MatchesAt(at, "define") || !IsAsciiWhitespace(accessor.CharAt(at + 6)))
        return false;
    // at + 6 is the blank after "define". In "#define A #x" that is offset 7 and the second '#' is
    // at 10, so it is in the body, while the first at 0 isn't; on a continued line every position
    // is.
    return line != own || position > at + 6;
}

bool AsmIsEquLine(const TextAccessor &accessor, Line line) {
    if (line < 0)
        return false;
    LexerDocument &document = accessor.Document();
    const Position start = document.StartOfLine(line);
    const Position last = document.StartOfLine(line + 1) - 1;
    if (last < start)
        return false;
    Position at = SkipWhileStyle(accessor, start, last, AsmIsPlainStyle);
    if (at >= last || accessor.StyleAt(at) != AsmDirective)
        return false;
    if (accessor.CharAt(at) == '.')
        at++;
    return accessor.MatchesLowerWordAt(at, "equ");
}

bool AsmIsIncludeLine(const TextAccessor &accessor, Line line) {
    if (line < 0)
        return false;
    LexerDocument &document = accessor.Document();
    Position at = document.StartOfLine(line);
    const Position last = document.StartOfLine(line + 1) - 1;
    while (at < last && IsSpaceOrTab(accessor.CharAt(at)))
        at++;
    const int style = accessor.StyleAt(at);
    const int ch = accessor.CharAt(at);
    if (style == AsmDirective) {
        if (ch == '.')
            at++;
        return accessor.MatchesLowerWordAt(at, "include");
    }
    if (style == AsmPreprocessor && (ch == '#' || ch == '%')) {
        at++;
        while (at < last && IsSpaceOrTab(accessor.CharAt(at)))
            at++;
        if (accessor.MatchesAt(at, "include"))
            return true;
        // A one-line "#define" folds in a run with the includes. A continued one answers false, so
        // that FoldAsm gets to its test for continued lines.
        return accessor.MatchesAt(at, "define") && !AsmLineContinues(accessor, line);
    }
    return false;
}

void LexAsm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    // A token continued by a backslash at a line end is styled from its
    // first line, as a whole pass styles it.
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    if (line > 0 && AsmLineContinues(accessor, line - 1)) {
        while (line > 0 && AsmLineContinues(accessor, line - 1))
            line--;
        const Position moved = document.StartOfLine(line);
        // The end of the range stays put: with start 40, length 10 and moved 25 the length becomes
        // 25, and both end at 50.
        length += start - moved;
        start = moved;
        initialStyle = start > 0 ? accessor.StyleAt(start - 1) : AsmDefault;
    }
    AsmColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const at namespace scope is local to its file unless declared extern, so the keyword is what
// lets other files refer to this record.
extern const LexerRecord LexerRecordAsm{34, LexAsm, FoldAsm, nullptr, "asm"};

} // namespace Tessera::Internal
