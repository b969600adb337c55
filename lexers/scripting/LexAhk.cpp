// The AutoHotkey colouriser: hotkeys and hotstrings found by their form at a
// line start, directives, comments with compiler directives, strings with
// escapes, variable references, send keys and format specifiers, unquoted
// argument text, identifiers classified by the keyword lists, and
// continuation sections (a block of lines from a "(" line to a ")" line that
// continues a string or stands as an expression), whose progress travels in
// the line state. Guesses that prove false (hotstrings, send keys, sections)
// move back to where they began, never before it, and lex on from there.
#include "lexers/scripting/LexAhk.h"

#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Words are classified lower-cased by their first 31 bytes.
constexpr std::size_t AhkWordBuffer = 32;
// A hotkey has at most two words and at most two parts joined by "&".
constexpr int AhkHotkeyWordLimit = 3;
// Both counters in Hotkey begin at 1 and the scan gives up when one reaches its limit, so 3 lets
// through a single '&' or a single counted space per part.
constexpr int AhkHotkeyAmpersandLimit = 3;

constexpr bool IsAhkBlank(int ch) noexcept {
    return IsAsciiWhitespace(ch);
}

constexpr bool IsSectionState(int state) noexcept {
    return state == AhkSectionSingle || state == AhkSectionDouble || state == AhkSectionExpression;
}

// The quote a string or string-section style continues.
constexpr int AhkQuoteOf(int state) noexcept {
    // Every other state gives the single quote, so this is meant for the string styles and, on the
    // line of the opening quote, for the two quoted section styles.
    return state == AhkDoubleString || state == AhkSectionDouble ? '"' : '\'';
}

constexpr bool IsAhkPlainCommentText(int ch) noexcept {
    // A run must stop at '*', which may close a block comment, and at the backtick and quotes,
    // which SectionComment examines on the opening quote's line.
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "*`'\"");
}

constexpr bool IsAhkPlainStringText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "`{}%'\"");
}

constexpr bool IsPlainArgumentText(int ch) noexcept {
    // Blanks are left out so that Argument sees each of them and can tell whether the text ends
    // there.
    return ch > ' ' && !IsCharOneOf(ch, "`{}");
}

constexpr bool IsPlainSectionText(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, ");`%{}");
}

constexpr bool IsDirectiveWordChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch) || ch == '-';
}

int TwoDigits(const char *digits) noexcept {
    // The second character is read only if the first is a digit, so a word that ends early is not
    // read past its terminator. "24" gives 24, "2x" gives -1, which falls outside the ranges the
    // callers test.
    return IsAsciiDigit(digits[0]) && IsAsciiDigit(digits[1]) ? (digits[0] - '0') * 10 + digits[1] - '0' : -1;
}

