// The Vim script colouriser: comments (a double quote that starts a command,
// or "#" after a blank), strings with escapes, numbers and blobs, keywords at
// a command's start and elsewhere, commands, function calls, scoped,
// environment, option and register names, the patterns of "syntax match" and
// "syntax region", and operators. It follows the "|" separator, continuation
// lines, autocmd lines and the "vim9script" switch in its line states.
#include "lexers/shell/shells/LexVim.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 15 bytes.
constexpr std::size_t VimWordCapacity = 16;

// Letters and digits pass this test too, so Default must ask it last, after words, numbers, quotes
// and the other special characters are taken.
constexpr bool IsOperatorChar(int ch) noexcept {
    return ch >= '!' && ch <= '~';
}

// One colourise call over Vim script.
class VimColouriser : public StateScanner<VimColouriser> {
public:
    VimColouriser(Position start, Position length, const KeywordLists &keywordLists, TextAccessor &accessor_)
        : StateScanner(start, length, VimDefault, accessor_, 0xFF), lists(keywordLists) {
        // The counts start at zero and only the previous line's carried flags are taken over, so a
        // range is expected to begin at a line start.
        if (context.currentLine > 0) {
            lineFlags = accessor.Document().LineStateOfLine(context.currentLine - 1) & VimCarriedBits;
        } else if (start == 0 && accessor.MatchesAt(0, "#!")) {
            context.ChangeState(VimComment);
            lineFlags = VimCommentLine;
        }
    }

    Step Dispatch() {
        const Step step = Rule();
        // Step::Again hands the same character to Rule once more; counting only on Done keeps it
        // from being counted twice.
        if (step == Step::Done)
            Count();
        return step;
    }

    void EndLine() {
        // Storing comes before masking: the line's own record keeps all its flags, while the next
        // line starts with just the carried ones.
        accessor.Document().SetLineStateOfLine(context.currentLine, lineFlags);
        lineFlags &= VimCarriedBits;
        lineCount = 0;
        commandCount = 0;
        patternLine = false;
    }

private:
    // What each character does to the counts and the line's flags.
    void Count() noexcept {
        const int ch = context.currentChar;
        // Blanks stay uncounted, so that Classify can compare a word's length with the counts to
        // see whether it comes first.
        if (IsAsciiWhitespace(ch) || ch == 0)
            return;
        if (lineCount == 0) {
            // Leading ':' characters are not counted.
            if (ch == ':')
                return;
            // The first counted character settles whether an autocmd goes on: a backslash keeps
            // the flag carried from the line before, anything else clears it.
            if (ch == '\\')
                lineFlags |= VimContinuationLine;
            else
                lineFlags &= ~VimAutocmdLine;
        }
        lineCount++;
        commandCount++;
    }

    // Counts the current character and moves to the next, which must not
    // leave the line.
    void Take() {
        Count();
        PassWithTail();
    }

    // The current character ends the token; the next is handled in the state.
    Step Include(int nextState) {
        // The closing character is passed before the state changes, so it still gets the old
        // token's style. The character after it has not been counted yet.
        Take();
        context.SetState(nextState);
        return Step::Again;
    }

    // A character that takes the next one along, unless that is a line end.
    bool NextOnLine() const noexcept {
        const int next = context.nextChar;
        // The last test keeps a look-ahead inside the range. A caller that does Take and then
        // returns Done passes two characters, the second being counted by Dispatch.
        return next != 0 && !IsLineEndChar(next) && context.currentPosition + context.width < context.endPosition;
    }

    Step Rule() {
        switch (context.state) {
        case VimDefault:
            return Default();
        case VimComment:
            return EndAtLineStart([this] {
                // The text is skipped without being counted, which does no harm: a comment is left
                // only at a line start, where EndLine has already reset the counts.
                PassRun([](int ch) { return ch != 0 && !IsLineEndChar(ch); });
                return Step::Done;
            });
        case VimNumber:
            return NumberCharacter();
        case VimOperator:
            // An operator token is one character long, so "==" is written as two of them.
            context.SetState(VimDefault);
            return Step::Again;
        case VimWord:
            if (IsAsciiIdentifierChar(context.currentChar))
                return Step::Done;
            return Classify();
        case VimString:
            return EndAtLineStart([this] { return DoubleQuoted(); });
        case VimSingleQuotedString:
            return EndAtLineStart([this] { return SingleQuoted(); });
        case VimEscapeSequence:
            return Escape();
        case VimBlob:
            if (IsWordOrDotChar(context.currentChar))
                return Step::Done;
            context.SetState(VimDefault);
            return Step::Again;
        case VimRegex:
            return EndAtLineStart([this] { return Pattern(); });
        case VimVariable:
        case VimOption:
        case VimRegister:
            if (IsAsciiIdentifierChar(context.currentChar))
                return Step::Done;
            context.SetState(VimDefault);
            return Step::Again;
        default:
            context.SetState(VimDefault);
            return Step::Again;
        }
    }

