// The Fortran colouriser: whole-line comments, preprocessor and directive
// lines by the first visible character, strings continued by '&', escapes,
// dot operators, and keywords told apart by use: block openers and closers
// ("if ... then", "do", "type name", "end ...") from plain ones.
#include "lexers/compiled/science/LexFortran.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Names are looked up lowered by their first 31 bytes; the word after "end"
// or "type" by its first 11.
constexpr std::size_t FortranWordBuffer = 32;
constexpr std::size_t FortranNextWordBuffer = 12;

// What the last keyword was, for the word after it.
enum FortranPrevious : int {
    PreviousNone = 0,
    PreviousChange = 1,
    PreviousSelect = 2,
    PreviousElse = 3,
    PreviousModule = 4,
    PreviousEnd = 5,
    PreviousType = 6,
    PreviousDefinition = 15,
    PreviousCall = 16,
};

// Line-end characters count as blank here, so an empty line does not set contentSeen.
constexpr bool IsBlank(int ch) noexcept {
    return ch == ' ' || (ch >= 0x09 && ch <= 0x0D);
}

constexpr bool IsFortranPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

// Stops at the bytes String() must look at one by one: '&', the backslash and both quotes.
constexpr bool IsPlainStringChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "&\\'\"");
}

// The byte after the prefix must not continue a name: for the prefix "file", the words "file" and
// "file(" pass and "files" does not. Reading that byte stays in bounds, as a matching word has at
// least its terminator there.
bool BeginsWord(const char *word, const char *prefix) noexcept {
    const std::size_t length = std::strlen(prefix);
    return std::strncmp(word, prefix, length) == 0 && !IsAsciiIdentifierChar(static_cast<unsigned char>(word[length]));
}

// One colourise call over Fortran text.
class FortranColouriser : public StateScanner<FortranColouriser> {
public:
    FortranColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                      TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, FortranComment), keywordLists(keywordLists_) {
        // Two things outlive a line and are picked up from the line before: the bracket depth and
        // the mark of a continued string. The comment flag is masked out, as it belongs to that
        // line alone.
        if (context.currentLine > 0) {
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            bracketDepth = previousState >> FortranBracketShift;
            lineFlags = previousState & FortranContinuedStringFlag;
        }
    }

    void EndLine() {
        // Stored before the resets below, while the comment flag still tells about this line.
        // Depth and string flag are kept for the next line; a pending "then" and the previous
        // keyword are dropped, so neither acts across a line end.
        accessor.Document().SetLineStateOfLine(context.currentLine, bracketDepth << FortranBracketShift | lineFlags);
        lineFlags &= ~FortranCommentLineFlag;
        contentSeen = false;
        awaitingThen = false;
        previousKeyword = PreviousNone;
    }

    Step Dispatch() {
        const Step step = Handle();
        // Noted after Handle(), so that Default() still finds contentSeen false at the first
        // visible character. On Step::Again the same character comes round once more, and marking
        // it early would hide a comment at the start of a line.
        if (step == Step::Done && !contentSeen && !IsBlank(context.currentChar))
            contentSeen = true;
        return step;
    }