bool AllHex(const char *text, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; i++) {
        if (!IsHexDigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// Where a guess began: the position to move back to and what the line had
// counted there.
struct AhkGuess {
    Position position = 0;
    int visible = 0;
    int commentKind = AhkNoComment;
};

// One colourise call over AutoHotkey text.
class AhkColouriser : public StateScanner<AhkColouriser> {
public:
    AhkColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, AhkCompilerDirective), keywordLists(keywordLists_) {
        // Only the section phase and its options travel between lines in the line state. The
        // return state and the guesses begin at their defaults in each call, and on the first line
        // so do the phase and options.
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            phase = (previous >> AhkPhaseShift) & AhkPhaseMask;
            options = (previous >> AhkOptionsShift) & AhkOptionsMask;
        }
    }

    // Moves the section on by one step per line: the quote's line is followed by the wait for "(",
    // the option line by the body. The wait itself is not moved on, so comment lines may stand
    // between the quote and the "(". Strings, comments and argument text end with their line,
    // while a section comment gives way to the section it stood in.
    void StartLine() {
        if (phase == AhkQuoteLine)
            phase = AhkBeforeOptions;
        else if (phase == AhkOptionLine)
            phase = AhkSectionBody;
        commentKind = AhkNoComment;
        argumentNext = false;
        // Cleared so that a "class" or "loop" at the end of one line does not colour the first
        // word of the next.
        wordMemory = 0;
        switch (context.state) {
        case AhkComment:
        case AhkDoubleString:
        case AhkSingleString:
        case AhkArgument:
            context.SetState(AhkDefault);
            break;
        case AhkSectionComment:
            context.SetState(saved);
            break;
        default:
            break;
        }
    }

    void EndLine() {
        // The constructor and the next line's phase depend on this layout, so the shifts must
        // match the ones used for unpacking.
        accessor.Document().SetLineStateOfLine(context.currentLine,
                                               options << AhkOptionsShift | phase << AhkPhaseShift | commentKind);
    }

    Step Dispatch() {
        switch (context.state) {
        case AhkDefault:
            // The flag changes the meaning of the default state for the rest of the line, until
            // argument text begins or the line ends.
            return argumentNext ? ArgumentDefault() : Default();
        case AhkComment:
            if (IsAhkPlainCommentText(context.currentChar))
                PassRun(IsAhkPlainCommentText);
            return Step::Done;
        case AhkSectionComment:
            return SectionComment();
        case AhkBlockComment:
            return BlockComment();
        case AhkCompilerDirective:
            return CompilerDirective();
        case AhkNumber:
            return Number();
        case AhkIdentifier:
            if (IsIdentifierOrHighChar(context.currentChar))
                return NameText();
            return Classify();
        case AhkDirective:
            return Directive();
        case AhkVariable:
            return Variable();
        case AhkSectionOption:
            return OptionWord();
        case AhkSectionSingle:
        case AhkSectionDouble:
        case AhkSectionExpression:
            return Section();
        case AhkDoubleString:
        case AhkSingleString:
            return String();
        case AhkSendKey:
            return SendKey();
        case AhkHotstringOption:
            return HotstringOptions();
        case AhkHotstring:
            return Hotstring();
        case AhkArgument:
            return Argument();
        default:
            // A state without a case of its own is closed here and the same character is looked at
            // again as code. This cannot go round in circles, because the default state has a
            // case.
            context.SetState(AhkDefault);
            return Step::Again;
        }
    }

private:
    // State 0 after a "#hotstring" directive or a hotstring's "::": blanks,
    // a comment, or the argument text.
    Step ArgumentDefault() {
        const int ch = context.currentChar;
        if (IsAhkBlank(ch))
            return Step::Done;
        // A ';' directly after the directive or the "::" is argument text; it needs a space or tab
        // before it to start a comment.
        if (ch == ';' && IsSpaceOrTab(context.previousChar))
            return StartComment();
        argumentNext = false;
        context.SetState(AhkArgument);
        return Step::Again;
    }

    // The order of the tests matters. Comments, strings and hotstrings are told by their first
    // character; then, at a line start, a hotkey is tried before numbers, words, directives and
    // operators, because "a::", "1::" and "#n::" begin just like those.
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == ';') {
            // In "a;b" the ';' starts no comment and is passed without a style of its own.
            if (visible == 0 || IsSpaceOrTab(context.previousChar))
                return StartComment();
            return Step::Done;
        }
        if (ch == '/') {
            if (next == '*' && visible == 0)
                return StartBlockComment();
            if (next != '*' && visible == 0 && Hotkey())
                return Step::Again;
            return Operator();
        }
        if (ch == '"' || ch == '\'')
            return StartString();
        if (ch == ':') {
            // A cheap first look that keeps ":=" an operator. The guess may still fail: in "a ? b
            // : c" the text after the ':' passes as options until the line end, which is neither
            // an option nor a closing ':', and RevertToOperator goes back.
            if (next == ':' || next == ' ' || next == '*' || next == '?' || IsAsciiLetter(next) || IsAsciiDigit(next)) {
                guess = {context.currentPosition, visible, commentKind};
                context.SetState(AhkHotstringOption);
                return Step::Done;
            }
            return Operator();
        }
        if (visible == 0) {
            if (ch >= '!' && ch <= '~') {
                if (Hotkey())
                    return Step::Again;
            } else {
                if (ch > 0x7F)
                    return StartIdentifier();
                return Step::Done;
            }
        }
        if (ch == '0' && (next == 'x' || next == 'X')) {
            radix = 16;
            numberStartVisible = visible;
            context.SetState(AhkNumber);
            // The 'x' is taken along here, since Number would see it as a letter that is no hex
            // digit and turn the whole token into an identifier.
            PassCharacter();
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            radix = 10;
            numberStartVisible = visible;
            context.SetState(AhkNumber);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch))
            return StartIdentifier();
        if (ch == '%') {
            if (IsIdentifierOrHighChar(next))
                return StartVariable(AhkDefault);
            return Operator();
        }
        if (ch == '#') {
            // "#n::" does not get this far, as the hotkey scan above has taken it already.
            if (visible == 0 && IsAsciiLetter(next)) {
                context.SetState(AhkDirective);
                return Step::Done;
            }
            return Operator();
        }
        if (ch == '`') {
            // With nothing to escape on the line, the backtick stands as an operator.
            if (IsLineEndChar(next) || next == 0)
                return Operator();
            return Escape(AhkDefault);
        }
        // OptionTest looks only at the next visible character, so the place is kept: OptionLine
        // and OptionWord may yet find that this is an ordinary parenthesis.
        if (ch == '(' && visible == 0 && OptionTest()) {
            guess = {context.currentPosition, visible, commentKind};
            phase = AhkOptionLine;
            options = 0;
            context.SetState(AhkSectionExpression);
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~')
            return Operator();
        return Step::Done;
    }

    Step Operator() { return Single(AhkOperator, AhkDefault); }

    // The backtick at the current position and the character after it.
    Step Escape(int returnState) {
        // Both characters are taken without a look at the second, so callers first make sure that
        // it is neither a line end nor NUL.
        context.SetState(AhkEscape);
        PassCharacter();
        resumeState = returnState;
        return Step::Done;
    }

    Step StartIdentifier() {
        // Classify needs this count later: a label must be the first thing on its line, and by the
        // word's end the running count has moved on.
        identifierStartVisible = visible;
        context.SetState(AhkIdentifier);
        return Step::Done;
    }

    Step StartVariable(int returnState) {
        saved = returnState;
        context.SetState(AhkVariable);
        return Step::Done;
    }

    // ';' at a line's first visible character, or after a blank.
    Step StartComment() {
        // A comment after code leaves the line's comment kind alone and is not searched for a
        // compiler directive.
        if (visible != 0) {
            context.SetState(AhkComment);
            return Step::Done;
        }
        commentKind = AhkCommentLine;
        context.SetState(AhkComment);
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), so both cases match. The ';' keeps
        // the comment style and the directive begins at the '@', where CompilerDirective expects
        // an empty token.
        if (context.nextChar == '@' && (context.CharAtOffset(2) | 0x20) == 'a') {
            saved = AhkComment;
            resumeState = AhkCompilerDirective;
        }
        return Step::Done;
    }

    Step StartBlockComment() {
        context.SetState(AhkBlockComment);
        PassCharacter();
        if (context.CharAtOffset(1) == '@' && (context.CharAtOffset(2) | 0x20) == 'a') {
            saved = AhkBlockComment;
            resumeState = AhkCompilerDirective;
        }
        return Step::Done;
    }

    Step BlockComment() {
        const int ch = context.currentChar;
        if (ch == '*' && context.nextChar == '/' && (visible == 0 || BlankAfter(context.currentPosition + 2))) {
            PassCharacter();
            resumeState = AhkDefault;
        } else if (IsAhkPlainCommentText(ch)) {
            PassRun(IsAhkPlainCommentText);
        }
        return Step::Done;
    }

    // Whether only blanks stand between the position and the next line (or
    // a NUL byte, or the end of the text).
    bool BlankAfter(Position position) const noexcept {
        for (;; position++) {
            const int ch = accessor.CharAt(position);
            // A line end is tested before the blanks, so that the scan cannot run on into the next
            // line.
            if (ch == 0 || IsLineEndChar(ch))
                return true;
            if (!IsAhkBlank(ch))
                return false;
        }
    }

    Step CompilerDirective() {
        const int ch = context.currentChar;
        // The '@' counts only as the first character; a '-' is part of the word, so
        // "@Ahk2Exe-Base" is read as one token.
        if (IsDirectiveWordChar(ch) || (ch == '@' && context.TokenLength() == 0))
            return Step::Done;
        char word[AhkWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        // With the right prefix the token keeps its style and the comment resumes after it;
        // otherwise ChangeState gives the text back to the comment it stands in.
        if (WordStartsWith(word, "@ahk2exe-"))
            context.SetState(saved);
        else
            context.ChangeState(saved);
        return Step::Again;
    }

    // The hotkey scan from the current character, the first of its line (or
    // the first after a hotkey): on success the hotkey is styled and the scan
    // goes on after it as at a line start.
    bool Hotkey() {
        // Nothing is moved or styled until the "::" is found, so a failed scan leaves the caller
        // free to try the other readings. In "a & b::" the first space makes two words, the '&'
        // sets the count back to 1, the space after it is not counted, and the second ':'
        // succeeds. In "x y z::" the second space makes three words and the scan fails.
        const Position from = context.currentPosition;
        int words = 1;
        int ampersands = 1;
        int previous = 0;
        for (Position p = from; p < context.nextLineStart; p++) {
            const int ch = accessor.CharAt(p);
            // Tabs, line ends and non-ASCII bytes rule out a hotkey.
            if (ch < ' ' || ch > '~')
                return false;
            if (ch == ' ' && previous != ' ' && previous != '&') {
                if (++words >= AhkHotkeyWordLimit)
                    return false;
            } else if (ch == '&') {
                if (++ampersands >= AhkHotkeyAmpersandLimit)
                    return false;
                words = 1;
            } else if (ch == ':' && previous == ':') {
                context.SetState(AhkHotkey);
                // The count takes in both colons: for "a::" p is from + 2, which gives 3.
                context.Advance(static_cast<int>(p - from + 1));
                context.SetState(AhkDefault);
                visible = 0;
                argumentNext = false;
                return true;
            }
            previous = ch;
        }
        return false;
    }

    Step HotstringOptions() {
        const int ch = context.currentChar;
        if (IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == ' ' || ch == '*' || ch == '?')
            return Step::Done;
        const int next = context.nextChar;
        // The second ':' ends the options only if an abbreviation can follow. In ":*:btw::" the
        // '*' is an option and the next ':' is followed by 'b', so the place of the 'b' is noted,
        // one visible character further on, in case the closing "::" never comes.
        if (ch == ':' && next > ' ' && next != 0x7F) {
            abbreviation = {context.currentPosition + 1, visible + 1, commentKind};
            resumeState = AhkHotstring;
            return Step::Done;
        }
        return RevertToOperator();
    }

    Step Hotstring() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '`' && !IsLineEndChar(next) && next != 0)
            return Escape(AhkHotstring);
        if (ch == ':' && next == ':') {
            // The closing "::" takes the same style as the opening part, and the replacement after
            // it is then read as argument text.
            context.SetState(AhkHotstringOption);
            PassCharacter();
            resumeState = AhkDefault;
            argumentNext = true;
            return Step::Done;
        }
        if (ch <= ' ' || ch == 0x7F) {
            // No abbreviation: its first character is lexed as code.
            MoveBack(abbreviation);
            context.ChangeState(AhkDefault);
            return Step::Again;
        }
        return Step::Done;
    }

    // Moves back to where a guess began, with the line's counts as they
    // were there; styling restarts there.
    void MoveBack(const AhkGuess &to) {
        // The characters passed since the guess are scanned a second time, so the line's counts
        // must go back with the position, or they would be counted twice. A guess is given up on
        // the line it began on, so no stored line state has to be undone.
        context.JumpTo(to.position);
        visible = to.visible;
        commentKind = to.commentKind;
    }

    // A guessed hotstring or section proved false: the character it began
    // at is an operator, and lexing goes on after it.
    Step RevertToOperator() {
        MoveBack(guess);
        // Lexing resumes behind the character, not at it; otherwise the same guess would be made
        // again without end.
        context.ChangeState(AhkOperator);
        resumeState = AhkDefault;
        return Step::Done;
    }

    Step Classify() {
        char word[AhkWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        // The buffer may hold a shortened word, but this is the length of the whole token, so a
        // long word cannot pass for a key name.
        const Position length = context.TokenLength();
        const int nn = context.NextNonBlankOnLine(false);
        const int ch = context.currentChar;
        int style = AhkIdentifier;
        if (keywordLists[0].Contains(word)) {
            style = AhkKeyword;
            // Only the next word's first letter is known here. In "loop fruits" the 'f' sets the
            // memory, but "fruits" is not one of the four words, so it is classified as usual and
            // the memory is cleared. The range test comes before the lower-casing and the set
            // lookup.
            if (std::strcmp(word, "loop") == 0 && nn < 0x80 && IsCharOneOf(AsciiLowerOf(nn), "fpr"))
                wordMemory = AhkKeyword;
            else if (std::strcmp(word, "class") == 0 && IsIdentifierStartOrHighChar(nn))
                wordMemory = AhkClass;
            else
                wordMemory = 0;
        } else if (wordMemory == AhkKeyword && IsOneOfWords(word, {"files", "parse", "read", "reg"})) {
            style = AhkKeyword;
            wordMemory = 0;
        } else if (wordMemory == AhkClass) {
            style = AhkClass;
            wordMemory = 0;
        } else {
            // The first match wins. A '(' after the word makes it a function before key names are
            // tried, so "F1(" is a call and not a key.
            if (keywordLists[3].Contains(word))
                style = AhkClass;
            else if (keywordLists[4].Contains(word))
                style = AhkBuiltinVariable;
            else if (keywordLists[6].ContainsUpToMarker(word, '('))
                style = AhkBuiltinFunction;
            else if (nn == '(')
                style = AhkFunction;
            else if (keywordLists[5].Contains(word) || AhkIsKeyName(word, static_cast<std::size_t>(length)))
                style = AhkKeyName;
            wordMemory = 0;
            // "name:" is a label only as the first thing on its line with the ':' directly behind
            // it; "x:=1" is an assignment. The ':' is kept within the label.
            if (style == AhkIdentifier && ch == ':' && context.nextChar != '=' && identifierStartVisible == 0) {
                context.ChangeState(AhkLabel);
                resumeState = AhkDefault;
                return Step::Done;
            }
        }
        context.ChangeState(style);
        context.SetState(AhkDefault);
        return Step::Again;
    }

    Step Number() {
        const int ch = context.currentChar;
        if (IsHexDigit(ch))
            return Step::Done;
        // Hex digits have been accepted above for both radixes, which also takes in the 'e' of an
        // exponent. A sign continues "1e+5" but not "0xE+1", where the radix is 16, and in "1..2"
        // the number ends before the dots.
        if (radix == 10 &&
            (((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E')) ||
             (ch == '.' && context.nextChar != '.')))
            return Step::Done;
        if (IsIdentifierStartOrHighChar(ch)) {
            // A word may begin with digits: in "1st:" the 's' turns the number into an identifier.
            // The number's starting count is handed over, so that the word can still be a label.
            identifierStartVisible = numberStartVisible;
            context.ChangeState(AhkIdentifier);
            return Step::Again;
        }
        context.SetState(AhkDefault);
        return Step::Again;
    }

    Step Directive() {
        if (IsIdentifierOrHighChar(context.currentChar))
            return NameText();
        char word[AhkWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        if (std::strcmp(word, "#hotstring") == 0)
            argumentNext = true;
        context.SetState(AhkDefault);
        return Step::Again;
    }

    Step Variable() {
        const int ch = context.currentChar;
        if (IsIdentifierOrHighChar(ch))
            return NameText();
        // The closing '%' belongs to the reference. Without one the reference ends before the
        // current character, which the state it stood in then reads.
        if (ch == '%') {
            resumeState = saved;
            return Step::Done;
        }
        context.SetState(saved);
        return Step::Again;
    }

    // At a quote in state 0: an ordinary string, or a string section when
    // the quote ends its line (blanks or a comment may follow) and the next
    // text opens a section or is a comment.
    Step StartString() {
        const int quote = context.currentChar;
        const int nn = context.NextNonBlankOnLine(true);
        if (nn == 0 || (nn == ';' && context.nextChar != ';')) {
            Position at = 0;
            const int after = context.NextNonBlankFrom(context.nextLineStart, at);
            if (after == '(' || after == ';') {
                // The guess is kept because a comment after the quote may turn out to be string
                // text, in which case SectionComment comes back here.
                guess = {context.currentPosition, visible, commentKind};
                phase = AhkQuoteLine;
                options = 0;
                context.SetState(quote == '"' ? AhkSectionDouble : AhkSectionSingle);
                return Step::Done;
            }
        }
        context.SetState(quote == '"' ? AhkDoubleString : AhkSingleString);
        return Step::Done;
    }

    Step String() {
        const int ch = context.currentChar;
        const int state = context.state;
        if (IsAhkPlainStringText(ch)) {
            PassRun(IsAhkPlainStringText);
            return Step::Done;
        }
        const int next = context.nextChar;
        if (ch == '`' && !IsLineEndChar(next) && next != 0)
            return Escape(state);
        if ((ch == '{' || ch == '}') && BraceSequence(false))
            return Step::Done;
        if (ch == '%' && IsIdentifierOrHighChar(next))
            return StartVariable(state);
        if (ch == AhkQuoteOf(state)) {
            // Two quotes in a row stand for one inside the string and are styled as an escape. A
            // single one ends the string but still carries its style, as the default state begins
            // with the next character. The other kind of quote is plain text.
            if (next == ch) {
                context.SetState(AhkEscape);
                PassCharacter();
                resumeState = state;
            } else {
                resumeState = AhkDefault;
            }
        }
        return Step::Done;
    }

    Step Argument() {
        const int ch = context.currentChar;
        if (IsPlainArgumentText(ch)) {
            PassRun(IsPlainArgumentText);
            return Step::Done;
        }
        const int next = context.nextChar;
        if (ch == '`' && !IsLineEndChar(next) && next != 0)
            return Escape(AhkArgument);
        if ((ch == '{' || ch == '}') && BraceSequence(true))
            return Step::Done;
        if (IsSpaceOrTab(ch)) {
            const int nn = context.NextNonBlankOnLine(false);
            // Blanks before a comment or the line end do not belong to the argument; blanks
            // between its words do.
            if (nn == 0 || nn == ';') {
                context.SetState(AhkDefault);
                return Step::Again;
            }
        }
        return Step::Done;
    }

    // A format specifier's length from its '{' through its '}', or 0.
    Position FormatSpecifierLength() const noexcept {
        // Starts behind the '{' and takes index, ':', flags, width, precision and type, each
        // optional. In "{1:05.2f}" the index brings it to 2, the ':' to 3, the flag 0 to 4, the
        // width to 5, ".2" to 7 and the 'f' to 8, where the '}' gives a length of 9.
        Position at = 1;
        const auto byte = [&](Position offset) { return context.CharAtOffset(offset); };
        while (IsAsciiDigit(byte(at)))
            at++;
        if (byte(at) == ':') {
            at++;
            while (IsCharOneOf(byte(at), " #+-0"))
                at++;
            while (IsAsciiDigit(byte(at)))
                at++;
            if (byte(at) == '.') {
                at++;
                while (IsAsciiDigit(byte(at)))
                    at++;
            }
            if (IsCharOneOf(byte(at), "TtULl"))
                at++;
            if (IsCharOneOf(byte(at), "AEGXxacdefgiopsu"))
                at++;
        }
        return byte(at) == '}' ? at + 1 : 0;
    }

    // Styles count characters from the current one with the style and goes
    // on in the current state after them.
    void Sequence(int style, Position count) {
        // The state has to be noted before SetState replaces it. The loop begins at 1 because the
        // current character is the first of the count.
        resumeState = context.state;
        context.SetState(style);
        for (Position i = 1; i < count; i++)
            PassCharacter();
    }

    // An escape, send key or format specifier at the current brace; false
    // leaves the brace as text of the current state.
    bool BraceSequence(bool argument) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '}') {
            if (next != '}')
                return false;
            Sequence(AhkEscape, 2);
            return true;
        }
        if (IsCharOneOf(next, "{}^!#+")) {
            // The three-character form is tried first, so "{{}" is a send key and not the escape
            // "{{" followed by a brace. In argument text "{}" stays plain, as format specifiers
            // are recognised in strings and section bodies alone.
            if (context.CharAtOffset(2) == '}')
                Sequence(AhkSendKey, 3);
            else if (next == '{')
                Sequence(AhkEscape, 2);
            else if (next == '}' && !argument)
                Sequence(AhkFormatSpecifier, 2);
            else
                return false;
            return true;
        }
        if ((IsAsciiDigit(next) || next == ':') && !argument) {
            const Position length = FormatSpecifierLength();
            if (length == 0)
                return false;
            Sequence(AhkFormatSpecifier, length);
            return true;
        }
        if (IsAsciiLetter(next)) {
            // A letter alone decides nothing, so the brace's place is kept until SendKey finds the
            // '}' or gives up.
            saved = context.state;
            sendKey = {context.currentPosition, visible, commentKind};
            context.SetState(AhkSendKey);
            return true;
        }
        return false;
    }

    Step SendKey() {
        const int ch = context.currentChar;
        if (IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '_' || ch == ' ')
            return Step::Done;
        // The '+' is accepted only behind a 'u' or 'U', as in "{U+00E9}".
        if (ch == '+' && (context.previousChar | 0x20) == 'u') {
            if (!IsLineEndChar(context.nextChar) && context.nextChar != 0)
                PassCharacter();
            return Step::Done;
        }
        if (ch == '}') {
            resumeState = saved;
            return Step::Done;
        }
        // No send key: its brace is text of the state it stood in.
        MoveBack(sendKey);
        // In "{hello, world}" the ',' ends the guess. Lexing goes on behind the '{', so it is not
        // tried again, and the rest is text of the string, argument or section.
        context.ChangeState(saved);
        return Step::Done;
    }

    // The option test of a "(" that begins its line.
    bool OptionTest() const noexcept {
        // A first letter is enough here, and the words are checked in full later. "(x + 1)" fails
        // at once; "(count + 1)" passes on its 'c', but OptionWord finds that "count" does not
        // begin "comments" and reverts.
        const int nn = context.NextNonBlankOnLine(true);
        return nn == 0 || IsCharOneOf(nn, ";`%,") || (nn < 0x80 && IsCharOneOf(AsciiLowerOf(nn), "cjlr"));
    }

    Step StartSectionComment() {
        saved = context.state;
        commentKind = AhkSectionCommentLine;
        context.SetState(AhkSectionComment);
        return Step::Done;
    }

    Step Section() {
        const int ch = context.currentChar;
        const bool afterBlank = IsSpaceOrTab(context.previousChar);
        // The phase, not the style, tells which part of the section the line is in; the style
        // tells only what kind of section it is.
        switch (phase) {
        case AhkQuoteLine:
            if (ch == ';' && afterBlank)
                return StartSectionComment();
            return Step::Done;
        case AhkBeforeOptions:
            if (visible != 0 || IsAhkBlank(ch))
                return Step::Done;
            if (ch == ';')
                return StartSectionComment();
            if (ch == '(' && OptionTest()) {
                guess = {context.currentPosition, visible, commentKind};
                phase = AhkOptionLine;
                options = 0;
                return Step::Done;
            }
            // No section after all: the string ended on the quote's line.
            context.SetState(AhkDefault);
            return Step::Again;
        case AhkOptionLine:
            return OptionLine();
        case AhkSectionBody:
            return Body();
        default:
            phase = AhkNoSection;
            return Step::Done;
        }
    }

    Step OptionLine() {
        const int ch = context.currentChar;
        if (ch == ',') {
            options |= AhkOptionComma;
        } else if (ch == '`') {
            options |= AhkOptionBacktick;
        } else if (ch == '%') {
            options |= AhkOptionPercent;
        } else if (IsAsciiLetter(ch)) {
            saved = context.state;
            joinText = false;
            context.SetState(AhkSectionOption);
        } else if (ch == ';' && IsSpaceOrTab(context.previousChar)) {
            return StartSectionComment();
        } else if (!IsAhkBlank(ch) && (options & (AhkOptionBacktick | AhkOptionPercent | AhkOptionComma)) == 0) {
            return RevertSection();
        }
        return Step::Done;
    }

    Step OptionWord() {
        const int ch = context.currentChar;
        if (joinText) {
            // The text after "join" runs to the next blank or control character. In "Join`n" the
            // word ends at the backtick, which is dispatched again and lexed here as an escape.
            if (ch == '`' && !IsLineEndChar(context.nextChar) && context.nextChar != 0)
                return Escape(AhkSectionOption);
            if (ch > ' ' && ch != 0x7F)
                return Step::Done;
            joinText = false;
            context.SetState(saved);
            return Step::Again;
        }
        if (IsIdentifierOrHighChar(ch))
            return NameText();
        char word[AhkWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        const std::size_t length = std::strlen(word);
        if (WordStartsWith(word, "join")) {
            joinText = true;
            return Step::Again;
        }
        // Any beginning of "comments" will do, such as "c" or "com"; the length limit keeps out
        // longer words.
        if (word[0] == 'c' && length <= 8 && std::strncmp(word, "comments", length) == 0) {
            options |= AhkOptionComments;
        } else if ((options & (AhkOptionBacktick | AhkOptionPercent | AhkOptionComma)) == 0 &&
                   std::strncmp(word, "ltrim", 5) != 0 && std::strncmp(word, "rtrim", 5) != 0) {
            return RevertSection();
        }
        context.SetState(saved);
        return Step::Again;
    }

    // The option line proved no option line: its "(" (or the section's
    // opening "(") is an operator and the line is code.
    Step RevertSection() {
        // Cleared before going back, so that the line's stored state does not tell the next line
        // of a section.
        options = 0;
        phase = AhkNoSection;
        return RevertToOperator();
    }

    Step Body() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int state = context.state;
        // A ')' closes the section only as the first visible character of a line. The matching
        // quote directly behind it is styled with the section; an expression section has none.
        if (ch == ')' && visible == 0) {
            if ((state == AhkSectionSingle && next == '\'') || (state == AhkSectionDouble && next == '"'))
                PassCharacter();
            resumeState = AhkDefault;
            return Step::Done;
        }
        if (ch == ';' && (options & AhkOptionComments) && (visible == 0 || IsSpaceOrTab(context.previousChar)))
            return StartSectionComment();
        // The options switch these readings: with the backtick or '%' option the character is
        // literal text, and ';' starts a comment only with the comments option.
        if (ch == '`' && !IsLineEndChar(next) && next != 0 && (options & AhkOptionBacktick) == 0)
            return Escape(state);
        if (ch == '%' && IsIdentifierStartOrHighChar(next) && (options & AhkOptionPercent) == 0)
            return StartVariable(state);
        if ((ch == '{' || ch == '}') && BraceSequence(false))
            return Step::Done;
        // Until something visible stands on the line, characters go one at a time, so the test for
        // ')' above meets each of them.
        if (IsPlainSectionText(ch) && visible != 0)
            PassRun(IsPlainSectionText);
        return Step::Done;
    }

    // A style-2 comment; on the quote's line the string's quote in it shows
    // that the quote began an ordinary string after all.
    Step SectionComment() {
        const int ch = context.currentChar;
        if (phase == AhkQuoteLine) {
            // The escaped character is passed over, so that an escaped quote does not count as the
            // string's end.
            if (ch == '`') {
                if (!IsLineEndChar(context.nextChar) && context.nextChar != 0)
                    PassCharacter();
                return Step::Done;
            }
            // In a line such as x := " ; text" the blank and ';' looked like a comment after an
            // opening quote. The second quote shows they were string text, so the scan returns to
            // the first and reads an ordinary string from there.
            if (ch == AhkQuoteOf(saved)) {
                const int string = saved == AhkSectionDouble ? AhkDoubleString : AhkSingleString;
                MoveBack(guess);
                phase = AhkNoSection;
                options = 0;
                context.ChangeState(string);
                return Step::Done;
            }
        }
        if (IsAhkPlainCommentText(ch))
            PassRun(IsAhkPlainCommentText);
        return Step::Done;
    }

    // Held by reference, so the lists must outlive the scanner.
    const KeywordLists &keywordLists;
    int commentKind = AhkNoComment;
    int phase = AhkNoSection;
    int options = 0;
    bool argumentNext = false; // the rest of the line after blanks is argument text
    bool joinText = false;     // an option word "join..." takes the text after it
    int radix = 10;
    int wordMemory = 0; // the style the next word takes after "loop" or "class"
    // The state to return to from a variable, compiler directive, section comment, option word or
    // send key. They share this one field because none of them begins another of them before it
    // has returned.
    int saved = AhkDefault;
    int identifierStartVisible = 0;
    int numberStartVisible = 0;
    AhkGuess guess;        // the hotstring's ':', or the section's quote or "("
    AhkGuess abbreviation; // the first character of a hotstring abbreviation
    AhkGuess sendKey;      // the '{' of a send key
};

} // namespace