    // Comments, strings and patterns end with their line.
    template <typename Rest>
    Step EndAtLineStart(Rest rest) {
        // An unclosed string or pattern stops here, and the new line's first character is examined
        // again as ordinary code.
        if (context.atLineStart) {
            context.SetState(VimDefault);
            return Step::Again;
        }
        return rest();
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsAsciiWhitespace(ch))
            return Step::Done;
        if (ch == '"') {
            // With nothing counted in the command a double quote opens a comment, as in `endif | "
            // note`; in `echo "hi"` four characters are counted, so it opens a string. After
            // "vim9script" it is a string everywhere. Only a comment with nothing before it marks
            // the whole line as a comment line.
            if (commandCount == 0 && (lineFlags & VimNineScript) == 0) {
                context.SetState(VimComment);
                if (lineCount == 0)
                    lineFlags |= VimCommentLine;
                commandCount = 0;
            } else {
                context.SetState(VimString);
            }
            return Step::Done;
        }
        if (ch == '#') {
            if (lineCount == 0)
                lineFlags |= VimCommentLine;
            // Directly after a visible character, as in "==#" or "a#b", the sign belongs to the
            // expression and opens no comment.
            context.SetState(context.previousChar > ' ' ? VimOperator : VimComment);
            return Step::Done;
        }
        if (ch == '\'') {
            context.SetState(VimSingleQuotedString);
            return Step::Done;
        }
        // This must precede the digit test, which would otherwise take the "0" as the start of a
        // number.
        if (ch == '0' && (next == 'z' || next == 'Z')) {
            context.SetState(VimBlob);
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(VimNumber);
            return Step::Done;
        }
        // Without a name character behind them, as in "&&", both signs fall through to the
        // operator test.
        if ((ch == '$' || ch == '&') && IsAsciiIdentifierChar(next)) {
            context.SetState(ch == '$' ? VimVariable : VimOption);
            Take();
            return Step::Done;
        }
        if (ch == '@') {
            // A register: "@" and the character after it, never a line end.
            context.SetState(VimRegister);
            // Taking the name here keeps the quote in `@"` from opening a string.
            if (NextOnLine())
                Take();
            return Step::Done;
        }
        if (ch == '\\') {
            // At a command's start the backslash is a continuation mark; Count sets the line flag
            // for it afterwards. Elsewhere it shields the next character, so the bar in "\|" does
            // not start a new command.
            if (commandCount == 0) {
                context.SetState(VimOperator);
                return Step::Done;
            }
            // The escaped character is passed unexamined, but a line end still
            // ends its line.
            if (NextOnLine())
                Take();
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            if (IsAsciiLower(ch) && next == ':') {
                // A scope letter: "g:name", "s:name".
                context.SetState(VimVariable);
                // Take moves to the colon, so the letter is written as a variable and the colon as
                // an operator. Both are counted, so the name after them can never pass as the
                // first word of a command.
                Take();
                context.SetState(VimOperator);
                return Step::Done;
            }
            context.SetState(VimWord);
            return Step::Done;
        }
        if (ch == '/') {
            if (patternLine && !IsLineEndChar(next)) {
                context.SetState(VimRegex);
                // A pattern cut off by its line end may have left this set.
                inClass = false;
            } else {
                context.SetState(VimOperator);
            }
            return Step::Done;
        }
        // A separating bar sets the count to -1 because Dispatch counts the bar itself right
        // afterwards, giving 0. In "x | endif" the count is then 5 at the end of "endif", equal to
        // its length, so the word is seen to start a command.
        if (IsOperatorChar(ch)) {
            context.SetState(VimOperator);
            // "|" separates commands ("||" does not), except on autocmd lines.
            if (ch == '|' && next != '|' && context.previousChar != '|' && (lineFlags & VimAutocmdLine) == 0)
                commandCount = -1;
            return Step::Done;
        }
        return Step::Done;
    }

    Step Classify() {
        char word[VimWordCapacity];
        context.CopyToken(word, sizeof(word));
        // This is the full length, even where the copied word was cut short; the comparisons with
        // the counts depend on that.
        const Position length = context.TokenLength();
        int style = VimWord;
        if (lists[0].Contains(word)) {
            // Equal values mean that nothing but this word was counted since the command began. In
            // "x = if" the count is 4 and the length 2, so "if" is an ordinary keyword. The
            // autocmd flag is set only after this test, so "autocmd" itself still gets the command
            // style.
            if ((lineFlags & VimAutocmdLine) == 0 && length == commandCount) {
                style = VimCommandKeyword;
                if (std::strcmp(word, "au") == 0 || std::strcmp(word, "autocmd") == 0)
                    lineFlags |= VimAutocmdLine;
            } else {
                // In "export def" the count has reached 9 at the end of "def", so the length test
                // fails and the remembered "export" decides instead.
                style = afterExport && std::strcmp(word, "def") == 0 ? VimCommandKeyword : VimKeyword;
            }
        } else if (lists[1].Contains(word)) {
            style = VimCommand;
            // This compares with the line's count, not the command's: after a "|" these words
            // switch nothing on.
            if (length == lineCount) {
                if (std::strcmp(word, "syn") == 0 || std::strcmp(word, "syntax") == 0) {
                    const int following = context.NextNonBlankOnLine(false);
                    // Only the first letter of the next word is looked at, to tell "match" and
                    // "region". Until the line ends, a slash can then open a pattern.
                    patternLine = following == 'm' || following == 'r';
                } else if (std::strcmp(word, "vim9script") == 0) {
                    lineFlags |= VimNineScript;
                }
            }
        } else if (context.NextNonBlankOnLine(false) == '(') {
            style = VimFunction;
        }
        // Updated only after it was read above, so "export" affects just the next word.
        afterExport = style == VimCommandKeyword && std::strcmp(word, "export") == 0;
        // The pending word is restyled first, because SetState writes it out with whatever style
        // it has at that moment.
        context.ChangeState(style);
        context.SetState(VimDefault);
        return Step::Again;
    }

    Step DoubleQuoted() {
        const int ch = context.currentChar;
        if (ch == '"')
            return Include(VimDefault);
        if (ch != '\\')
            return Step::Done;
        // The number covers the character after the backslash as well as the digits: "\x41" gets
        // 3, for the "x" and two hex digits, and "\101" gets 3 for its three octal digits. An
        // escaped quote gets 1 and so does not close the string.
        const int next = context.nextChar;
        int digits = 0;
        escapeHex = true;
        if (IsOctalDigit(next)) {
            digits = 3;
            escapeHex = false;
        } else if (next == 'x' || next == 'X') {
            digits = 3;
        } else if (next == 'u') {
            digits = 5;
        } else if (next == 'U') {
            digits = 9;
        } else if (IsCharOneOf(next, "\\befnrt\"")) {
            digits = 1;
        }
        if (digits == 0) {
            // An unlisted escape such as "\<" keeps the string's colour, but its second character
            // is still passed unexamined.
            if (NextOnLine())
                Take();
            return Step::Done;
        }
        escapeLeft = digits;
        context.SetState(VimEscapeSequence);
        Take();
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        // For "\x41" this leaves 2 at the "4", 1 at the "1" and 0 at the next character, which
        // goes back to the string. A character that is no fitting digit ends the escape sooner.
        escapeLeft--;
        if (escapeLeft > 0 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch))))
            return Step::Done;
        context.SetState(VimString);
        return Step::Again;
    }

    Step SingleQuoted() {
        if (context.currentChar != '\'')
            return Step::Done;
        // A doubled quote stands for one quote and does not close the string. The escape style
        // opens and closes within this step, so Escape, which returns to the double-quoted state,
        // never sees it.
        if (context.nextChar == '\'') {
            context.SetState(VimEscapeSequence);
            Take();
            Take();
            context.SetState(VimSingleQuotedString);
            return Step::Again;
        }
        return Include(VimDefault);
    }

    Step Pattern() {
        const int ch = context.currentChar;
        if (ch == '\\') {
            if (NextOnLine())
                Take();
        } else if (ch == '[') {
            // Inside brackets a slash is plain text, so the pattern "/[/]x/" ends at its last
            // slash.
            inClass = true;
        } else if (ch == ']') {
            inClass = false;
        } else if (ch == '/' && !inClass) {
            return Include(VimDefault);
        }
        return Step::Done;
    }

    const KeywordLists &lists;
    int lineFlags = 0;
    // Visible characters since the line began, leading colons left out.
    int lineCount = 0;
    // The same count, restarted by each separating "|"; zero means that a command may start here.
    int commandCount = 0;
    bool afterExport = false;
    bool patternLine = false;
    bool inClass = false;
    // Characters left in the current escape; meaningful only in the VimEscapeSequence state.
    int escapeLeft = 0;
    bool escapeHex = false;
};

} // namespace

// The initial style is ignored, since no token outlives its line; what does carry over is read
// from the previous line's state.
void LexVim(Position start, Position length, int, const KeywordLists &keywordLists, TextAccessor &accessor) {
    VimColouriser(start, length, keywordLists, accessor).Run();
}

// A namespace-level const is private to its source file unless declared extern, and the record has
// to be visible outside.
extern const LexerRecord LexerRecordVim{207, LexVim, FoldVim, nullptr, "vim"};

} // namespace Tessera::Internal