private:
    Step Handle() {
        switch (context.state) {
        case FortranDefault:
            return Default();
        case FortranComment:
        case FortranPreprocessor:
            if (context.atLineStart) {
                context.SetState(FortranDefault);
                return Step::Again;
            }
            PassRun(IsFortranPlainLineChar);
            return Step::Done;
        case FortranNumber:
            return Number();
        case FortranSingleString:
        case FortranDoubleString:
            return String();
        case FortranEscapeSequence:
            // The count starts one above the digits allowed: for \x41 it is 3, falls to 2 and 1 on
            // '4' and '1', and reaches 0 on the next character, which goes back to the string. A
            // byte that is no hex digit ends the escape sooner.
            if (--escapeRemaining > 0 && IsHexDigit(context.currentChar))
                return Step::Done;
            context.SetState(escapeReturnStyle);
            return Step::Again;
        case FortranDotOperator:
            return DotOperator();
        case FortranIdentifier:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            return Classify();
        default:
            context.SetState(FortranDefault);
            return Step::Again;
        }
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // A compiler-directive sentinel after the comment character at the
    // current position.
    bool IsSentinel() const {
        const int next = context.nextChar;
        if (next == '$')
            return true;
        if (!IsAsciiLetter(next))
            return false;
        const Position at = context.currentPosition + 1;
        return accessor.MatchesLowerWordAt(at, "dec$") || accessor.MatchesLowerWordAt(at, "dir$") ||
               accessor.MatchesLowerWordAt(at, "gcc$") || accessor.MatchesLowerWordAt(at, "ms$");
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (!contentSeen) {
            if (ch == '!' || ch == '*' || ch == 'C' || ch == 'c') {
                // Has to precede the name test below: "cdec$" would otherwise be read as a name.
                if (IsSentinel())
                    return Start(FortranPreprocessor);
                // A leading 'c' starts a comment only when no printable ASCII character follows at
                // once: "c text" is a comment, "call x" begins with a name.
                if ((ch == 'C' || ch == 'c') && next >= 0x21 && next <= 0x7E)
                    return Start(FortranIdentifier);
                lineFlags |= FortranCommentLineFlag;
                return Start(FortranComment);
            }
            if (ch == '#')
                return Start(FortranPreprocessor);
        }
        if (ch == '!')
            return Start(FortranComment);
        if (ch == '"')
            return Start(FortranDoubleString);
        if (ch == '\'')
            return Start(FortranSingleString);
        if (IsAsciiDigit(ch))
            return Start(FortranNumber);
        if (ch == '.') {
            if (IsAsciiDigit(next))
                return Start(FortranNumber);
            if (IsAsciiLetter(next))
                return Start(FortranDotOperator);
            previousKeyword = PreviousNone;
            return Single(FortranOperator, FortranDefault);
        }
        if (IsAsciiLetter(ch) || ch == '_')
            return Start(FortranIdentifier);
        if (ch >= 0x21 && ch <= 0x7E) {
            previousKeyword = PreviousNone;
            if (ch == '(' || ch == '[' || ch == '{') {
                // Saturation keeps the stored line state a positive int: 0x7FFFFF shifted by 8 is
                // 0x7FFFFF00.
                if (bracketDepth < FortranBracketMax)
                    bracketDepth++;
            } else if ((ch == ')' || ch == ']' || ch == '}') && bracketDepth > 0) {
                bracketDepth--;
            }
            return Single(FortranOperator, FortranDefault);
        }
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return Step::Done;
        if ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "dDeE"))
            return Step::Done;
        if (ch == '.') {
            const int next = context.nextChar;
            const int after = context.CharAtOffset(2);
            // The '.' is left out when it may open a dot operator: in "1.eq.2" the letters 'e' and
            // 'q' follow, so the number is "1". In "1.e5" a digit follows the 'e', and the number
            // goes on.
            if (!(next == '.' || (IsAsciiLetter(next) && (IsAsciiLetter(after) || after == '.'))))
                return Step::Done;
        }
        context.SetState(FortranDefault);
        return Step::Again;
    }

    Step String() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (context.atLineStart) {
            // Without the flag an open string ends with its line. With it the string goes on and
            // the flag is cleared, so each further line needs its own '&' at the end.
            if ((lineFlags & FortranContinuedStringFlag) == 0) {
                context.SetState(FortranDefault);
                return Step::Again;
            }
            lineFlags &= ~FortranContinuedStringFlag;
        }
        if (IsPlainStringChar(ch)) {
            PassRun(IsPlainStringChar);
            return Step::Done;
        }
        if (ch == '&') {
            // Only a '&' directly before the line end continues the string; elsewhere it is
            // ordinary text.
            if (IsLineEndChar(context.nextChar))
                lineFlags |= FortranContinuedStringFlag;
            return Step::Done;
        }
        if (ch == '\\') {
            const int next = context.nextChar;
            // Steps for the escape branch of Dispatch(): two hex digits after 'x', four after 'u',
            // eight after 'U', none after a one-character escape. With 0 the backslash is plain
            // string text.
            escapeRemaining = next == 'x'                          ? 3
                              : next == 'u'                        ? 5
                              : next == 'U'                        ? 9
                              : IsCharOneOf(next, "\\abfnrtv\"'0") ? 1
                                                                   : 0;
            if (escapeRemaining == 0)
                return Step::Done;
            return StartEscape(state);
        }
        if (ch == (state == FortranSingleString ? '\'' : '"')) {
            // A doubled quote stands for one quote, so 'it''s' is a single string; this is tested
            // before the quote may close it.
            if (context.nextChar == ch) {
                escapeRemaining = 1;
                return StartEscape(state);
            }
            resumeState = FortranDefault;
        }
        return Step::Done;
    }

    Step StartEscape(int state) {
        // Both string kinds share one escape style, so the kind to return to is kept here.
        escapeReturnStyle = state;
        context.SetState(FortranEscapeSequence);
        PassCharacter();
        return Step::Done;
    }

    // Letters after a '.': a closing '.' makes a dot operator; anything else
    // makes the '.' a plain operator and the letters a name.
    Step DotOperator() {
        const int ch = context.currentChar;
        if (IsAsciiLetter(ch))
            return Step::Done;
        if (ch == '.') {
            resumeState = FortranDefault;
            return Step::Done;
        }
        // No closing '.' was found: in "p.len = 3" the scan read ".len" up to the blank. It goes
        // back to just after the dot, so the operator covers the dot alone and "len" is read again
        // as a name.
        const Position dot = accessor.StyledEnd();
        context.JumpTo(dot + 1);
        context.ChangeState(FortranOperator);
        previousKeyword = PreviousNone;
        context.SetState(FortranIdentifier);
        return Step::Again;
    }

    // The first byte above a space from the position on the line.
    int NextVisibleOnLine(Position &position) const {
        while (true) {
            const int ch = accessor.CharAt(position);
            // The position is left on the byte found, from where NextWordOnLine() copies. A line
            // end is reported as 0, so callers see one value for nothing left.
            if (ch == 0 || IsLineEndChar(ch) || ch > ' ')
                return IsLineEndChar(ch) ? 0 : ch;
            position++;
        }
    }

    // The lowered word at the next visible byte of the line, or "".
    void NextWordOnLine(char (&word)[FortranNextWordBuffer]) const {
        Position at = context.currentPosition;
        word[0] = '\0';
        if (IsAsciiLetter(NextVisibleOnLine(at)))
            CopyWordWhileLower(accessor, at, IsAsciiIdentifierChar, word, sizeof(word));
    }

    Step Classify() {
        char word[FortranWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        context.ChangeState(KeywordStyle(word));
        context.SetState(FortranDefault);
        return Step::Again;
    }

    int KeywordStyle(const char *word) {
        const bool block = keywordLists[1].Contains(word);
        // For names in neither keyword list the other lists take precedence. Only a name in none
        // of them is coloured by the keyword before it: "subroutine foo" gives a definition, "call
        // foo" a function.
        if (!block && !keywordLists[0].Contains(word)) {
            int style = FortranIdentifier;
            if (keywordLists[2].Contains(word))
                style = FortranTypeKeyword;
            else if (keywordLists[3].Contains(word))
                style = FortranAttribute;
            else if (keywordLists[4].ContainsUpToMarker(word, '('))
                style = FortranBasicFunction;
            else if (previousKeyword == PreviousDefinition)
                style = FortranFunctionDefinition;
            else if (previousKeyword == PreviousCall)
                style = FortranFunction;
            previousKeyword = PreviousNone;
            return style;
        }
        Position at = context.currentPosition;
        // A keyword before '=' is used as a name: "end=10" in a read statement must not close a
        // block. This is asked before the bracket test, which would give the plain style.
        if (NextVisibleOnLine(at) == '=') {
            previousKeyword = PreviousNone;
            return FortranAttribute;
        }
        // Inside brackets a keyword neither opens nor closes a block, so it gets the plain style.
        if (bracketDepth > 0) {
            previousKeyword = PreviousNone;
            return FortranKeyword;
        }
        // "end" and the joined forms such as "enddo" end blocks although the
        // scheme lists them among the plain keywords; "endfile" is an I/O
        // statement.
        const bool end = std::strncmp(word, "end", 3) == 0 && std::strcmp(word, "endfile") != 0;
        if (!block && !end) {
            // The "then" opens the block, not the "if": "if (a) then" folds, while "if (a) b = 1"
            // meets no "then" and leaves the level alone.
            const int style = std::strcmp(word, "then") == 0 && awaitingThen ? FortranBlockKeyword : FortranKeyword;
            if (style == FortranBlockKeyword)
                awaitingThen = false;
            previousKeyword = std::strcmp(word, "call") == 0     ? PreviousCall
                              : std::strcmp(word, "else") == 0   ? PreviousElse
                              : std::strcmp(word, "change") == 0 ? PreviousChange
                                                                 : PreviousNone;
            return style;
        }
        int defaultStyle = FortranBlockKeyword;
        // After "end" the level is already closed, so in "end do" the "do" must be plain or it
        // would open it again. The word after "module" is treated alike, as in "module procedure".
        if (previousKeyword == PreviousModule || previousKeyword == PreviousEnd) {
            if (std::strcmp(word, "end") == 0) {
                previousKeyword = PreviousEnd;
                return FortranKeyword;
            }
            defaultStyle = FortranKeyword;
        } else if (std::strcmp(word, "end") == 0) {
            return EndStyle();
        } else if (end) {
            previousKeyword = PreviousEnd;
            return FortranBlockKeyword;
        }
        return BlockStyle(word, defaultStyle);
    }

    // "end" before a word: a block end unless an I/O statement or a
    // structure that opens no block follows.
    int EndStyle() {
        // Set in both outcomes, so the block word that follows opens nothing. The returned style
        // alone decides whether the folder sees a close: "end do" gives one, "end file" none.
        previousKeyword = PreviousEnd;
        char next[FortranNextWordBuffer];
        NextWordOnLine(next);
        if (BeginsWord(next, "file") || BeginsWord(next, "union") || BeginsWord(next, "map") ||
            BeginsWord(next, "structure"))
            return FortranKeyword;
        return FortranBlockKeyword;
    }

    // The first three groups leave a mark for the next word even after "end", so in "end function
    // foo" the word "function" is plain, yet foo can still be coloured as a definition.
    int BlockStyle(const char *word, int defaultStyle) {
        if (std::strcmp(word, "module") == 0) {
            previousKeyword = PreviousModule;
            return defaultStyle;
        }
        if (std::strcmp(word, "select") == 0 || std::strcmp(word, "enumeration") == 0) {
            previousKeyword = PreviousSelect;
            return defaultStyle;
        }
        if (std::strcmp(word, "function") == 0 || std::strcmp(word, "subroutine") == 0) {
            previousKeyword = PreviousDefinition;
            return defaultStyle;
        }
        // Saved because the reset comes first, while the tests for "if", "type" and "team" need
        // the keyword before.
        const int before = previousKeyword;
        previousKeyword = PreviousNone;
        if (defaultStyle == FortranKeyword)
            return FortranKeyword;
        if (std::strcmp(word, "if") == 0) {
            // An "else if" continues a block already open: its "then" stays plain, so one "end if"
            // balances the whole chain.
            if (before != PreviousElse)
                awaitingThen = true;
            return FortranKeyword;
        }
        if (std::strcmp(word, "type") == 0) {
            Position at = context.currentPosition;
            const int next = NextVisibleOnLine(at);
            // "type(t) :: x" only uses a type, and in "select type" the "select" has already
            // opened the level.
            if (next == '(' || before == PreviousSelect)
                return FortranKeyword;
            previousKeyword = PreviousType;
            if (IsAsciiLetter(next)) {
                char following[FortranNextWordBuffer];
                NextWordOnLine(following);
                // "type is" is a branch of a select block and opens nothing; "type point" does.
                return BeginsWord(following, "is") ? FortranKeyword : FortranBlockKeyword;
            }
            return FortranBlockKeyword;
        }
        // Only "change team" opens a block; after another word "team" is plain.
        if (std::strcmp(word, "team") == 0)
            return before == PreviousChange ? FortranBlockKeyword : FortranKeyword;
        return FortranBlockKeyword;
    }

    const KeywordLists &keywordLists;
    int bracketDepth = 0;
    int lineFlags = 0;
    bool contentSeen = false;
    // Set by an "if" not preceded by "else", used up by "then", dropped at the line end.
    bool awaitingThen = false;
    int previousKeyword = PreviousNone;
    int escapeRemaining = 0;
    int escapeReturnStyle = FortranSingleString;
};

} // namespace

void LexFortran(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor) {
    FortranColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordFortran{36, LexFortran, FoldFortran, nullptr, "fortran"};

} // namespace Tessera::Internal