// The word must be lower-case already. The length picks the form to test: "f1" to "f24", "vk" with
// two hex digits, "sc" with three, and "joy1" to "joy32". Two-digit numbers start at 10, so "f05"
// is no key.
bool AhkIsKeyName(const char *word, std::size_t length) noexcept {
    switch (length) {
    case 2:
        return word[0] == 'f' && word[1] >= '1' && word[1] <= '9';
    case 3: {
        const int value = TwoDigits(word + 1);
        return word[0] == 'f' && value >= 10 && value <= 24;
    }
    case 4:
        return (word[0] == 'v' && word[1] == 'k' && AllHex(word + 2, 2)) ||
               (WordStartsWith(word, "joy") && word[3] >= '1' && word[3] <= '9');
    case 5: {
        if (word[0] == 's' && word[1] == 'c' && AllHex(word + 2, 3))
            return true;
        const int value = TwoDigits(word + 3);
        return WordStartsWith(word, "joy") && value >= 10 && value <= 32;
    }
    default:
        return false;
    }
}

void LexAhk(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    // This must come before the scanner is built, because its constructor reads the phase and
    // options from the line before the start.
    if (start != 0)
        BacktrackToSafeLine(accessor, AhkRestartMask, start, length, initialStyle);
    AhkColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

namespace {

// The run styles are the ones that can last over several lines: block comments and the three kinds
// of section. The -1 entries close the lists.
constexpr BraceFoldParameters AhkFoldParameters{
    .operatorStyles = {AhkOperator, -1},
    .ignorableLimit = AhkCompilerDirective + 1, // style 5 is never written
    .runStyles = {AhkBlockComment, AhkSectionSingle, AhkSectionDouble, AhkSectionExpression, -1},
    .lineFlags = BraceLineComment,
};

} // namespace

void FoldAhk(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, AhkFoldParameters);
}

// A const object at namespace scope would be visible in its own translation unit alone; extern
// gives it external linkage.
extern const LexerRecord LexerRecordAhk{200, LexAhk, FoldAhk, nullptr, "ahk"};

} // namespace Tessera::Internal
